#pragma once
// A surface of UI drawn over the whole screen: on top of everything (screen-space overlay) or by a
// given camera before the world (a background camera's canvas). Canvases are drawn and hit in
// sorting order; within a canvas later siblings are on top.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Camera;

class Canvas : public Component {
  public:
    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    // The camera that draws a ScreenSpaceCamera canvas.
    Ref<Camera> worldCamera;
    int sortingOrder = 0;
    // Canvases that do not receive events are drawn but never hit (e.g. decorations).
    bool receivesEvents = true;

    ~Canvas() override;

    // Screen pixels per canvas unit (kept by a CanvasScaler; 1 without one).
    float scaleFactor() const { return _scaleFactor; }
    void SetScaleFactor(float factor);
    // The canvas area in canvas units: the screen divided by the scale factor.
    Vec2 size() const;
    // Canvas space (centre 0, y up) -> screen pixels (top-left 0, y down).
    Matrix2D canvasToScreen() const;

    // A canvas under another canvas belongs to it; only root canvases are sorted and drawn.
    bool isRootCanvas() const;
    Canvas* rootCanvas();
    // Drawn by a camera of the Background role, behind the world: never hit by the pointer.
    bool drawnBehindWorld() const;

    // Enabled root canvases in drawing order: camera canvases (by camera depth, then sorting
    // order), then overlays by sorting order; ties keep the order in which they were enabled.
    static std::vector<Canvas*> RootCanvasesInDrawOrder();

    void OnEnable() override;
    void OnDisable() override;

  private:
    float _scaleFactor = 1;
    uint64_t _enabledOrder = 0;
};

}  // namespace engine
