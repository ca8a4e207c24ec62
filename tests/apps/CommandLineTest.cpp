// The game program's command line and scripted runs, in-process.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "apps/roadmend/RoadmendApp.h"
#include "engine/testing/BareRunner.h"

namespace {

// Each test has its own data folder, shared by all its Run calls, so one run can read what an
// earlier one stored.
struct CommandLineTest : ::testing::Test {
    std::string dir = engine::testing::BareRunner::MakeTempDir();
    void TearDown() override { std::filesystem::remove_all(dir); }

    int Run(std::vector<std::string> args) {
        args.insert(args.begin(), "roadmend");
        args.push_back("--data-dir");
        args.push_back(dir);
        // The pointers lead into the strings of `args`, so every argument must be added before
        // this; a later insertion could move them.
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        return roadmend::RunRoadmend(static_cast<int>(argv.size()), argv.data());
    }
    // Each call overwrites the same file, so only the latest script exists. The stream is a
    // temporary, closed before the path is returned, so Run finds the whole text.
    std::string Script(const std::string& text) {
        std::string path = dir + "/script.txt";
        std::ofstream(path) << text;
        return path;
    }
};

// A bad option, scene or script step ends with 2, while a well-formed script whose expectation
// fails ends with 1: after two frames, "expect frame 3" does not hold.
TEST_F(CommandLineTest, ExitCodesTellWhatHappened) {
    EXPECT_EQ(Run({"--headless", "--frames", "10"}), 0);
    EXPECT_EQ(Run({"--no-such-option"}), 2);
    EXPECT_EQ(Run({"--headless", "--scene", "NoSuchScene", "--frames", "1"}), 2);
    EXPECT_EQ(Run({"--headless", "--script", Script("frames 2\nbogus step\n")}), 2);
    EXPECT_EQ(Run({"--headless", "--script", Script("frames 2\nexpect frame 2\n")}), 0);
    EXPECT_EQ(Run({"--headless", "--script", Script("frames 2\nexpect frame 3\n")}), 1);
}

TEST_F(CommandLineTest, TapcellChecksTheBoard) {
    EXPECT_EQ(Run({"--headless", "--script", Script("tapcell 7 0\n")}), 2);
    EXPECT_EQ(Run({"--headless", "--script", Script("tapcell 6 4\n")}), 0);
}

// The answer is in the store from the first frame and stays for later runs; only yes and no are
// answers, and a replay takes the recorded run's store instead.
TEST_F(CommandLineTest, ShareEventsAnswersForTheRunAndIsStored) {
    EXPECT_EQ(Run({"--headless", "--offline", "--share-events", "no", "--script",
                   Script("expect settings.share_events 0\n")}),
              0);
    EXPECT_EQ(Run({"--headless", "--offline", "--share-events", "yes", "--script",
                   Script("expect settings.share_events 1\n")}),
              0);
    // No answer is given here, so the 1 can only come from the store the "yes" run left; the order
    // of these runs matters.
    EXPECT_EQ(Run({"--headless", "--offline", "--script",
                   Script("frames 2\nexpect settings.share_events 1\n")}),
              0);
    EXPECT_EQ(Run({"--headless", "--share-events", "maybe", "--frames", "1"}), 2);
    EXPECT_EQ(Run({"--headless", "--share-events", "yes", "--replay", Script("")}), 2);
}

}  // namespace
