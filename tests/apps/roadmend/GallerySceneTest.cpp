// The widget gallery runs headless from a script, shows its widgets in their states and saves a
// screenshot of the whole screen.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "apps/roadmend/RoadmendApp.h"
#include "engine/testing/BareRunner.h"

namespace {

TEST(GallerySceneTest, ScriptedRunShowsTheWidgetsAndSavesAScreenshot) {
    const std::string dir = engine::testing::BareRunner::MakeTempDir();
    const std::string shot = dir + "/gallery.png", script = dir + "/shot.txt";
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before the program opens it.
    std::ofstream(script) << "frames 5\n"
                             "screenshot "
                          << shot
                          << "\n"
                             "frames 1\n"
                             "expect buttons.Canvas/Panel/Buttons/Play.interactable true\n"
                             "expect buttons.Canvas/Panel/Buttons/Locked.interactable false\n"
                             "expect toggles.Canvas/Panel/Toggles/Easy true\n"
                             "expect toggles.Canvas/Panel/Toggles/Hard false\n";
    std::vector<std::string> args = {"roadmend", "--headless", "--scene",    "Gallery",
                                     "--script", script,       "--data-dir", dir};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    // Exit code 0 also covers the four expect steps, as a failed one would make it 1.
    EXPECT_EQ(roadmend::RunRoadmend(static_cast<int>(argv.size()), argv.data()), 0);

    SDL_Surface* png = IMG_Load(shot.c_str());
    // Stops the test here, because the lines below read through the pointer.
    ASSERT_NE(png, nullptr) << IMG_GetError();
    EXPECT_EQ(png->w, 540);
    EXPECT_EQ(png->h, 960);
    // In RGBA32 the bytes lie in memory as red, green, blue, alpha on every platform, so p[0] is
    // red and p[2] blue whatever format the PNG loaded as. Rows are stepped by pitch because they
    // may be padded.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
    // The sky behind everything: light blue at the top-left corner.
    const Uint8* p = static_cast<const Uint8*>(rgba->pixels) + 8 * rgba->pitch + 8 * 4;
    // Blue must be strong and exceed red; no exact shade is demanded.
    EXPECT_GT(p[2], 200);
    EXPECT_GT(p[2], p[0]);
    // The conversion made a second surface, so both are freed.
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(png);
    std::filesystem::remove_all(dir);
}

}  // namespace
