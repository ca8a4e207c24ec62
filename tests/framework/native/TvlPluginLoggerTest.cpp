// Plugin logger: which lines each level and platform lets through, their shapes, and colours.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Application.h"
#include "engine/testing/BareRunner.h"
#include "framework/native/TvlPluginLogger.h"
#include "tests/framework/native/NativeTestSupport.h"

using Level = TvlPluginLogger::ELogLevel;
using native_test::LogRecorder;
using TvlEnums::EPlatformType;

namespace {

// Level, platform and colours are static in the logger and shared by the whole test program. The
// fixture saves level and platform before each test and restores them afterwards, so tests can
// change them freely.
class PluginLoggerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        _level = TvlPluginLogger::LogLevel();
        _platform = TvlPluginLogger::PlatformType();
    }
    void TearDown() override {
        TvlPluginLogger::SetLogLevel(_level);
        TvlPluginLogger::SetPlatformType(_platform);
        // "A" is the colour key these tests register. Removing it is harmless when a test never
        // did.
        TvlPluginLogger::UnregisterColor("A");
    }
    // Sets both together because a line is written only if level and platform both allow it.
    void Use(Level level, EPlatformType platform) {
        TvlPluginLogger::SetLogLevel(level);
        TvlPluginLogger::SetPlatformType(platform);
    }
    LogRecorder log;

  private:
    Level _level{};
    EPlatformType _platform{};
};

TEST_F(PluginLoggerTest, LevelsAndPlatformsDecideWhatIsWritten) {
    struct Case {
        Level level;
        EPlatformType platform;
        bool verboseWritten, errorWritten;
    };
    // Unknown silences even errors at the Verbose level. On a real platform the level is a
    // threshold: Warning on Android drops the verbose line but keeps the error.
    const Case cases[] = {
        {Level::Verbose, EPlatformType::Unknown, false, false},
        {Level::Error, EPlatformType::Unknown, false, false},
        {Level::Verbose, EPlatformType::Android, true, true},
        {Level::Warning, EPlatformType::Android, false, true},
        {Level::Error, EPlatformType::iOS, false, true},
        {Level::ErrorToServer, EPlatformType::Android, false,
         false},  // no server callback: dropped
        {Level::Verbose, EPlatformType::Standalone, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "level " << int(c.level) << " platform " << int(c.platform));
        Use(c.level, c.platform);
        // Cleared before each of the two calls, so each check sees one call's output and also
        // proves that nothing went to the other list.
        log.Clear();
        TvlPluginLogger::Verbose("P", "C", "F", "v");
        EXPECT_EQ(log.Infos().size(), c.verboseWritten ? 1u : 0u);
        EXPECT_TRUE(log.Errors().empty());
        log.Clear();
        TvlPluginLogger::Error("P", "C", "F", "e");
        EXPECT_EQ(log.Errors().size(), c.errorWritten ? 1u : 0u);
        EXPECT_TRUE(log.Infos().empty());
    }
}

TEST_F(PluginLoggerTest, LineShapesOnDevicesAndInTheEditor) {
    Use(Level::Verbose, EPlatformType::Android);
    TvlPluginLogger::Verbose("TvlNativeExtension", "TvlNativeExtension", "GetLanguage", "Begin");
    TvlPluginLogger::Error("P", "C", "F", "broken");
    EXPECT_EQ(log.Infos(), std::vector<std::string>{
                               "[TvlNativeExtension.TvlNativeExtension.GetLanguage] Begin"});
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"[P.C.F] broken"});

    log.Clear();
    // The same calls now gain colour markup around the tag, which the device lines above do not
    // have.
    Use(Level::Verbose, EPlatformType::Editor);
    TvlPluginLogger::Verbose("A", "B", "C", "m");
    // The colour is looked up by the first tag part when the line is written, so the earlier
    // verbose line has the default #999999 and the next error has #ff8800.
    TvlPluginLogger::RegisterColor("A", "ff8800");
    TvlPluginLogger::Error("A", "B", "C", "m");
    EXPECT_EQ(log.Infos(), std::vector<std::string>{"<color=#999999>[A.B.C]</color> m"});
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"<color=#ff8800>[A.B.C]</color> m"});
}

TEST_F(PluginLoggerTest, ColoursAreNormalised) {
    // A missing # is added and anything past six digits is cut, so 12345678 becomes #123456. A
    // three-digit colour such as #abc is kept and not expanded.
    const std::pair<const char*, const char*> cases[] = {
        {"ff8800", "#ff8800"}, {"#12345678", "#123456"}, {"12345678", "#123456"},
        {"#abc", "#abc"},      {"", "#999999"},  // no colour of its own: the default
    };
    for (const auto& [given, stored] : cases) {
        // Registering under the same key replaces the last colour, so the turns need no clean-up
        // between them.
        TvlPluginLogger::RegisterColor("A", given);
        EXPECT_EQ(TvlPluginLogger::GetColor("A"), stored) << given;
    }
}

TEST_F(PluginLoggerTest, RegisteringAgainReplacesAndUnregisteringFallsBack) {
    TvlPluginLogger::RegisterColor("A", "#111111");
    TvlPluginLogger::RegisterColor("A", "#222222");
    EXPECT_EQ(TvlPluginLogger::GetColor("A"), "#222222");
    TvlPluginLogger::UnregisterColor("A");
    EXPECT_EQ(TvlPluginLogger::GetColor("A"), "#999999");
    TvlPluginLogger::UnregisterColor("A");  // nothing there: no effect
    EXPECT_EQ(TvlPluginLogger::GetColor("A"), "#999999");
}

TEST_F(PluginLoggerTest, FileLogGoesToTheDataFolderInTheEditorAndAppendsLines) {
    // The editor's log path lies in this runner's data folder, so the runner must exist before the
    // path is read.
    engine::testing::BareRunner runner;
    Use(Level::Verbose, EPlatformType::Editor);
    EXPECT_EQ(TvlPluginLogger::FILE_LOG_PATH(), runner.dataDir() + "/TvlPluginLog.txt");
    TvlPluginLogger::WriteFileLog("one");
    TvlPluginLogger::WriteFileLog("two");
    // Opened by a separate stream, so both lines must have left the logger's buffers by the time
    // WriteFileLog returns.
    std::ifstream in(TvlPluginLogger::FILE_LOG_PATH());
    // The extra parentheses around the first iterator keep this from being read as a function
    // declaration.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "one\ntwo\n");
    Use(Level::Verbose, EPlatformType::Android);
    // The path is worked out from the current platform on each call, so switching to Android moves
    // it to the resources folder without a restart.
    EXPECT_EQ(TvlPluginLogger::FILE_LOG_PATH(),
              engine::Application::resourcesPath() + "/TvlPluginLog.txt");
    EXPECT_FALSE(TvlPluginLogger::EnableFileLog());
}

}  // namespace
