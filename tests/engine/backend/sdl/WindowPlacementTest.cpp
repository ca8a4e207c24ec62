// The window's kept placement: written and read back, every damaged file read as none, fitted onto
// a display frame and all; and the desktop's scale read from its density.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/backend/sdl/WindowPlacement.h"
#include "engine/core/Log.h"

namespace engine::sdl {
namespace {

// Saves and loads window placements through one file in the temporary directory, then checks the
// fitting and scale calculations on plain values. The fixture silences the log's echo while
// damaged files are read, and it removes the file afterwards. Loading gives either a complete
// placement or none, so callers have no half-read values to deal with. The remaining tests need no
// file and run through tables of inputs and expected results.
class WindowPlacementTest : public ::testing::Test {
  protected:
    WindowPlacementTest() { Log::SetEcho(false); }
    ~WindowPlacementTest() override {
        std::filesystem::remove(path);
        Log::SetEcho(true);
    }
    // The stream is a temporary, so it is flushed and closed at the end of the statement and the
    // file is complete before the next load. Each call replaces the earlier content.
    void Write(const std::string& text) { std::ofstream(path) << text; }
    std::string path =
        (std::filesystem::temp_directory_path() / "roadmend-window-placement.txt").string();
};

TEST_F(WindowPlacementTest, WrittenPlacementReadsBack) {
    // A negative x is valid, as a window may stand left of the main display. The extra parentheses
    // keep the macro from splitting the braces at their commas.
    ASSERT_TRUE((WindowPlacement{-30, 40, 500, 900, true}.Save(path)));
    const auto p = WindowPlacement::Load(path);
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->x, -30);
    EXPECT_EQ(p->y, 40);
    EXPECT_EQ(p->width, 500);
    EXPECT_EQ(p->height, 900);
    EXPECT_TRUE(p->fullscreen);
}

TEST_F(WindowPlacementTest, DamagedFilesGiveNoPlacement) {
    EXPECT_FALSE(WindowPlacement::Load(path + ".missing").has_value());
    // In order: an empty file, too few numbers, a flag of 2, zero width, negative height, letters,
    // trailing text and a number too large for an int. One bad field discards the whole placement.
    for (const char* text : {"", "10 20 300", "10 20 300 400 2", "10 20 0 400 0", "10 20 300 -4 0",
                             "a b c d e", "10 20 300 400 0 extra", "10 20 99999999999 400 0"}) {
        Write(text);
        EXPECT_FALSE(WindowPlacement::Load(path).has_value()) << "'" << text << "'";
    }
}

TEST(WindowPlacementFit, MovedAndShrunkOntoTheUsableArea) {
    const DesktopArea laptop{0, 0, 1366, 768};
    // The kept size is the window without its frame, so the frame's widths come off the usable
    // area first: 768 - 24 - 4 leaves 740 px of height on the laptop.
    const WindowFrame frame{4, 24, 4, 4};
    struct Case {
        const char* what;
        WindowPlacement kept;
        DesktopArea usable;
        WindowFrame frame;
        WindowPlacement fitted;
    } cases[] = {
        {"fits: unchanged", {100, 80, 384, 683, false}, laptop, frame, {100, 80, 384, 683, false}},
        {"below the bottom: moved up, frame kept on screen",
         {100, 700, 384, 683, false},
         laptop,
         frame,
         {100, 768 - 4 - 683, 384, 683, false}},
        {"left of the display: moved right of its border",
         {-500, 80, 384, 683, false},
         laptop,
         frame,
         {4, 80, 384, 683, false}},
        {"title bar above the top: moved down",
         {100, 0, 384, 683, false},
         laptop,
         frame,
         {100, 24, 384, 683, false}},
        {"taller than the display: shrunk, aspect kept",
         {0, 0, 540, 960, false},
         laptop,
         frame,
         {4, 24, 416, 740, false}},
        {"16384 square: one display's worth",
         {0, 0, 16384, 16384, false},
         laptop,
         {},
         {0, 0, 768, 768, false}},
        {"20000 square far away: onto the second display",
         {90000, 90000, 20000, 20000, true},
         {1366, 0, 1920, 1080},
         {},
         {1366 + 1920 - 1080, 0, 1080, 1080, true}},
        {"no usable area known: unchanged",
         {5, 6, 70, 80, false},
         {},
         frame,
         {5, 6, 70, 80, false}},
    };
    // Size comes before position. A 540 x 960 window shrinks to a height of 740 and a width of 540
    // * 740 / 960 = 416, and only then is it moved to (4, 24). The 20000 px square becomes 1080,
    // which puts its right-most x at 1366 + 1920 - 1080 = 2206.
    for (const Case& c : cases) {
        const WindowPlacement got = c.kept.FittedInto(c.usable, c.frame);
        EXPECT_EQ(got.x, c.fitted.x) << c.what;
        EXPECT_EQ(got.y, c.fitted.y) << c.what;
        EXPECT_EQ(got.width, c.fitted.width) << c.what;
        EXPECT_EQ(got.height, c.fitted.height) << c.what;
        EXPECT_EQ(got.fullscreen, c.fitted.fullscreen) << c.what;
    }
}

TEST(WindowPlacementFit, DesktopScaleFollowsTheDensity) {
    // The scale is the density over 96, held between 1 and 4: 144 gives 1.5 and 2000 stops at 4. A
    // density of 110 stays at 1 and not 1.146, and zero or negative readings also give 1.
    const struct {
        float dpi, scale;
    } cases[] = {{0, 1},      {-5, 1},  {96, 1},  {110, 1}, {120, 1.25f},
                 {144, 1.5f}, {192, 2}, {288, 3}, {2000, 4}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(DesktopScaleFromDpi(c.dpi), c.scale) << c.dpi;
    // Whole numbers such as 2 and 4 are taken. Absent, empty, out-of-range, fractional or partly
    // numeric settings fall back to 1.
    const struct {
        const char* setting;
        float scale;
    } settings[] = {{nullptr, 1}, {"", 1},  {"2", 2},   {"4", 4},
                    {"5", 1},     {"0", 1}, {"1.5", 1}, {"2x", 1}};
    // The setting may be null, and a null character pointer must not be streamed, so the message
    // names it "none".
    for (const auto& c : settings)
        EXPECT_FLOAT_EQ(DesktopScaleFromSetting(c.setting), c.scale)
            << (c.setting ? c.setting : "none");
}

}  // namespace
}  // namespace engine::sdl
