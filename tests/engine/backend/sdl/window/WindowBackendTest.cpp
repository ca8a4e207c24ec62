// A real window: under the desktop's display, or under an Xvfb this test starts (and stops) when
// there is none. It opens, draws, keeps its aspect when resized and saves what it drew; it is shown
// with its first frame, toggles full screen on F11 and comes back where it was left.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "engine/backend/sdl/WindowBackend.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/Sprite.h"
#include "engine/resources/Texture.h"
#include "engine/testing/BareRunner.h"
#include "engine/world/Camera.h"
#include "engine/world/SpriteRenderer.h"
#include "tests/engine/backend/sdl/window/OwnDisplay.h"
#include "tests/engine/backend/sdl/window/ScreenReadback.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace engine::sdl {
namespace {

using testsupport::OwnDisplay;

class WindowBackendTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetEcho(false);
        const char* display = std::getenv("DISPLAY");
        if (display && *display) return;
        if (!OwnDisplay::XvfbInstalled()) GTEST_SKIP() << "no display and no Xvfb";
        const std::string error = _display.Start();
        ASSERT_TRUE(error.empty()) << error;
    }
    void TearDown() override {
        _display.Stop();
        Log::SetEcho(true);
    }

    OwnDisplay _display;
};

// Left half red, right half green.
std::shared_ptr<Sprite> Halves() {
    std::vector<uint8_t> px;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            px.insert(px.end(), {static_cast<uint8_t>(x < 4 ? 255 : 0),
                                 static_cast<uint8_t>(x < 4 ? 0 : 255), 0, 255});
    auto sprite = std::make_shared<Sprite>(std::make_shared<Texture>(8, 8, std::move(px)));
    sprite->pixelsPerUnit = 8;
    return sprite;
}

std::shared_ptr<Sprite> Solid(uint8_t r, uint8_t g, uint8_t b) {
    std::vector<uint8_t> px;
    for (int i = 0; i < 64; ++i) px.insert(px.end(), {r, g, b, 255});
    auto sprite = std::make_shared<Sprite>(std::make_shared<Texture>(8, 8, std::move(px)));
    sprite->pixelsPerUnit = 8;
    return sprite;
}

// The colour at (x, y) of a saved PNG.
SDL_Color PngPixel(const std::string& path, int x, int y, int& w, int& h) {
    SDL_Color out{0, 0, 0, 0};
    SDL_Surface* png = IMG_Load(path.c_str());
    if (!png) return out;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(png);
    w = rgba->w;
    h = rgba->h;
    if (x >= 0 && y >= 0 && x < w && y < h) {
        const Uint8* p = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
        out = {p[0], p[1], p[2], p[3]};
    }
    SDL_FreeSurface(rgba);
    return out;
}

TEST_F(WindowBackendTest, OpensDrawsAndSavesAScreenshot) {
#if defined(__SANITIZE_ADDRESS__)
    // The display's libraries (D-Bus, the GL driver) keep a few bytes for the life of the process;
    // the backend's own code is leak-checked by the offscreen tests.
    __lsan::ScopedDisabler ignoreDisplayLibraries;
#endif
    WindowBackend window;
    ASSERT_TRUE(window.ok()) << window.error();
    EXPECT_FALSE(window.fixedStep());
    {
        testing::BareRunner runner;
        runner.runtime().SetBackend(&window);
        runner.EmptyScene();
        auto* cam = SceneObject::Create("Main Camera")->AddComponent<Camera>();
        cam->backgroundColor = Color::Hex(0x000080);
        auto* car = SceneObject::Create("Car");
        car->transform().SetLocalPosition({1, 0, 0});  // 96 px right of the centre, 96 px wide
        car->AddComponent<SpriteRenderer>()->sprite = Solid(255, 0, 0);
        // Turned a quarter: drawn as triangles by the accelerated renderer; the red half at the
        // bottom.
        auto* turned = SceneObject::Create("Turned");
        turned->transform().SetLocalPosition({-1, 0, 0});
        turned->transform().SetLocalRotation(90);
        turned->AddComponent<SpriteRenderer>()->sprite = Halves();
        runner.Step(3);
        EXPECT_GE(window.FrameSeconds(), 0.0);
        EXPECT_LE(window.FrameSeconds(), 0.1);

        const std::string path = runner.dataDir() + "/window.png";
        bool saved = false;
        runner.runtime().RequestScreenshot(path, [&](bool ok) { saved = ok; });
        runner.Step();
        ASSERT_TRUE(saved);
        // A display too small for 960 px shrinks the window, aspect kept: the shot shrinks with it.
        const float k = window.letterbox().scale();
        auto px = [k](float logical) { return static_cast<int>(logical * k); };
        int w = 0, h = 0;
        SDL_Color at = PngPixel(path, px(270 + 96), px(480), w, h);
        EXPECT_NEAR(w, 540 * k, 1);
        EXPECT_NEAR(h, 960 * k, 1);
        EXPECT_GT(at.r, 230);
        EXPECT_LT(at.b, 30);
        SDL_Color bg = PngPixel(path, 20, 20, w, h);
        EXPECT_EQ(bg.b, 0x80);
        const SDL_Color below = PngPixel(path, px(270 - 96), px(480 + 24), w, h);
        const SDL_Color above = PngPixel(path, px(270 - 96), px(480 - 24), w, h);
        EXPECT_GT(below.r, 200);
        EXPECT_LT(below.g, 60);
        EXPECT_GT(above.g, 200);
        EXPECT_LT(above.r, 60);

        // Wider than portrait: bars at the sides, the logical screen the same size in the middle.
        SDL_SetWindowSize(window.window(), 1000, 800);
        // A busy X server applies the size in its own time (SDL waits only briefly): allow it a
        // few seconds of frames, then one more frame drawn at the new size.
        int ww = 0, wh = 0;
        for (int frame = 0; frame < 300 && wh != 800; ++frame) {
            runner.Step();
            SDL_GetRendererOutputSize(window.renderer(), &ww, &wh);
        }
        ASSERT_EQ(wh, 800) << "the window was not resized";
        runner.Step();
        EXPECT_NEAR(window.letterbox().scale(), 800.0f / 960, 1e-4);
        EXPECT_NEAR(window.letterbox().offset().x, (1000 - 540 * 800.0f / 960) / 2, 1);
        runner.runtime().RequestScreenshot(path, [&](bool ok) { saved = ok; });
        runner.Step();
        ASSERT_TRUE(saved);
        const float k2 = window.letterbox().scale();
        at = PngPixel(path, static_cast<int>((270 + 96) * k2), static_cast<int>(480 * k2), w, h);
        EXPECT_NEAR(w, 540 * k2, 1);
        EXPECT_NEAR(h, 800, 1);
        EXPECT_GT(at.r, 230);
        runner.world().Clear();
        runner.runtime().SetBackend(nullptr);
    }
}

