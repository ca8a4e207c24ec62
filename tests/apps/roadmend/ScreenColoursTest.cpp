// Colours as the player sees them: the game plays a short script headless, saves a screenshot, and
// the test reads the pixels back (a tint that multiplies a dark picture only shows here).

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/testing/BareRunner.h"
#include "tests/support/ProgramRun.h"

namespace {

const std::string kRoadmend = std::string(ROADMEND_BINARY_DIR) + "/bin/roadmend";

struct Rgb {
    int r, g, b;
    bool Near(const Rgb& o, int tolerance) const {
        return std::abs(r - o.r) <= tolerance && std::abs(g - o.g) <= tolerance &&
               std::abs(b - o.b) <= tolerance;
    }
};

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Plays `steps` (a script, without its final screenshot) on GameScene and returns the last frame.
SurfacePtr ShotAfter(const std::string& steps, const std::vector<std::string>& extraArgs) {
    const std::string dir = engine::testing::BareRunner::MakeTempDir();
    const std::string shot = dir + "/shot.png", script = dir + "/steps.script";
    std::ofstream(script) << steps << "screenshot " << shot << "\n";
    std::vector<std::string> args = {"--headless", "--scene", "GameScene", "--offline",
                                     "--data-dir", dir + "/data", "--script", script};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    const auto run = testsupport::ProgramRun(kRoadmend).Run(args);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    SDL_Surface* png = IMG_Load(shot.c_str());
    SurfacePtr rgba(png ? SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0) : nullptr,
                    &SDL_FreeSurface);
    if (png) SDL_FreeSurface(png);
    std::filesystem::remove_all(dir);
    return rgba;
}

Rgb PixelOf(const SDL_Surface* s, int x, int y) {
    const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
    return {p[0], p[1], p[2]};
}

struct Census {
    int tinted = 0, dark = 0;
};

// Pixels of the square of `half` px about (cx, cy) near `tint`, and near-black ones.
Census CountIn(const SDL_Surface* s, int cx, int cy, int half, Rgb tint) {
    Census c;
    for (int y = cy - half; y < cy + half; ++y)
        for (int x = cx - half; x < cx + half; ++x) {
            const Rgb p = PixelOf(s, x, y);
            c.tinted += p.Near(tint, 12) ? 1 : 0;
            c.dark += (p.r < 90 && p.g < 90 && p.b < 90) ? 1 : 0;
        }
    return c;
}

const char* kCloseTutorial =
    "frames 2\n"
    "until game.tutorial Rotate 10\n"
    "wait 2.1\n"
    "click GameScene/Canvas/TutorialParentPanel/TutorialPanel/CloseButton\n";

struct ResultCase {
    const char* name;
    std::string steps;
    const char* seed;
    Rgb colour;
};

// The result icon sits at the card's middle, 60 reference px below it: (270, 300) of 540 x 960.
TEST(ScreenColoursTest, TheResultIconsShowTheirOwnColours) {
    const ResultCase cases[] = {
        {"success star (gold)",
         std::string(kCloseTutorial) +
             "tapcell 3 2\nuntil game.result Success 40\nuntil game.resultAnimating false 5\n",
         "1", {0xFF, 0xD1, 0x66}},
        {"failure cross (red)",
         std::string(kCloseTutorial) +
             "until game.result Fail 40\nuntil game.resultAnimating false 5\n",
         "2", {0xE7, 0x6F, 0x51}},
    };
    for (const ResultCase& c : cases) {
        SCOPED_TRACE(c.name);
        SurfacePtr shot = ShotAfter(c.steps, {"--seed", c.seed});
        ASSERT_NE(shot, nullptr) << IMG_GetError();
        ASSERT_EQ(shot->w, 540);
        const Census census = CountIn(shot.get(), 270, 302, 36, c.colour);
        EXPECT_GT(census.tinted, 600);
        EXPECT_EQ(census.dark, 0);
    }
}

// Six frames (0.1 s) into a turn of cell (3, 2), which spans x 222..318, y 423..518 of the frame:
// the cell's corners show the meadow's ground round the turning picture, never the sky behind the
// board (sky is bluer than green, the ground greener than blue).
TEST(ScreenColoursTest, ATurningCellShowsGroundInItsCorners) {
    SurfacePtr shot =
        ShotAfter(std::string(kCloseTutorial) + "tapcell 3 2\nframes 6\n", {"--seed", "1"});
    ASSERT_NE(shot, nullptr) << IMG_GetError();
    ASSERT_EQ(shot->w, 540);
    const int corners[][2] = {{226, 427}, {314, 427}, {226, 514}, {314, 514}};
    for (const auto& c : corners)
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx) {
                const Rgb p = PixelOf(shot.get(), c[0] + dx, c[1] + dy);
                EXPECT_GT(p.g, p.b) << "sky at (" << c[0] + dx << ", " << c[1] + dy << ")";
            }
}

}  // namespace
