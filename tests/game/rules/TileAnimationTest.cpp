// The board's tap locks last as long as the game's tile animations play; the generated clips are
// held to the same lengths by the asset generator's own test (PrefabDocuments).

#include "game/rules/TileAnimation.h"

#include <gtest/gtest.h>

#include "game/rules/LevelSolver.h"
#include "game/rules/PlayBoard.h"

namespace roadmend {
namespace {

TEST(TileAnimationTest, TheLocksLastAsLongAsTheClipsPlay) {
    EXPECT_EQ(PlayBoard::kTurnFrames, 12);
    EXPECT_EQ(PlayBoard::kChangeFrames, 24);
    EXPECT_GE(LevelSolver::kTapGapFrames, PlayBoard::kTurnFrames);
}

}  // namespace
}  // namespace roadmend
