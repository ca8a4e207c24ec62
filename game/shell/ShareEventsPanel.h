#pragma once
// Asks the player, once, whether to share anonymous play and ad events: a card with a line on what
// is sent and to whom (from the build settings) and two buttons. The answer goes to the settings
// store (Tavrel::EventSharing) and the panel hides; nothing is sent before it.

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class SceneObject;
class Text;
}  // namespace engine

namespace roadmend {

class ShareEventsPanel : public engine::Component {
  public:
    engine::Ref<engine::SceneObject> panel;
    engine::Ref<engine::Button> shareButton;
    engine::Ref<engine::Button> keepButton;
    engine::Ref<engine::Text> detailText;

    // Shows the question; each button stores its answer and hides the panel.
    void Ask();
    void Answer(bool share);
    bool asking() const;
    // The panel and both buttons are there.
    bool canAsk() const;

    // dump["sharing"]: whether the question shows, and the stored answer ("yes", "no", "not asked").
    void AddToDump(nlohmann::json& dump, const std::string& path) const override;

  private:
    bool _wired = false;
};

}  // namespace roadmend
