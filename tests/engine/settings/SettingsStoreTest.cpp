// The settings store: write-through, reads, deletes, surviving a killed process, recovering from a
// corrupt file, and leaving alone a store that another process holds.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <sqlite3.h>

#include "engine/core/Log.h"
#include "engine/settings/SettingsStore.h"
#include "engine/testing/BareRunner.h"
#include "tests/support/LogRecorder.h"

using namespace engine;

namespace {

// Checks SettingsStore on real SQLite files in a temporary directory. Stores are closed by leaving
// a scope and opened again to see what reached the disk; forked processes hold the lock or get
// killed, and other tests damage the file's bytes directly. The outcome is read from locked(),
// movedAside() and the captured error log. The helper here returns a file's raw bytes, or an empty
// string if it can't be opened, so a -wal file can be compared whether or not it exists.
std::string ReadAll(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct SettingsStoreTest : ::testing::Test {
    // dir has to stay above path, whose initialiser uses it. Removing the directory also takes the
    // -wal files and moved-aside backups with it.
    std::string dir = engine::testing::BareRunner::MakeTempDir();
    std::string path = dir + "/settings.db";
    void TearDown() override { std::filesystem::remove_all(dir); }

    // A second process that takes the store for itself (as another copy of the program would),
    // says so over a pipe, and lets go after `holdMs` (or when killed).
    pid_t HoldInAnotherProcess(int holdMs) {
        // The pipe orders the two processes: the parent's read blocks until the child has run its
        // SQL, so the lock is in place when this returns. The insert needs the settings table, so
        // callers first write a setting through a store and close it.
        int ready[2];
        if (pipe(ready) != 0) return -1;
        pid_t child = fork();
        if (child == 0) {
            sqlite3* db = nullptr;
            sqlite3_open(path.c_str(), &db);
            // BEGIN EXCLUSIVE takes the lock at once and the exclusive mode keeps it beyond the
            // transaction. The row stays uncommitted for now, so 'other' shows later whether the
            // holder reached its COMMIT.
            sqlite3_exec(db,
                         "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;"
                         "INSERT INTO settings(key, ival) VALUES('other', 1);",
                         nullptr, nullptr, nullptr);
            char ok = 'k';
            (void)!write(ready[1], &ok, 1);
            usleep(static_cast<useconds_t>(holdMs) * 1000);
            sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
            sqlite3_close(db);
            // _exit skips the exit handlers and buffered output the child copied from the test
            // process.
            _exit(0);
        }
        char got = 0;
        if (read(ready[0], &got, 1) != 1) return -1;
        close(ready[0]);
        close(ready[1]);
        return child;
    }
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
        // Opened after the fork, because an SQLite connection must not be carried into a child
        // process.
        SettingsStore s(path);
        for (int i = 1; i <= 200; ++i) s.SetInt("counter", i);
        s.SetString("last", "written");
        // Sent after the last write, so the kill can't land in the middle of the loop.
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

TEST_F(SettingsStoreTest, AStoreHeldByAnotherProcessIsLeftUntouched) {
    {
        SettingsStore s(path);
        s.SetInt("stage_id", 42);
    }
    pid_t child = HoldInAnotherProcess(60000);
    ASSERT_GT(child, 0);
    // Taken once the holder has its lock, and compared after the second store is closed, so a
    // write at closing would show as well.
    const std::string before = ReadAll(path), wal = ReadAll(path + "-wal");
    {
        testsupport::LogRecorder log;
        SettingsStore s(path, {.busyTimeoutMs = 100});
        EXPECT_TRUE(s.locked());
        EXPECT_TRUE(s.movedAside().empty());
        EXPECT_FALSE(s.HasKey("stage_id")) << "nothing is read from a store it could not check";
        s.SetInt("stage_id", 1);  // kept in memory only
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_NE(log.Errors()[0].find("another copy of this program is running"),
                  std::string::npos)
            << log.Errors()[0];
    }
    EXPECT_EQ(ReadAll(path), before);
    EXPECT_EQ(ReadAll(path + "-wal"), wal);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        EXPECT_EQ(entry.path().string().find(".corrupt"), std::string::npos) << entry.path();
    SettingsStore s(path);
    EXPECT_FALSE(s.locked());
    EXPECT_EQ(s.GetInt("stage_id"), 42);
    EXPECT_FALSE(s.HasKey("other")) << "the killed holder's transaction never committed";
}

TEST_F(SettingsStoreTest, AStoreHeldBrieflyIsWaitedFor) {
    {
        SettingsStore s(path);
        s.SetInt("stage_id", 42);
    }
    pid_t child = HoldInAnotherProcess(200);
    ASSERT_GT(child, 0);
    // The holder lets go after 200 ms, well inside the 5000 ms limit. Reading other as 1 proves
    // the open waited for the commit, since the row wasn't visible before it.
    SettingsStore s(path, {.busyTimeoutMs = 5000});
    EXPECT_FALSE(s.locked());
    EXPECT_EQ(s.GetInt("stage_id"), 42);
    EXPECT_EQ(s.GetInt("other"), 1);
    waitpid(child, nullptr, 0);
}

TEST_F(SettingsStoreTest, AStoreHeldForTheRunKeepsOthersOutUntilItCloses) {
    {
        testsupport::LogRecorder log;
        SettingsStore held(path, {.holdForRun = true});
        held.SetInt("stage_id", 5);
        // A second store in the same process counts as another holder too, so no fork is needed
        // here.
        SettingsStore other(path, {.busyTimeoutMs = 50});
        EXPECT_TRUE(other.locked());
        EXPECT_FALSE(held.locked());
        held.SetInt("stage_id", 6);
    }
    SettingsStore after(path, {.busyTimeoutMs = 50});
    EXPECT_FALSE(after.locked());
    EXPECT_EQ(after.GetInt("stage_id"), 6);
}

TEST_F(SettingsStoreTest, AStoreThatCannotBeOpenedIsNeitherMovedNorReplaced) {
    // SQLite can't open a directory as a database. This is neither a lock nor corruption, so
    // locked() and movedAside() both stay clear and values live in memory.
    std::filesystem::create_directory(path);  // a folder where the file should be
    testsupport::LogRecorder log;
    SettingsStore s(path);
    EXPECT_FALSE(s.locked());
    EXPECT_TRUE(s.movedAside().empty());
    EXPECT_TRUE(std::filesystem::is_directory(path));
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("keeping settings in memory only"), std::string::npos);
    s.SetInt("k", 3);
    EXPECT_EQ(s.GetInt("k"), 3);
}

TEST_F(SettingsStoreTest, CorruptStoresTakeTheirLogAlongAndNeverShareABackupName) {
    std::vector<std::string> moved;
    for (int round = 0; round < 2; ++round) {
        // The temporary stream closes at the end of the statement, so the bytes are in the file
        // before the store opens. The second round overwrites what the first left at the same
        // path.
        std::ofstream(path, std::ios::binary)
            << "not a database " << round << std::string(100, '.');
        std::ofstream(path + "-wal", std::ios::binary) << "log " << round;
        // Declared before the store, so it also hears errors logged by the constructor.
        testsupport::LogRecorder log;
        SettingsStore s(path);
        ASSERT_FALSE(s.movedAside().empty());
        moved.push_back(s.movedAside());
        EXPECT_EQ(ReadAll(s.movedAside() + "-wal"), "log " + std::to_string(round));
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_NE(log.Errors()[0].find("is corrupt (file is not a database); moved it to " +
                                       s.movedAside()),
                  std::string::npos)
            << log.Errors()[0];
    }
    EXPECT_NE(moved[0], moved[1]);
    EXPECT_NE(ReadAll(moved[0]), ReadAll(moved[1]));
}

TEST_F(SettingsStoreTest, AStoreFailingItsIntegrityCheckIsMovedAside) {
    {
        SettingsStore s(path);
        for (int i = 0; i < 300; ++i) s.SetString("key" + std::to_string(i), std::string(50, 'x'));
    }
    // SQLite reads a page from the log in preference to the file, so a leftover log could hide the
    // damage done below.
    std::filesystem::remove(path + "-wal");  // checkpointed on close: the file alone holds it all
    {
        // Scribble over the second page (the table's first page) but keep the header valid.
        std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
        // With 4096-byte pages, page 2 starts at byte 4096; the write begins 8 bytes into it and
        // covers 200.
        f.seekp(4096 + 8);
        f << std::string(200, '\xff');
    }
    testsupport::LogRecorder log;
    SettingsStore s(path);
    EXPECT_FALSE(s.movedAside().empty());
    EXPECT_TRUE(s.Keys().empty());
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("is corrupt"), std::string::npos) << log.Errors()[0];
}

TEST_F(SettingsStoreTest, ADamagedIndexGivesEveryReadableRowToTheFreshStore) {
    constexpr int kKeys = 301;
    {
        SettingsStore s(path);
        for (int i = 0; i < kKeys; ++i) s.SetInt("key" + std::to_string(i), i * 7);
    }
    std::filesystem::remove(path + "-wal");  // checkpointed on close: the file alone holds it all
    int indexPage = 0, pageSize = 0;
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* q = nullptr;
        // The index's position isn't fixed, so its root page is looked up in the schema; the page
        // size is needed to turn it into an offset.
        sqlite3_prepare_v2(db,
                           "SELECT rootpage, (SELECT page_size FROM pragma_page_size) FROM "
                           "sqlite_master WHERE type='index' AND tbl_name='settings'",
                           -1, &q, nullptr);
        ASSERT_EQ(sqlite3_step(q), SQLITE_ROW);
        indexPage = sqlite3_column_int(q, 0);
        pageSize = sqlite3_column_int(q, 1);
        sqlite3_finalize(q);
        sqlite3_close(db);
    }
    ASSERT_GT(indexPage, 1);
    {
        // The page header and cell pointers of the key index's root become nonsense.
        std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
        // Pages count from 1, so page 5 of 4096 bytes begins at 4 * 4096 = 16384. Only the index
        // is hit; the table's rows stay readable, which is why all 301 come back.
        f.seekp(static_cast<std::streamoff>(indexPage - 1) * pageSize);
        f << std::string(64, '\x5a');
    }
    testsupport::LogRecorder log;
    {
        SettingsStore s(path);
        ASSERT_FALSE(s.movedAside().empty());
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_NE(log.Errors()[0].find("with the 301 settings that could still be read"),
                  std::string::npos)
            << log.Errors()[0];
        EXPECT_EQ(s.Keys().size(), static_cast<size_t>(kKeys));
    }
    SettingsStore fresh(path);
    EXPECT_TRUE(fresh.movedAside().empty()) << "the fresh store is whole";
    ASSERT_EQ(fresh.Keys().size(), static_cast<size_t>(kKeys)) << "and holds them on disk";
    // The default of -1 can't equal any i * 7, so a lost key fails here.
    for (int i = 0; i < kKeys; ++i) EXPECT_EQ(fresh.GetInt("key" + std::to_string(i), -1), i * 7);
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
    // The listener captures errors by reference and has to go before that vector does. Removing it
    // ahead of the ASSERTs matters, since a failing one returns from the test at once.
    Log::RemoveListener(id);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("moved it to"), std::string::npos);
    ASSERT_FALSE(s.movedAside().empty());
    EXPECT_TRUE(std::filesystem::exists(s.movedAside()));
    s.SetInt("fresh", 1);
    // Opened while s is still open: s doesn't hold the file for the run, and its write is already
    // there to be read.
    SettingsStore again(path);
    EXPECT_EQ(again.GetInt("fresh"), 1);
    EXPECT_TRUE(again.movedAside().empty());
}

}  // namespace
