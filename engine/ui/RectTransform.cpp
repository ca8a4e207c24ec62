/*
 * Turns anchors, pivot, position and size into rectangles and matrices by recursing up the parent
 * chain to a root canvas or, without one, to a fallback area. Nothing geometric is stored: rect,
 * canvasMatrix and the screen queries compute afresh on each call, so a changed field shows at
 * once. Screen results combine that chain with the canvas-to-screen matrix. Only two lookups are
 * cached, the parent's RectTransform and the components on the object, and both are checked
 * against the current object before use.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <typeinfo>

#include <nlohmann/json.hpp>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Axis.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

Vec2 ScreenSize() {
    Runtime& rt = Runtime::Current();
    return {static_cast<float>(rt.screenWidth()), static_cast<float>(rt.screenHeight())};
}

Rect Centered(Vec2 size) {
    return {-size.x / 2, -size.y / 2, size.x, size.y};
}

Canvas* OwnCanvas(const RectTransform& r) {
    return r.parts().canvas;
}

bool IsRootCanvas(const RectTransform& r) {
    Canvas* c = OwnCanvas(r);
    return c && c->isRootCanvas();
}

// The area a rect without a RectTransform parent is laid out in: its canvas, or the screen.
Rect FallbackArea(const RectTransform& r) {
    if (Canvas* c = r.canvas()) return Centered(c->rootCanvas()->size());
    return Centered(ScreenSize());
}

// The size is the anchors' share of the parent plus sizeDelta, and the origin is the pivot. With
// anchors 0 and 1, a parent 200 wide, sizeDelta.x = -20 and pivot 0.5, w is 180 and x is -90. The
// parent's x and y play no part.
Rect LocalRect(const RectTransform& r, Rect parent) {
    const float w = (r.anchorMax.x - r.anchorMin.x) * parent.width + r.sizeDelta.x;
    const float h = (r.anchorMax.y - r.anchorMin.y) * parent.height + r.sizeDelta.y;
    return {-r.pivot.x * w, -r.pivot.y * h, w, h};
}

Vec2 PivotIn(const RectTransform& r, Rect parent) {
    const float ax = LerpF(r.anchorMin.x, r.anchorMax.x, r.pivot.x);
    const float ay = LerpF(r.anchorMin.y, r.anchorMax.y, r.pivot.y);
    Vec3 extra = r.gameObject()->transform().localPosition();
    return {parent.x + ax * parent.width + r.anchoredPosition.x + extra.x,
            parent.y + ay * parent.height + r.anchoredPosition.y + extra.y};
}

// Anchored to a point on both axes: the rect is its size alone, whatever the parent's.
bool PointAnchored(const RectTransform& r) {
    return r.anchorMin.x == r.anchorMax.x && r.anchorMin.y == r.anchorMax.y;
}

// Own rect in one walk up the chain (one look at each level's parts), which stops at the first
// rect that does not depend on its parent's.
Rect RectOf(const RectTransform& r) {
    if (Canvas* c = OwnCanvas(r); c && c->isRootCanvas()) return Centered(c->size());
    // An empty parent rect will do here: the anchor span is zero, so the parent's size is
    // multiplied by 0.
    if (PointAnchored(r)) return LocalRect(r, Rect{});
    const RectTransform* parent = r.parentRectTransform();
    return LocalRect(r, parent ? RectOf(*parent) : FallbackArea(r));
}

struct Resolved {
    Rect rect;
    Matrix2D canvas;
};

// Own rect and own-space-to-canvas matrix in one walk up the chain.
Resolved Resolve(const RectTransform& r) {
    const SceneObject* o = r.gameObject();
    // A root canvas ends the recursion with the identity matrix, since its own space is canvas
    // space. Unlike RectOf, this walk cannot stop at a point-anchored rect, because the matrix
    // needs the position, rotation and scale of each level up to there.
    if (Canvas* c = OwnCanvas(r); c && c->isRootCanvas()) return {Centered(c->size()), Matrix2D{}};
    RectTransform* parent = r.parentRectTransform();
    Resolved p = parent ? Resolve(*parent) : Resolved{FallbackArea(r), Matrix2D{}};
    const Transform& t = o->transform();
    Matrix2D local =
        Matrix2D::TRS(PivotIn(r, p.rect), t.localRotation(), {t.localScale().x, t.localScale().y});
    // The local matrix is on the right, so a point goes into the parent's space first and from
    // there to the canvas.
    return {LocalRect(r, p.rect), p.canvas * local};
}

}  // namespace

RectTransform* RectTransform::CreateObject(std::string name, SceneObject* parent) {
    return SceneObject::Create(std::move(name), parent)->AddComponent<RectTransform>();
}

RectTransform* RectTransform::Ensure(SceneObject* object) {
    if (auto* r = Of(object)) return r;
    return object->AddComponent<RectTransform>();
}

RectTransform* RectTransform::Of(const SceneObject* object) {
    if (!object) return nullptr;
    // A UI object gets its RectTransform first, so the exact type of the first component answers
    // most calls without a cast search.
    const auto& components = object->components();
    // Only an exact type match makes the static_cast valid; a class derived from RectTransform, or
    // one that is not first in the list, is found by the search below.
    if (!components.empty() && typeid(*components.front()) == typeid(RectTransform))
        return static_cast<RectTransform*>(components.front().get());
    return object->GetComponent<RectTransform>();
}

Vec2 RectTransform::offsetMin() const {
    return {anchoredPosition.x - sizeDelta.x * pivot.x, anchoredPosition.y - sizeDelta.y * pivot.y};
}

Vec2 RectTransform::offsetMax() const {
    return {anchoredPosition.x + sizeDelta.x * (1 - pivot.x),
            anchoredPosition.y + sizeDelta.y * (1 - pivot.y)};
}

void RectTransform::SetOffsetMin(Vec2 value) {
    Vec2 d = value - offsetMin();
    // Moves the left and bottom edges and keeps the other two. With size 100, pivot 0.5 and
    // position 0 the offsets are -50 and 50; setting the minimum to -30 gives d = 20, size 80 and
    // position 10, so the maximum stays 50.
    sizeDelta = sizeDelta - d;
    anchoredPosition = anchoredPosition + Vec2{d.x * (1 - pivot.x), d.y * (1 - pivot.y)};
}

void RectTransform::SetOffsetMax(Vec2 value) {
    Vec2 d = value - offsetMax();
    // The mirror case: the size grows by d and the position moves by the pivot's share of it,
    // which leaves offsetMin unchanged.
    sizeDelta = sizeDelta + d;
    anchoredPosition = anchoredPosition + Vec2{d.x * pivot.x, d.y * pivot.y};
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    Rect p = parentRect();
    float parentSize = axis == 0 ? p.width : p.height;
    // Solves LocalRect's size formula for sizeDelta. For size 150 in a parent 200 wide with
    // anchors 0 and 1 it stores -50; with both anchors equal it stores the size itself. The result
    // holds for the parent's present size, so a stretched rect changes again when the parent does.
    AxisRef(sizeDelta, axis) =
        size - parentSize * (AxisOf(anchorMax, axis) - AxisOf(anchorMin, axis));
}

Rect RectTransform::parentRect() const {
    // A root canvas is measured against its own size, so its anchors and any parent are ignored.
    if (IsRootCanvas(*this)) return Centered(OwnCanvas(*this)->size());
    if (RectTransform* p = parentRectTransform()) return RectOf(*p);
    return FallbackArea(*this);
}

Rect RectTransform::rect() const {
    return RectOf(*this);
}

Vec2 RectTransform::localPivotPosition() const {
    if (IsRootCanvas(*this)) return {};
    return PivotIn(*this, parentRect());
}

Matrix2D RectTransform::canvasMatrix() const {
    return Resolve(*this).canvas;
}

Matrix2D RectTransform::screenMatrix() const {
    Canvas* c = canvas();
    Matrix2D toScreen;
    if (c) {
        toScreen = c->rootCanvas()->canvasToScreen();
    } else {
        Vec2 s = ScreenSize();
        // Without a canvas, units are pixels around the screen's centre and y is flipped: on an
        // 800 by 600 screen, (0, 10) becomes (400, 290).
        toScreen = {1, 0, 0, -1, s.x / 2, s.y / 2};
    }
    return toScreen * canvasMatrix();
}

Rect RectTransform::screenRect() const {
    Rect r = rect();
    Matrix2D m = screenMatrix();
    // All four corners are needed: rotation, or the flip of y, can make any of them the smallest
    // or largest on an axis.
    Vec2 corners[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.width, r.y}),
                       m.Apply({r.x, r.y + r.height}), m.Apply({r.x + r.width, r.y + r.height})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (Vec2 c : corners) {
        x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Vec2 RectTransform::screenCenter() const {
    Rect r = rect();
    return screenMatrix().Apply(r.Center());
}

bool RectTransform::ScreenToLocal(Vec2 screen, Vec2& local) const {
    Matrix2D m = screenMatrix();
    // A collapsed matrix has no inverse, so `local` is left as it was.
    if (m.Determinant() == 0) return false;
    local = m.Inverse().Apply(screen);
    return true;
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
    Vec2 p;
    if (!ScreenToLocal(screen, p)) return false;
    Rect r = rect();
    // Tested in own space, so a rotated rect is hit by its true shape and not by its screen box.
    // The left and bottom edges count and the right and top do not, so a point on an edge shared
    // by two neighbours belongs to one of them.
    return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height;
}

Canvas* RectTransform::canvas() const {
    for (const RectTransform* r = this; r; r = r->parentRectTransform())
        if (Canvas* c = r->parts().canvas) return c;
    // Above the rect chain (a canvas's parent is rarely a UI object): look the slow way.
    for (const SceneObject* o = gameObject(); o; o = o->parent())
        if (auto* c = o->GetComponent<Canvas>()) return c;
    return nullptr;
}

RectTransform* RectTransform::parentRectTransform() const {
    const SceneObject* p = gameObject() ? gameObject()->parent() : nullptr;
    if (!p) return nullptr;
    // Moving the object under another parent makes the owner differ and forces a new lookup. A
    // null result is never reused, so a RectTransform added to the parent later is still found.
    if (_parentCacheOwner == p)
        if (RectTransform* cached = _parentCache.get()) return cached;
    RectTransform* r = Of(p);
    _parentCache = r;
    _parentCacheOwner = p;
    return r;
}

const RectTransform::Parts& RectTransform::parts() const {
    const SceneObject* owner = gameObject();
    // The reference returned is to a member that a later call may overwrite, so ask again after
    // adding or removing components.
    if (_partsKnown && owner->componentsVersion() == _partsVersion) return _parts;
    Parts p;
    const auto& components = owner->components();
    // The first component of each kind wins, and derived classes match too. Disabled components
    // are recorded as well, so callers such as Mask::ClipFor test enabled() themselves.
    for (auto& c : components) {
        Component* raw = c.get();
        if (!p.canvas) p.canvas = dynamic_cast<Canvas*>(raw);
        if (!p.group) p.group = dynamic_cast<LayoutGroup*>(raw);
        if (!p.element) p.element = dynamic_cast<LayoutElement*>(raw);
        if (!p.fitter) p.fitter = dynamic_cast<ContentSizeFitter*>(raw);
        if (!p.text) p.text = dynamic_cast<Text*>(raw);
        if (!p.image) p.image = dynamic_cast<Image*>(raw);
        if (!p.mask) p.mask = dynamic_cast<Mask*>(raw);
        if (!p.canvasGroup) p.canvasGroup = dynamic_cast<CanvasGroup*>(raw);
    }
    _parts = p;
    _partsVersion = owner->componentsVersion();
    _partsKnown = true;
    return _parts;
}

void RectTransform::AddToDump(nlohmann::json& dump, const std::string& path) const {
    // The first push_back creates the "shown" array when the dump has none yet.
    dump["shown"].push_back(path);
}

}  // namespace engine
