// A software frame that changed is drawn only where it changed, and the picture is the one a whole
// redraw makes, pixel for pixel, whatever moves, turns, grows, fades or is hidden.

#include <cstring>

#include "engine/backend/sdl/ChangedAreas.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/ParticleSystem.h"
#include "engine/world/SpriteRenderer.h"
#include "tests/engine/backend/sdl/OffscreenFixture.h"

namespace engine::sdl::testing {
namespace {

SDL_Rect R(int x, int y, int w, int h) {
    return {x, y, w, h};
}

ShownCall Call(uint64_t hash, SDL_Rect reach, bool cutsCleanly = true) {
    return {hash, reach, cutsCleanly};
}

// The area a set of rectangles covers, and whether any two overlap.
struct Coverage {
    int64_t area = 0;
    bool overlapping = false;
};
Coverage CoverageOf(const std::vector<SDL_Rect>& rects) {
    Coverage c;
    for (size_t i = 0; i < rects.size(); ++i) {
        c.area += static_cast<int64_t>(rects[i].w) * rects[i].h;
        for (size_t j = i + 1; j < rects.size(); ++j)
            c.overlapping |= SDL_HasIntersection(&rects[i], &rects[j]) == SDL_TRUE;
    }
    return c;
}

bool Holds(const std::vector<SDL_Rect>& rects, const SDL_Rect& r) {
    for (const SDL_Rect& a : rects)
        if (r.x >= a.x && r.y >= a.y && r.x + r.w <= a.x + a.w && r.y + r.h <= a.y + a.h)
            return true;
    return false;
}

const SDL_Rect kScreen{0, 0, 540, 960};

TEST(ChangedAreasTest, CallsAreMatchedInOrderAndOnlyTheUnmatchedCount) {
    const ShownCall back = Call(1, kScreen), car = Call(2, R(100, 100, 40, 20)),
                    label = Call(3, R(300, 700, 80, 30));
    struct Case {
        const char* what;
        ShownCalls before, after;
        std::vector<SDL_Rect> mustHold;
        bool nothing;
    };
    const Case cases[] = {
        {"the same frame", {back, car, label}, {back, car, label}, {}, true},
        {"a moved car: its old and new place",
         {back, car, label},
         {back, Call(2, R(104, 100, 40, 20)), label},
         {R(100, 100, 44, 20)},
         false},
        {"a call added in the middle", {back, label}, {back, car, label}, {car.reach}, false},
        {"a call gone", {back, car, label}, {back, label}, {car.reach}, false},
        // Swapped in order, the two overlapping calls change what shows where they meet.
        {"two calls swapped",
         {back, car, Call(4, R(120, 110, 40, 20))},
         {back, Call(4, R(120, 110, 40, 20)), car},
         {R(120, 110, 20, 10)},
         false},
    };
    for (const Case& c : cases) {
        const auto rects = ChangedAreas(c.before, c.after).Rectangles(c.after, kScreen);
        ASSERT_TRUE(rects.has_value()) << c.what;
        EXPECT_EQ(rects->empty(), c.nothing) << c.what;
        for (const SDL_Rect& r : c.mustHold) EXPECT_TRUE(Holds(*rects, r)) << c.what;
        EXPECT_FALSE(CoverageOf(*rects).overlapping) << c.what;
        EXPECT_LT(CoverageOf(*rects).area, 540 * 960 / 10) << c.what;
    }
}

TEST(ChangedAreasTest, RectanglesHoldWholeCallsThatCannotBeCutAndGiveWayToTheWholeScreen) {
    // A scaled picture cut by the change grows the rectangle round it; one it only neighbours
    // does not.
    ChangedAreas changed;
    changed.Add(R(100, 100, 10, 10));
    const ShownCalls drawn = {Call(1, kScreen), Call(2, R(105, 105, 200, 50), false),
                              Call(3, R(400, 400, 50, 50), false)};
    auto rects = changed.Rectangles(drawn, kScreen);
    ASSERT_TRUE(rects.has_value());
    EXPECT_TRUE(Holds(*rects, R(105, 105, 200, 50)));
    EXPECT_FALSE(Holds(*rects, R(400, 400, 50, 50)));

    // Overlapping changes become disjoint rectangles; near ones one rectangle.
    ChangedAreas overlapping;
    overlapping.Add(R(0, 0, 100, 100));
    overlapping.Add(R(50, 50, 100, 100));
    overlapping.Add(R(300, 0, 30, 30));
    overlapping.Add(R(335, 0, 30, 30));
    rects = overlapping.Rectangles({}, kScreen);
    ASSERT_TRUE(rects.has_value());
    EXPECT_FALSE(CoverageOf(*rects).overlapping);
    EXPECT_EQ(rects->size(), 2u);

    // A panel growing in: many overlapping changes (old and new sizes, shadow, text) whose sum
    // exceeds half the screen while what they cover does not; and more pieces than are worth
    // drawing one by one, joined nearest first, not into one round them all.
    ChangedAreas growing;
    for (int i = 0; i < 12; ++i) growing.Add(R(40 + i, 150 + i, 460 - 2 * i, 250 - 2 * i));
    for (int i = 0; i < 30; ++i) growing.Add(R(i * 18, 810 + i % 3, 12, 60));
    rects = growing.Rectangles({}, kScreen);
    ASSERT_TRUE(rects.has_value()) << "drawn whole though under half the screen changed";
    EXPECT_FALSE(CoverageOf(*rects).overlapping);
    EXPECT_LT(CoverageOf(*rects).area, 540 * 960 / 2);
    EXPECT_TRUE(Holds(*rects, R(40, 150, 460, 250)));

    // Most of the screen changed: the whole of it is drawn instead.
    ChangedAreas most;
    most.Add(R(0, 0, 540, 600));
    EXPECT_FALSE(most.Rectangles({}, kScreen).has_value());
    // What lies off the screen is cut away.
    ChangedAreas off;
    off.Add(R(-50, -50, 60, 60));
    rects = off.Rectangles({}, kScreen);
    ASSERT_TRUE(rects.has_value());
    ASSERT_EQ(rects->size(), 1u);
    EXPECT_EQ(rects->front().x, 0);
    EXPECT_EQ(rects->front().w, 10);
}

// The runtime's backend draws by rectangles; a second one, drawing every changed frame whole, draws
// the same runtime after each step; the two pictures must be the same.
class ChangedAreasDrawingTest : public OffscreenTest {
  protected:
    ChangedAreasDrawingTest() : whole(WholeFrames()) { AddCamera(); }
    static SdlOptions WholeFrames() {
        SdlOptions o;
        o.redraw = FrameRedraw::Whole;
        return o;
    }
    // Steps `frames` frames, calling `change(frame)` before each; false at the first frame whose
    // pictures differ (its index in `differingFrame`).
    bool StepAlike(int frames, const std::function<void(int)>& change) {
        for (int frame = 0; frame < frames; ++frame) {
            change(frame);
            runner.Step();
            whole.Draw(runner.runtime());
            if (!SamePixels()) {
                differingFrame = frame;
                return false;
            }
        }
        return true;
    }
    bool SamePixels() const {
        SDL_Surface* a = backend.surface();
        SDL_Surface* b = whole.surface();
        for (int y = 0; y < a->h; ++y)
            if (std::memcmp(static_cast<const Uint8*>(a->pixels) + y * a->pitch,
                            static_cast<const Uint8*>(b->pixels) + y * b->pitch, a->w * 4) != 0)
                return false;
        return true;
    }
    RectTransform* CanvasBox(SceneObject* canvas, Vec2 centre, Vec2 size) {
        RectTransform* rt = RectTransform::CreateObject("Box", canvas);
        rt->anchoredPosition = centre;
        rt->sizeDelta = size;
        return rt;
    }

