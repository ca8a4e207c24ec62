// A frame that would look like the last one drawn is not drawn: a still screen costs no drawing,
// and anything that changes it (a moving sprite, a pressed button, a new window size) is drawn.

#include "tests/engine/backend/sdl/OffscreenFixture.h"

#include "engine/script/ScriptRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/SpriteRenderer.h"

namespace engine::sdl::testing {
namespace {

class StillFrameTest : public OffscreenTest {
  protected:
    StillFrameTest() {
        AddCamera();
        car = SceneObject::Create("Car");
        car->AddComponent<SpriteRenderer>()->sprite = SolidSprite(Color::Hex(0xE03030));
    }
    // Plays script steps on this runtime; empty when they all passed, else why not.
    std::string Play(const std::string& steps) {
        ScriptRunner script;
        std::string error;
        if (!script.Parse(steps, error)) return error;
        if (!script.Run(
                runner.runtime(), [this] { return runner.runtime().Step(); }, error))
            return error;
        return {};
    }
    SceneObject* car = nullptr;
};

TEST_F(StillFrameTest, StillScreenIsDrawnOnceAndAMovedSpriteAgain) {
    runner.Step();
    ASSERT_EQ(backend.framesDrawn(), 1u);
    runner.Step(30);
    EXPECT_EQ(backend.framesDrawn(), 1u);
    EXPECT_EQ(backend.stillFrames(), 30u);
    // A script reads the count in its dump.
    EXPECT_EQ(Play("frames 10\nexpect framesDrawn 1\n"), "");

    car->transform().SetLocalPosition({1, 0, 0});  // one unit: 96 px to the right
    runner.Step();
    EXPECT_EQ(backend.framesDrawn(), 2u);
    EXPECT_EQ(backend.stillFrames(), 0u);
    EXPECT_TRUE(Pixel(270 + 96, 480).Near({0xE0, 0x30, 0x30})) << Pixel(270 + 96, 480);
    EXPECT_TRUE(Pixel(270, 480).Near(Background())) << "the old place was not redrawn";

    // A screenshot of a frame that was not drawn is the frame on screen.
    runner.Step(5);
    bool saved = false;
    runner.runtime().RequestScreenshot(runner.dataDir() + "/still.png",
                                       [&](bool ok) { saved = ok; });
    runner.Step();
    EXPECT_TRUE(saved);
    EXPECT_EQ(backend.framesDrawn(), 2u);
}

TEST_F(StillFrameTest, PressingAButtonDrawsItsTint) {
    auto* canvas = FullScreenCanvas();
    RectTransform* box = RectTransform::CreateObject("Button", canvas);
    box->anchoredPosition = {0, -300};  // screen (270, 780)
    box->sizeDelta = {200, 100};
    auto* image = box->gameObject()->AddComponent<Image>();
    auto* button = box->gameObject()->AddComponent<Button>();
    button->targetGraphic = image;
    button->colors.pressedColor = Color::Hex(0x3050E0);
    button->colors.fadeDuration = 0;
    runner.Step(10);
    const uint64_t drawn = backend.framesDrawn();
    runner.Step(10);
    ASSERT_EQ(backend.framesDrawn(), drawn) << "a still button was drawn again";

    runner.runtime().input().FeedPointer({270, 780}, true);
    runner.Step(2);
    EXPECT_GT(backend.framesDrawn(), drawn);
    EXPECT_TRUE(Pixel(270, 780).Near({0x30, 0x50, 0xE0})) << Pixel(270, 780);
}

TEST_F(StillFrameTest, WhatAnOpaquePanelHidesIsNotDrawnAgain) {
    auto* canvas = FullScreenCanvas();
    RectTransform* box = RectTransform::CreateObject("Panel", canvas);
    box->sizeDelta = {400, 400};  // screen (70, 280) to (470, 680)
    auto* panel = box->gameObject()->AddComponent<Image>();
    // A rounded panel: its corners are clear, its cross opaque.
    panel->sprite = PaintedSprite(32, 32, 32, [](int x, int y) {
        const bool corner = (x < 4 || x >= 28) && (y < 4 || y >= 28);
        return corner ? Color{1, 1, 1, 0} : Color::White();
    });
    panel->sprite->border = {8, 8, 8, 8};
    panel->type = Image::Type::Sliced;
    runner.Step(5);
    const uint64_t drawn = backend.framesDrawn();
    car->transform().SetLocalPosition({0.5f, 0.25f, 0});
    runner.Step(3);
    EXPECT_EQ(backend.framesDrawn(), drawn) << "a car moving under the panel was drawn again";
    EXPECT_TRUE(Pixel(270 + 48, 480 - 24).Near({255, 255, 255})) << Pixel(270 + 48, 480 - 24);

    car->transform().SetLocalPosition({0, 2.3f, 0});  // its top pokes out above the panel
    runner.Step();
    EXPECT_EQ(backend.framesDrawn(), drawn + 1) << "a car showing above the panel was not drawn";
    EXPECT_TRUE(Pixel(270, 262).Near({0xE0, 0x30, 0x30})) << Pixel(270, 262);
    panel->color = {1, 1, 1, 0.9f};  // see-through now: what is under it shows
    runner.Step();
    const uint64_t seeThrough = backend.framesDrawn();
    car->transform().SetLocalPosition({0.5f, 0, 0});
    runner.Step();
    EXPECT_EQ(backend.framesDrawn(), seeThrough + 1) << "a car under a clear panel was not drawn";
}

TEST_F(StillFrameTest, ALostWindowPictureIsDrawnAgain) {
    runner.Step(3);
    ASSERT_EQ(backend.framesDrawn(), 1u);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_EXPOSED;
    SDL_PushEvent(&e);
    runner.Step();
    EXPECT_EQ(backend.framesDrawn(), 2u);
}

}  // namespace
}  // namespace engine::sdl::testing
