// The window under a window manager, on X servers of the test's own: it comes back to the pixel
// where it was left across starts (the manager's frame is not added each time), a kept placement
// too large or on a display that is gone lands on one that exists, and a first start on a dense
// display opens at the desktop's scale.

#include <gtest/gtest.h>

#include <SDL.h>

#include <fstream>
#include <string>

#include "engine/backend/sdl/WindowBackend.h"
#include "engine/core/Log.h"
#include "engine/testing/BareRunner.h"
#include "tests/engine/backend/sdl/window/OwnDisplay.h"
#include "tests/support/ScopedEnv.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace engine::sdl {
namespace {

using testsupport::OwnDisplay;

// A small window manager from the test packages; without one the frame cannot be seen.
constexpr const char* kWindowManager = "jwm";
// Frames (10 ms apart) a framed window stands still before it counts as placed.
constexpr int kStillFrames = 40;

class WindowManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetEcho(false);
        if (!OwnDisplay::XvfbInstalled()) GTEST_SKIP() << "no Xvfb";
        _options.placementFile = _runner.dataDir() + "/window.txt";
    }
    void TearDown() override { Log::SetEcho(true); }

    // A display of this size with the window manager on it.
    void Open(OwnDisplay& display, const std::string& screen, int dpi = 0) {
        ASSERT_EQ(display.Start(screen, dpi), "");
        if (OwnDisplay::Installed(kWindowManager))
            ASSERT_TRUE(display.StartWindowManager(kWindowManager));
    }

    // One start of the program: the window is shown, the manager has framed and placed it, it is
    // closed; returns the placement it kept.
    WindowPlacement OneStart(SDL_Rect* shown = nullptr) {
        {
            WindowBackend window(_options);
            EXPECT_TRUE(window.ok()) << window.error();
            if (!window.ok()) return {};
            _runner.runtime().SetBackend(&window);
            _runner.EmptyScene();
            // Until the manager has framed the window and it has stood still for a while (the
            // manager moves it some frames after it is shown, and the window answers).
            const bool managed = OwnDisplay::Installed(kWindowManager);
            const Uint64 until = SDL_GetTicks64() + 3000;
            SDL_Rect last{-1, -1, 0, 0};
            int still = 0;
            while (SDL_GetTicks64() < until && still < kStillFrames) {
                _runner.Step();
                SDL_Delay(10);
                SDL_Rect now{};
                SDL_GetWindowPosition(window.window(), &now.x, &now.y);
                int top = 0;
                const bool framed = SDL_GetWindowBordersSize(window.window(), &top, nullptr,
                                                             nullptr, nullptr) == 0 &&
                                    top > 0;
                still = (framed || !managed) && now.x == last.x && now.y == last.y ? still + 1 : 0;
                last = now;
            }
            if (shown) {
                SDL_GetWindowPosition(window.window(), &shown->x, &shown->y);
                SDL_GetWindowSize(window.window(), &shown->w, &shown->h);
            }
            _runner.world().Clear();
            _runner.runtime().SetBackend(nullptr);
        }
        return WindowPlacement::Load(_options.placementFile).value_or(WindowPlacement{});
    }

    testing::BareRunner _runner;
    SdlOptions _options;
};

TEST_F(WindowManagerTest, KeepsItsPlaceAcrossStartsAndLandsOnASmallerDisplay) {
#if defined(__SANITIZE_ADDRESS__)
    __lsan::ScopedDisabler ignoreDisplayLibraries;
#endif
    {
        OwnDisplay display;
        Open(display, "1280x1024x24");
        // Where a person left it: away from the centre the manager would choose.
        ASSERT_TRUE((WindowPlacement{150, 120, 400, 700, false}.Save(_options.placementFile)));
        for (int start = 1; start <= 3; ++start) {
            SDL_Rect shown{};
            const WindowPlacement kept = OneStart(&shown);
            EXPECT_EQ(shown.x, 150) << "start " << start;
            EXPECT_EQ(shown.y, 120) << "start " << start;
            EXPECT_EQ(kept.x, 150) << "start " << start;
            EXPECT_EQ(kept.y, 120) << "start " << start;
            EXPECT_EQ(kept.width, 400) << "start " << start;
            EXPECT_EQ(kept.height, 700) << "start " << start;
        }
    }
    // Moved to a laptop's screen, with a place and size from a far larger desktop.
    OwnDisplay laptop;
    Open(laptop, "1024x600x24");
    ASSERT_TRUE((WindowPlacement{3000, 2000, 16384, 16384, false}.Save(_options.placementFile)));
    SDL_Rect shown{};
    const WindowPlacement kept = OneStart(&shown);
    EXPECT_GE(shown.x, 0);
    EXPECT_GE(shown.y, 0);
    EXPECT_LE(shown.x + shown.w, 1024);
    EXPECT_LE(shown.y + shown.h, 600);
    EXPECT_GT(shown.h, 300) << "shrunk onto the display, not to nothing";
    EXPECT_EQ(kept.width, shown.w);
    EXPECT_EQ(kept.height, shown.h);
}

TEST_F(WindowManagerTest, FirstStartOpensAtTheDesktopScale) {
#if defined(__SANITIZE_ADDRESS__)
    __lsan::ScopedDisabler ignoreDisplayLibraries;
#endif
    OwnDisplay dense;
    // Twice the usual density, and room for the doubled window; an X server reports its density
    // to SDL only through the monitor's size, which Xvfb has none of, so the desktop says it too.
    Open(dense, "2400x2400x24", 192);
    testsupport::ScopedEnv scale;
    scale.Set("GDK_SCALE", "2");
    _options.placementFile.clear();
    WindowBackend window(_options);
    ASSERT_TRUE(window.ok()) << window.error();
    int w = 0, h = 0;
    SDL_GetWindowSize(window.window(), &w, &h);
    EXPECT_EQ(w, 2 * _options.width);
    EXPECT_EQ(h, 2 * _options.height);
}

}  // namespace
}  // namespace engine::sdl
