#pragma once
// The rectangle of a UI object inside its parent's rectangle: anchors (fractions of the parent),
// pivot (fraction of itself), anchored position and size difference, as the game's UI code sets
// them. Local values are in canvas units with y up; the object's Transform adds rotation, scale and
// an extra offset (its local position, normally zero). Screen results are pixels, origin top-left,
// y down, like engine::Input.

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Canvas;
class CanvasGroup;
class ContentSizeFitter;
class Image;
class LayoutElement;
class LayoutGroup;
class Mask;
class Text;

class RectTransform : public Component {
  public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};

    // A new scene object that carries a RectTransform (and nothing else).
    static RectTransform* CreateObject(std::string name, SceneObject* parent = nullptr);
    // The object's RectTransform, added when it has none.
    static RectTransform* Ensure(SceneObject* object);
    static RectTransform* Of(const SceneObject* object);

    // Corners measured from the anchors: offsetMin = (left, bottom), offsetMax = (right, top).
    Vec2 offsetMin() const;
    Vec2 offsetMax() const;
    void SetOffsetMin(Vec2 value);
    void SetOffsetMax(Vec2 value);
    // Resizes along one axis (0 = x, 1 = y) so that the rectangle has `size` with the current
    // anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);

    // The rectangle in its own space, relative to the pivot (x, y = bottom-left corner, y up).
    Rect rect() const;
    // The rectangle the anchors refer to: the parent's rect, or the whole canvas for a root canvas.
    Rect parentRect() const;
    // Where the pivot sits in the parent's space (before rotation and scale).
    Vec2 localPivotPosition() const;

    // Own space -> canvas space (canvas centre at 0, y up, canvas units).
    Matrix2D canvasMatrix() const;
    // Own space -> screen pixels (origin top-left, y down).
    Matrix2D screenMatrix() const;
    // The axis-aligned screen rectangle around the four corners.
    Rect screenRect() const;
    Vec2 screenCenter() const;
    bool ContainsScreenPoint(Vec2 screen) const;
    // A screen point in own space (y up); false when the transform cannot be inverted (scale 0).
    bool ScreenToLocal(Vec2 screen, Vec2& local) const;

    // The canvas this object is drawn on (the nearest Canvas on it or an ancestor), or null.
    Canvas* canvas() const;
    // The parent object's RectTransform, or null.
    RectTransform* parentRectTransform() const;

    // The UI components on this object that layout, clipping and drawing ask for (null: none). Kept
    // until the object's component list changes, so hot paths skip the type checks.
    struct Parts {
        Canvas* canvas = nullptr;
        LayoutGroup* group = nullptr;
        LayoutElement* element = nullptr;
        ContentSizeFitter* fitter = nullptr;
        Text* text = nullptr;
        Image* image = nullptr;
        Mask* mask = nullptr;
        CanvasGroup* canvasGroup = nullptr;
    };
    const Parts& parts() const;

    void AddToDump(nlohmann::json& dump, const std::string& path) const override;

  private:
    mutable Parts _parts;
    mutable unsigned _partsVersion = 0;  // the object's component list _parts was read from
    mutable bool _partsKnown = false;
    mutable Ref<RectTransform> _parentCache;
    mutable const SceneObject* _parentCacheOwner = nullptr;
};

}  // namespace engine
