// Rectangles from anchors, pivot, offsets and size; rotation and scale from the Transform; the
// canvas scale from the reference resolution.
#include <gtest/gtest.h>

#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using engine::testing::UiTest;

namespace {

// Sets anchors, pivot, offsets, size and transform on rectangles and compares where they land on
// the screen. Canvas units run from the centre with y up, screen pixels from the top-left corner
// with y down. The 1080 x 1920 canvas is shown on 540 x 960 pixels, so a canvas point (x, y) lies
// at pixel (270 + x / 2, 480 - y / 2), and the expected numbers follow from that. The CanvasScaler
// test checks the scale rule alone, without a scene, and the last test checks the factor of one
// half that the others rely on.
void ExpectRect(Rect actual, Rect expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3);
    EXPECT_NEAR(actual.y, expected.y, 1e-3);
    EXPECT_NEAR(actual.width, expected.width, 1e-3);
    EXPECT_NEAR(actual.height, expected.height, 1e-3);
}

// Anchors are fractions of the parent, from 0 at the left and bottom to 1 at the right and top.
// sizeDelta is added to the span between the anchors, so zero means exactly as large as that span.
struct RectCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect screen;  // expected, inside a 400 x 200 parent centred on the canvas
};

struct RectTransformTest : UiTest {};

TEST_F(RectTransformTest, ScreenRectFollowsAnchorsPivotAndSize) {
    RectTransform* parent = Box("Parent", root, {0, 0}, {400, 200});
    // The parent's left edge at -200 gives 270 - 100 = 170 and its top edge at 100 gives 480 - 50
    // = 430.
    ExpectRect(parent->screenRect(), {170, 430, 200, 100});
    // In the top-left case the pivot lies at (-200 + 5, 100 - 10) = (-195, 90), which is pixel
    // (172.5, 435). In the bottom-right case the box reaches left and up from (20, 10), so it
    // covers x -20..20 and y 10..30 and starts at pixel (260, 465).
    const RectCase cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 50},
         {245, 467.5f, 50, 25}},
        {"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {170, 430, 200, 100}},
        {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {5, -10}, {100, 50}, {172.5f, 435, 50, 25}},
        {"right edge strip", {1, 0}, {1, 1}, {1, 1}, {0, 0}, {10, 0}, {365, 430, 5, 100}},
        {"bottom-right pivot",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {1, 0},
         {20, 10},
         {40, 20},
         {260, 465, 20, 10}},
    };
    for (const RectCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new child, so no value from an earlier row carries over.
        RectTransform* r = RectTransform::CreateObject(c.name, parent->gameObject());
        r->anchorMin = c.anchorMin;
        r->anchorMax = c.anchorMax;
        r->pivot = c.pivot;
        r->anchoredPosition = c.anchoredPosition;
        r->sizeDelta = c.sizeDelta;
        ExpectRect(r->screenRect(), c.screen);
    }
}

TEST_F(RectTransformTest, OffsetsMoveOneEdgeAndKeepTheOthers) {
    RectTransform* parent = Box("Parent", root, {0, 0}, {400, 200});
    RectTransform* r = RectTransform::CreateObject("Child", parent->gameObject());
    r->anchorMin = {0, 0};
    r->anchorMax = {1, 1};
    // A pivot off the centre means that moving one edge has to adjust position and size together.
    r->pivot = {0, 1};
    r->sizeDelta = {0, 0};
    r->SetOffsetMin({10, 20});
    // The left and bottom edges are now at -200 + 10 = -190 and -100 + 20 = -80; this puts the
    // right and top edges at 200 - 30 = 170 and 100 - 40 = 60.
    r->SetOffsetMax({-30, -40});
    EXPECT_EQ(r->offsetMin(), Vec2(10, 20));
    EXPECT_EQ(r->offsetMax(), Vec2(-30, -40));
    // Canvas x -190..170, y -80..60.
    ExpectRect(r->screenRect(), {175, 450, 180, 70});
    // Moving the right edge in again leaves left, bottom and top where they were.
    r->SetOffsetMax({-5, r->offsetMax().y});
    EXPECT_EQ(r->offsetMin(), Vec2(10, 20));
    // The right edge now leaves 5 free instead of 30; the height is still 200 - 20 - 40 = 140.
    EXPECT_NEAR(r->rect().width, 400 - 10 - 5, 1e-4);
    EXPECT_NEAR(r->rect().height, 140, 1e-4);
}

TEST_F(RectTransformTest, SizeWithCurrentAnchorsGivesTheRequestedSize) {
    RectTransform* parent = Box("Parent", root, {0, 0}, {400, 200});
    RectTransform* r = RectTransform::CreateObject("Child", parent->gameObject());
    r->anchorMin = {0, 0};
    r->anchorMax = {1, 0.5f};
    // Axis 0 is the width and 1 the height. The anchors already span 400 x 100, so a size of 150 x
    // 30 needs a sizeDelta of -250 and -70.
    r->SetSizeWithCurrentAnchors(0, 150);
    r->SetSizeWithCurrentAnchors(1, 30);
    EXPECT_NEAR(r->rect().width, 150, 1e-4);
    EXPECT_NEAR(r->rect().height, 30, 1e-4);
}

