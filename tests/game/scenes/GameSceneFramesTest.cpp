// The stage's screens drawn in software by changed rectangles are, frame after frame, the pictures
// a whole redraw makes: the rotate tutorial waiting for its tap, the car driving, the result panel
// coming in and the result panel up with the car bobbing.

#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/backend/sdl/OffscreenBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/BareRunner.h"
#include "game/puzzle/StageController.h"
#include "game/rules/Constants.h"
#include "game/scenes/GameScene.h"
#include "game/services/SharedData.h"
#include "tests/support/ScopedEnv.h"

namespace roadmend {
namespace {

// One runtime feeds two offscreen backends. byRectangles is the runtime's own backend and repaints
// what changed; wholeFrames is drawn by hand and repaints everything. After each Step their
// surfaces must hold the same bytes.
class GameSceneFramesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        env.Set("ROADMEND_AD_LOG_DEV_HOST", "127.0.0.1:9");
        env.Set("ROADMEND_AD_LOG_SERVICE_HOST", "127.0.0.1:9");
        engine::Log::SetEcho(false);
        byRectangles = std::make_unique<engine::sdl::OffscreenBackend>();
        engine::sdl::SdlOptions whole;
        whole.redraw = engine::sdl::FrameRedraw::Whole;
        wholeFrames = std::make_unique<engine::sdl::OffscreenBackend>(whole);
        ASSERT_TRUE(byRectangles->ok() && wholeFrames->ok()) << byRectangles->error();
        // With a fixed step, frame counts stand for time: 10 * 60 steps are ten seconds.
        auto options = engine::testing::BareRunner::FixedStep(1.0 / 60);
        options.resourcesDir = std::string(ROADMEND_BINARY_DIR) + "/bin/Resources";
        runner = std::make_unique<engine::testing::BareRunner>(options);
        runner->runtime().SetBackend(byRectangles.get());
        runner->runtime().OverrideReachability(engine::Reachability::NotReachable);
    }
    void TearDown() override {
        // The runtime holds a plain pointer to byRectangles, so the world is cleared first, then
        // the backend is detached, and the backends go last.
        runner->world().Clear();
        runner->runtime().SetBackend(nullptr);
        runner.reset();
        wholeFrames.reset();
        byRectangles.reset();
        engine::Log::SetEcho(true);
    }
    // The tutorial flag is set before the scene loads. Each call loads the scene anew, so a
    // controller from an earlier call must be replaced by the returned one, which is null if the
    // object is not found.
    StageController* OpenStage(bool tutorialSeen) {
        SharedData::SetTutorialRotateFinished(tutorialSeen);
        engine::Scenes::Register(kGameSceneName, 2, BuildGameScene);
        runner->LoadScene(kGameSceneName);
        Step();
        engine::SceneObject* o = engine::Scenes::FindPath("GameScene/StageController");
        return o ? o->GetComponent<StageController>() : nullptr;
    }
    // One frame drawn by both backends; a failure names the screen and the frame.
    void Step() {
        runner->Step();
        // Drawn right after the step, while the world is still in the state that byRectangles has
        // just shown.
        wholeFrames->Draw(runner->runtime());
        ++frame;
        // The first difference is kept and later frames are no longer compared, so the report
        // names where the pictures parted.
        if (!differing && !SamePixels()) differing = screen + ", frame " + std::to_string(frame);
    }
    // Stops after most frames even if the condition still holds, so a caller that depends on it
    // must check it afterwards.
    void StepWhile(const std::function<bool()>& going, int most) {
        for (int i = 0; i < most && going(); ++i) Step();
    }
    // Rows are compared one at a time because a row may be padded up to its pitch. The length
    // counts four bytes per pixel and takes both surfaces to be of equal size.
    bool SamePixels() const {
        SDL_Surface* a = byRectangles->surface();
        SDL_Surface* b = wholeFrames->surface();
        for (int y = 0; y < a->h; ++y)
            if (std::memcmp(static_cast<const Uint8*>(a->pixels) + y * a->pitch,
                            static_cast<const Uint8*>(b->pixels) + y * b->pitch, a->w * 4) != 0)
                return false;
        return true;
    }

    testsupport::ScopedEnv env;
    std::unique_ptr<engine::sdl::OffscreenBackend> byRectangles, wholeFrames;
    std::unique_ptr<engine::testing::BareRunner> runner;
    std::string screen = "opening";
    std::optional<std::string> differing;
    int frame = 0;
};

TEST_F(GameSceneFramesTest, EveryScreenOfAClearedStageIsTheWholeRedraw) {
    StageController* stage = OpenStage(false);
    ASSERT_NE(stage, nullptr);
    screen = "the rotate tutorial";
    StepWhile([&] { return stage->tutorialName().empty(); }, 10 * 60);
    ASSERT_FALSE(stage->tutorialName().empty()) << "no tutorial is waiting";
    StepWhile([] { return true; }, 60);

    screen = "the car driving";
    stage = OpenStage(true);
    ASSERT_NE(stage, nullptr);
    SharedData::SetStageID(1);
    // Starts a fresh run of the stage set above; the two presses then end its intro and its
    // countdown.
    stage->OnResultButtonClick();
    runner->PressWorld({0.5f, 0.5f});
    runner->PressWorld({0.5f, 0.5f});
    // Turns the straight that breaks stage 1's road, so the car has a way through.
    stage->TapCell(Constants::CellOf(3, 2));
    StepWhile([&] { return !stage->resultAnimating(); }, 60 * 60);
    ASSERT_TRUE(stage->resultAnimating()) << "the run did not end";

    screen = "the result panel coming in";
    StepWhile([&] { return stage->resultAnimating(); }, 600);
    screen = "the result panel up";
    StepWhile([] { return true; }, 120);

    EXPECT_FALSE(differing.has_value()) << "differs from its whole redraw: " << *differing;
    // Guards the comparison itself: if byRectangles had fallen back to whole redraws, the pictures
    // would match without testing anything.
    EXPECT_GT(byRectangles->partialFramesDrawn(), 100u) << "the frames were drawn whole";
}

}  // namespace
}  // namespace roadmend
