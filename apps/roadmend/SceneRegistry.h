#pragma once
// Which scenes the program has and which backend draws them.

#include <memory>

namespace CLI {
class App;
}
namespace engine {
class Backend;
class Runtime;
struct AppOptions;
}  // namespace engine

namespace roadmend {

// Extra command-line options of the scenes and services (e.g. --scheme).
void RegisterOptions(CLI::App& cli);
void RegisterScenes(engine::Runtime& runtime);
// A window, or offscreen drawing for --headless; null (and logged) when that cannot start.
std::unique_ptr<engine::Backend> MakeBackend(const engine::AppOptions& options);

}  // namespace roadmend