TEST_F(RectTransformTest, TransformScalesRotatesAndOffsetsAboutThePivot) {
    RectTransform* r = Box("Box", root, {100, 0}, {100, 50});
    const Vec2 centre = r->screenCenter();
    r->gameObject()->transform().SetLocalScale({2, 2, 1});
    EXPECT_NEAR(r->screenCenter().x, centre.x, 1e-3);
    // The centre is at pixel (320, 480). The doubled box is 200 x 100 units or 100 x 50 pixels, so
    // it starts at (270, 455).
    ExpectRect(r->screenRect(), {270, 455, 100, 50});

    // Back to normal size first, so that the next check shows the rotation alone.
    r->gameObject()->transform().SetLocalScale({1, 1, 1});
    r->gameObject()->transform().SetLocalRotation(90);
    // The quarter turn swaps the sides to 25 x 50 pixels around the same centre: 320 - 12.5 =
    // 307.5.
    ExpectRect(r->screenRect(), {307.5f, 455, 25, 50});

    // Rotated 45 degrees the corner of the bounding box lies outside the rectangle itself.
    r->gameObject()->transform().SetLocalRotation(45);
    const Rect bounds = r->screenRect();
    EXPECT_TRUE(r->ContainsScreenPoint(r->screenCenter()));
    EXPECT_FALSE(r->ContainsScreenPoint({bounds.x + 1, bounds.y + 1}));

    r->gameObject()->transform().SetLocalRotation(0);
    // The local position adds to the anchored position; 20 canvas units are 10 pixels.
    r->gameObject()->transform().SetLocalPosition({20, 0, 0});
    EXPECT_NEAR(r->screenCenter().x, centre.x + 10, 1e-3);
}

TEST_F(RectTransformTest, StretchedRectZoomsAboutItsPivotWithoutMoving) {
    RectTransform* r = RectTransform::CreateObject("root", root->gameObject());
    r->anchorMin = {0, 0};
    r->anchorMax = {1, 1};
    r->sizeDelta = {0, 0};
    r->pivot = {0.25f, 1};  // a point on the top edge, a quarter from the left
    ExpectRect(r->screenRect(), {0, 0, 540, 960});
    // The pivot is at pixel x 540 / 4 = 135. Doubling moves the left edge from 135 to 270 pixels
    // away from it, to -135, and the right edge from 405 to 810 away, to 945.
    r->gameObject()->transform().SetLocalScale({2, 2, 1});
    // The top edge and the pivot's x stay where they were; everything else grows away from them.
    ExpectRect(r->screenRect(), {135 - 270, 0, 1080, 1920});
}

TEST(CanvasScalerTest, ReferenceResolutionScalesToTheScreen) {
    struct Case {
        CanvasScaler::ScreenMatchMode mode;
        float match;
        Vec2 screen;
        float factor;
    };
    using M = CanvasScaler::ScreenMatchMode;
    // On the square screen the width ratio is 1080 / 1080 = 1 and the height ratio 1080 / 1920 =
    // 0.5625. Expand takes the smaller, Shrink the larger; a match of 0 takes the width, 1 the
    // height, and 0.5 gives the root of 1 * 0.5625, which is 0.75.
    const Case cases[] = {
        {M::Expand, 0, {540, 960}, 0.5f},  // same aspect
        {M::Expand,
         0,
         {1080, 1080},
         0.5625f},  // a square screen: the height decides, all stays visible
        {M::Shrink, 0, {1080, 1080}, 1.0f},  // covers the screen instead
        {M::MatchWidthOrHeight, 0, {1080, 1080}, 1.0f},
        {M::MatchWidthOrHeight, 1, {1080, 1080}, 0.5625f},
        {M::MatchWidthOrHeight, 0.5f, {1080, 1080}, 0.75f},  // geometric mean of 1 and 0.5625
    };
    CanvasScaler scaler;
    scaler.referenceResolution = {1080, 1920};
    for (const Case& c : cases) {
        scaler.screenMatchMode = c.mode;
        scaler.matchWidthOrHeight = c.match;
        EXPECT_NEAR(scaler.FactorFor(c.screen), c.factor, 1e-4)
            << static_cast<int>(c.mode) << " " << c.match;
    }
}

TEST_F(RectTransformTest, CanvasCoversTheScreenInReferenceUnits) {
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
    // The size is the screen divided by the factor: 540 / 0.5 = 1080 and 960 / 0.5 = 1920.
    EXPECT_EQ(canvas->size(), Vec2(1080, 1920));
    ExpectRect(root->screenRect(), {0, 0, 540, 960});
}

}  // namespace
