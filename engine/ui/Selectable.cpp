/*
 * Derives one state from the interactable, pressed and selected flags and fades the graphic to
 * that state's colour. Pointer and selection notices set a flag and call Refresh, which recomputes
 * state and tint together. Update advances the fade and catches changes that reach the control
 * from outside. ScriptClick lays the UI out, checks what lies at the centre, then calls the same
 * notices.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Graphic* Selectable::graphic() const {
    if (Graphic* g = targetGraphic.get()) return g;
    return gameObject()->GetComponent<Graphic>();
}

void Selectable::SetInteractable(bool interactable) {
    if (_interactable == interactable) return;
    _interactable = interactable;
    Refresh(false);
}

bool Selectable::IsInteractable() const {
    return _interactable && CanvasGroup::InteractableFor(gameObject());
}

Selectable::State Selectable::ComputeState() const {
    // The order is the priority: a control that is not interactable shows Disabled even while
    // pressed, and a press hides the selection.
    if (!IsInteractable()) return State::Disabled;
    if (_pressed) return State::Pressed;
    if (_selected) return State::Selected;
    return State::Normal;
}

void Selectable::Refresh(bool instant) {
    _lastInteractable = IsInteractable();
    _state = ComputeState();
    Graphic* g = graphic();
    // Without a graphic there is nothing to tint, but the state above is already up to date.
    if (!g) return;
    Color c = colors.normalColor;
    switch (_state) {
        case State::Normal:
            c = colors.normalColor;
            break;
        case State::Highlighted:
            c = colors.highlightedColor;
            break;
        case State::Pressed:
            c = colors.pressedColor;
            break;
        case State::Selected:
            c = colors.selectedColor;
            break;
        case State::Disabled:
            c = colors.disabledColor;
            break;
    }
    const float m = colors.colorMultiplier;
    // The multiplier applies to alpha too, and each channel stops at 1: 0.6 times 2 gives 1, not
    // 1.2.
    c = {Clamp01(c.r * m), Clamp01(c.g * m), Clamp01(c.b * m), Clamp01(c.a * m)};
    g->CrossFadeColor(c, instant ? 0 : colors.fadeDuration);
}

void Selectable::OnEnable() {
    Refresh(true);
}

void Selectable::OnDisable() {
    // Clears the press so that a control disabled in mid-press does not come back Pressed; the
    // selection is kept.
    _pressed = false;
    Refresh(true);
}

void Selectable::Update() {
    // A CanvasGroup above can change without a call to this control, so the effective value is
    // compared every frame.
    if (IsInteractable() != _lastInteractable) Refresh(false);
    if (Graphic* g = graphic()) g->TickFade(static_cast<float>(Runtime::Current().delta()));
}

ClickResult Selectable::ScriptClick() {
    if (!IsInteractable()) return ClickResult::NotInteractable;
    RectTransform* r = RectTransform::Of(gameObject());
    if (!r) return ClickResult::Blocked;
    // The refresh lays the UI out: the press lands where the button is drawn after it.
    EventSystem& events = EventSystem::current();
    events.Refresh();
    const Vec2 centre = r->screenCenter();
    Runtime& rt = Runtime::Current();
    const bool onScreen = centre.x >= 0 && centre.y >= 0 && centre.x < rt.screenWidth() &&
                          centre.y < rt.screenHeight();
    if (!onScreen || events.SelectableAt(centre) != this) return ClickResult::Blocked;
    // What a press and release at the centre do, without waiting for the frames in between.
    OnPointerDown();
    events.SetSelectedGameObject(gameObject());
    OnPointerUp();
    // The click comes last, after the base OnPointerUp has cleared the press.
    OnPointerClick();
    return ClickResult::Clicked;
}

}  // namespace engine
