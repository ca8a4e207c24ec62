/*
 * Converts between a value, the handle's anchors and a pointer position on the track. New values
 * go through Set, which clamps, snaps and places the handle before listeners are told. A drag runs
 * the other way, from the screen point through ValueAt to SetValue. OnBeginDrag must come first,
 * because it fixes the grab offset that OnDrag subtracts.
 */
#include "engine/ui/Scrollbar.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/Axis.h"
#include "engine/ui/RectTransform.h"

namespace engine {

int Scrollbar::axis() const {
    return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
}

bool Scrollbar::reversed() const {
    return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
}

void Scrollbar::SetValue(float value) {
    Set(value, true);
}
void Scrollbar::SetValueWithoutNotify(float value) {
    Set(value, false);
}

void Scrollbar::SetSize(float size) {
    _size = Clamp01(size);
    UpdateHandle();
}

void Scrollbar::Set(float value, bool notify) {
    value = Clamp01(value);
    // Five steps allow 0, 0.25, 0.5, 0.75 and 1, so 0.6 becomes 0.5.
    if (numberOfSteps > 1)
        value = std::round(value * (numberOfSteps - 1)) / static_cast<float>(numberOfSteps - 1);
    const bool changed = value != _value;
    _value = value;
    UpdateHandle();
    if (changed && notify) onValueChanged.Invoke(_value);
}

void Scrollbar::UpdateHandle() {
    RectTransform* h = handleRect.get();
    if (!h) return;
    const int a = axis();
    // The handle travels only over the part it does not cover: value 0.5 with size 0.2 gives
    // anchors 0.4 and 0.6.
    const float movement = _value * (1 - _size);
    Vec2 mn{0, 0}, mx{1, 1};
    if (reversed()) {
        AxisRef(mn, a) = 1 - movement - _size;
        AxisRef(mx, a) = 1 - movement;
    } else {
        AxisRef(mn, a) = movement;
        AxisRef(mx, a) = movement + _size;
    }
    h->anchorMin = mn;
    h->anchorMax = mx;
}

// Where along the track (0..1 from the value's start) a screen point lies.
float Scrollbar::ValueAt(Vec2 screen) const {
    RectTransform* h = handleRect.get();
    RectTransform* track = h ? h->parentRectTransform() : RectTransform::Of(gameObject());
    Vec2 local;
    if (!track || !track->ScreenToLocal(screen, local)) return _value;
    const Rect r = track->rect();
    const int a = axis();
    const float length = a == 0 ? r.width : r.height;
    if (length <= 0) return _value;
    // Can fall outside 0..1 when the pointer leaves the track; Set clamps the value later.
    float f = (AxisOf(local, a) - (a == 0 ? r.x : r.y)) / length;
    return reversed() ? 1 - f : f;
}

void Scrollbar::OnPointerDown() {
    Selectable::OnPointerDown();
}

void Scrollbar::OnBeginDrag(Vec2 screen) {
    if (!IsInteractable()) return;
    const float f = ValueAt(screen);
    const float handleStart = _value * (1 - _size);
    // Grabbing the handle keeps the grabbed spot under the pointer; pressing the track centres it.
    _grabOffset = f >= handleStart && f <= handleStart + _size ? f - (handleStart + _size / 2) : 0;
    OnDrag(screen);
}

void Scrollbar::OnDrag(Vec2 screen) {
    if (!IsInteractable()) return;
    const float centre = ValueAt(screen) - _grabOffset;
    const float free = 1 - _size;
    // Undoes UpdateHandle: centre 0.5 with size 0.2 gives 0.4 / 0.8 = 0.5. A handle that fills the
    // track has no travel, so the value is 0.
    SetValue(free > 0 ? (centre - _size / 2) / free : 0);
}

}  // namespace engine
