#include "apps/roadmend/SceneRegistry.h"

#include <CLI/CLI.hpp>

#include "apps/roadmend/GalleryScene.h"
#include "engine/app/AppRunner.h"
#include "engine/backend/sdl/OffscreenBackend.h"
#include "engine/backend/sdl/WindowBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/world/Camera.h"
#include "platform/host/DesktopHostPluginClass.h"

namespace roadmend {

void RegisterOptions(CLI::App& cli) {
    cli.add_option_function<std::string>(
        "--scheme",
        [](const std::string& data) { host::DesktopHostPluginClass::Defaults().schemeData = data; },
        "scheme data the native host reports, as if the game was opened through that link");
}

// Scenes reached only by name, after the game's build indices.
constexpr int kGalleryBuildIndex = 90;

void RegisterScenes(engine::Runtime& /*runtime*/) {
    engine::Scenes::Register(kGallerySceneName, kGalleryBuildIndex, BuildGalleryScene);
    // Until the game's own scenes exist: a camera over an empty world.
    engine::Scenes::Register("Placeholder", 0, [] {
        auto* cam = engine::SceneObject::Create("Main Camera");
        cam->AddComponent<engine::Camera>();
    });
}

std::unique_ptr<engine::Backend> MakeBackend(const engine::AppOptions& options) {
    if (!options.headless) {
        auto window = std::make_unique<engine::sdl::WindowBackend>();
        if (window->ok()) return window;
        engine::Log::Warning("no display could be opened (" + window->error() +
                             "); drawing offscreen instead");
    }
    auto offscreen = std::make_unique<engine::sdl::OffscreenBackend>();
    if (offscreen->ok()) return offscreen;
    engine::Log::Error("offscreen drawing could not start (" + offscreen->error() +
                       "); nothing will be drawn");
    return nullptr;
}

}  // namespace roadmend