    OffscreenBackend whole;
    int differingFrame = -1;
};

TEST_F(ChangedAreasDrawingTest, AFrameDrawnByRectanglesIsTheWholeRedraw) {
    // The world: a car driving, a tile turning, a fading sign, particles.
    auto* car = SceneObject::Create("Car");
    car->AddComponent<SpriteRenderer>()->sprite = SolidSprite(Color::Hex(0xE03030));
    auto* tile = SceneObject::Create("Tile");
    tile->AddComponent<SpriteRenderer>()->sprite =
        PaintedSprite(16, 16, 16, [](int x, int y) { return (x < 8) != (y < 8) ? Color::White()
                                                                           : Color::Hex(0x30C040); });
    tile->transform().SetLocalPosition({-1.5f, -2, 0});
    auto* sign = SceneObject::Create("Sign")->AddComponent<SpriteRenderer>();
    sign->sprite = SolidSprite(Color::Hex(0x3050E0));
    sign->transform().SetLocalPosition({1.5f, 3, 0});
    auto* sparks = SceneObject::Create("Sparks")->AddComponent<ParticleSystem>();
    sparks->rateOverTime = 30;
    sparks->startSizeMin = 0.1f;
    sparks->startSizeMax = 0.3f;
    sparks->gravity = {0, -1};
    sparks->transform().SetLocalPosition({0, -3, 0});

    // The UI: a see-through veil, a panel that grows in over the car's road, a counting label.
    auto* canvas = FullScreenCanvas();
    CanvasBox(canvas, {0, 300}, {540, 120})->gameObject()->AddComponent<Image>()->color =
        Color{0, 0, 0, 0.4f};
    RectTransform* panel = CanvasBox(canvas, {0, 60}, {300, 160});
    auto* panelImage = panel->gameObject()->AddComponent<Image>();
    // Shaded, so that a scaled blit and a prepared copy of it differ.
    panelImage->sprite = PaintedSprite(32, 32, 32, [](int x, int y) {
        const bool corner = (x < 4 || x >= 28) && (y < 4 || y >= 28);
        return corner ? Color{1, 1, 1, 0} : Color{x / 31.0f, y / 31.0f, (x ^ y) % 5 / 4.0f, 1};
    });
    panelImage->sprite->border = {8, 8, 8, 8};
    panelImage->type = Image::Type::Sliced;
    auto* label = CanvasBox(canvas, {0, -300}, {300, 60})->gameObject()->AddComponent<Text>();
    label->fontSize = 32;
    label->color = Color::Hex(0x23262E);
    label->alignment = TextAnchor::MiddleCenter;

    const bool alike = StepAlike(150, [&](int frame) {
        // Still stretches between the moves, so a frame can follow an unchanged one.
        const bool moving = frame % 40 < 30;
        if (moving) car->transform().SetLocalPosition({-2.5f + frame * 0.037f, 0.4f, 0});
        tile->transform().SetLocalRotation(frame < 60 ? frame * 3.0f : 180);
        sign->color = {1, 1, 1, frame < 90 ? 1.0f - frame / 120.0f : 0.25f};
        const float grown = std::min(1.0f, 0.3f + frame * 0.02f);
        panel->gameObject()->transform().SetLocalScale({grown, grown, 1});
        label->text = "Score " + std::to_string(frame / 12 * 10);
        if (frame == 20) sparks->Play();
        if (frame == 100) sparks->Stop();
    });
    EXPECT_TRUE(alike) << "frame " << differingFrame << " differs from its whole redraw";
    EXPECT_GT(backend.partialFramesDrawn(), 60u) << "too few frames were drawn by rectangles";
}

}  // namespace
}  // namespace engine::sdl::testing