void PressKey(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.state = SDL_PRESSED;
    SDL_PushEvent(&e);
}

// The window's size as the X server has it, read from outside with xwininfo (SDL reports what it
// asked for); empty when that cannot be read.
std::optional<std::pair<int, int>> ServerSize(SDL_Window* window) {
    const std::string title = SDL_GetWindowTitle(window);
    if (title.empty() || title.find_first_of("'\\") != std::string::npos) return std::nullopt;
    const std::string command = "xwininfo -name '" + title + "'";
    FILE* out = popen(command.c_str(), "r");
    if (!out) return std::nullopt;
    int width = -1, height = -1;
    char line[256];
    while (std::fgets(line, sizeof line, out)) {
        std::sscanf(line, "  Width: %d", &width);
        std::sscanf(line, "  Height: %d", &height);
    }
    pclose(out);
    if (width < 0 || height < 0) return std::nullopt;
    return std::make_pair(width, height);
}

// With no window manager nobody carries out a full-screen request: the window covers its display
// by itself, and comes back to its place after.
// Frames asked for at once are not held to the frame-rate cap, and one that comes sooner than the
// cap would show a frame is not drawn: the window changes at most at the cap's rate. (A cap of 4
// frames a second, so that a quarter of a second passes before a prompt frame is drawn.)
TEST_F(WindowBackendTest, PromptFramesSoonerThanTheCapAreNotDrawn) {
#if defined(__SANITIZE_ADDRESS__)
    __lsan::ScopedDisabler ignoreDisplayLibraries;
#endif
    SdlOptions options;
    options.maxFramesPerSecond = 4;
    WindowBackend window(options);
    ASSERT_TRUE(window.ok()) << window.error();
    testing::BareRunner runner;
    runner.runtime().SetBackend(&window);
    runner.EmptyScene();
    SceneObject::Create("Main Camera")->AddComponent<Camera>();
    auto* car = SceneObject::Create("Car");
    car->AddComponent<SpriteRenderer>()->sprite = Solid(255, 0, 0);
    bool prompt = false;
    float x = 0;
    runner.runtime().AddHook(FramePhase::Late, [&] {
        car->transform().SetLocalPosition({x += 0.1f, 0, 0});  // every frame looks different
        if (prompt) runner.runtime().RequestPromptFrame();
    });
    runner.Step();
    const uint64_t drawn = window.framesDrawn();
    EXPECT_GE(drawn, 1u);
    prompt = true;
    runner.Step(3);
    EXPECT_EQ(window.framesDrawn(), drawn) << "right after a frame was shown";
    prompt = false;
    runner.Step();
    EXPECT_EQ(window.framesDrawn(), drawn + 1) << "a paced frame is drawn";
    runner.runtime().SetBackend(nullptr);
}

