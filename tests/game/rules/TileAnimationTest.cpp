// The solver waits as long as the game's tile animations play; the generated clips are held to the
// same lengths by the asset generator's own test (PrefabDocuments).

#include "game/rules/TileAnimation.h"

#include <gtest/gtest.h>

#include "game/rules/LevelSolver.h"

namespace roadmend {
namespace {

TEST(TileAnimationTest, TheSolverWaitsAsLongAsTheClipsPlay) {
    EXPECT_EQ(LevelSolver::kTileChangeFrames, 24);
    EXPECT_GE(LevelSolver::kTapGapFrames, LevelSolver::kTurnFrames);
}

}  // namespace
}  // namespace roadmend
