#include <memory>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/SceneObject.h"
#include "game/rules/Constants.h"
#include "game/services/Util.h"
#include "tests/game/services/PuzzleFixture.h"

namespace roadmend {
namespace {

class UtilIsPlayingTest : public testing::PuzzleFixture {
  protected:
    engine::Animator* MakeAnimator() {
        auto controller = std::make_shared<engine::AnimatorController>();
        controller->defaultState = "Idle";
        controller->states.push_back({.name = "Idle", .length = 1, .loop = true});
        controller->states.push_back({.name = "On_01", .length = 0.5f});  // holds its last frame
        controller->states.push_back({.name = Constants::READY_ANIMATION, .length = 0.8f});
        auto* animator = engine::SceneObject::Create("Panel")->AddComponent<engine::Animator>();
        animator->SetController(controller);
        return animator;
    }
};

TEST_F(UtilIsPlayingTest, TrueOnlyWhileTheNamedStateHasNotPlayedThrough) {
    auto* animator = MakeAnimator();
    animator->Play("On_01");
    EXPECT_TRUE(Util::IsPlaying(animator, "On_01"));
    EXPECT_FALSE(Util::IsPlaying(animator, "Idle"));
    animator->Advance(0.4f);
    EXPECT_TRUE(Util::IsPlaying(animator, "On_01"));
    animator->Advance(0.2f);
    ASSERT_EQ(animator->currentStateName(), "On_01");  // still current, holding its last frame
    EXPECT_FALSE(Util::IsPlaying(animator, "On_01"));
    animator->Play("Idle");
    animator->Advance(1.5f);  // a looping state counts as played through after one pass
    EXPECT_FALSE(Util::IsPlaying(animator, "Idle"));
    EXPECT_FALSE(Util::IsPlaying(nullptr, "Idle"));
}

// The car's start animation is named by a constant that goes into the calls as it is.
TEST_F(UtilIsPlayingTest, TheReadyStateIsWaitedForByItsConstant) {
    auto* animator = MakeAnimator();
    animator->Play(Constants::READY_ANIMATION);
    EXPECT_TRUE(Util::IsPlaying(animator, Constants::READY_ANIMATION));
    animator->Advance(0.8f);
    EXPECT_FALSE(Util::IsPlaying(animator, Constants::READY_ANIMATION));
}

}  // namespace
}  // namespace roadmend
