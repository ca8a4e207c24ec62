// The engine carries the program's identity; it names no program of its own.

#include "engine/core/Application.h"

#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/testing/BareRunner.h"

namespace engine {
namespace {

// Sets a made-up identity with the XDG data root pointed at a temporary folder, then checks that
// the default data folder and a Runtime's log file both land beneath it. Identity and environment
// are shared by the whole process, so both are saved first and put back at the end.
TEST(ApplicationTest, DataFolderAndLogFileComeFromTheProgramsIdentity) {
    const AppIdentity before = Application::identity();
    const std::string home = testing::BareRunner::MakeTempDir();
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    // Copied into a string because the setenv below may invalidate the pointer getenv returned.
    const std::string savedXdg = oldXdg ? oldXdg : "";
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    Application::SetIdentity({.identifier = "org.example.tiles",
                              .productName = "Tiles",
                              .dataFolderName = "tiles",
                              .logFileName = "tiles.log"});
    EXPECT_EQ(Application::DefaultDataDir(), home + "/tiles");
    EXPECT_EQ(Application::identifier(), "org.example.tiles");
    {
        // No data folder is set here, so the Runtime has to fall back to the identity's.
        RuntimeOptions options;
        options.resourcesDir = home;
        Runtime runtime(options);
        EXPECT_EQ(runtime.dataDir(), home + "/tiles");
        Log::Info("written to the program's own log");
    }
    EXPECT_TRUE(std::filesystem::exists(home + "/tiles/tiles.log"));
    Application::SetIdentity(before);
    if (oldXdg)
        setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    std::filesystem::remove_all(home);
}

}  // namespace
}  // namespace engine
