/*
 * Drives a runtime by hand, so that the caller decides when each frame happens. The options go
 * through Prepare before the runtime is built, which fills in what was left empty and forces the
 * fixed step. The press helpers feed the runtime's input state and then step it, so a press has
 * been through its frames when the call returns.
 */
#include "engine/testing/BareRunner.h"

#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/world/Camera.h"

namespace engine::testing {

std::string BareRunner::MakeTempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "roadmend-test-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so the template must be a mutable string; an empty
    // result means no folder was made.
    if (!mkdtemp(tmpl.data())) return {};
    return tmpl;
}

RuntimeOptions BareRunner::FixedStep(double step) {
    RuntimeOptions o;
    o.fixedStep = step;
    o.logToFile = false;
    return o;
}

RuntimeOptions BareRunner::Prepare(RuntimeOptions options, std::string& tempDir) {
    if (options.dataDir.empty()) {
        tempDir = MakeTempDir();
        options.dataDir = tempDir;
    }
    if (options.resourcesDir.empty()) {
        if (const char* r = std::getenv("ROADMEND_RESOURCES")) options.resourcesDir = r;
    }
    if (!options.seed) options.seed = 12345;
    options.useFixedStep = true;
    return options;
}

// Prepare writes into _tempDir while _runtime is being built, so _tempDir must stay declared
// before _runtime.
BareRunner::BareRunner(RuntimeOptions options) : _runtime(Prepare(std::move(options), _tempDir)) {
    _runtime.OverrideReachability(Reachability::ViaLocalAreaNetwork);
}

BareRunner::~BareRunner() {
    // Objects go first so that their OnDestroy still sees the runtime; an open settings file may be
    // unlinked safely on this platform.
    _runtime.world().Clear();
    // Set only when Prepare made the folder, so a data folder given by the caller is kept.
    if (!_tempDir.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(_tempDir, ec);
    }
}

void BareRunner::EmptyScene(const std::string& name) {
    _runtime.world().LoadEmpty(name);
}

void BareRunner::Step(int frames) {
    for (int i = 0; i < frames; ++i) _runtime.Step();
}

void BareRunner::StepSeconds(double seconds) {
    double until = _runtime.time() + seconds;
    while (_runtime.time() + 1e-9 < until) _runtime.Step();
}

void BareRunner::PressScreen(Vec2 screen, MouseButton button) {
    _runtime.input().FeedMouseButton(screen, button, true);
    // Press and release need a frame each.
    Step();
    _runtime.input().FeedMouseButton(screen, button, false);
    Step();
}

void BareRunner::PressWorld(Vec2 world, MouseButton button) {
    Camera* cam = Camera::main();
    if (!cam) {
        Log::Error("BareRunner::PressWorld: no main camera");
        return;
    }
    PressScreen(cam->WorldToScreen(world), button);
}

ClickResult BareRunner::Click(const std::string& path) {
    SceneObject* o = _runtime.world().FindPath(path);
    if (!o || !o->activeInHierarchy()) return ClickResult::NotClickable;
    ClickResult r = ClickResult::NotClickable;
    for (auto& c : o->components()) {
        // The first enabled component that gives an answer other than NotClickable decides.
        if (!c->enabled()) continue;
        r = c->ScriptClick();
        if (r != ClickResult::NotClickable) break;
    }
    if (r == ClickResult::Clicked) Step();
    return r;
}

}  // namespace engine::testing
