// The solver waits as long as the game's tile animations play: the clips the game ships have the
// lengths the solver's locks are made from.

#include "game/rules/TileAnimation.h"

#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/rules/LevelSolver.h"

namespace roadmend {
namespace {

double ClipLength(const std::string& controller) {
    const std::string path = std::string(ROADMEND_BINARY_DIR) +
                             "/bin/Resources/Art/Animation/InGame/" + controller +
                             ".controller.json";
    std::ifstream in(path);
    EXPECT_TRUE(in) << path;
    const auto doc = nlohmann::json::parse(in, nullptr, false);
    const auto state =
        doc.is_object() ? doc.value("/states"_json_pointer, nlohmann::json{}) : nlohmann::json{};
    const auto it = state.find(std::string(TileAnimation::STATE));
    return it == state.end() ? -1.0 : it->value("length", -1.0);
}

TEST(TileAnimationTest, TheShippedClipsLastAsLongAsTheSolverWaits) {
    EXPECT_NEAR(ClipLength("TileRotator"), TileAnimation::TURN_SECONDS, 1e-6);
    EXPECT_NEAR(ClipLength("TileChanger"), TileAnimation::CHANGE_SECONDS, 1e-6);
    EXPECT_EQ(LevelSolver::kTileChangeFrames, 24);
    EXPECT_GE(LevelSolver::kTapGapFrames, LevelSolver::kTurnFrames);
}

}  // namespace
}  // namespace roadmend
