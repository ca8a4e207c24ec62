#pragma once
// Runs the engine with no backend for tests and benchmarks: a fresh temporary data folder, a fixed
// step, a seeded random source, and helpers to press world points, click UI objects and read state.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"

namespace engine::testing {

class BareRunner {
  public:
    explicit BareRunner(RuntimeOptions options = {});
    ~BareRunner();

    Runtime& runtime() { return _runtime; }
    World& world() { return _runtime.world(); }
    const std::string& dataDir() const { return _runtime.dataDir(); }

    // An empty scene named `name` (objects created afterwards land in it).
    void EmptyScene(const std::string& name = "Test");
    bool LoadScene(const std::string& name) { return _runtime.world().LoadNow(name); }

    void Step(int frames = 1);
    void StepSeconds(double seconds);
    // Pointer (or another mouse button) down at a world point (through the main camera) on one
    // frame, up on the next.
    void PressWorld(Vec2 world, MouseButton button = MouseButton::Left);
    void PressScreen(Vec2 screen, MouseButton button = MouseButton::Left);
    ClickResult Click(const std::string& path);
    std::string DumpJson() const { return _runtime.DumpJson(); }

    // Options for a run stepped at `step` seconds that writes no log file.
    static RuntimeOptions FixedStep(double step);

    // A fresh empty folder under the system's temporary folder, removed with the runner.
    static std::string MakeTempDir();

  private:
    static RuntimeOptions Prepare(RuntimeOptions options, std::string& tempDir);
    std::string _tempDir;
    Runtime _runtime;
};

}  // namespace engine::testing
