/*
 * Scrolls by shifting the content's anchoredPosition; normalised positions are worked out from the
 * content and view bounds when asked for, both measured in canvas space. Drags, wheel steps,
 * leftover velocity and scrollbar notices end in MoveContent, after which the bars are brought in
 * step and listeners hear of a changed position. OnBeginDrag has to come before OnDrag, which
 * measures from the last stored point. Update coasts on the remaining velocity once the drag has
 * ended.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Axis.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"

namespace engine {

namespace {

// Used both for canvas units and for normalised positions, so that rounding counts neither as
// overshoot nor as a change.
constexpr float kEpsilon = 0.001f;

// Bounds of a rect in canvas space (min corner and size).
void CanvasBounds(const RectTransform& r, Vec2& mn, Vec2& size) {
    const Rect lr = r.rect();
    const Matrix2D m = r.canvasMatrix();
    Vec2 c[4] = {m.Apply({lr.x, lr.y}), m.Apply({lr.x + lr.width, lr.y}),
                 m.Apply({lr.x, lr.y + lr.height}), m.Apply({lr.x + lr.width, lr.y + lr.height})};
    Vec2 lo = c[0], hi = c[0];
    for (Vec2 p : c) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    mn = lo;
    size = hi - lo;
}

// Canvas space stays put while the content moves, so the difference of two points can be used
// directly as a content shift.
Vec2 ScreenToCanvas(const RectTransform& r, Vec2 screen) {
    Canvas* c = r.canvas();
    if (!c) return screen;
    return c->rootCanvas()->canvasToScreen().Inverse().Apply(screen);
}

}  // namespace

// A bar can outlive this object, so the listeners are taken off the bars that still exist.
ScrollRect::~ScrollRect() {
    if (Scrollbar* h = _boundH.get()) h->onValueChanged.RemoveListener(_hListener);
    if (Scrollbar* v = _boundV.get()) v->onValueChanged.RemoveListener(_vListener);
}

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.get()) return v;
    return RectTransform::Of(gameObject());
}

bool ScrollRect::Bounds(int axis, float& contentMin, float& contentSize, float& viewMin,
                        float& viewSize) const {
    RectTransform* c = content.get();
    RectTransform* v = viewRect();
    // The outputs are not set in this case, so callers must check the result before they read
    // them.
    if (!c || !v) return false;
    Vec2 cmn, csz, vmn, vsz;
    CanvasBounds(*c, cmn, csz);
    CanvasBounds(*v, vmn, vsz);
    contentMin = AxisOf(cmn, axis);
    contentSize = AxisOf(csz, axis);
    viewMin = AxisOf(vmn, axis);
    viewSize = AxisOf(vsz, axis);
    // Content smaller than the view counts as view-sized, grown away from its pivot, so that it
    // rests against the side its pivot names instead of floating anywhere inside.
    if (contentSize < viewSize) {
        // Content from 40 to 100 in a view from 0 to 100 with pivot 1 becomes 0 to 100, which
        // counts as in bounds.
        contentMin -= (viewSize - contentSize) * AxisOf(c->pivot, axis);
        contentSize = viewSize;
    }
    return true;
}

float ScrollRect::NormalizedPosition(int axis) const {
    float cmin, csize, vmin, vsize;
    if (!Bounds(axis, cmin, csize, vmin, vsize)) return 0;
    const float hidden = csize - vsize;
    // With nothing hidden the division below would be by about zero, so the answer only tells
    // whether the content has slipped below the view's start.
    if (hidden < kEpsilon) return vmin > cmin + kEpsilon ? 1.0f : 0.0f;
    // Content 500 long in a view of 200 hides 300, so content that starts 75 before the view reads
    // 0.25. The result is not clamped and leaves 0..1 while the content overshoots.
    return (vmin - cmin) / hidden;
}

// Each axis reports for itself, so a listener can hear of the new x before y has moved.
void ScrollRect::SetNormalizedPosition(Vec2 position) {
    SetNormalizedPosition(0, position.x);
    SetNormalizedPosition(1, position.y);
}

void ScrollRect::SetNormalizedPosition(int axis, float value) {
    float cmin, csize, vmin, vsize;
    if (!Bounds(axis, cmin, csize, vmin, vsize)) return;
    const float hidden = csize - vsize;
    if (hidden < kEpsilon) return;  // everything is shown already
    value = Clamp01(value);
    Vec2 delta;
    // The inverse of NormalizedPosition: with 300 hidden and the view starting at 0, value 0.25
    // wants the content to start at -75, so from -150 it moves by 75.
    AxisRef(delta, axis) = vmin - value * hidden - cmin;
    MoveContent(delta);
    SyncScrollbars();
    Changed();
}

void ScrollRect::MoveContent(Vec2 canvasDelta) {
    RectTransform* c = content.get();
    if (!c || (canvasDelta.x == 0 && canvasDelta.y == 0)) return;
    Vec2 local = canvasDelta;
    if (RectTransform* p = c->parentRectTransform()) {
        Matrix2D m = p->canvasMatrix();
        // anchoredPosition is in the parent's space: under a parent scaled by 2, a canvas move of
        // 10 becomes 5. ApplyVector is used because an offset must not pick up the parent's
        // translation.
        if (m.Determinant() != 0) local = m.Inverse().ApplyVector(canvasDelta);
    }
    c->anchoredPosition += local;
}

// The sign is that of the correction, so the result can go straight into MoveContent: content
// starting 30 after the view's start gives -30. Bounds makes the content at least view-sized, so
// both ends cannot be short at once.
Vec2 ScrollRect::Overshoot() const {
    Vec2 out;
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? horizontal : vertical)) continue;
        float cmin, csize, vmin, vsize;
        if (!Bounds(axis, cmin, csize, vmin, vsize)) continue;
        const float cmax = cmin + csize, vmax = vmin + vsize;
        if (cmin > vmin + kEpsilon)
            AxisRef(out, axis) = vmin - cmin;
        else if (cmax < vmax - kEpsilon)
            AxisRef(out, axis) = vmax - cmax;
    }
    return out;
}

// The scrollbar fields are public and can be reassigned at any time, so the bound bars are
// compared with them on each call and listeners move only on a difference.
void ScrollRect::BindScrollbars() {
    auto rebind = [&](Ref<Scrollbar>& bound, const Ref<Scrollbar>& wanted, int& id, int axis) {
        if (bound.get() == wanted.get()) return;
        if (Scrollbar* old = bound.get()) old->onValueChanged.RemoveListener(id);
        bound = wanted;
        id = 0;
        if (Scrollbar* bar = bound.get()) {
            Ref<ScrollRect> self(this);
            id = bar->onValueChanged.AddListener([self, axis](float v) {
                ScrollRect* s = self.get();
                // The Ref is empty once this object is gone. While SyncScrollbars writes to the
                // bars, a notice from them must not move the content again.
                if (!s || s->_syncing) return;
                s->SetNormalizedPosition(axis, v);
            });
        }
    };
    rebind(_boundH, horizontalScrollbar, _hListener, 0);
    rebind(_boundV, verticalScrollbar, _vListener, 1);
}

void ScrollRect::SyncScrollbars() {
    _syncing = true;
    for (int axis = 0; axis < 2; ++axis) {
        Scrollbar* bar = (axis == 0 ? horizontalScrollbar : verticalScrollbar).get();
        if (!bar) continue;
        float cmin, csize, vmin, vsize;
        if (!Bounds(axis, cmin, csize, vmin, vsize)) continue;
        // A view of 200 over content of 500 gives a handle of 0.4. A bar with steps snaps the
        // value it shows, while the content keeps its exact position.
        bar->SetSize(csize > 0 ? Clamp01(vsize / csize) : 1);
        bar->SetValueWithoutNotify(NormalizedPosition(axis));
    }
    _syncing = false;
}

// Compares with the last reported position rather than the last frame's, so slow movement adds up
// until it is reported.
void ScrollRect::Changed() {
    Vec2 now = normalizedPosition();
    if (std::fabs(now.x - _lastNormalized.x) < kEpsilon &&
        std::fabs(now.y - _lastNormalized.y) < kEpsilon)
        return;
    // Stored before the call, so a listener that sets the same position again causes no second
    // notice.
    _lastNormalized = now;
    onValueChanged.Invoke(now);
}

void ScrollRect::UpdateBounds() {
    BindScrollbars();
    if (movementType == MovementType::Clamped) {
        Vec2 over = Overshoot();
        MoveContent(over);
        // Reaching an edge ends the throw on that axis; the other one coasts on.
        if (over.x != 0) _velocity.x = 0;
        if (over.y != 0) _velocity.y = 0;
    }
    SyncScrollbars();
    Changed();
}

void ScrollRect::OnBeginDrag(Vec2 screen) {
    RectTransform* v = viewRect();
    if (!v || !content) return;
    _dragging = true;
    _velocity = {};
    _dragLastCanvas = ScreenToCanvas(*v, screen);
}

void ScrollRect::OnDrag(Vec2 screen) {
    RectTransform* v = viewRect();
    if (!_dragging || !v) return;
    Vec2 now = ScreenToCanvas(*v, screen);
    Vec2 delta = now - _dragLastCanvas;
    _dragLastCanvas = now;
    if (!horizontal) delta.x = 0;
    if (!vertical) delta.y = 0;
    MoveContent(delta);
    if (movementType == MovementType::Clamped) MoveContent(Overshoot());
    const float dt = static_cast<float>(Runtime::Current().delta());
    if (dt > 0) {
        // Smoothed, so one jittery frame does not decide the throw.
        const Vec2 frameVelocity = delta / dt;
        // At 0.02 seconds a frame contributes a fifth of its velocity; from 0.1 seconds on it
        // replaces the old value.
        const float k = std::min(1.0f, dt * 10);
        _velocity = {LerpF(_velocity.x, frameVelocity.x, k),
                     LerpF(_velocity.y, frameVelocity.y, k)};
    }
    SyncScrollbars();
    Changed();
}

void ScrollRect::OnEndDrag() {
    _dragging = false;
    if (!inertia) _velocity = {};
}

void ScrollRect::OnScroll(float steps) {
    if (!content || steps == 0) return;
    // The wheel moves the vertical axis when that is enabled, otherwise the horizontal one. A
    // positive step moves the content down, which shows what lies higher up.
    Vec2 delta =
        vertical ? Vec2{0, -steps * scrollSensitivity} : Vec2{-steps * scrollSensitivity, 0};
    if (!horizontal) delta.x = 0;
    MoveContent(delta);
    _velocity = {};
    UpdateBounds();
}

void ScrollRect::Update() {
    if (_dragging || !inertia || (_velocity.x == 0 && _velocity.y == 0)) return;
    const float dt = static_cast<float>(Runtime::Current().delta());
    if (dt <= 0) return;
    MoveContent(_velocity * dt);
    // The power makes the decay independent of the frame rate: two frames of half a second keep
    // 0.135 together, as one full second does.
    const float keep = std::pow(decelerationRate, dt);
    _velocity = _velocity * keep;
    // The decay alone would not reach zero, so slow movement is cut off to let the early return
    // above take over.
    if (std::fabs(_velocity.x) < 1) _velocity.x = 0;
    if (std::fabs(_velocity.y) < 1) _velocity.y = 0;
    UpdateBounds();
}

void ScrollRect::OnEnable() {
    // Lies outside the normal 0..1 range, so the next Changed reports the position even if it is
    // the same as before.
    _lastNormalized = {-1, -1};
}

}  // namespace engine
