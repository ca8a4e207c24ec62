#include "apps/roadmend/SceneRegistry.h"

#include <CLI/CLI.hpp>

#include "engine/app/AppRunner.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/world/Camera.h"
#include "platform/host/DesktopHostPluginClass.h"

namespace roadmend {

void RegisterOptions(CLI::App& cli) {
    cli.add_option_function<std::string>(
        "--scheme", [](const std::string& data) { host::DesktopHostPluginClass::Defaults().schemeData = data; },
        "scheme data the native host reports, as if the game was opened through that link");
}

void RegisterScenes(engine::Runtime& /*runtime*/) {
    // Until the game's own scenes exist: a camera over an empty world.
    engine::Scenes::Register("Placeholder", 0, [] {
        auto* cam = engine::SceneObject::Create("Main Camera");
        cam->AddComponent<engine::Camera>();
    });
}

std::unique_ptr<engine::Backend> MakeBackend(const engine::AppOptions& /*options*/) { return nullptr; }

}  // namespace roadmend
