/*
 * Builds the start-up scene and brings the two sound players to life. The effects player is read
 * from the layout by a component reader registered here, while the music player is added in code.
 * The camera and both players are detached from the layout so the controller can keep them beyond
 * this scene, and the start-up controller and share question go together on one host object.
 */
#include "game/scenes/PreloadScene.h"

#include <memory>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/prefab/ComponentRegistry.h"
#include "engine/prefab/PrefabContext.h"
#include "engine/resources/AudioClip.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/scenes/SceneWiring.h"
#include "game/services/BackgroundMusicManager.h"
#include "game/services/SFXManager.h"
#include "game/shell/PreloadController.h"
#include "game/shell/ShareEventsPanel.h"

namespace roadmend {

namespace {

using ClipField = std::shared_ptr<engine::AudioClip> SFXManager::*;

// The effects player's clips, named in the layout as they are in code.
const std::pair<const char*, ClipField> kEffectClips[] = {
    {"buttonSelect", &SFXManager::buttonSelect}, {"carCombo1", &SFXManager::carCombo1},
    {"carCombo2", &SFXManager::carCombo2},       {"carCombo3", &SFXManager::carCombo3},
    {"carCombo4", &SFXManager::carCombo4},       {"carComboStart", &SFXManager::carComboStart},
    {"carBlinker", &SFXManager::carBlinker},     {"stageClear", &SFXManager::stageClear},
    {"stageFail", &SFXManager::stageFail},       {"stageRotate", &SFXManager::stageRotate},
};

// The field rules and the reader both walk kEffectClips, so a clip added to that table is accepted
// in the layout and loaded from it without another change.
void RegisterEffectsReader() {
    // The registry outlives the scene, so a second opening finds the reader in place and leaves
    // it.
    if (engine::ComponentRegistry::Has("SFXManager")) return;
    std::vector<engine::FieldRule> fields;
    for (const auto& [key, member] : kEffectClips)
        fields.push_back({key, engine::FieldKind::AudioClip});
    engine::ComponentRegistry::Register(
        "SFXManager",
        [](engine::SceneObject& o, const nlohmann::json& j, engine::PrefabContext& ctx) {
            auto* effects = o.AddComponent<SFXManager>();
            // Each key is paired with a pointer to the member it fills: for "carCombo1" this line
            // assigns effects->carCombo1.
            for (const auto& [key, member] : kEffectClips) effects->*member = ctx.LoadClip(j, key);
        },
        std::move(fields));
}

// On `host`, which is always active, so the question's state is in every dump.
ShareEventsPanel* WireSharePanel(SceneWiring& p, engine::SceneObject& host) {
    const std::string card = "Canvas/SharePanel/Card";
    auto* share = host.AddComponent<ShareEventsPanel>();
    share->panel = p.Object("Canvas/SharePanel");
    share->shareButton = p.Get<engine::Button>(card + "/ShareButton");
    share->keepButton = p.Get<engine::Button>(card + "/KeepButton");
    share->detailText = p.Get<engine::Text>(card + "/Detail");
    return share;
}

// Kept objects must be roots: keeping a child would keep its whole layout.
engine::SceneObject* AsRoot(engine::SceneObject* object) {
    // Null passes through unchanged, so a missing object ends up as a null field in the
    // controller.
    if (object) object->SetParent(nullptr);
    return object;
}

}  // namespace

void BuildPreloadScene() {
    // Has to come before the layout is made: the effects player is never added in
    // BuildPreloadScene, so without the reader the Get below would find no SFXManager.
    RegisterEffectsReader();
    SceneWiring paths(kPreloadSceneName);
    auto* effects = paths.Get<SFXManager>("SFXManager");
    engine::SceneObject* music = paths.Object("BackgroundMusicManager");
    engine::SceneObject* camera = paths.Object("Background Camera");
    engine::SceneObject* controllerObject = paths.Object("PreloadController");

    // One host serves both the controller and the share panel. It is the scene's root if the
    // controller object is missing.
    engine::SceneObject* controllerHost = controllerObject ? controllerObject : paths.root();
    auto* preload = controllerHost->AddComponent<PreloadController>();
    // Detaching starts only after all four lookups above, because an object moved out of the
    // layout no longer sits at its old place there.
    preload->backgroundCamera = AsRoot(camera);
    preload->backgroundMusic = AsRoot(music);
    preload->SFX = AsRoot(effects ? effects->gameObject() : nullptr);
    preload->sharePanel = WireSharePanel(paths, *controllerHost);
    // Both players come up while the scene is made; the tune starts at once.
    if (effects) effects->Awake();
    // The component is added after AsRoot has moved the object, so the tune starts on an object
    // that is already a root.
    if (music) music->AddComponent<BackgroundMusicManager>()->Awake();
}

}  // namespace roadmend
