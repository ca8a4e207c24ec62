#pragma once
// Draws the ad on screen above every scene: a full-screen card with the ad's picture, a countdown,
// and the close button once the network allows it. Created on the first show and kept alive.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
class SceneObject;
}  // namespace engine

namespace adsdk {

class AdOverlay : public engine::Component {
  public:
    static constexpr const char* OBJECT_NAME = "AdOverlay";
    // The overlay of the current run, created (and kept alive) when there is none.
    static AdOverlay* Ensure();

    void Update() override;
    void AddToDump(nlohmann::json& dump, const std::string& path) const override;

  private:
    void Build();
    void Sync();

    engine::Ref<engine::SceneObject> _card;
    engine::Ref<engine::SceneObject> _close;
    engine::Ref<engine::Text> _title;
    engine::Ref<engine::Text> _countdown;
};

}  // namespace adsdk
