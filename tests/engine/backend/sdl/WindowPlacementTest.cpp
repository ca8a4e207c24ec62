// The window's kept placement: written and read back, and every damaged file read as none.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/backend/sdl/WindowPlacement.h"
#include "engine/core/Log.h"

namespace engine::sdl {
namespace {

// Saves a placement to a text file in the temporary directory and loads it back, then gives the
// loader texts it has to reject. Both tests use the fixture's path, and its destructor removes the
// file so that nothing is left for the next test.
class WindowPlacementTest : public ::testing::Test {
  protected:
    WindowPlacementTest() { Log::SetEcho(false); }
    ~WindowPlacementTest() override {
        std::filesystem::remove(path);
        Log::SetEcho(true);
    }
    // The stream is a temporary, so the file is flushed and closed before the next statement loads
    // it.
    void Write(const std::string& text) { std::ofstream(path) << text; }
    std::string path =
        (std::filesystem::temp_directory_path() / "roadmend-window-placement.txt").string();
};

TEST_F(WindowPlacementTest, WrittenPlacementReadsBack) {
    // A negative x is valid and must survive. The extra parentheses keep the macro from splitting
    // the braces at their commas.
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
    // A valid text is exactly five numbers: x, y, a width and height above zero, and 0 or 1 for
    // fullscreen. The last text has a width too large for a 32-bit int.
    for (const char* text : {"", "10 20 300", "10 20 300 400 2", "10 20 0 400 0", "10 20 300 -4 0",
                             "a b c d e", "10 20 300 400 0 extra", "10 20 99999999999 400 0"}) {
        Write(text);
        EXPECT_FALSE(WindowPlacement::Load(path).has_value()) << "'" << text << "'";
    }
}

}  // namespace
}  // namespace engine::sdl
