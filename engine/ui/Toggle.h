#pragma once
// An on/off control; in a group, at most one is on (and, unless the group allows switching off,
// exactly one once any is).

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable {
  public:
    ~Toggle() override;

    // Shown while on (a check mark); optional.
    Ref<Graphic> checkmark;
    UiEvent<bool> onValueChanged{this, "onValueChanged"};

    bool isOn() const { return _isOn; }
    // Changes the value and tells the listeners (and the group) when it changed.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    ToggleGroup* group() const;
    void SetGroup(ToggleGroup* group);

    void OnPointerClick() override;

    void OnEnable() override;
    // A check mark assigned after the toggle was added shows the right state from the first frame.
    void Start() override { ShowCheckmark(); }
    void OnDisable() override;
    void AddToDump(nlohmann::json& dump, const std::string& path) const override;

  private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowCheckmark();
    bool _isOn = false;
    Ref<ToggleGroup> _group;
};

}  // namespace engine