TEST(WindowBackendWithoutManagerTest, FullScreenCoversTheDisplayAndComesBack) {
    if (!OwnDisplay::XvfbInstalled() || !OwnDisplay::Installed("xwininfo"))
        GTEST_SKIP() << "needs Xvfb and xwininfo";
#if defined(__SANITIZE_ADDRESS__)
    __lsan::ScopedDisabler ignoreDisplayLibraries;
#endif
    OwnDisplay display;
    const std::string error = display.Start("1280x1024x24");
    ASSERT_TRUE(error.empty()) << error;
    {
        SdlSession session("");
        ASSERT_TRUE(session.ok()) << session.error();
        testing::BareRunner runner;
        WindowBackend window;
        ASSERT_TRUE(window.ok()) << window.error();
        runner.runtime().SetBackend(&window);
        runner.EmptyScene();
        runner.Step(5);
        const auto before = ServerSize(window.window());
        ASSERT_TRUE(before.has_value());
        window.SetFullscreen(true);
        runner.Step(20);
        EXPECT_TRUE(window.fullscreen());
        EXPECT_EQ(ServerSize(window.window()), std::make_pair(1280, 1024));
        window.SetFullscreen(false);
        runner.Step(20);
        EXPECT_FALSE(window.fullscreen());
        EXPECT_EQ(ServerSize(window.window()), before);
        runner.runtime().SetBackend(nullptr);
    }
    display.Stop();
}

TEST_F(WindowBackendTest, ShownWithItsFirstFrameTogglesFullScreenAndKeepsItsPlace) {
#if defined(__SANITIZE_ADDRESS__)
    __lsan::ScopedDisabler ignoreDisplayLibraries;
#endif
    // SDL stays up between the two windows, as it does in one run of the game.
    SdlSession session("");
    ASSERT_TRUE(session.ok()) << session.error();
    testing::BareRunner runner;
    SdlOptions options;
    options.placementFile = runner.dataDir() + "/window.txt";
    {
        WindowBackend window(options);
        ASSERT_TRUE(window.ok()) << window.error();
        const Uint32 flags = SDL_GetWindowFlags(window.window());
        EXPECT_TRUE(flags & SDL_WINDOW_HIDDEN) << "an empty window was mapped";
        EXPECT_FALSE(flags & SDL_WINDOW_OPENGL) << "the software renderer needs no GL window";
        runner.runtime().SetBackend(&window);
        runner.EmptyScene();
        runner.Step();
        EXPECT_TRUE(SDL_GetWindowFlags(window.window()) & SDL_WINDOW_SHOWN);

        PressKey(SDLK_F11);
        runner.Step();
        EXPECT_TRUE(window.fullscreen());
        EXPECT_FALSE(runner.runtime().input().KeyDown("F11")) << "F11 belongs to the window";
        PressKey(SDLK_F11);
        runner.Step();
        EXPECT_FALSE(window.fullscreen());

        SDL_SetWindowPosition(window.window(), 40, 50);
        SDL_SetWindowSize(window.window(), 400, 700);
        int w = 0, h = 0;
        for (int frame = 0; frame < 300 && h != 700; ++frame) {
            runner.Step();
            SDL_GetWindowSize(window.window(), &w, &h);
        }
        runner.runtime().SetBackend(nullptr);
    }
    const auto kept = WindowPlacement::Load(options.placementFile);
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->width, 400);
    EXPECT_EQ(kept->height, 700);
    EXPECT_FALSE(kept->fullscreen);

    WindowBackend again(options);
    ASSERT_TRUE(again.ok()) << again.error();
    int w = 0, h = 0;
    SDL_GetWindowSize(again.window(), &w, &h);
    EXPECT_EQ(w, 400);
    EXPECT_EQ(h, 700);
    EXPECT_EQ(again.placement().x, kept->x);
    EXPECT_EQ(again.placement().y, kept->y);
}

// Frames drawn by rectangles reach the screen: the window shows what was drawn, pixel for pixel.
TEST_F(WindowBackendTest, TheScreenShowsFramesDrawnByRectangles) {
#if defined(__SANITIZE_ADDRESS__)
    __lsan::ScopedDisabler ignoreDisplayLibraries;
#endif
    WindowBackend window;
    ASSERT_TRUE(window.ok()) << window.error();
    testing::BareRunner runner;
    runner.runtime().SetBackend(&window);
    runner.EmptyScene();
    SceneObject::Create("Main Camera")->AddComponent<Camera>()->backgroundColor =
        Color::Hex(0x000080);
    auto* car = SceneObject::Create("Car");
    car->AddComponent<SpriteRenderer>()->sprite = Halves();
    auto* sign = SceneObject::Create("Sign");
    sign->transform().SetLocalPosition({0, 2, 0});
    sign->AddComponent<SpriteRenderer>()->sprite = Solid(255, 255, 0);
    runner.Step(3);
    for (int frame = 0; frame < 20; ++frame) {
        car->transform().SetLocalPosition({-2 + frame * 0.2f, 0, 0});
        runner.Step();
    }
    EXPECT_GE(window.partialFramesDrawn(), 19u) << "the moving car redrew whole frames";
    const int differing = testsupport::DifferingOnScreen(window.window());
    runner.world().Clear();
    runner.runtime().SetBackend(nullptr);
    if (differing < 0) GTEST_SKIP() << "the screen cannot be read back here";
    EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace engine::sdl
