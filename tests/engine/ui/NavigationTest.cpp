// Keyboard and controller steering of the UI: the first arrow shows the focus on the first
// reachable control, arrows and the d-pad move it to the nearest control that way, Tab walks in
// reading order, Enter or A presses, covered and inactive controls are skipped, and a moving
// pointer or a scene that takes the arrows hides it.

#include <gtest/gtest.h>

#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::testing {
namespace {

struct NavigationTest : UiTest {
    // Two buttons side by side above a wide one; a fourth hidden and a fifth under a cover.
    void SetUp() override {
        UiTest::SetUp();
        left = MakeButton("Left", root, {-250, 300}, {300, 160}, &leftClicks);
        right = MakeButton("Right", root, {250, 300}, {300, 160}, &rightClicks);
        wide = MakeButton("Wide", root, {0, 0}, {800, 160}, &wideClicks);
        hidden = MakeButton("Hidden", root, {0, -300}, {300, 160}, nullptr);
        hidden->gameObject()->SetActive(false);
        covered = MakeButton("Covered", root, {0, -600}, {300, 160}, nullptr);
        Box("Cover", root, {0, -600}, {500, 300})->gameObject()->AddComponent<Image>();
        runner.Step();
    }
    void Press(const char* key) {
        runner.runtime().input().FeedKey(key, true);
        runner.Step();
        runner.runtime().input().FeedKey(key, false);
        runner.Step();
    }
    std::string Focus() const {
        EventSystem& es = EventSystem::current();
        return es.focusShown() ? es.focused()->gameObject()->name() : "(none)";
    }

    Button *left = nullptr, *right = nullptr, *wide = nullptr, *hidden = nullptr,
           *covered = nullptr;
    int leftClicks = 0, rightClicks = 0, wideClicks = 0;
};

TEST_F(NavigationTest, ArrowsPadAndTabWalkTheReachableButtons) {
    EXPECT_EQ(Focus(), "(none)");
    const struct {
        const char* key;
        const char* focus;
    } walk[] = {
        {"Down", "Left"},                         // the first key only shows the focus
        {"Right", "Right"},  {"Right", "Right"},  // nothing further right
        {"PadDown", "Wide"}, {"Down", "Wide"},    // hidden and covered ones are skipped
        {"PadUp", "Left"},                        // the nearer of the two above
        {"Tab", "Right"},    {"Tab", "Wide"},    {"Tab", "Left"},  // reading order, wrapping
    };
    for (const auto& step : walk) {
        Press(step.key);
        EXPECT_EQ(Focus(), step.focus) << "after " << step.key;
    }
    runner.runtime().input().FeedKey("LeftShift", true);
    Press("Tab");
    EXPECT_EQ(Focus(), "Wide") << "Shift+Tab walks back";
    runner.runtime().input().FeedKey("LeftShift", false);
    Press("Enter");
    Press("PadA");
    EXPECT_EQ(wideClicks, 2);
    EXPECT_EQ(leftClicks + rightClicks, 0);
}

TEST_F(NavigationTest, APointerMoveOrASceneTakingTheArrowsHidesTheFocus) {
    Press("Down");
    ASSERT_EQ(Focus(), "Left");
    runner.runtime().input().FeedPointerMove(Screen({400, -800}));
    runner.Step();
    EXPECT_EQ(Focus(), "(none)");
    Press("Enter");
    EXPECT_EQ(leftClicks, 0) << "a hidden focus presses nothing";
    Press("Down");
    EXPECT_EQ(Focus(), "Left") << "shown again where it was";
    EventSystem::current().navigation = false;
    Press("Down");
    EXPECT_EQ(Focus(), "(none)");
    Press("Enter");
    EXPECT_EQ(leftClicks + wideClicks, 0);
}

}  // namespace
}  // namespace engine::testing
