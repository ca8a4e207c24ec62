#pragma once
// What a canvas draws, in order (parents before children, earlier siblings first), with everything
// a backend needs to draw each graphic: its screen transform, rectangle, clip and final colour.

#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Canvas;
class Camera;
class Graphic;
class Shadow;

struct UiDrawItem {
    const Graphic* graphic = nullptr;  // an Image, a Text (dynamic_cast to tell)
    const Canvas* canvas = nullptr;    // the root canvas
    Matrix2D screenMatrix;             // own space (y up, canvas units) -> screen pixels
    Rect rect;                         // own space rectangle, relative to the pivot
    bool clipped = false;              // inside a Mask: draw only within `clip`
    Rect clip;                         // screen pixels
    Color color;                       // colour x tint x group alpha
    const Shadow* shadow = nullptr;    // an enabled Shadow on the same object
    float pixelScale = 1;              // screen pixels per own-space unit (for text sizes)
};

class UiDrawList {
  public:
    // The graphics of one root canvas in drawing order (hidden, disabled, fully clipped and empty
    // ones left out; a Mask that does not show its graphic is left out too).
    static void Collect(const Canvas& canvas, std::vector<UiDrawItem>& out);
    // Root canvases a camera draws (ScreenSpaceCamera with that camera), in drawing order.
    static std::vector<Canvas*> CanvasesFor(const Camera* camera);
    // Overlay canvases in drawing order (drawn after the world).
    static std::vector<Canvas*> OverlayCanvases();
};

}  // namespace engine
