// Scroll views: normalised positions both ways, clamping, scrollbars kept in step, drags that move
// the content instead of clicking what lies under the press, and the wheel.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using engine::testing::UiTest;

namespace {

// Builds a scroll view with a masked viewport and content longer than it on one axis, then moves
// the content by setter, direct write, scrollbar, drag, wheel and inertia. The checks mostly read
// the content's anchoredPosition, since the normalised position and the scrollbar value are other
// views of that same offset. Setters take effect at once, while pointer input and direct writes to
// the content need a frame to be handled. The numbers rest on the 400 x 200 view: vertical content
// of 1000 leaves 800 to scroll, horizontal content 600.
struct ScrollRectTest : UiTest {
    ScrollRect* scroll = nullptr;
    RectTransform* view = nullptr;
    RectTransform* content = nullptr;

    // A 400 x 200 view; vertical content 1000 tall, or horizontal content 1000 wide.
    void Make(bool vertical, float length = 1000) {
        RectTransform* sv = Box("ScrollView", root, {0, 0}, {400, 200});
        scroll = sv->gameObject()->AddComponent<ScrollRect>();
        view = RectTransform::CreateObject("Viewport", sv->gameObject());
        view->anchorMin = {0, 0};
        view->anchorMax = {1, 1};
        // With the anchors stretched to the corners, a zero sizeDelta makes the viewport exactly
        // as large as the scroll view.
        view->sizeDelta = {0, 0};
        view->gameObject()->AddComponent<Image>();
        view->gameObject()->AddComponent<Mask>();
        content = RectTransform::CreateObject("Content", view->gameObject());
        if (vertical) {
            // Anchored and pivoted at the top edge, so y = 0 is top aligned and a growing y moves
            // the content up, showing what lies further down.
            content->anchorMin = {0, 1};
            content->anchorMax = {1, 1};
            content->pivot = {0, 1};
            content->sizeDelta = {0, length};
        } else {
            // Pivoted at the left edge, so x = 0 shows the start and scrolling right makes x
            // negative.
            content->anchorMin = {0, 0};
            content->anchorMax = {0, 1};
            content->pivot = {0, 0};
            content->sizeDelta = {length, 0};
        }
        content->anchoredPosition = {0, 0};
        scroll->content = content;
        scroll->viewport = view;
        scroll->horizontal = !vertical;
        scroll->vertical = vertical;
        // Off so that the content rests exactly where a drag or setter leaves it; the inertia test
        // turns it on again.
        scroll->inertia = false;
    }
};

TEST_F(ScrollRectTest, VerticalPositionRunsFromBottomToTop) {
    Make(true);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4);  // top aligned
    struct Case {
        float position, anchoredY;
    };
    // Position 1 is the top, so y = (1 - position) * 800: for 0.25 that is 0.75 * 800 = 600.
    for (Case c : {Case{0, 800}, Case{0.25f, 600}, Case{1, 0}, Case{0.5f, 400}}) {
        scroll->SetVerticalNormalizedPosition(c.position);
        EXPECT_NEAR(content->anchoredPosition.y, c.anchoredY, 1e-3) << c.position;
        EXPECT_NEAR(scroll->verticalNormalizedPosition(), c.position, 1e-4);
    }
    scroll->SetVerticalNormalizedPosition(-3);  // clamped
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4);
}

TEST_F(ScrollRectTest, HorizontalPositionRunsFromLeftToRight) {
    Make(false);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0, 1e-4);
    scroll->SetHorizontalNormalizedPosition(1);
    // 1000 wide content in a 400 wide view can move 600, to the left.
    EXPECT_NEAR(content->anchoredPosition.x, -600, 1e-3);
    scroll->SetNormalizedPosition({0.5f, 0.7f});  // the vertical part has nothing to scroll
    EXPECT_NEAR(content->anchoredPosition.x, -300, 1e-3);
    EXPECT_NEAR(content->anchoredPosition.y, 0, 1e-3);
}

TEST_F(ScrollRectTest, ContentThatFitsDoesNotMove) {
    // 150 of content in a 200 tall view leaves nothing to scroll, so the position reads 0 and
    // setting either end must not shift the content.
    Make(true, 150);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4);
    scroll->SetVerticalNormalizedPosition(1);
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_EQ(content->anchoredPosition, Vec2(0, 0));
}

