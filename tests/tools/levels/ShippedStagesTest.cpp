// Every shipped stage is well-formed and can be cleared, with either kind of car.

#include <gtest/gtest.h>

#include "game/puzzle/LevelSolver.h"
#include "game/puzzle/StaticDocument.h"
#include "tools/levels/LevelStats.h"

namespace roadmend::levels {
namespace {

const char* kStatic = ROADMEND_SOURCE_DIR "/assets/static.json";

TEST(ShippedStagesTest, DocumentPassesCheck) {
    StaticDocument doc;
    std::string error;
    ASSERT_TRUE(doc.LoadFile(kStatic, error)) << error;
    for (const StaticProblem& issue : doc.problems())
        ADD_FAILURE() << issue.where << ": " << issue.message;
    EXPECT_GE(doc.levels().size(), 120u);
    EXPECT_EQ(doc.episodes().size(), 10u);
    EXPECT_GE(doc.cars().size(), 24u);
}

TEST(ShippedStagesTest, EveryStageIsSolvableAsShown) {
    StaticDocument doc;
    std::string error;
    ASSERT_TRUE(doc.LoadFile(kStatic, error)) << error;
    for (bool turning : {true, false}) {
        LevelSolver solver(SolverOptions{.turningCar = turning, .computeSlack = false});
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
    StaticDocument doc;
    std::string error;
    ASSERT_TRUE(doc.LoadFile(kStatic, error)) << error;
    LevelSolver solver;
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
