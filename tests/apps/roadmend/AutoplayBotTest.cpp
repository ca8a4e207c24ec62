// The bot plays a plan in the shipped game scene and names what goes wrong when the game and the
// plan part: a missing tap lets the car crash, a tap on scenery turns nothing, a late tap shows as
// cell times off the plan.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "apps/roadmend/Autoplay.h"
#include "apps/roadmend/SceneRegistry.h"
#include "engine/resources/TextAsset.h"
#include "engine/testing/BareRunner.h"
#include "game/rules/LevelSolver.h"
#include "game/rules/StaticDocument.h"
#include "game/services/CachedResources.h"
#include "game/services/Statics.h"
#include "tests/support/LogRecorder.h"

namespace roadmend {
namespace {

class AutoplayBotTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::RuntimeOptions options = engine::testing::BareRunner::FixedStep(1.0 / 60);
        options.resourcesDir = std::string(ROADMEND_BINARY_DIR) + "/bin/Resources";
        runner = std::make_unique<engine::testing::BareRunner>(options);
        runner->runtime().OverrideReachability(engine::Reachability::NotReachable);
        RegisterScenes(runner->runtime());
        auto text = CachedResources::Load<engine::TextAsset>(std::string(Statics::_staticDataPath));
        ASSERT_TRUE(text);
        std::string error;
        ASSERT_TRUE(document.LoadText(text->text, error)) << error;
        record = document.Level(1);
        ASSERT_NE(record, nullptr);
        plan = LevelSolver().Solve(*record);
        ASSERT_TRUE(plan.solvable) << plan.reason;
        ASSERT_FALSE(plan.taps.empty());
    }
    StageRun Play(const SolveResult& p) {
        return Autoplay::PlayStage(runner->runtime(), *record, p);
    }

    testsupport::LogRecorder log;
    std::unique_ptr<engine::testing::BareRunner> runner;
    StaticDocument document;
    const LevelRecord* record = nullptr;
    SolveResult plan;
};

TEST_F(AutoplayBotTest, ThePlanClearsTheStageOnItsFrames) {
    const StageRun run = Play(plan);
    EXPECT_TRUE(Autoplay::Proven(run)) << run.problem << " drift " << run.drift;
    EXPECT_EQ(run.result, Result::Success);
    EXPECT_EQ(run.taps, static_cast<int>(plan.taps.size()));
    EXPECT_NEAR(run.frames, plan.finishFrame, Autoplay::kMaxDriftFrames);
}

TEST_F(AutoplayBotTest, PartingFromThePlanIsNamed) {
    SolveResult noTaps = plan;
    noTaps.taps.clear();
    StageRun run = Play(noTaps);
    EXPECT_EQ(run.result, Result::Fail);
    EXPECT_NE(run.problem.find("the car failed at frame"), std::string::npos) << run.problem;

    SolveResult scenery = plan;
    for (int cell = 0; cell < LevelRecord::kCells; ++cell)
        if (record->pieces[static_cast<size_t>(cell)].front() <= 0) scenery.taps[0].cell = cell;
    ASSERT_NE(scenery.taps[0].cell, plan.taps[0].cell);
    run = Play(scenery);
    EXPECT_FALSE(Autoplay::Proven(run));
    EXPECT_NE(run.problem.find("turned nothing"), std::string::npos) << run.problem;

    // Stage 1's one tap (r3c2) at 6.67 s after the release still joins the road in time, but too
    // late for the car to count r4c2 as joined: its combo and speed drop and it reaches the later
    // cells well after the plan.
    SolveResult late = plan;
    late.taps[0].frame = 400;
    run = Play(late);
    EXPECT_EQ(run.result, Result::Success) << run.problem;
    EXPECT_GT(run.drift, Autoplay::kMaxDriftFrames);
    EXPECT_FALSE(Autoplay::Proven(run));
    EXPECT_NE(run.driftAt.find("planned"), std::string::npos) << run.driftAt;
}

}  // namespace
}  // namespace roadmend