TEST_F(ScrollRectTest, ContentIsClampedIntoTheViewOnRefresh) {
    Make(true);
    // Written straight to the transform, past the setters, so nothing corrects it until the next
    // frame puts it back between 0 and 800.
    content->anchoredPosition = {0, -50};  // pulled down past the top
    runner.Step();
    EXPECT_NEAR(content->anchoredPosition.y, 0, 1e-3);
    content->anchoredPosition = {0, 950};  // pushed past the bottom
    runner.Step();
    EXPECT_NEAR(content->anchoredPosition.y, 800, 1e-3);
    // Shrinking content brings the bottom back into the view.
    content->sizeDelta = {0, 500};
    runner.Step();
    // The offset was 800, but 500 of content leaves only 500 - 200 = 300 to scroll.
    EXPECT_NEAR(content->anchoredPosition.y, 300, 1e-3);
}

TEST_F(ScrollRectTest, ScrollbarFollowsAndDrivesThePosition) {
    Make(true);
    RectTransform* barRect = Box("Scrollbar", root, {250, 0}, {20, 200});
    auto* bar = barRect->gameObject()->AddComponent<Scrollbar>();
    // This direction puts value 1 at the top, matching the vertical position, so the two numbers
    // can be compared directly.
    bar->direction = Scrollbar::Direction::BottomToTop;
    RectTransform* handle = RectTransform::CreateObject("Handle", barRect->gameObject());
    handle->sizeDelta = {0, 0};
    bar->handleRect = handle;
    scroll->verticalScrollbar = bar;
    runner.Step();
    // The handle size is the visible share of the content, 200 / 1000.
    EXPECT_NEAR(bar->size(), 0.2f, 1e-4);
    EXPECT_NEAR(bar->value(), 1, 1e-4);
    // At value 1 the handle takes the top fifth of the track, so its lower anchor is 1 - 0.2.
    EXPECT_NEAR(handle->anchorMin.y, 0.8f, 1e-4);
    scroll->SetVerticalNormalizedPosition(0.25f);
    // No frame is run from here on: view and bar must update each other within the call.
    EXPECT_NEAR(bar->value(), 0.25f, 1e-4);
    bar->SetValue(0);
    EXPECT_NEAR(content->anchoredPosition.y, 800, 1e-3);
}

TEST_F(ScrollRectTest, PressingAndDraggingTheScrollbarSetsItsValue) {
    struct Case {
        Scrollbar::Direction direction;
        float initial;
        float pressY;    // canvas y on a track from -100 to 100
        float expected;  // value after the press (handle size 0.2)
    };
    using D = Scrollbar::Direction;
    // The handle is 0.2 * 200 = 40 long, which leaves 160 of travel. Centred on a press at 40 it
    // spans 20 to 60; its lower end is 120 above the bottom of the track, and 120 / 160 = 0.75.
    // Counted from the top it is 40 / 160 = 0.25. In the last case the handle already spans -20 to
    // 20, so a press at 10 grabs it without moving it.
    const Case cases[] = {
        {D::BottomToTop, 0, 40, 0.75f},  // on the track: the handle centres on the press
        {D::TopToBottom, 0, 40, 0.25f},
        {D::BottomToTop, 0.5f, 10, 0.5f},  // on the handle, off its centre: it stays put
    };
    for (const Case& c : cases) {
        RectTransform* barRect = Box("Bar", root, {0, 0}, {40, 200});
        barRect->gameObject()->AddComponent<Image>();
        auto* bar = barRect->gameObject()->AddComponent<Scrollbar>();
        bar->direction = c.direction;
        bar->SetSize(0.2f);
        RectTransform* handle = RectTransform::CreateObject("Handle", barRect->gameObject());
        handle->sizeDelta = {0, 0};
        bar->handleRect = handle;
        bar->SetValueWithoutNotify(c.initial);
        InputState& in = runner.runtime().input();
        in.FeedPointer(Screen({0, c.pressY}), true);
        runner.Step();
        EXPECT_NEAR(bar->value(), c.expected, 1e-4)
            << static_cast<int>(c.direction) << " " << c.pressY;
        // Dragging the grabbed handle 40 units moves the value by 40 / (200 * 0.8).
        const float before = bar->value();
        // The pointer moves down, which lowers a bottom-to-top value and raises a top-to-bottom
        // one: 0.75 becomes 0.5, but 0.25 becomes 0.5 as well.
        const float sign = c.direction == D::BottomToTop ? 1.0f : -1.0f;
        in.FeedPointerMove(Screen({0, c.pressY - 40}));
        runner.Step();
        EXPECT_NEAR(bar->value(), std::max(0.0f, before - sign * 0.25f), 1e-4);
        // Released before the bar is destroyed, so the next case starts with a fresh press.
        in.FeedPointer(Screen({0, c.pressY - 40}), false);
        runner.Step();
        Destroy(barRect->gameObject());
        // Gives the destroyed bar a frame to go away, since the next one is built in the same
        // place.
        runner.Step();
    }
}

