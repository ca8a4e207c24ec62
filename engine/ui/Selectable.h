#pragma once
// Base of the controls a person presses (buttons, toggles, inputs, scrollbars): interactable or
// not, and a colour tint on a target graphic for each state, faded over a short time.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Graphic;

struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor = Color::Hex(0xF5F5F5);
    Color pressedColor = Color::Hex(0xC8C8C8);
    Color selectedColor = Color::Hex(0xF5F5F5);
    Color disabledColor = Color::Hex(0xC8C8C8, 0.5f);
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;
};

class Selectable : public Component {
  public:
    // Highlighted is kept for the colour block; touch screens have no hover, so it is never
    // entered.
    enum class State { Normal, Highlighted, Pressed, Selected, Disabled };

    // The graphic that shows the state tint (and that the pointer hits); null: the Graphic on this
    // object.
    Ref<Graphic> targetGraphic;
    ColorBlock colors;

    bool interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    // Interactable, and every CanvasGroup above allows interaction.
    bool IsInteractable() const;

    State state() const { return _state; }
    Graphic* graphic() const;

    // Pointer notices from the event system.
    virtual void OnPointerDown() {
        _pressed = true;
        Refresh(false);
    }
    virtual void OnPointerUp() {
        _pressed = false;
        Refresh(false);
    }
    // A press and release over this control.
    virtual void OnPointerClick() {}
    // Enter (or a controller's A) on the focused control: a click.
    virtual void OnSubmit() { OnPointerClick(); }
    virtual void OnSelect() {
        _selected = true;
        Refresh(false);
    }
    virtual void OnDeselect() {
        _selected = false;
        Refresh(false);
    }

    // The script runner's click: refused when not interactable, or when the pointer at the centre
    // of the control would hit something else; otherwise the same as a real press and release.
    ClickResult ScriptClick() override;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  protected:
    // Recomputes the state and fades the tint to it (`instant`: no fade).
    void Refresh(bool instant);

  private:
    State ComputeState() const;
    bool _interactable = true;
    bool _pressed = false, _selected = false;
    bool _lastInteractable = true;
    State _state = State::Normal;
};

}  // namespace engine
