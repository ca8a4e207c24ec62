// The crash reporter on this computer: the dependency check, its log level and the exception
// records it writes to the crash folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/testing/BareRunner.h"
#include "platform/crash/CrashReporter.h"
#include "tests/support/LogRecorder.h"

namespace fs = std::filesystem;
using platform::CrashReporter;
using Status = CrashReporter::DependencyStatus;

namespace {

// The members are built in this order: the runner has to exist before Instance() is called,
// because the reporter it returns belongs to the current run.
struct CrashReporterTest : ::testing::Test {
    engine::testing::BareRunner runner;
    testsupport::LogRecorder log;
    CrashReporter& reporter = CrashReporter::Instance();

    // Runs one dependency check to its answer. The callback writes to a local variable by
    // reference, so the frame that delivers it has to be stepped before this returns; an empty
    // result means no answer came in that frame.
    std::optional<Status> Check() {
        std::optional<Status> status;
        reporter.CheckAndFixDependencies([&](Status s) { status = s; });
        EXPECT_FALSE(status) << "the answer comes on a later frame";
        runner.Step();
        return status;
    }
};

TEST_F(CrashReporterTest, DependenciesAreAvailableWhenTheCrashFolderCanBeWritten) {
    EXPECT_EQ(Check(), Status::Available);
    EXPECT_TRUE(fs::is_directory(reporter.crashFolder()));
    // This has to be checked before the level is lowered; the next check at Debug level does log
    // the line.
    EXPECT_TRUE(log.lines.empty()) << "its debug line is below the warning level";

    reporter.SetLogLevel(CrashReporter::LogLevel::Debug);
    EXPECT_EQ(Check(), Status::Available);
    EXPECT_TRUE(log.Has("[CrashReporter] dependencies available"));

    // A plain file now has the folder's name, so the folder can be neither used nor created.
    // Unlike closed permissions, this blocks a root process too.
    fs::remove_all(reporter.crashFolder());
    std::ofstream(reporter.crashFolder()) << "a file where the folder goes";
    EXPECT_EQ(Check(), Status::UnavailablePermission);
    EXPECT_EQ(log.Errors().size(), 1u);
    // An empty path is how a failed record is reported to the caller; it does not throw, and the
    // loss is logged as a second error.
    EXPECT_EQ(reporter.ReportException("std::logic_error", "lost"), "");
    EXPECT_EQ(log.Errors().size(), 2u) << "a record that cannot be written says so";
}

TEST_F(CrashReporterTest, EachReportedExceptionIsOneJsonRecord) {
    const std::string first = reporter.ReportException("std::runtime_error", "boom", "at Test");
    // 0xFF never occurs in UTF-8, so this message cannot go into JSON as it is.
    const std::string second = reporter.ReportException("std::exception", "bad \xff byte");
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    // Two reports in quick succession get their own files; a shared name would let the second
    // overwrite the first.
    EXPECT_NE(first, second);
    EXPECT_EQ(fs::path(first).parent_path(), fs::path(reporter.crashFolder()));

    auto read = [](const std::string& path) {
        std::ifstream in(path);
        return nlohmann::json::parse(in);
    };
    const auto record = read(first);
    EXPECT_EQ(record["type"], "std::runtime_error");
    EXPECT_EQ(record["message"], "boom");
    EXPECT_EQ(record["stack_trace"], "at Test");
    EXPECT_EQ(record["platform"], "LinuxPlayer");
    EXPECT_FALSE(record["version"].get<std::string>().empty());
    EXPECT_EQ(record["time"].get<std::string>().size(), 24u);
    // The bad byte is replaced by U+FFFD, whose UTF-8 form is EF BF BD, and the text around it is
    // kept.
    EXPECT_EQ(read(second)["message"], "bad \xEF\xBF\xBD byte") << "kept readable";
}

}  // namespace
