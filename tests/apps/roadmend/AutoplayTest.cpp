// `--autoplay`: the bot clears stages from the solver's plan in the real game scene, one line per
// stage; stage 6 once ran three frames behind its plan (the car's measured art points).

#include <algorithm>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "apps/roadmend/RoadmendApp.h"
#include "engine/testing/BareRunner.h"

namespace {

int RunGame(std::vector<std::string> args, std::string& out) {
    args.insert(args.begin(), "roadmend");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    ::testing::internal::CaptureStdout();
    const int code = roadmend::RunRoadmend(static_cast<int>(argv.size()), argv.data());
    out = ::testing::internal::GetCapturedStdout();
    return code;
}

TEST(AutoplayTest, StagesAreClearedAsPlanned) {
    std::string out;
    EXPECT_EQ(RunGame({"--autoplay", "1", "6", "15"}, out), 0) << out;
    for (const char* line : {"stage 1: cleared", "stage 6: cleared", "stage 15: cleared",
                             "autoplay: 3 of 3 stages cleared as planned"})
        EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
    EXPECT_NE(out.find("cell times within 0 frames of the plan"), std::string::npos) << out;
}

// The crossroads of a loop changes behind the car and is tapped on the first frame the game takes
// it; a plan one frame early had the tap turn nothing.
TEST(AutoplayTest, AChangedPieceIsTappedWhenTheGameTakesIt) {
    std::string out;
    EXPECT_EQ(RunGame({"--autoplay", "--static",
                       ROADMEND_SOURCE_DIR "/tests/apps/roadmend/stages/changed-crossroads.json"},
                      out),
              0)
        << out;
    EXPECT_NE(out.find("stage 2: cleared, 996 frames, 2 taps, cell times within 0 frames"),
              std::string::npos)
        << out;
}

TEST(AutoplayTest, UnknownStagesAndOptionsAreRefused) {
    std::string out;
    EXPECT_EQ(RunGame({"--autoplay", "9999"}, out), 2);
    for (const char* stage : {"0", "-3", "2x"}) {
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(RunGame({"--autoplay", stage}, out), 2) << stage;
        const std::string message = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(message, std::string("roadmend: --autoplay: a stage is a whole number from 1 up, "
                                       "not \"") +
                               stage + "\" (roadmend --help lists the options)\n");
    }
    EXPECT_EQ(RunGame({"--autoplay", "1", "--script", "x.script"}, out), 2);
}

TEST(AutoplayTest, StagesComeFromTheStaticFileGiven) {
    std::string out;
    EXPECT_EQ(
        RunGame({"--autoplay", "2", "--static", ROADMEND_SOURCE_DIR "/assets/static.json"}, out), 0)
        << out;
    EXPECT_NE(out.find("stage 2: cleared"), std::string::npos) << out;

    const std::string dir = engine::testing::BareRunner::MakeTempDir();
    std::ofstream(dir + "/static.json") << "{\"levels\": {}, \"episodes\": {}, \"cars\": {}}\n";
    std::ofstream(dir + "/broken.json") << "{\"levels\": \n";
    EXPECT_EQ(RunGame({"--autoplay", "2", "--static", dir + "/static.json"}, out), 2);
    EXPECT_EQ(RunGame({"--autoplay", "--static", dir + "/broken.json"}, out), 2);
    std::filesystem::remove_all(dir);
}

// A stage whose record cannot be read is named with its problem and fails the run, whether it was
// asked for or found among all stages; the readable ones are still played.
TEST(AutoplayTest, UnreadableStagesAreNamedAndFailTheRun) {
    std::ifstream in(ROADMEND_SOURCE_DIR "/assets/static.json");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Stage 3's first cell becomes a code no tile has.
    const size_t record = text.find("\"3\":", text.find("\"levels\""));
    ASSERT_NE(record, std::string::npos);
    const size_t first = text.find('[', text.find("\"tiles\"", record)) + 1;
    const size_t end = text.find('"', first + 1) + 1;
    ASSERT_EQ(text[first], '"');
    text.replace(first, end - first, "\"99\"");
    const std::string line = std::to_string(
        1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(first), '\n'));
    const std::string dir = engine::testing::BareRunner::MakeTempDir();
    std::ofstream(dir + "/static.json") << text;
    for (const std::vector<std::string>& stages : {std::vector<std::string>{"2", "3"}, {}}) {
        std::vector<std::string> args = {"--autoplay", "--static", dir + "/static.json"};
        args.insert(args.begin() + 1, stages.begin(), stages.end());
        std::string out;
        EXPECT_EQ(RunGame(args, out), 1) << out;
        EXPECT_NE(out.find("stage 3: UNREADABLE (static.json:" + line + ": stage 3, cell 0: code 99"),
                  std::string::npos)
            << out;
        EXPECT_NE(out.find("(1 unreadable)"), std::string::npos) << out;
        EXPECT_NE(out.find("stage 2: cleared"), std::string::npos) << out;
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
