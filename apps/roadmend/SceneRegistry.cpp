#include "apps/roadmend/SceneRegistry.h"

#include <CLI/CLI.hpp>

#include "engine/app/AppRunner.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/world/Camera.h"

namespace roadmend {

void RegisterOptions(CLI::App& /*cli*/) {}

void RegisterScenes(engine::Runtime& /*runtime*/) {
    // Until the game's own scenes exist: a camera over an empty world.
    engine::Scenes::Register("Placeholder", 0, [] {
        auto* cam = engine::SceneObject::Create("Main Camera");
        cam->AddComponent<engine::Camera>();
    });
}

std::unique_ptr<engine::Backend> MakeBackend(const engine::AppOptions& /*options*/) { return nullptr; }

}  // namespace roadmend
