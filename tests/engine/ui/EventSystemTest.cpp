// Pointer routing: the top-most raycast target gets the press, a release over the same control
// clicks it, and hidden, masked, grouped and disabled objects behave as a person would expect.
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Mask.h"
#include "engine/world/Camera.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using engine::testing::UiTest;

namespace {

struct EventSystemTest : UiTest {
    int below = 0, above = 0;
    Button* lower = nullptr;
    Button* upper = nullptr;

    // Two buttons overlapping at the canvas centre; the later sibling is on top.
    void TwoButtons() {
        lower = MakeButton("Lower", root, {0, 0}, {300, 200}, &below);
        upper = MakeButton("Upper", root, {100, 0}, {300, 200}, &above);
    }
};

TEST_F(EventSystemTest, PressGoesToTheTopMostButtonOnly) {
    TwoButtons();
    runner.PressScreen(Screen({50, 0}));  // where both overlap
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);
    runner.PressScreen(Screen({-120, 0}));  // only the lower one
    EXPECT_EQ(below, 1);
    EXPECT_EQ(above, 1);
    runner.PressScreen(Screen({0, 300}));  // neither
    EXPECT_EQ(below + above, 2);
}

TEST_F(EventSystemTest, HigherSortingOrderWinsOverHierarchy) {
    TwoButtons();
    RectTransform* topRoot = RectTransform::CreateObject("Popup");
    topRoot->gameObject()->AddComponent<Canvas>()->sortingOrder = 5;
    topRoot->gameObject()->AddComponent<CanvasScaler>();
    int popup = 0;
    MakeButton("Button", topRoot, {0, 0}, {100, 100}, &popup);
    // The popup canvas was made later but the first canvas is raised above it.
    canvas->sortingOrder = 10;
    runner.PressScreen(Screen({20, 0}));
    EXPECT_EQ(above, 1);
    EXPECT_EQ(popup, 0);
    canvas->sortingOrder = 0;
    runner.PressScreen(Screen({20, 0}));
    EXPECT_EQ(popup, 1);
    EXPECT_EQ(above, 1);
}

TEST_F(EventSystemTest, ReleaseElsewhereDoesNotClick) {
    TwoButtons();
    runner.runtime().input().FeedPointer(Screen({150, 0}), true);
    runner.Step();
    runner.runtime().input().FeedPointer(Screen({-120, 0}),
                                         false);  // released over the other button
    runner.Step();
    EXPECT_EQ(above, 0);
    EXPECT_EQ(below, 0);
}

TEST_F(EventSystemTest, ObjectsThatCannotBePressed) {
    struct Case {
        const char* name;
        void (*setUp)(Button* upper);
        int expectAbove, expectBelow;  // clicks after a press where both overlap
    };
    const Case cases[] = {
        // A disabled button still covers what lies below it.
        {"not interactable", [](Button* u) { u->SetInteractable(false); }, 0, 0},
        {"hidden", [](Button* u) { u->gameObject()->SetActive(false); }, 0, 1},
        {"image not a raycast target",
         [](Button* u) { u->gameObject()->GetComponent<Image>()->raycastTarget = false; }, 0, 1},
        {"group blocks no raycasts",
         [](Button* u) { u->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false; }, 0,
         1},
        {"group not interactable",
         [](Button* u) { u->gameObject()->AddComponent<CanvasGroup>()->interactable = false; }, 0,
         0},
        {"button component disabled", [](Button* u) { u->SetEnabled(false); }, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TwoButtons();
        c.setUp(upper);
        runner.PressScreen(Screen({50, 0}));
        EXPECT_EQ(above, c.expectAbove);
        EXPECT_EQ(below, c.expectBelow);
        Destroy(lower->gameObject());
        Destroy(upper->gameObject());
        runner.Step();
        above = below = 0;
    }
}

TEST_F(EventSystemTest, MaskClipsRaycastsToItsRectangle) {
    RectTransform* view = Box("View", root, {0, 0}, {400, 200});
    view->gameObject()->AddComponent<Image>();
    view->gameObject()->AddComponent<Mask>();
    int clicks = 0;
    // Half inside the view: x from 100 to 300 in canvas units, the view ends at 200.
    MakeButton("Button", view, {200, 0}, {200, 100}, &clicks);
    runner.PressScreen(Screen({250, 0}));  // the clipped half
    EXPECT_EQ(clicks, 0);
    runner.PressScreen(Screen({150, 0}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, PointerOverUiFollowsRaycastTargets) {
    int clicks = 0;
    MakeButton("Button", root, {0, 0}, {200, 200}, &clicks);
    auto over = [&](Vec2 canvasPoint) {
        runner.runtime().input().FeedPointerMove(Screen(canvasPoint));
        runner.Step();
        return EventSystem::IsPointerOverUI();
    };
    EXPECT_TRUE(over({0, 0}));
    EXPECT_FALSE(over({0, 500}));
    // A label that is no raycast target does not count.
    RectTransform* label = Box("Label", root, {0, 500}, {200, 100});
    label->gameObject()->AddComponent<Text>()->text = "hi";
    EXPECT_FALSE(over({0, 500}));
    label->gameObject()->GetComponent<Text>()->raycastTarget = true;
    EXPECT_TRUE(over({0, 500}));
}

TEST_F(EventSystemTest, BackgroundCanvasBehindTheWorldIsNeverHit) {
    auto* cam = SceneObject::Create("BackgroundCamera")->AddComponent<Camera>();
    cam->role = Camera::Role::Background;
    RectTransform* bg = RectTransform::CreateObject("Background");
    auto* c = bg->gameObject()->AddComponent<Canvas>();
    c->renderMode = Canvas::RenderMode::ScreenSpaceCamera;
    c->worldCamera = cam;
    int clicks = 0;
    MakeButton("Sky", bg, {0, 0}, {1080, 1920}, &clicks);
    runner.runtime().input().FeedPointerMove(Screen({0, 0}));
    runner.Step();
    EXPECT_FALSE(EventSystem::IsPointerOverUI());
    runner.PressScreen(Screen({0, 0}));
    EXPECT_EQ(clicks, 0);
}

TEST_F(EventSystemTest, PressRecordsWhetherItLandedOnUi) {
    MakeButton("Button", root, {0, 0}, {200, 200}, nullptr);
    EventSystem& events = EventSystem::current();
    runner.runtime().input().FeedPointer(Screen({0, 0}), true);
    runner.Step();
    EXPECT_TRUE(events.pressWasOverUI());
    runner.runtime().input().FeedPointer(Screen({0, 0}), false);
    runner.runtime().input().FeedPointer(Screen({0, 700}), true);
    runner.Step(2);
    EXPECT_FALSE(events.pressWasOverUI());
}

TEST_F(EventSystemTest, ClickListenersMayReplaceThemselves) {
    int first = 0, second = 0;
    Button* b = MakeButton("Button", root, {0, 0}, {200, 200}, nullptr);
    b->onClick.AddListener([&] {
        ++first;
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener([&] { ++second; });
    });
    b->onClick.AddListener([&] { ++first; });  // removed by the first before its turn
    runner.PressScreen(Screen({0, 0}));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    runner.PressScreen(Screen({0, 0}));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

}  // namespace
