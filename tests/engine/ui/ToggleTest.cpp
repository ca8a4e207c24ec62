// Toggles and toggle groups: presses flip a toggle, a group keeps at most one on and, unless it
// allows switching off, exactly one once the UI has refreshed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using engine::testing::UiTest;

namespace {

// Builds a row of toggles in one group, taps them by index and compares their states and the
// recorded change events. The group's rule is applied in two places: at once when a toggle is
// tapped or set, and on a frame refresh, which switches a member on if none is and the group
// doesn't allow that. Tests therefore run a frame after Make and clear the events before checking
// what a tap does. Toggles without a group are built by hand at the end.
struct ToggleTest : UiTest {
    ToggleGroup* group = nullptr;
    std::vector<Toggle*> toggles;
    std::vector<std::string> events;

    // Meant to be called once per test, since the toggles are appended. Tabs are 180 wide and 200
    // apart, so they don't overlap: tab 2 is centred on x = 100 and spans 10 to 190.
    void Make(int count, bool allowSwitchOff) {
        RectTransform* strip = Box("Strip", root, {0, 0}, {1000, 100});
        group = strip->gameObject()->AddComponent<ToggleGroup>();
        group->allowSwitchOff = allowSwitchOff;
        for (int i = 0; i < count; ++i) {
            const std::string name = "Tab" + std::to_string(i);
            RectTransform* r = Box(name, strip, {-300.0f + 200 * i, 0}, {180, 100});
            r->gameObject()->AddComponent<Image>();
            auto* t = r->gameObject()->AddComponent<Toggle>();
            t->SetGroup(group);
            // Added after SetGroup, so joining the group can't be recorded. The name is captured
            // by value because it ends with this turn of the loop.
            t->onValueChanged.AddListener(
                [this, name](bool on) { events.push_back(name + (on ? "+" : "-")); });
            toggles.push_back(t);
        }
    }
    // Uses the same spacing as Make; the two must change together.
    void Tap(int i) { runner.PressScreen(Screen({-300.0f + 200 * i, 0})); }
    std::vector<bool> States() const {
        std::vector<bool> out;
        for (Toggle* t : toggles) out.push_back(t->isOn());
        return out;
    }
};

TEST_F(ToggleTest, GroupTurnsTheOthersOff) {
    Make(3, false);
    runner.Step();  // refresh: none was on, the first member is switched on
    EXPECT_EQ(States(), (std::vector<bool>{true, false, false}));
    events.clear();
    Tap(2);
    EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
    // The old toggle reports off before the new one reports on.
    EXPECT_EQ(events, (std::vector<std::string>{"Tab0-", "Tab2+"}));
    toggles[1]->SetIsOn(true);
    EXPECT_EQ(States(), (std::vector<bool>{false, true, false}));
}

TEST_F(ToggleTest, WithoutSwitchOffTheOneOnStaysOn) {
    Make(2, false);
    runner.Step();
    events.clear();
    Tap(0);
    EXPECT_TRUE(toggles[0]->isOn());
    toggles[0]->SetIsOn(false);
    EXPECT_TRUE(toggles[0]->isOn());
    // Neither the tap nor the call from code may notify, since the state never changed.
    EXPECT_TRUE(events.empty());
}

TEST_F(ToggleTest, WithSwitchOffAllMayBeOff) {
    Make(2, true);
    runner.Step();
    EXPECT_EQ(States(), (std::vector<bool>{false, false}));
    Tap(1);
    Tap(1);
    EXPECT_EQ(States(), (std::vector<bool>{false, false}));
    EXPECT_EQ(events, (std::vector<std::string>{"Tab1+", "Tab1-"}));
}

TEST_F(ToggleTest, HiddenMembersAreLeftOutAndDestroyedOnesForgotten) {
    Make(3, false);
    toggles[0]->gameObject()->SetActive(false);
    runner.Step();
    // The hidden first toggle is passed over and the next one is switched on in its place.
    EXPECT_EQ(States(), (std::vector<bool>{false, true, false}));
    Destroy(toggles[1]->gameObject());
    runner.Step(2);
    // The fixture's own vector still holds the destroyed toggle's pointer, so the group's list is
    // read instead. The hidden toggle doesn't count as a member there either.
    ASSERT_EQ(group->toggles().size(), 1u);
    EXPECT_TRUE(group->toggles()[0]->isOn());  // the last member left was turned on
}

TEST_F(ToggleTest, AToggleOutsideAGroupFlips) {
    RectTransform* r = Box("Solo", root, {0, 400}, {100, 100});
    r->gameObject()->AddComponent<Image>();
    auto* t = r->gameObject()->AddComponent<Toggle>();
    auto* check = Box("Check", r, {0, 0}, {50, 50})->gameObject()->AddComponent<Image>();
    t->checkmark = check;
    // Fixes the starting state, so the first press has to switch it on.
    t->SetIsOnWithoutNotify(false);
    runner.PressScreen(Screen({0, 400}));
    EXPECT_TRUE(t->isOn());
    EXPECT_TRUE(check->enabled());
    runner.PressScreen(Screen({0, 400}));
    EXPECT_FALSE(t->isOn());
    EXPECT_FALSE(check->enabled());
}

}  // namespace

namespace {
TEST_F(ToggleTest, ACheckmarkAssignedAfterTheToggleShowsItsState) {
    RectTransform* r = Box("Lone", root, {0, 0}, {180, 100});
    auto* toggle = r->gameObject()->AddComponent<Toggle>();
    toggle->SetIsOnWithoutNotify(false);
    auto* mark = Box("Mark", r, {0, 0}, {50, 50})->gameObject()->AddComponent<Image>();
    // A plain field assignment that doesn't touch the mark, which is why it is still enabled until
    // a frame has run.
    toggle->checkmark = mark;
    EXPECT_TRUE(mark->enabled());
    runner.Step();
    EXPECT_FALSE(mark->enabled()) << "an off toggle hides its check mark once it starts";
}
}  // namespace
