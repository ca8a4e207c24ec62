// Every shipped stage is well-formed and can be cleared, with either kind of car.

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/testing/BareRunner.h"
#include "tools/levels/LevelDocument.h"
#include "tools/levels/LevelSolver.h"
#include "tools/levels/LevelStats.h"

namespace roadmend::levels {
namespace {

const char* kStatic = ROADMEND_SOURCE_DIR "/assets/static.json";

TEST(ShippedStagesTest, DocumentPassesCheck) {
    LevelDocument doc;
    std::string error;
    ASSERT_TRUE(doc.LoadFile(kStatic, error)) << error;
    for (const LevelIssue& issue : doc.issues())
        ADD_FAILURE() << issue.where << ": " << issue.message;
    EXPECT_GE(doc.levels().size(), 120u);
    EXPECT_EQ(doc.episodes().size(), 10u);
    EXPECT_GE(doc.cars().size(), 24u);
}

TEST(ShippedStagesTest, EveryStageIsSolvableAsShown) {
    engine::Log::SetEcho(false);
    engine::testing::BareRunner runner;
    LevelDocument doc;
    std::string error;
    ASSERT_TRUE(doc.LoadFile(kStatic, error)) << error;
    StageBoard board;
    for (bool turning : {true, false}) {
        LevelSolver solver(board, SolverOptions{.turningCar = turning, .computeSlack = false});
        for (const auto& [stage, record] : doc.levels()) {
            EXPECT_FALSE(record.shuffle) << "stage " << stage << " must be checked as shown";
            const SolveResult s = solver.Solve(record);
            EXPECT_TRUE(s.solvable)
                << "stage " << stage << (turning ? "" : " (unturned car)") << ": " << s.reason;
            if (s.solvable) {
                EXPECT_EQ(solver.Replay(record, s.taps), Result::Success) << "stage " << stage;
            }
        }
    }
}

// Within an episode no stage is much easier than the one before it; a new idea may open with an
// easier stage, but not one that throws the player back to the start.
TEST(ShippedStagesTest, DifficultyRisesWithinEachEpisode) {
    engine::Log::SetEcho(false);
    engine::testing::BareRunner runner;
    LevelDocument doc;
    std::string error;
    ASSERT_TRUE(doc.LoadFile(kStatic, error)) << error;
    StageBoard board;
    LevelSolver solver(board);
    std::string episode;
    double previous = 0;
    for (const auto& [stage, record] : doc.levels()) {
        const SolveResult s = solver.Solve(record);
        ASSERT_TRUE(s.solvable) << "stage " << stage;
        const double d = LevelStats::Of(record, s).difficulty;
        if (record.episodeID == episode) {
            EXPECT_GE(d, previous - 1.0) << "stage " << stage << " drops from " << previous;
        }
        episode = record.episodeID;
        previous = d;
    }
}

}  // namespace
}  // namespace roadmend::levels
