#include "apps/roadmend/SceneRegistry.h"

#include <CLI/CLI.hpp>

#include "apps/roadmend/GalleryScene.h"
#include "engine/app/AppRunner.h"
#include "engine/backend/sdl/OffscreenBackend.h"
#include "engine/backend/sdl/WindowBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/GarageScene.h"
#include "game/scenes/MainScene.h"
#include "game/scenes/MaptoolScene.h"
#include "game/scenes/PreloadScene.h"
#include "game/shell/DebugControls.h"
#include "platform/host/DesktopHostPluginClass.h"
#include "tools/levels/LevelStats.h"
#include "tools/testconsole/TestConsoleScenes.h"

namespace roadmend {

void RegisterOptions(CLI::App& cli, SceneChoices& choices) {
    cli.add_option(
        "--scheme", choices.schemeData,
        "scheme data the native host reports, as if the game was opened through that link");
    cli.add_flag(
        "--debug-controls", choices.debugControls,
        "show the debug controls: the main menu's stage jump, the garage's own-all and reset");
}

// Build index 0 is where a run starts: the preload scene.
constexpr int kPreloadSceneBuildIndex = 0;
constexpr int kMainSceneBuildIndex = 1;
constexpr int kNoBuildIndex = -1;
constexpr int kGameSceneBuildIndex = 2;
constexpr int kGarageSceneBuildIndex = 3;

void RegisterScenes(engine::Runtime& /*runtime*/, const SceneChoices& choices) {
    DebugControls::SetShown(choices.debugControls);
    if (!choices.schemeData.empty())
        host::DesktopHostPluginClass::Defaults().schemeData = choices.schemeData;
    engine::Scenes::Register(kPreloadSceneName, kPreloadSceneBuildIndex, BuildPreloadScene);
    engine::Scenes::Register(kMainSceneName, kMainSceneBuildIndex, BuildMainScene);
    engine::Scenes::Register(kGarageSceneName, kGarageSceneBuildIndex, BuildGarageScene);
    // The widget gallery opens only by name (--scene Gallery).
    engine::Scenes::Register(kGallerySceneName, kNoBuildIndex, BuildGalleryScene);
    // The developer test scenes open only by name (--scene), never by build index.
    engine::Scenes::Register(Tavrel::kNativeTestSceneName, kNoBuildIndex,
                             Tavrel::BuildNativeTestScene);
    engine::Scenes::Register(Tavrel::kAdsTestSceneName, kNoBuildIndex, Tavrel::BuildAdsTestScene);
    engine::Scenes::Register(kGameSceneName, kGameSceneBuildIndex, BuildGameScene);
    // The level editor opens only by name (--maptool); its Check rates a board as the level tool's
    // stats do.
    engine::Scenes::Register(kMaptoolSceneName, kNoBuildIndex, [] {
        BuildMaptoolScene([](const LevelRecord& record, const SolveResult& solved) {
            return levels::LevelStats::Of(record, solved).difficulty;
        });
    });
}

namespace {
// The map tool is laid out for a landscape screen, the game for a portrait one; each window keeps
// its own size and place.
engine::sdl::SdlOptions ScreenFor(const engine::AppOptions& options) {
    engine::sdl::SdlOptions sdl;
    if (options.scene == kMaptoolSceneName) {
        sdl.width = kMaptoolScreenWidth;
        sdl.height = kMaptoolScreenHeight;
        sdl.title = "Roadmend map tool";
    }
    return sdl;
}
}  // namespace

std::unique_ptr<engine::Backend> MakeBackend(const engine::AppOptions& options) {
    if (!options.headless) {
        engine::sdl::SdlOptions sdlOptions = ScreenFor(options);
        sdlOptions.placementFile =
            options.dataDir +
            (options.scene == kMaptoolSceneName ? "/maptool-window.txt" : "/window.txt");
        auto window = std::make_unique<engine::sdl::WindowBackend>(sdlOptions);
        if (window->ok()) return window;
        // A game nobody can see would run on unseen: offscreen drawing is only ever asked for.
        engine::Log::Error("no window could be opened (" + window->error() +
                           "); --headless plays offscreen");
        return nullptr;
    }
    auto offscreen = std::make_unique<engine::sdl::OffscreenBackend>(ScreenFor(options));
    if (offscreen->ok()) return offscreen;
    engine::Log::Error("offscreen drawing could not start (" + offscreen->error() + ")");
    return nullptr;
}

}  // namespace roadmend
