// State tints of controls: pressed and disabled colours on the target graphic, faded over the
// fade duration.
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using engine::testing::UiTest;

namespace {

// Gives a button one distinct colour for pressed and one for disabled, then checks which tint
// reaches its image. Input or flags change the button's state, the following frames move the
// image's tint towards that state's colour, and drawColor adds the alpha of the groups above.
struct SelectableTest : UiTest {
    Button* button = nullptr;
    Image* image = nullptr;
    void SetUp() override {
        UiTest::SetUp();
        button = MakeButton("Button", root, {0, 0}, {200, 200}, nullptr);
        image = button->gameObject()->GetComponent<Image>();
        button->colors.normalColor = Color::White();
        button->colors.pressedColor = {0.5f, 0.5f, 0.5f, 1};
        // Same as normal, so a release ends at white whether or not the press left the button
        // selected.
        button->colors.selectedColor = Color::White();
        button->colors.disabledColor = {1, 1, 1, 0.25f};
    }
};

TEST_F(SelectableTest, PressTintsAndReleaseRestores) {
    // Without a fade the full tint is there after a single frame.
    button->colors.fadeDuration = 0;
    runner.runtime().input().FeedPointer(Screen({0, 0}), true);
    runner.Step();
    EXPECT_EQ(button->state(), Selectable::State::Pressed);
    EXPECT_EQ(image->tint(), (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_FLOAT_EQ(image->drawColor().r, 0.5f);
    runner.runtime().input().FeedPointer(Screen({0, 0}), false);
    runner.Step();
    EXPECT_EQ(image->tint(), Color::White());
}

TEST_F(SelectableTest, TintFadesOverTheFadeDuration) {
    button->colors.fadeDuration = 0.1f;
    button->SetInteractable(false);
    runner.StepSeconds(0.05);
    // Halfway through the fade the alpha is somewhere between 1 and 0.25. Only the bounds are
    // checked, so the result doesn't hang on how the time is cut into frames.
    EXPECT_GT(image->tint().a, 0.25f);
    EXPECT_LT(image->tint().a, 1.0f);
    runner.StepSeconds(0.1);
    // 0.15 seconds have passed, more than the fade takes, so the tint must have stopped exactly on
    // the target.
    EXPECT_FLOAT_EQ(image->tint().a, 0.25f);
    EXPECT_EQ(button->state(), Selectable::State::Disabled);
}

TEST_F(SelectableTest, GroupThatStopsInteractionShowsDisabled) {
    button->colors.fadeDuration = 0;
    auto* group = root->gameObject()->AddComponent<CanvasGroup>();
    // The button's own flag stays on; the group alone has to bring it to Disabled.
    group->interactable = false;
    group->alpha = 0.5f;
    runner.Step(2);
    EXPECT_EQ(button->state(), Selectable::State::Disabled);
    // Disabled tint alpha times the group's alpha.
    EXPECT_FLOAT_EQ(image->drawColor().a, 0.125f);
}

}  // namespace
