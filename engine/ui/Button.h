#pragma once
// A control that runs its listeners when pressed and released over it.

#include <nlohmann/json_fwd.hpp>

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public Selectable {
  public:
    UiEvent<> onClick{this, "onClick"};

    void OnPointerClick() override;
    // Runs the click's listeners as a press would (when active and interactable).
    void Press();

    // dump["buttons"][path] = {"label": the first text below it, "interactable": bool}.
    void AddToDump(nlohmann::json& dump, const std::string& path) const override;
};

}  // namespace engine
