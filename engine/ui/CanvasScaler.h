#pragma once
// Keeps a canvas's scale factor in step with the screen: a constant factor, or scaled from a
// reference resolution so that all of it stays visible (shrink to fit) or so that it fills the
// screen (expand to cover).

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class CanvasScaler : public Component {
  public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    // Expand: the whole reference area stays visible (the smaller ratio wins). Shrink: the screen
    // is covered (the larger ratio wins). MatchWidthOrHeight: blend by `matchWidthOrHeight`.
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1080, 1920};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
    float matchWidthOrHeight = 0;  // 0 = width, 1 = height (MatchWidthOrHeight only)
    float scaleFactor = 1;         // ConstantPixelSize only
    float referencePixelsPerUnit = 100;

    // The factor for a screen of this size.
    float FactorFor(Vec2 screen) const;
    // Writes the factor into the canvas on the same object.
    void Apply();

    void OnEnable() override;
};

}  // namespace engine
