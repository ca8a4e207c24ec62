// The stage screen with every panel built. Goals: the logic of one frame of a driving stage under
// 80 us (bare runner); one software-rendered frame at 540 x 960 under 2 ms on every screen (driving,
// the rotate tutorial waiting for its tap, the result panel up and the result panel animating in);
// building "GameScene" and loading its stage under 5 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/backend/sdl/OffscreenBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/BareRunner.h"
#include "game/puzzle/CarController.h"
#include "game/puzzle/StageController.h"
#include "game/rules/Constants.h"
#include "game/scenes/GameScene.h"
#include "game/services/SharedData.h"

using namespace roadmend;

namespace {

// Stage 1, offline, its road joined, the car driving; with a backend when one is given.
struct DrivingStage {
    std::unique_ptr<engine::sdl::OffscreenBackend> backend;
    std::unique_ptr<engine::testing::BareRunner> runner;
    StageController* stage = nullptr;

    explicit DrivingStage(bool drawn, bool tutorialSeen = true) {
        engine::Log::SetEcho(false);
        if (drawn) backend = std::make_unique<engine::sdl::OffscreenBackend>();
        auto options = engine::testing::BareRunner::FixedStep(1.0 / 60);
        options.resourcesDir = std::string(ROADMEND_BINARY_DIR) + "/bin/Resources";
        runner = std::make_unique<engine::testing::BareRunner>(options);
        if (backend) runner->runtime().SetBackend(backend.get());
        runner->runtime().OverrideReachability(engine::Reachability::NotReachable);
        SharedData::SetTutorialRotateFinished(tutorialSeen);
        engine::Scenes::Register(kGameSceneName, 2, BuildGameScene);
        runner->LoadScene(kGameSceneName);
        runner->Step();
        stage =
            engine::Scenes::FindPath("GameScene/StageController")->GetComponent<StageController>();
        if (tutorialSeen) Restart();
    }
    ~DrivingStage() {
        runner->world().Clear();
        if (backend) runner->runtime().SetBackend(nullptr);
        runner.reset();
        engine::Log::SetEcho(true);
    }
    // A new run of stage 1, past its intro and the car's three-second wait.
    void Restart() {
        SharedData::SetStageID(1);
        stage->OnResultButtonClick();
        runner->PressWorld({0.5f, 0.5f});
        runner->PressWorld({0.5f, 0.5f});
        stage->TapCell(Constants::CellOf(3, 2));
        runner->StepSeconds(4.0);
    }
    // Drives the run to its end: the result panel is animating in when this returns.
    void DriveToResult() {
        for (int frame = 0; frame < 60 * 60 && !stage->resultAnimating(); ++frame) runner->Step();
    }
};

// Software-rendered frames of one screen, the fixture set up by `reach`, and set up again (not
// timed) whenever `left` says the screen is no more.
template <typename Reach, typename Left>
void RenderedFrames(benchmark::State& state, DrivingStage& scene, Reach reach, Left left) {
    reach();
    for (auto _ : state) {
        scene.runner->Step();
        if (left()) {
            state.PauseTiming();
            reach();
            state.ResumeTiming();
        }
    }
}

// The first stage's rotate tutorial waiting for the tap, the car idling under its panel.
void BM_GameSceneTutorialFrame(benchmark::State& state) {
    DrivingStage scene(true, false);
    RenderedFrames(
        state, scene, [&] { scene.runner->StepSeconds(6.0); },
        [&] { return scene.stage->tutorialName().empty(); });
}
BENCHMARK(BM_GameSceneTutorialFrame)->Unit(benchmark::kMillisecond);

// The result panel animating in after a cleared run.
void BM_GameSceneResultAnimationFrame(benchmark::State& state) {
    DrivingStage scene(true);
    RenderedFrames(
        state, scene,
        [&] {
            scene.Restart();
            scene.DriveToResult();
        },
        [&] { return !scene.stage->resultAnimating(); });
}
BENCHMARK(BM_GameSceneResultAnimationFrame)->Unit(benchmark::kMillisecond);

// The result panel up, the car bobbing behind it.
void BM_GameSceneResultPanelFrame(benchmark::State& state) {
    DrivingStage scene(true);
    RenderedFrames(
        state, scene,
        [&] {
            scene.DriveToResult();
            for (int frame = 0; frame < 600 && scene.stage->resultAnimating(); ++frame)
                scene.runner->Step();
        },
        [] { return false; });
}
BENCHMARK(BM_GameSceneResultPanelFrame)->Unit(benchmark::kMillisecond);

void BM_GameSceneLogicFrame(benchmark::State& state) {
    DrivingStage scene(false);
    for (auto _ : state) {
        scene.runner->Step();
        if (scene.stage->stopped()) {
            state.PauseTiming();
            scene.Restart();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_GameSceneLogicFrame)->Unit(benchmark::kMicrosecond);

void BM_GameSceneRenderedFrame(benchmark::State& state) {
    DrivingStage scene(true);
    for (auto _ : state) {
        scene.runner->Step();
        if (scene.stage->stopped()) {
            state.PauseTiming();
            scene.Restart();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_GameSceneRenderedFrame)->Unit(benchmark::kMillisecond);

// Building the scene and its first frame, in which the stage's board is loaded; the resource
// cache is warm, as it is after the preload scene.
void BM_GameSceneBuildAndLoad(benchmark::State& state) {
    DrivingStage scene(false);
    for (auto _ : state) {
        scene.runner->LoadScene(kGameSceneName);
        scene.runner->Step();
    }
}
BENCHMARK(BM_GameSceneBuildAndLoad)->Unit(benchmark::kMillisecond);

}  // namespace