TEST_F(ScrollRectTest, DragMovesTheContentAndCancelsTheClick) {
    Make(true);
    int clicks = 0;
    RectTransform* item = Box("Item", content, {0, 0}, {0, 0});
    item->anchorMin = {0, 1};
    item->anchorMax = {1, 1};
    item->pivot = {0.5f, 1};
    item->sizeDelta = {0, 100};
    MakeButton("Button", item, {0, 0}, {200, 80}, &clicks);
    // Shows that the button really lies under this point; otherwise an unchanged count after the
    // drag would prove nothing. The item fills canvas y 0 to 100, the top of the view, so 50 is
    // the button's centre.
    runner.PressScreen(Screen({0, 50}));  // a tap without movement clicks
    EXPECT_EQ(clicks, 1);
    InputState& in = runner.runtime().input();
    const Vec2 start = Screen({0, 50});
    in.FeedPointer(start, true);
    runner.Step();
    for (int i = 1; i <= 5; ++i) {
        in.FeedPointerMove(
            {start.x, start.y - 20.0f * i});  // up the screen: 200 canvas units in all
        runner.Step();
    }
    // Released where the last move ended, so the release adds no distance of its own.
    in.FeedPointer({start.x, start.y - 100}, false);
    runner.Step();
    // The full distance from the press counts: five moves of 20 pixels are 100 pixels, or 200
    // canvas units.
    EXPECT_NEAR(content->anchoredPosition.y, 200, 1e-3);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollRectTest, WheelScrollsTheViewUnderThePointer) {
    Make(true);
    scroll->SetVerticalNormalizedPosition(0.5f);
    runner.runtime().input().FeedPointerMove(Screen({0, 0}));
    runner.runtime().input().FeedScroll(1);  // away from the user: towards the top
    runner.Step();
    // Position 0.5 is y = 400, and one notch towards the top takes scrollSensitivity off it.
    // Reading the field keeps the check valid if the default changes.
    EXPECT_NEAR(content->anchoredPosition.y, 400 - scroll->scrollSensitivity, 1e-3);
    runner.runtime().input().FeedPointerMove(Screen({0, 600}));  // outside the view
    runner.runtime().input().FeedScroll(1);
    runner.Step();
    // The view ends at canvas y 100, so a wheel turn at 600 leaves the content where it was.
    EXPECT_NEAR(content->anchoredPosition.y, 400 - scroll->scrollSensitivity, 1e-3);
}

TEST_F(ScrollRectTest, InertiaCarriesOnAfterAThrowAndStops) {
    Make(true);
    scroll->inertia = true;
    InputState& in = runner.runtime().input();
    const Vec2 start = Screen({0, 50});
    in.FeedPointer(start, true);
    runner.Step();
    // The drag is spread over several frames to give the content a speed at release. It covers 45
    // pixels, or 90 units, well short of the 800 available, so there is room to carry on.
    for (int i = 1; i <= 3; ++i) {
        in.FeedPointerMove({start.x, start.y - 15.0f * i});
        runner.Step();
    }
    in.FeedPointer({start.x, start.y - 45}, false);
    runner.Step();
    const float released = content->anchoredPosition.y;
    runner.StepSeconds(0.5);
    EXPECT_GT(content->anchoredPosition.y, released);
    runner.StepSeconds(10);
    // Compared exactly: the speed has to end at zero, not just become very small.
    EXPECT_EQ(scroll->velocity(), Vec2(0, 0));
    EXPECT_LE(content->anchoredPosition.y, 800 + 1e-3);
}

}  // namespace
