/*
 * Keeps a list of member toggles and works out from their own values which are on, storing no
 * second copy of that state. The other methods go through toggles(), which hands out a fresh list
 * of live members, so listeners that join or leave toggles do not disturb a loop in progress.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

ToggleGroup::~ToggleGroup() {
    for (Toggle* t : toggles())
        if (t->_group.get() == this) t->_group = nullptr;
}

void ToggleGroup::RegisterToggle(Toggle* toggle) {
    if (!toggle) return;
    for (auto& t : _toggles)
        if (t.get() == toggle) return;
    _toggles.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
    std::erase_if(_toggles, [&](const Ref<Toggle>& t) { return !t || t.get() == toggle; });
}

std::vector<Toggle*> ToggleGroup::toggles() const {
    std::vector<Toggle*> out;
    for (auto& t : _toggles)
        if (Toggle* p = t.get(); p && !p->destroyPending()) out.push_back(p);
    return out;
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool notify) {
    for (Toggle* t : toggles())
        if (t != toggle && t->isOn()) {
            // Written directly; the caller's toggle is already on by now.
            t->_isOn = false;
            t->ShowCheckmark();
            if (notify) t->onValueChanged.Invoke(false);
        }
}

bool ToggleGroup::AnyTogglesOn() const {
    return !ActiveToggles().empty();
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : toggles())
        if (t->isOn()) out.push_back(t);
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    for (Toggle* t : toggles())
        if (t->isOn()) {
            // Toggle::Set could refuse to turn the last one off when allowSwitchOff is false, so
            // the value is written here instead.
            t->_isOn = false;
            t->ShowCheckmark();
            if (notify) t->onValueChanged.Invoke(false);
        }
}

void ToggleGroup::EnsureValidState() {
    if (!isActiveAndEnabled()) return;
    std::vector<Toggle*> on = ActiveToggles();
    if (on.size() > 1) {
        // The member that joined first stays on.
        NotifyToggleOn(on.front());
        return;
    }
    if (allowSwitchOff || !on.empty()) return;
    for (Toggle* t : toggles())
        if (t->isActiveAndEnabled()) {
            t->SetIsOn(true);
            return;
        }
}

}  // namespace engine
