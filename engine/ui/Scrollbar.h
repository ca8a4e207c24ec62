#pragma once
// A track with a handle: `value` (0..1) says where the handle sits, `size` (0..1) how much of the
// track it covers. Dragging the handle or pressing the track changes the value.

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class RectTransform;

class Scrollbar : public Selectable {
  public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    // The handle's RectTransform; its anchors are set from value and size along the direction.
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    int numberOfSteps = 0;  // 0: continuous
    UiEvent<float> onValueChanged{this, "onValueChanged"};

    float value() const { return _value; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float size() const { return _size; }
    void SetSize(float size);

    // 0 = x, 1 = y.
    int axis() const;
    bool reversed() const;

    // Drags from the event system (screen points).
    void OnBeginDrag(Vec2 screen);
    void OnDrag(Vec2 screen);
    void OnPointerDown() override;

    // Places the handle from value and size.
    void UpdateHandle();

  private:
    void Set(float value, bool notify);
    float ValueAt(Vec2 screen) const;
    float _value = 0;
    float _size = 0.2f;
    float _grabOffset = 0;  // where on the handle the drag started, in value units
};

}  // namespace engine
