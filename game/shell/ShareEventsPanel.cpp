/*
 * Shows the event-sharing question and turns a button press into a stored answer. Ask wires the
 * buttons and opens the panel; both buttons lead to Answer, which stores the choice before it
 * hides the panel, so whoever waits on asking() finds the answer in place.
 */
#include "game/shell/ShareEventsPanel.h"

#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/settings/EventSharing.h"
#include "game/services/SFXManager.h"

namespace roadmend {

using Tavrel::EventSharing;

void ShareEventsPanel::Ask() {
    // Wired once however often Ask runs; a second pair of listeners would make one press call
    // Answer twice.
    if (!_wired) {
        _wired = true;
        if (shareButton) shareButton->onClick.AddListener([this] { Answer(true); });
        if (keepButton) keepButton->onClick.AddListener([this] { Answer(false); });
    }
    if (detailText) detailText->text = EventSharing::Description();
    if (panel) panel->SetActive(true);
}

void ShareEventsPanel::Answer(bool share) {
    SFXManager::PlaySFX(FrequentSFX::BUTTON_SELECT);
    EventSharing::Set(share);
    if (panel) panel->SetActive(false);
}

bool ShareEventsPanel::canAsk() const {
    return panel && shareButton && keepButton;
}

bool ShareEventsPanel::asking() const {
    return panel && panel->activeSelf();
}

void ShareEventsPanel::AddToDump(nlohmann::json& dump, const std::string& /*path*/) const {
    // Indexed by the numeric value of EventSharing::answer(), so the order must match that enum.
    static const char* const kAnswers[] = {"not asked", "yes", "no"};
    auto& sharing = dump["sharing"];
    sharing["asking"] = asking();
    sharing["answer"] = kAnswers[static_cast<int>(EventSharing::answer())];
}

}  // namespace roadmend
