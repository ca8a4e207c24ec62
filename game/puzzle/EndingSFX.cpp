/*
 * The constructor binds the "Play" message to the method of that name, which hands its path on
 * unchanged, and Register gives the registry a factory that adds the component and ignores the
 * prefab's JSON.
 */
#include "game/puzzle/EndingSFX.h"

#include "engine/core/SceneObject.h"
#include "engine/prefab/ComponentRegistry.h"
#include "game/services/SFXManager.h"

namespace roadmend {

EndingSFX::EndingSFX() {
    OnMessage("Play", [this](const std::string& path) { Play(path); });
}

void EndingSFX::Play(const std::string& path) {
    SFXManager::PlaySFX(path, false);
}

void EndingSFX::Register() {
    engine::ComponentRegistry::Register(TYPE_NAME,
                                        [](engine::SceneObject& o, const nlohmann::json&,
                                           engine::PrefabContext&) { o.AddComponent<EndingSFX>(); },
                                        {});
}

}  // namespace roadmend
