#include "tools/levels/LevelStats.h"

#include <gtest/gtest.h>

#include "tests/game/rules/LevelFixtures.h"

namespace roadmend::levels {
namespace {

class LevelStatsTest : public ::testing::Test {
  protected:
    LevelStats Rate(const LevelRecord& r) {
        const SolveResult s = LevelSolver().Solve(r);
        EXPECT_TRUE(s.solvable) << s.reason;
        return LevelStats::Of(r, s);
    }
};

// The same one-tap road, once among scenery and once among road pieces that lead nowhere: the
// player has to trace the second board to find the tile, so it must rate harder.
TEST_F(LevelStatsTest, RoadPiecesOffTheRouteMakeAStageHarder) {
    const LevelStats plain = Rate(fixtures::OneTap());
    const LevelStats busy = Rate(fixtures::Board({{"3", "4", "2", "5", "1"},
                                                  {"6", "1", "2", "3", "4"},
                                                  {"5", "3", "2", "6", "1"},
                                                  {"1", "4", "1", "5", "3"},
                                                  {"3", "6", "2", "1", "4"},
                                                  {"4", "5", "2", "3", "6"},
                                                  {"1", "3", "2", "6", "5"}}));
    EXPECT_EQ(plain.decoys, 0);
    EXPECT_EQ(busy.decoys, 28);
    EXPECT_EQ(busy.tapsNeeded, plain.tapsNeeded);
    EXPECT_EQ(busy.routeLength, plain.routeLength);
    EXPECT_GT(busy.difficulty, plain.difficulty + 0.5);
}

}  // namespace
}  // namespace roadmend::levels
