// The programs as whole processes: every failure to start or to finish what was asked ends with a
// non-zero exit code and one error line that names it; usage errors are 2 in both programs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/testing/BareRunner.h"
#include "tests/support/ProgramRun.h"

namespace {

const std::string kBin = std::string(ROADMEND_BINARY_DIR) + "/bin/";

// Which lines of standard error are the program's errors: the game's log has "[Error]" lines and
// its command line "roadmend: ..." ones among other lines (and other libraries' chatter); the level
// tool writes nothing else there off a terminal.
enum class ErrorLinesAre { Tagged, Every };

std::vector<std::string> ErrorLines(const std::string& err, ErrorLinesAre which) {
    std::vector<std::string> lines;
    std::istringstream in(err);
    for (std::string line; std::getline(in, line);)
        if (which == ErrorLinesAre::Every ? !line.empty()
                                          : line.rfind("[Error]", 0) == 0 ||
                                                line.rfind("roadmend:", 0) == 0)
            lines.push_back(line);
    return lines;
}

struct Case {
    const char* what;
    std::vector<std::string> args;
    int exitCode;
    const char* message;  // in the one error line; null: a success, no error line at all
};

struct ExitCodeTest : ::testing::Test {
    std::string dir = engine::testing::BareRunner::MakeTempDir();
    void TearDown() override { std::filesystem::remove_all(dir); }

    void Expect(ErrorLinesAre which, const testsupport::ProgramRun& run, const Case& c) {
        const testsupport::ProgramResult r = run.Run(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.what << "\n" << r.err;
        const auto errors = ErrorLines(r.err, which);
        if (!c.message) {
            EXPECT_TRUE(errors.empty()) << c.what << "\n" << r.err;
            return;
        }
        ASSERT_EQ(errors.size(), 1u) << c.what << "\n" << r.err;
        EXPECT_NE(errors[0].find(c.message), std::string::npos) << c.what << "\n" << errors[0];
    }
};

TEST_F(ExitCodeTest, TheGameSaysWhyItCouldNotRun) {
    const std::string data = dir + "/data";
    std::ofstream(dir + "/plain-file") << "not a folder";
    const Case cases[] = {
        {"a short headless run", {"--headless", "--frames", "5", "--data-dir", data}, 0, nullptr},
        {"an unknown option", {"--no-such-option"}, 2, "--no-such-option"},
        {"a resources folder that is not there",
         {"--headless", "--frames", "5", "--data-dir", data, "--resources", dir + "/none"},
         2,
         "--resources"},
        {"a last frame that cannot be saved",
         {"--headless", "--frames", "5", "--data-dir", data, "--screenshot-at-exit",
          dir + "/none/shot.png"},
         1,
         "cannot save the screenshot"},
        {"a data folder that cannot be made",
         {"--headless", "--frames", "5", "--data-dir", dir + "/plain-file/data"},
         4,
         "cannot create the data folder"},
        // sysfs takes no new files, not even from root.
        {"a data folder that cannot be written",
         {"--headless", "--frames", "5", "--data-dir", "/sys"},
         4,
         "cannot write to the data folder"},
        {"a display that is set but answers nobody",
         {"--frames", "5", "--data-dir", data},
         4,
         "no window could be opened"},
    };
    testsupport::ProgramRun run(kBin + "roadmend");
    run.Env("SDL_AUDIODRIVER", "dummy")
        .Env("DISPLAY", ":4093")
        .Unset("WAYLAND_DISPLAY")
        .Unset("SDL_VIDEODRIVER");
    for (const Case& c : cases) Expect(ErrorLinesAre::Tagged, run, c);
}

// The last frame is saved whichever frame the run ends on, one that builds the main menu too
// (the start-up's steps take a frame each, so these frames cover its scene change).
TEST_F(ExitCodeTest, TheLastFrameIsSavedOnEveryFrameOfTheStart) {
    testsupport::ProgramRun run(kBin + "roadmend");
    run.Env("SDL_AUDIODRIVER", "dummy");
    for (int frames = 6; frames <= 16; ++frames) {
        const std::string shot = dir + "/shot" + std::to_string(frames) + ".png";
        const testsupport::ProgramResult r =
            run.Run({"--headless", "--frames", std::to_string(frames), "--data-dir", dir + "/data",
                     "--share-events", "no", "--screenshot-at-exit", shot});
        EXPECT_EQ(r.exitCode, 0) << frames << " frames\n" << r.err;
        EXPECT_TRUE(std::filesystem::is_regular_file(shot)) << frames << " frames";
    }
}

TEST_F(ExitCodeTest, TheLevelToolFollowsTheGamesCodes) {
    const std::string doc = std::string(ROADMEND_SOURCE_DIR) + "/assets/static.json";
    const Case cases[] = {
        {"the version", {"--version"}, 0, nullptr},
        {"no subcommand", {}, 2, "A subcommand is required"},
        {"an unknown subcommand", {"chek", doc}, 2, "unknown subcommand \"chek\""},
        {"a document that is not there", {"check", dir + "/none.json"}, 2, "File does not exist"},
        {"a generator option missing", {"generate", "--episode", "1-1"}, 2, "--difficulty"},
        {"a stage the document does not have", {"solve", doc, "9999"}, 1, "no such stage"},
    };
    testsupport::ProgramRun run(kBin + "roadmend-levels");
    for (const Case& c : cases) Expect(ErrorLinesAre::Every, run, c);
}

TEST_F(ExitCodeTest, TheLevelToolShowsNoRedrawnProgressOffATerminal) {
    const std::string doc = std::string(ROADMEND_SOURCE_DIR) + "/assets/static.json";
    // More than eight stages are long work, which shows progress on a terminal.
    const auto r = testsupport::ProgramRun(kBin + "roadmend-levels")
                       .Run({"solve", doc, "1", "2", "3", "4", "5", "6", "7", "8", "9"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err.find('\r'), std::string::npos) << r.err;
}

}  // namespace
