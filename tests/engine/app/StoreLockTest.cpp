// A second copy of the program: while another copy runs (and so holds the settings store), a run
// waits for it, then tells the person it is already running, stops with its own exit code and
// leaves the store as it was.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/app/AppRunner.h"
#include "engine/settings/SettingsStore.h"
#include "engine/testing/BareRunner.h"
#include "engine/testing/SilentBackend.h"
#include "tests/support/LogRecorder.h"

using namespace engine;

namespace {

// Draws nothing and keeps the alerts it was asked to show.
class AlertBackend : public engine::testing::SilentBackend {
  public:
    std::vector<std::string> alerts;

    void ShowAlert(const std::string& title, const std::string& message,
                   const std::vector<std::string>& buttons, std::function<void(int)>) override {
        alerts.push_back(title + ": " + message + " [" + (buttons.empty() ? "" : buttons[0]) + "]");
    }
};

std::string ReadAll(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(StoreLock, ARunStopsWhileAnotherCopyRuns) {
    const std::string dir = engine::testing::BareRunner::MakeTempDir();
    const std::string path = dir + "/settings.db";
    {
        SettingsStore store(path);
        store.SetInt("stage_id", 9);
    }
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A running copy of the program: it keeps its store for the run.
        SettingsStore running(path, {.holdForRun = true});
        running.SetInt("stage_id", 10);
        char ok = running.locked() ? 'x' : 'k';
        (void)!write(ready[1], &ok, 1);
        pause();
        _exit(0);
    }
    char got = 0;
    ASSERT_EQ(read(ready[0], &got, 1), 1);
    ASSERT_EQ(got, 'k');
    const std::string before = ReadAll(path);

    AppOptions options;
    options.headless = true;
    options.dataDir = dir;
    options.frames = 5;
    int code = 0;
    std::vector<std::string> alerts;
    {
        testsupport::LogRecorder log;
        code = AppRunner(options, nullptr, [&alerts](const AppOptions&) {
                   struct Keeping : AlertBackend {
                       std::vector<std::string>& out;
                       explicit Keeping(std::vector<std::string>& o) : out(o) {}
                       ~Keeping() override { out = alerts; }
                   };
                   return std::make_unique<Keeping>(alerts);
               }).Run();
        EXPECT_TRUE(log.HasContaining("another copy of this program is running"));
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    EXPECT_EQ(code, AppRunner::kExitStoreLocked);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_NE(alerts[0].find("is already running"), std::string::npos) << alerts[0];
    EXPECT_EQ(ReadAll(path), before);
    EXPECT_EQ(SettingsStore(path).GetInt("stage_id"), 10) << "the running copy's write is kept";
    std::filesystem::remove_all(dir);
}

}  // namespace
