/*
 * Flattens a canvas's object tree into draw items, with an object's own graphics ahead of its
 * children's. Collect checks the canvas and starts Visit at its object; Visit appends to the
 * caller's list without clearing it, so several canvases can share one. CanvasesFor and
 * OverlayCanvases choose the canvases and keep the order of Canvas::RootCanvasesInDrawOrder.
 */
#include "engine/ui/UiDrawList.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/world/Camera.h"

namespace engine {

namespace {

// The comparisons are strict, so rectangles that merely share an edge do not overlap.
bool Overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

void Visit(const Canvas& canvas, SceneObject& o, std::vector<UiDrawItem>& out) {
    if (!o.activeSelf() || o.destroyPending()) return;
    RectTransform* rect = RectTransform::Of(&o);
    const Mask* mask = o.GetComponent<Mask>();
    // Holds back this object's graphics only; its children are still visited.
    const bool hideOwn = mask && mask->enabled() && !mask->showMaskGraphic;
    const Shadow* shadow = o.GetComponent<Shadow>();
    if (shadow && !shadow->enabled()) shadow = nullptr;
    for (auto& c : o.components()) {
        auto* g = dynamic_cast<const Graphic*>(c.get());
        if (!g || !g->enabled() || !rect || hideOwn) continue;
        UiDrawItem item;
        item.graphic = g;
        item.canvas = &canvas;
        item.screenMatrix = rect->screenMatrix();
        item.rect = rect->rect();
        if (item.rect.width <= 0 || item.rect.height <= 0) continue;
        item.clipped = Mask::ClipFor(&o, item.clip);
        if (item.clipped && !Overlaps(rect->screenRect(), item.clip)) continue;
        item.color = g->drawColor();
        item.shadow = shadow;
        // The root turns an area scale into a length scale: scaling by 2 and 8 gives determinant
        // 16, hence 4. Mirroring makes the determinant negative, so fabs comes first.
        item.pixelScale = std::sqrt(std::fabs(item.screenMatrix.Determinant()));
        out.push_back(item);
    }
    for (auto& child : o.children()) Visit(canvas, *child, out);
}

}  // namespace

void UiDrawList::Collect(const Canvas& canvas, std::vector<UiDrawItem>& out) {
    if (!canvas.isActiveAndEnabled()) return;
    Visit(canvas, *canvas.gameObject(), out);
}

std::vector<Canvas*> UiDrawList::CanvasesFor(const Camera* camera) {
    std::vector<Canvas*> out;
    for (Canvas* c : Canvas::RootCanvasesInDrawOrder())
        if (c->renderMode == Canvas::RenderMode::ScreenSpaceCamera &&
            c->worldCamera.get() == camera && camera)
            out.push_back(c);
    return out;
}

std::vector<Canvas*> UiDrawList::OverlayCanvases() {
    std::vector<Canvas*> out;
    // Camera canvases without a camera land here; CanvasesFor returns nothing for null, so they
    // are not listed twice.
    for (Canvas* c : Canvas::RootCanvasesInDrawOrder())
        if (c->renderMode == Canvas::RenderMode::ScreenSpaceOverlay || !c->worldCamera)
            out.push_back(c);
    return out;
}

}  // namespace engine
