#pragma once
// Which scenes the program has and which backend draws them.

#include <memory>
#include <string>

namespace CLI {
class App;
}
namespace engine {
class Backend;
class Runtime;
struct AppOptions;
}  // namespace engine

namespace roadmend {

// What the scenes' own command-line options chose for the run; applied to each runtime as its
// scenes are registered, since what the scenes read belongs to the runtime.
struct SceneChoices {
    bool debugControls = false;
    std::string schemeData;  // empty: the host's default
};

// Extra command-line options of the scenes and services (e.g. --scheme), filling `choices`.
void RegisterOptions(CLI::App& cli, SceneChoices& choices);
void RegisterScenes(engine::Runtime& runtime, const SceneChoices& choices = {});
// A window, or offscreen drawing for --headless; null (and logged) when that cannot start.
std::unique_ptr<engine::Backend> MakeBackend(const engine::AppOptions& options);

}  // namespace roadmend
