// What the offscreen runner answers for the desktop's services, and how SDL input reaches the
// engine.

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/audio/AudioSource.h"
#include "engine/backend/sdl/InputMapper.h"
#include "engine/backend/sdl/Letterbox.h"
#include "engine/backend/sdl/SdlImageDecoder.h"
#include "engine/backend/sdl/SdlMixer.h"
#include "engine/core/Input.h"
#include "engine/resources/AudioClip.h"
#include "tests/engine/backend/sdl/OffscreenFixture.h"

namespace engine::sdl::testing {
namespace {

using ServicesTest = OffscreenTest;

TEST_F(ServicesTest, ClipboardKeepsWhatWasSet) {
    // Separators and multi-byte characters have to come back byte for byte.
    runner.runtime().SetClipboard("1,2,3|한국어");
    EXPECT_EQ(runner.runtime().clipboard(), "1,2,3|한국어");
}

TEST_F(ServicesTest, OpenedAddressesAreLoggedNotOpened) {
    runner.runtime().OpenURL("https://example.com/terms");
    ASSERT_EQ(backend.openedUrls().size(), 1u);
    EXPECT_EQ(backend.openedUrls()[0], "https://example.com/terms");
}

TEST_F(ServicesTest, AlertsAreAnsweredWithTheConfiguredButtonOnTheNextFrame) {
    struct Case {
        int answer;
        size_t buttons;
        int expected;
    };
    // An answer counts only if it is the index of a button: 1 of 2 gives 1, while 5 of 2, 0 of 0
    // and -1 of 3 all give -1.
    for (const Case& c :
         {Case{0, 2, 0}, Case{1, 2, 1}, Case{5, 2, -1}, Case{0, 0, -1}, Case{-1, 3, -1}}) {
        backend.SetAlertAnswer(c.answer);
        // A value that no case expects, so it shows that the callback has not run yet.
        int got = -7;
        std::vector<std::string> buttons;
        for (size_t i = 0; i < c.buttons; ++i) buttons.push_back("B" + std::to_string(i));
        runner.runtime().ShowAlert("Title", "Message", buttons, [&](int i) { got = i; });
        EXPECT_EQ(got, -7) << "answered before the next frame";
        // The step has to come inside the loop, because the callback writes to a local of this
        // round.
        runner.Step();
        EXPECT_EQ(got, c.expected) << "answer " << c.answer << " of " << c.buttons;
    }
}

TEST(AlertAnswerSetting, ReadFromTheEnvironment) {
    struct Case {
        const char* value;
        int expected;
    };
    Log::SetEcho(false);
    // The whole text must be a number: "1x" falls back to 0 just as "yes" and an unset variable
    // do. A negative number is kept, which stands for no button.
    for (const Case& c : {Case{nullptr, 0}, Case{"1", 1}, Case{"2", 2}, Case{"-1", -1},
                          Case{"yes", 0}, Case{"1x", 0}}) {
        if (c.value)
            setenv("ROADMEND_ALERT_ANSWER", c.value, 1);
        else
            unsetenv("ROADMEND_ALERT_ANSWER");
        EXPECT_EQ(OffscreenBackend::AlertAnswerFromEnvironment(), c.expected)
            << (c.value ? c.value : "(unset)");
    }
    // Removed so that backends made by later tests do not pick up the last value.
    unsetenv("ROADMEND_ALERT_ANSWER");
    Log::SetEcho(true);
}

TEST_F(ServicesTest, ScreenshotsArePngsOfTheLogicalScreen) {
    AddCamera();
    const std::string path = runner.dataDir() + "/shot.png";
    bool saved = false;
    // The request only asks for a picture. The file is written and the callback run during the
    // step below.
    runner.runtime().RequestScreenshot(path, [&](bool ok) { saved = ok; });
    runner.Step();
    ASSERT_TRUE(saved);
    SDL_Surface* png = IMG_Load(path.c_str());
    ASSERT_NE(png, nullptr) << IMG_GetError();
    EXPECT_EQ(png->w, W);
    EXPECT_EQ(png->h, H);
    // A loaded PNG has whatever pixel layout SDL_image chose, while PixelOf reads four bytes per
    // pixel, so the picture is converted first.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
    EXPECT_TRUE(PixelOf(rgba, 10, 10).Near(Background()));
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(png);
}

TEST_F(ServicesTest, AScreenshotToAnUnwritablePlaceFails) {
    // Starts as true, so the test passes only if the callback really reports a failure.
    bool saved = true;
    runner.runtime().RequestScreenshot("/nonexistent-dir/x/shot.png", [&](bool ok) { saved = ok; });
    runner.Step();
    EXPECT_FALSE(saved);
}

TEST_F(ServicesTest, GraphicsDeviceNamesTheRenderer) {
    EXPECT_EQ(backend.graphicsDeviceName(), "SDL software");
    EXPECT_TRUE(backend.fixedStep());
    // Frame time is a constant and not measured, which is what lets the audio test below count
    // seconds in frames.
    EXPECT_DOUBLE_EQ(backend.FrameSeconds(), 1.0 / 60.0);
}

TEST_F(ServicesTest, AudioSourcesPlayOnTheSdlMixerInGameTime) {
    ASSERT_NE(backend.sdlMixer(), nullptr) << "the dummy audio device should open";
    auto clip = std::make_shared<AudioClip>();
    clip->length = 0.25f;
    clip->channels = 1;
    clip->frequency = 22050;
    // A quarter of 22050 is 5512 samples, about the 0.25 s given as the length. Their value is
    // constant because the test looks at timing, not at the sound.
    clip->samples.assign(22050 / 4, 1000);
    auto* source = SceneObject::Create("Speaker")->AddComponent<AudioSource>();
    source->clip = clip;
    source->Play();
    runner.Step(10);  // 1/6 s
    EXPECT_TRUE(source->isPlaying());
    int sdlPlaying = 0;
    // Adds up the playing channels without assuming which one the source was given. One source is
    // playing, so the sum has to be 1.
    for (int ch = 1; ch < 8; ++ch) sdlPlaying += backend.sdlMixer()->sdlPlaying(ch) ? 1 : 0;
    EXPECT_EQ(sdlPlaying, 1) << "the source's sound goes through SDL_mixer";
    // 16 frames in all, about 0.267 s.
    runner.Step(6);  // past 0.25 s
    EXPECT_FALSE(source->isPlaying());
}

TEST(ImageDecoder, DecodesPngBytesAndRefusesOthers) {
    // A 2 x 1 PNG written by SDL_image: red then half-transparent blue.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    // SDL_MapRGBA packs the channels in the surface's own order, so the test does not depend on
    // the machine's byte order.
    const Uint32 px[2] = {SDL_MapRGBA(s->format, 255, 0, 0, 255),
                          SDL_MapRGBA(s->format, 0, 0, 255, 128)};
    // Two pixels of four bytes each, which is the whole single row.
    std::memcpy(s->pixels, px, 8);
    const std::string path =
        (std::filesystem::temp_directory_path() / "roadmend-decoder-test.png").string();
    ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0);
    SDL_FreeSurface(s);
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    std::filesystem::remove(path);

