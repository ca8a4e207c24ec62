#pragma once
// A scroll view: a content rectangle moved inside a viewport by dragging, the wheel or code, kept
// within its bounds, with optional scrollbars. Normalised positions run 0..1 on each axis:
// horizontal 0 = left edge shown, vertical 1 = top shown, 0 = bottom shown.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class RectTransform;
class Scrollbar;

class ScrollRect : public Component {
  public:
    enum class MovementType { Unrestricted, Clamped };

    Ref<RectTransform> content;
    // Null: this object's own rectangle.
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Clamped;
    bool inertia = true;
    // Velocity left after one second of free movement.
    float decelerationRate = 0.135f;
    // Canvas units per wheel step.
    float scrollSensitivity = 40;
    Ref<Scrollbar> horizontalScrollbar;
    Ref<Scrollbar> verticalScrollbar;
    UiEvent<Vec2> onValueChanged{this, "onValueChanged"};

    ~ScrollRect() override;

    Vec2 normalizedPosition() const {
        return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
    }
    void SetNormalizedPosition(Vec2 position);
    float horizontalNormalizedPosition() const { return NormalizedPosition(0); }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(0, value); }
    float verticalNormalizedPosition() const { return NormalizedPosition(1); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(1, value); }
    Vec2 velocity() const { return _velocity; }
    void StopMovement() { _velocity = {}; }
    bool dragging() const { return _dragging; }

    RectTransform* viewRect() const;

    // Drags and the wheel, from the event system (screen points).
    void OnBeginDrag(Vec2 screen);
    void OnDrag(Vec2 screen);
    void OnEndDrag();
    void OnScroll(float steps);

    // Keeps the content in bounds and the scrollbars in step (each UI refresh).
    void UpdateBounds();
    void Update() override;
    void OnEnable() override;

  private:
    float NormalizedPosition(int axis) const;
    void SetNormalizedPosition(int axis, float value);
    // Content and view bounds on an axis in canvas space: min and size.
    bool Bounds(int axis, float& contentMin, float& contentSize, float& viewMin,
                float& viewSize) const;
    // Moves the content by a canvas-space offset.
    void MoveContent(Vec2 canvasDelta);
    // How far the content is outside its allowed range on each axis (canvas units).
    Vec2 Overshoot() const;
    void SyncScrollbars();
    void BindScrollbars();
    void Changed();

    bool _dragging = false;
    Vec2 _dragLastCanvas;
    Vec2 _velocity;  // canvas units per second
    Vec2 _lastNormalized{-1, -1};
    bool _syncing = false;
    Ref<Scrollbar> _boundH, _boundV;
    int _hListener = 0, _vListener = 0;
};

}  // namespace engine
