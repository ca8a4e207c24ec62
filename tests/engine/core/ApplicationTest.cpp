// The engine carries the program's identity; it names no program of its own.

#include "engine/core/Application.h"

#include <cstdlib>
#include <filesystem>
#include <optional>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/testing/BareRunner.h"
#include "tests/support/ScopedEnv.h"

namespace engine {
namespace {

// Sets a program identity and checks the data folder, state folder and log file that the engine
// derives from it. The first test goes through a whole Runtime that writes a log line; the second
// asks Application directly under a table of environment values. Identity is static state shared
// by the whole test process, so both tests copy it first and put it back last.
TEST(ApplicationTest, DataFolderAndLogFileComeFromTheProgramsIdentity) {
    const AppIdentity before = Application::identity();
    const std::string home = testing::BareRunner::MakeTempDir();
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    // The text is copied because the pointer from getenv may stop being valid once setenv changes
    // the variable. After that, oldXdg serves only to tell whether it was set.
    const std::string savedXdg = oldXdg ? oldXdg : "";
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    Application::SetIdentity({.identifier = "org.example.tiles",
                              .productName = "Tiles",
                              .dataFolderName = "tiles",
                              .logFileName = "tiles.log"});
    EXPECT_EQ(Application::DefaultDataDir(), home + "/tiles");
    EXPECT_EQ(Application::identifier(), "org.example.tiles");
    {
        // The Runtime lives in its own block, so it is gone before the log file is looked for and
        // the folder is removed.
        RuntimeOptions options;
        options.resourcesDir = home;
        Runtime runtime(options);
        EXPECT_EQ(runtime.dataDir(), home + "/tiles");
        Log::Info("written to the program's own log");
    }
    EXPECT_TRUE(std::filesystem::exists(home + "/tiles/tiles.log"));
    Application::SetIdentity(before);
    // Unset and empty are different states of a variable, so one that was unset is removed again,
    // not set to "".
    if (oldXdg)
        setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    std::filesystem::remove_all(home);
}

// The player's data and the program's state (its log) each have their XDG folder; a relative
// XDG_* value is ignored, as the base directory rules say, for the folder under HOME.
TEST(ApplicationTest, DataAndStateFoldersFollowTheXdgRules) {
    const AppIdentity before = Application::identity();
    Application::SetIdentity({.dataFolderName = "tiles"});
    struct Case {
        std::optional<std::string> dataHome, stateHome;
        std::string data, state;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, "/home/p/.local/share/tiles", "/home/p/.local/state/tiles"},
        {"/x/data", "/x/state", "/x/data/tiles", "/x/state/tiles"},
        {"relative/data", "./state", "/home/p/.local/share/tiles", "/home/p/.local/state/tiles"},
        {"", "", "/home/p/.local/share/tiles", "/home/p/.local/state/tiles"},
    };
    for (const Case& c : cases) {
        testsupport::ScopedEnv env;
        // A fixed HOME makes the fallback paths in the table the same on every machine.
        env.Set("HOME", "/home/p");
        env.Set("XDG_DATA_HOME", c.dataHome);
        env.Set("XDG_STATE_HOME", c.stateHome);
        EXPECT_EQ(Application::DefaultDataDir(), c.data) << c.dataHome.value_or("(unset)");
        EXPECT_EQ(Application::DefaultStateDir(), c.state) << c.stateHome.value_or("(unset)");
    }
    Application::SetIdentity(before);
}

}  // namespace
}  // namespace engine