    SdlImageDecoder decoder;
    DecodedImage out;
    std::string error;
    ASSERT_TRUE(decoder.Decode(bytes, out, error)) << error;
    EXPECT_EQ(out.width, 2);
    EXPECT_EQ(out.height, 1);
    // Blue stays at 255 beside an alpha of 128, so the colours are not multiplied by alpha. The
    // bytes run in the order red, green, blue, alpha.
    EXPECT_EQ(out.rgba, (std::vector<uint8_t>{255, 0, 0, 255, 0, 0, 255, 128}));

    for (const std::vector<uint8_t>& bad :
         {std::vector<uint8_t>{}, std::vector<uint8_t>{'n', 'o', 't', ' ', 'p', 'n', 'g'}}) {
        // Cleared so that a message left from an earlier round cannot satisfy the check.
        error.clear();
        EXPECT_FALSE(decoder.Decode(bad, out, error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(Letterbox, KeepsTheAspectAndMapsPointsBack) {
    struct Case {
        int windowW, windowH;
        float scale;
        Vec2 offset;
    };
    // The scale is the smaller of the two ratios, and the space left over is split evenly. For
    // 1000 x 960 the ratios are 1.85 and 1, so the scale is 1 and (1000 - 540) / 2 gives bars of
    // 230. For 270 x 1000 the scale is 0.5, the picture is 480 high, and the bars are 260.
    for (const Case& c :
         {Case{540, 960, 1, {0, 0}}, Case{1080, 1920, 2, {0, 0}}, Case{1000, 960, 1, {230, 0}},
          Case{540, 1200, 1, {0, 120}}, Case{270, 1000, 0.5f, {0, 260}}}) {
        Letterbox box(540, 960);
        box.Fit(c.windowW, c.windowH);
        EXPECT_FLOAT_EQ(box.scale(), c.scale) << c.windowW << "x" << c.windowH;
        EXPECT_EQ(box.offset(), c.offset) << c.windowW << "x" << c.windowH;
        const Vec2 logical{100, 700};
        // Going to the window and back must return the same point, with a small allowance for
        // float rounding.
        const Vec2 back = box.ToLogical(box.ToWindow(logical));
        EXPECT_NEAR(back.x, logical.x, 1e-3);
        EXPECT_NEAR(back.y, logical.y, 1e-3);
    }
}

TEST(InputMapper, KeyNamesIncludingTheAndroidBackKey) {
    struct Case {
        SDL_Keycode key;
        const char* name;
    };
    // Letters are named in upper case, the back key shares its name with Escape, and a key without
    // a name gives an empty string.
    for (const Case& c :
         {Case{SDLK_ESCAPE, "Escape"}, Case{SDLK_AC_BACK, "Escape"}, Case{SDLK_f, "F"},
          Case{SDLK_LSHIFT, "LeftShift"}, Case{SDLK_LCTRL, "LeftControl"},
          Case{SDLK_RETURN, "Enter"}, Case{SDLK_BACKSPACE, "Backspace"}, Case{SDLK_LEFT, "Left"},
          Case{SDLK_RIGHT, "Right"}, Case{SDLK_UP, "Up"}, Case{SDLK_DOWN, "Down"},
          Case{SDLK_CAPSLOCK, ""}})
        EXPECT_EQ(InputMapper::KeyName(c.key), c.name) << c.key;
}

// Builds a left-button event in window pixels. A which of 0 is an ordinary mouse, and
// SDL_TOUCH_MOUSEID marks a mouse event that SDL made from a touch. This function hides the
// engine's enum of the same name, so the tests below write engine::MouseButton in full.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, not as pixels.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

TEST(InputMapper, PointerIsInLogicalPixelsWithTheBarsRemoved) {
    // A 1000 x 960 window: 230 px bars left and right.
    InputMapper mapper;
    Letterbox box(540, 960);
    box.Fit(1000, 960);
    mapper.SetLetterbox(box);
    // Needed beside the letterbox because finger positions have to be multiplied by the window's
    // size.
    mapper.SetWindowSize(1000, 960);
    InputState input;
    mapper.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 230 + 100, 300), input);
    // Handled events show in the state after BeginFrame, so each check below follows one.
    input.BeginFrame();
    EXPECT_TRUE(input.pointerDown());
    EXPECT_EQ(input.pointerPosition(), (Vec2{100, 300}));
    // Mouse copies of touches are ignored; the finger itself presses.
    mapper.Handle(MouseButton(SDL_MOUSEBUTTONUP, 0, 0, SDL_TOUCH_MOUSEID), input);
    input.BeginFrame();
    // The left press is still held, which proves that the copied release was dropped.
    EXPECT_TRUE(input.pointerHeld());
    mapper.Handle(MouseButton(SDL_MOUSEBUTTONUP, 230 + 100, 300), input);
    input.BeginFrame();
    EXPECT_TRUE(input.pointerUp());

    // The right button is read beside the pointer; side buttons are ignored.
    SDL_Event right = MouseButton(SDL_MOUSEBUTTONDOWN, 230 + 50, 60);
    right.button.button = SDL_BUTTON_RIGHT;
    SDL_Event side = right;
    side.button.button = SDL_BUTTON_X1;
    mapper.Handle(side, input);
    input.BeginFrame();
    EXPECT_FALSE(input.ButtonDown(engine::MouseButton::Right));
    mapper.Handle(right, input);
    input.BeginFrame();
    EXPECT_TRUE(input.ButtonDown(engine::MouseButton::Right));
    // A right press moves the pointer position but does not count as a pointer press.
    EXPECT_FALSE(input.pointerDown());
    EXPECT_EQ(input.pointerPosition(), (Vec2{50, 60}));

    // 0.5 * 1000 - 230 is 270, and 0.25 * 960 is 240.
    mapper.Handle(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f), input);
    mapper.Handle(Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f), input);  // a second finger does not steer
    input.BeginFrame();
    EXPECT_TRUE(input.pointerDown());
    EXPECT_EQ(input.pointerPosition(), (Vec2{270, 240}));
    // Lifting the second finger must not end the press, which belongs to finger 7.
    mapper.Handle(Finger(SDL_FINGERUP, 8, 0.9f, 0.9f), input);
    input.BeginFrame();
    EXPECT_TRUE(input.pointerHeld());
    mapper.Handle(Finger(SDL_FINGERUP, 7, 0.5f, 0.25f), input);
    input.BeginFrame();
    EXPECT_TRUE(input.pointerUp());
}

TEST(InputMapper, KeysTextAndClosing) {
    InputMapper mapper;
    InputState input;
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_AC_BACK;
    // Handle returns true to keep running and false when the program should close, as the quit
    // event shows.
    EXPECT_TRUE(mapper.Handle(key, input));
    SDL_Event repeat = key;
    repeat.key.repeat = 1;
    mapper.Handle(repeat, input);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // SDL's text is UTF-8: the first character takes three bytes and the second one, which fits
    // the event's fixed buffer.
    std::strcpy(text.text.text, "가a");
    mapper.Handle(text, input);
    input.BeginFrame();
    EXPECT_TRUE(input.KeyDown("Escape"));
    EXPECT_EQ(input.text(), "가a");
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(mapper.Handle(quit, input));
}

TEST_F(ServicesTest, EventsQueuedInSdlReachTheFrame) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    // SDL copies the event into its queue. The step has to fetch it from there before the frame's
    // input is set, or the key would not show yet.
    SDL_PushEvent(&key);
    runner.Step();
    EXPECT_TRUE(runner.runtime().input().KeyDown("Escape"));
}

}  // namespace
}  // namespace engine::sdl::testing
