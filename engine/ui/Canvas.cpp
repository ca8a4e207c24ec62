/*
 * Keeps a list of enabled canvases and derives from it the order in which root canvases are drawn.
 * OnEnable and OnDisable maintain the list, and the event system walks the sorted result backwards
 * to find what the pointer hits. The scale factor links canvas units to screen pixels in both
 * size() and canvasToScreen().
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <tuple>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/world/Camera.h"

namespace engine {

namespace {
std::vector<Canvas*>& Enabled() {
    static std::vector<Canvas*> canvases;
    return canvases;
}
uint64_t g_enableCounter = 0;
}  // namespace

Canvas::~Canvas() {
    // Erasing here too keeps a dead pointer out of the list if OnDisable did not run first.
    std::erase(Enabled(), this);
}

void Canvas::OnEnable() {
    if (std::find(Enabled().begin(), Enabled().end(), this) == Enabled().end())
        Enabled().push_back(this);
    // Enabling again takes a new number, so the canvas moves behind its equals in the sort and is
    // drawn after them.
    _enabledOrder = ++g_enableCounter;
    EventSystem::current();  // a canvas needs someone to route the pointer to it
}

void Canvas::OnDisable() {
    std::erase(Enabled(), this);
}

void Canvas::SetScaleFactor(float factor) {
    _scaleFactor = factor > 0 ? factor : 1;
}

Vec2 Canvas::size() const {
    Runtime& rt = Runtime::Current();
    return {rt.screenWidth() / _scaleFactor, rt.screenHeight() / _scaleFactor};
}

Matrix2D Canvas::canvasToScreen() const {
    Runtime& rt = Runtime::Current();
    // With a factor of 2 on a 1000 by 800 screen, canvas point (10, 20) lands on pixel (520, 360).
    return {_scaleFactor, 0, 0, -_scaleFactor, rt.screenWidth() / 2.0f, rt.screenHeight() / 2.0f};
}

bool Canvas::isRootCanvas() const {
    for (SceneObject* o = gameObject()->parent(); o; o = o->parent())
        if (o->GetComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    for (SceneObject* o = gameObject()->parent(); o; o = o->parent())
        if (auto* c = o->GetComponent<Canvas>()) root = c;
    return root;
}

bool Canvas::drawnBehindWorld() const {
    Camera* cam = worldCamera.get();
    return renderMode == RenderMode::ScreenSpaceCamera && cam &&
           cam->role == Camera::Role::Background;
}

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder() {
    std::vector<Canvas*> out;
    for (Canvas* c : Enabled())
        if (c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
    auto key = [](const Canvas* c) {
        Camera* cam = c->worldCamera.get();
        bool byCamera = c->renderMode == RenderMode::ScreenSpaceCamera && cam;
        // Compared left to right. A ScreenSpaceCamera canvas whose camera is null sorts with the
        // overlays.
        return std::make_tuple(byCamera ? 0 : 1, byCamera ? cam->depth : 0, c->sortingOrder,
                               c->_enabledOrder);
    };
    std::sort(out.begin(), out.end(),
              [&](const Canvas* a, const Canvas* b) { return key(a) < key(b); });
    return out;
}

}  // namespace engine
