/*
 * Keeps an on/off value in step with its check mark, group and listeners. Presses and both setters
 * end in Set, which may refuse the change, then stores it, lets the group switch the others off,
 * updates the check mark and tells listeners last. A toggle joins its group's list on enable and
 * leaves it on disable, but remembers the group meanwhile.
 */
#include "engine/ui/Toggle.h"

#include <nlohmann/json.hpp>

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

Toggle::~Toggle() {
    if (ToggleGroup* g = _group.get()) g->UnregisterToggle(this);
}

ToggleGroup* Toggle::group() const {
    return _group.get();
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = _group.get()) old->UnregisterToggle(this);
    _group = group;
    // A disabled toggle only remembers the group; OnEnable registers it later.
    if (!group || !isActiveAndEnabled()) return;
    group->RegisterToggle(this);
    // Joining while on turns the other members off.
    if (_isOn) group->NotifyToggleOn(this);
}

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}
void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void Toggle::Set(bool on, bool notify) {
    if (_isOn == on) return;
    ToggleGroup* g = _group.get();
    const bool grouped = g && g->isActiveAndEnabled() && isActiveAndEnabled();
    // The one toggle that is on in a group that may not be empty stays on.
    if (!on && grouped && !g->allowSwitchOff && g->ActiveToggles().size() <= 1) return;
    // Stored before listeners run, so they read the new value from isOn().
    _isOn = on;
    if (on && grouped) g->NotifyToggleOn(this, notify);
    ShowCheckmark();
    if (notify) onValueChanged.Invoke(_isOn);
}

void Toggle::ShowCheckmark() {
    if (Graphic* c = checkmark.get()) c->SetEnabled(_isOn);
}

void Toggle::OnPointerClick() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!_isOn);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = _group.get()) g->RegisterToggle(this);
    ShowCheckmark();
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (ToggleGroup* g = _group.get()) g->UnregisterToggle(this);
}

void Toggle::AddToDump(nlohmann::json& dump, const std::string& path) const {
    dump["toggles"][path] = _isOn;
}

}  // namespace engine
