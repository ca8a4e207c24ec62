// Costs of the engine's content model: building a prefab copy and advancing animators.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/SceneObject.h"
#include "engine/prefab/Prefab.h"
#include "engine/testing/BareRunner.h"
#include "engine/world/SpriteRenderer.h"

namespace {

using namespace engine;

// A car-like tree: a root, 3 groups of 3 parts, each part with 3 pieces: 1 + 3 + 9 + 27 = 40
// objects.
std::string Tree(int depth, const std::string& name) {
    // Each level writes its own object and recurses for its three children, whose names extend the
    // parent's: "Car" holds "Car_0" to "Car_2". Depth 0 writes no children key, which ends the
    // recursion.
    std::string s =
        R"({"name": ")" + name + R"(", "position": [0.1, 0.2, 0], "components": [)" +
        R"({"type": "SpriteRenderer", "sprite": "Art/part", "sortingOrder": 3, "color": "#FFFFFFC0"}])";
    if (depth > 0) {
        s += R"(, "children": [)";
        for (int i = 0; i < 3; ++i)
            s += (i ? "," : "") + Tree(depth - 1, name + "_" + std::to_string(i));
        s += "]";
    }
    return s + "}";
}

// Gives a benchmark an empty scene and a temporary resources folder holding the one picture the
// prefab names. Member order matters: dir is initialised first because the runner's options are
// built from it.
struct Fixture {
    std::string dir = testing::BareRunner::MakeTempDir();
    testing::BareRunner runner{Options(dir)};
    static RuntimeOptions Options(const std::string& d) {
        RuntimeOptions o;
        o.resourcesDir = d;
        o.logToFile = false;
        return o;
    }
    Fixture() {
        runner.EmptyScene();
        // The length is passed explicitly because the data contains zero bytes; without it the
        // string would end at the first one.
        std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x40\0\0\0\x40\x08\x06\0\0\0\0\0\0\0",
                        33);
        std::filesystem::create_directories(dir + "/Art");
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before a sprite is looked up.
        std::ofstream(dir + "/Art/part.png", std::ios::binary) << png;
    }
    ~Fixture() { std::filesystem::remove_all(dir); }
};

void BM_InstantiateFortyObjectPrefab(benchmark::State& state) {
    Fixture f;
    std::string error;
    auto prefab = Prefab::Parse(Tree(3, "Car"), "bench.prefab.json", error);
    // Guards the benchmark's name: if Tree changes shape, the run reports an error instead of
    // timing a different number of objects.
    if (!prefab || prefab->objectCount() != 40) {
        state.SkipWithError("prefab did not parse");
        return;
    }
    prefab->SetPath("bench");
    for (auto _ : state) {
        SceneObject* copy = Instantiate(prefab);
        benchmark::DoNotOptimize(copy);
        // Timing is paused so that only Instantiate is measured. Destroying the copy and stepping
        // a frame each round also keep copies from piling up in the scene and slowing later
        // rounds.
        state.PauseTiming();
        Destroy(copy);
        f.runner.Step();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InstantiateFortyObjectPrefab)->Unit(benchmark::kMicrosecond);

const char* kController = R"({
  "defaultState": "Idle",
  "states": {
    "Idle": { "length": 1.5, "loop": true,
      "tracks": [
        { "path": "Body", "property": "position", "keys": [{"time": 0, "value": [0, 0]}, {"time": 0.75, "value": [0, 0.1], "ease": "easeInOut"}, {"time": 1.5, "value": [0, 0]}] },
        { "path": "Body", "property": "alpha", "keys": [{"time": 0, "value": 1}, {"time": 1.5, "value": 0.5}] },
        { "path": "Shadow", "property": "scale", "keys": [{"time": 0, "value": 1}, {"time": 0.75, "value": 1.1}, {"time": 1.5, "value": 1}] }
      ],
      "events": [{ "time": 1.0, "message": "Beat" }] }
  }
})";

// One iteration advances 100 animators by a sixtieth of a second, so the time shown is for the
// whole hundred. The clip lasts 1.5 seconds, so about 90 iterations take each animator once
// through its loop.
void BM_AdvanceHundredAnimators(benchmark::State& state) {
    Fixture f;
    std::string error;
    auto controller = AnimatorController::Parse(kController, "bench.controller.json", error);
    std::vector<Animator*> animators;
    for (int i = 0; i < 100; ++i) {
        SceneObject* o = SceneObject::Create("Anim" + std::to_string(i));
        // The child names must match the track paths in kController, or the tracks would have no
        // object to move.
        SceneObject::Create("Body", o)->AddComponent<SpriteRenderer>();
        SceneObject::Create("Shadow", o)->AddComponent<SpriteRenderer>();
        auto* a = o->AddComponent<Animator>();
        a->SetController(controller);
        animators.push_back(a);
    }
    for (auto _ : state)
        for (Animator* a : animators) a->Advance(1.0f / 60);
}
BENCHMARK(BM_AdvanceHundredAnimators)->Unit(benchmark::kMicrosecond);

}  // namespace
