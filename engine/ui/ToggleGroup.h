#pragma once
// Keeps the toggles that belong to it exclusive: turning one on turns the others off. Without
// allowSwitchOff the one that is on cannot be turned off by a press, and when none is on the first
// member is turned on the next time the UI refreshes.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Toggle;

class ToggleGroup : public Component {
  public:
    bool allowSwitchOff = false;

    ~ToggleGroup() override;

    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    // Turns every member but `toggle` off (telling their listeners when `notify`).
    void NotifyToggleOn(Toggle* toggle, bool notify = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool notify = true);
    // Members in the order they joined (destroyed ones skipped).
    std::vector<Toggle*> toggles() const;

    // Without allowSwitchOff and with members but none on: the first active member turns on.
    void EnsureValidState();

  private:
    std::vector<Ref<Toggle>> _toggles;
};

}  // namespace engine
