// The settings store: write-through, reads, deletes, surviving a killed process, recovering from a
// corrupt file.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/settings/SettingsStore.h"
#include "engine/testing/BareRunner.h"

using namespace engine;

namespace {

struct SettingsStoreTest : ::testing::Test {
    std::string dir = engine::testing::BareRunner::MakeTempDir();
    std::string path = dir + "/settings.db";
    void TearDown() override { std::filesystem::remove_all(dir); }
};

TEST_F(SettingsStoreTest, ValuesSurviveReopening) {
    {
        SettingsStore s(path);
        s.SetInt("stage_id", 12);
        s.SetString("episode_id", "2-1");
        s.SetString("quote", "it's \"fine\"; DROP TABLE settings;");
        s.SetInt("gone", 1);
        s.DeleteKey("gone");
        s.SetInt("stage_id", 13);
    }
    SettingsStore s(path);
    EXPECT_EQ(s.GetInt("stage_id"), 13);
    EXPECT_EQ(s.GetString("episode_id"), "2-1");
    EXPECT_EQ(s.GetString("quote"), "it's \"fine\"; DROP TABLE settings;");
    EXPECT_FALSE(s.HasKey("gone"));
    EXPECT_EQ(s.GetInt("missing", 7), 7);
    EXPECT_EQ(s.GetInt("episode_id", -1), -1) << "a string read as an integer gives the default";
    EXPECT_EQ(s.Keys().size(), 3u);
}

TEST_F(SettingsStoreTest, AWriteSurvivesSigkillRightAfterIt) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SettingsStore s(path);
        for (int i = 1; i <= 200; ++i) s.SetInt("counter", i);
        s.SetString("last", "written");
        char ok = 'k';
        (void)!write(ready[1], &ok, 1);
        pause();  // killed here, never closing the store
        _exit(0);
    }
    char got = 0;
    ASSERT_EQ(read(ready[0], &got, 1), 1);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    SettingsStore s(path);
    EXPECT_EQ(s.GetInt("counter"), 200);
    EXPECT_EQ(s.GetString("last"), "written");
    EXPECT_TRUE(s.movedAside().empty());
}

TEST_F(SettingsStoreTest, ACorruptFileIsMovedAsideAndAFreshStoreUsed) {
    {
        std::ofstream junk(path, std::ios::binary);
        junk << "this is not a database, just 64 bytes of nonsense..............";
    }
    std::vector<std::string> errors;
    int id = Log::AddListener([&](const std::string& m, const std::string&, LogType t) {
        if (t == LogType::Error) errors.push_back(m);
    });
    Log::SetEcho(false);
    SettingsStore s(path);
    Log::SetEcho(true);
    Log::RemoveListener(id);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("moved it to"), std::string::npos);
    ASSERT_FALSE(s.movedAside().empty());
    EXPECT_TRUE(std::filesystem::exists(s.movedAside()));
    s.SetInt("fresh", 1);
    SettingsStore again(path);
    EXPECT_EQ(again.GetInt("fresh"), 1);
    EXPECT_TRUE(again.movedAside().empty());
}

}  // namespace
