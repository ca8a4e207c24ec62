// Frame cost of the bare runner and settings store calls.
#include <benchmark/benchmark.h>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/settings/SettingsStore.h"
#include "engine/testing/BareRunner.h"

using namespace engine;

namespace {

// Gives each object work in every frame: the angle grows by 90 degrees per second and the
// transform is written each time.
struct Spinner : Component {
    float angle = 0;
    void Update() override {
        angle += Time::deltaTime() * 90.0f;
        transform().SetLocalRotation(angle);
    }
};

// The endless loop suspends twice per round, once on a timer and once until the next frame, so
// both kinds of wait are exercised. Without a suspension it would never return.
struct Ticker : Component {
    int ticks = 0;
    Sequence Loop() {
        for (;;) {
            ++ticks;
            co_await Wait(0.05);
            co_await NextFrame();
        }
    }
};

// 100 groups of one parent and nine children make the 1000 spinning objects. The 50 sequences all
// run on one extra host object, and the counters report the numbers the runner really holds.
void BM_BareFrame_1000Objects_50Sequences(benchmark::State& state) {
    Log::SetQuiet(true);
    engine::testing::BareRunner runner;
    runner.EmptyScene();
    for (int i = 0; i < 100; ++i) {
        auto* parent = SceneObject::Create("group" + std::to_string(i));
        parent->AddComponent<Spinner>();
        for (int j = 0; j < 9; ++j) SceneObject::Create("item", parent)->AddComponent<Spinner>();
    }
    auto* host = SceneObject::Create("sequences")->AddComponent<Ticker>();
    // One frame runs before the sequences start and the timing begins, so first-frame work on the
    // new objects is not measured.
    runner.Step();
    for (int i = 0; i < 50; ++i) host->StartSequence(host->Loop());
    for (auto _ : state) runner.Step();
    state.counters["objects"] = static_cast<double>(runner.world().objectCount());
    state.counters["sequences"] = static_cast<double>(runner.runtime().sequences().runningCount());
}
BENCHMARK(BM_BareFrame_1000Objects_50Sequences)->Unit(benchmark::kMicrosecond);

// Reads back a key stored beforehand, so the lookup finds a value rather than falling back to a
// default.
void BM_SettingsRead(benchmark::State& state) {
    std::string dir = engine::testing::BareRunner::MakeTempDir();
    SettingsStore s(dir + "/settings.db");
    s.SetInt("stage_id", 5);
    for (auto _ : state) benchmark::DoNotOptimize(s.GetInt("stage_id"));
}
BENCHMARK(BM_SettingsRead);

void BM_SettingsWrite(benchmark::State& state) {
    std::string dir = engine::testing::BareRunner::MakeTempDir();
    SettingsStore s(dir + "/settings.db");
    int i = 0;
    // The value changes each time, so every call has something new to store.
    for (auto _ : state) s.SetInt("stage_id", ++i);
}
BENCHMARK(BM_SettingsWrite)->Unit(benchmark::kMicrosecond);

}  // namespace
