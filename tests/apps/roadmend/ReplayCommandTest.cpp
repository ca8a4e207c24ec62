// `--record` and `--replay` on the game program: a scripted run recorded and played back headless
// ends in the dump the script saw; an edited recording exits 1; a broken one exits 2.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "apps/roadmend/RoadmendApp.h"
#include "engine/app/ReplayFile.h"
#include "engine/testing/BareRunner.h"
#include "tests/support/ScopedEnv.h"

namespace {

struct ReplayCommandTest : ::testing::Test {
    std::string dir = engine::testing::BareRunner::MakeTempDir();
    std::string recording = dir + "/run.replay";
    void TearDown() override { std::filesystem::remove_all(dir); }

    static int Run(std::vector<std::string> args) {
        args.insert(args.begin(), "roadmend");
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        return roadmend::RunRoadmend(static_cast<int>(argv.size()), argv.data());
    }
    std::string Write(const std::string& name, const std::string& text) {
        std::string path = dir + "/" + name;
        std::ofstream(path) << text;
        return path;
    }
    std::string Read(const std::string& path) {
        std::ifstream in(path);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    int Record(const std::string& script) {
        return Run({"--headless", "--scene", "Gallery", "--data-dir", dir + "/rec", "--record",
                    recording, "--script", Write("run.script", script)});
    }
    int Replay() { return Run({"--headless", "--replay", recording}); }
};

TEST_F(ReplayCommandTest, AScriptedRunReplaysToTheSameDump) {
    const std::string dump = dir + "/end.json";
    ASSERT_EQ(Record("frames 3\n"
                     "text 7\n"
                     "tap 0.5 0.5\n"
                     "wait 0.5\n"
                     "click Canvas/Panel/Buttons/Play\n"
                     "tap -1.5 2.5\n"
                     "frames 10\n"
                     "dump " +
                     dump + "\n"),
              0);
    engine::ReplayFile file;
    std::string error;
    ASSERT_TRUE(engine::ReplayFile::Read(recording, file, error)) << error;
    EXPECT_EQ(file.start.scene, "Gallery");
    EXPECT_EQ(file.hashes.size(), file.endFrame);
    ASSERT_TRUE(file.ended);
    EXPECT_EQ(file.endDump + "\n", Read(dump));
    EXPECT_EQ(Replay(), 0);

    // Other typed text leaves the run in another state from that frame on.
    std::string text = Read(recording);
    const auto at = text.find("\"text\":\"7\"");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 10, "\"text\":\"8\"");
    Write("run.replay", text);
    EXPECT_EQ(Replay(), 1);
}

// Without --data-dir a replay plays in a scratch folder: the player's own store is neither wiped
// nor held (two replays at once both run).
TEST_F(ReplayCommandTest, AReplayLeavesThePlayersOwnDataFolderAlone) {
    ASSERT_EQ(Record("frames 2\n"), 0);
    testsupport::ScopedEnv env;
    env.Set("XDG_DATA_HOME", dir + "/home");
    EXPECT_EQ(Replay(), 0);
    EXPECT_FALSE(std::filesystem::exists(dir + "/home"));
}

TEST_F(ReplayCommandTest, BadRecordingsAndOptionsAreRefused) {
    EXPECT_EQ(Run({"--headless", "--replay", Write("bad.replay", "{\"replay\":1}\n")}), 2);
    EXPECT_EQ(Run({"--headless", "--replay", dir + "/missing.replay"}), 2);
    ASSERT_EQ(Record("frames 2\n"), 0);
    EXPECT_EQ(Run({"--headless", "--replay", recording, "--script", Write("s", "frames 1\n")}), 2);
    EXPECT_EQ(Run({"--headless", "--replay", recording, "--record", dir + "/again.replay"}), 2);
}

}  // namespace
