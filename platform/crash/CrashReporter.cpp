/*
 * Keeps crash records as files in the data folder and filters the reporter's own log lines. Both
 * the dependency check and ReportException() first go through FolderProblem(), which makes the
 * folder and tries a write, so a record is attempted only after that probe succeeds. Failures come
 * back as text or an empty path and are logged, not thrown by this code. The state kept between
 * calls is the log level and a report counter, held per runtime through Instance().
 */
#include "platform/crash/CrashReporter.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

struct UtcStamp {
    std::string iso;   // 2026-12-25T05:10:00.000Z
    std::string file;  // 20261225T051000000Z
};

// Both spellings come from one clock reading, so a record's "time" field and its file name agree
// to the millisecond. The file form leaves out the dashes, colons and dot.
UtcStamp UtcNow() {
    auto now = std::chrono::system_clock::now();
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // tm has no fraction of a second, so the milliseconds are taken from the epoch count:
    // 1798175400042 % 1000 gives 42, printed as "042".
    const int millis = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
        1000);
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    char iso[64], file[64];
    std::snprintf(iso, sizeof iso, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900,
                  tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, millis);
    std::snprintf(file, sizeof file, "%04d%02d%02dT%02d%02d%02d%03dZ", tm.tm_year + 1900,
                  tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, millis);
    return {iso, file};
}

// Texts in a record must be valid JSON strings: bytes that are not UTF-8 become U+FFFD.
std::string Dump(const nlohmann::ordered_json& record) {
    return record.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The member name of `value` in `names` (indexed by value); the last name for any other value.
template <typename E, size_t N>
const char* NameOf(const char* const (&names)[N], E value) {
    const auto i = static_cast<int32_t>(value);
    return i >= 0 && i < static_cast<int32_t>(N) ? names[i] : names[N - 1];
}

}  // namespace

CrashReporter& CrashReporter::Instance() {
    return engine::RuntimeState<CrashReporter>();
}

const char* CrashReporter::ToString(DependencyStatus status) {
    // Indexed by the enum's number, so the order must follow DependencyStatus. A value of 7 is
    // outside the three names and gives "UnavailableOther".
    static const char* const kNames[] = {"Available", "UnavailablePermission", "UnavailableOther"};
    return NameOf(kNames, status);
}

const char* CrashReporter::ToString(LogLevel level) {
    static const char* const kNames[] = {"Verbose", "Debug", "Info", "Warning", "Error"};
    return NameOf(kNames, level);
}

std::string CrashReporter::crashFolder() const {
    return engine::Application::persistentDataPath() + "/" + CRASH_FOLDER;
}

std::string CrashReporter::FolderProblem() const {
    std::error_code ec;
    fs::create_directories(crashFolder(), ec);
    if (ec) return "cannot make " + crashFolder() + ": " + ec.message();
    const fs::path probe = fs::path(crashFolder()) / ".probe";
    // The temporary stream closes at the end of this statement, so the probe is closed before it
    // is removed. The outcome of the removal does not affect the answer.
    bool written = static_cast<bool>(std::ofstream(probe, std::ios::binary) << "ok");
    fs::remove(probe, ec);
    return written ? std::string() : "cannot write into " + crashFolder();
}

void CrashReporter::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
    const std::string problem = FolderProblem();
    const DependencyStatus status =
        problem.empty() ? DependencyStatus::Available : DependencyStatus::UnavailablePermission;
    Log(problem.empty() ? LogLevel::Debug : LogLevel::Error,
        problem.empty() ? std::string("dependencies available") : problem);
    // The folder is checked at once but the answer is posted, so the callback does not run inside
    // this call. An empty callback is accepted.
    engine::MainThread::Post([done = std::move(done), status] {
        if (done) done(status);
    });
}

std::string CrashReporter::ReportException(const std::string& type, const std::string& message,
                                           const std::string& stackTrace) {
    if (std::string problem = FolderProblem(); !problem.empty()) {
        Log(LogLevel::Error, "exception not recorded: " + problem);
        return {};
    }
    const UtcStamp now = UtcNow();
    nlohmann::ordered_json record{
        {"time", now.iso},
        {"type", type},
        {"message", message},
        {"stack_trace", stackTrace},
        {"version", engine::Application::version()},
        {"platform", engine::RuntimePlatformName(engine::Application::platform())}};
    // The counter keeps two reports in the same millisecond apart; the first of a run ends in
    // "-1.json". It advances even when the write then fails.
    const std::string path =
        crashFolder() + "/exception-" + now.file + "-" + std::to_string(++_reports) + ".json";
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << Dump(record) << '\n';
    // Flushing here brings out errors of buffered writes while they can still be reported as an
    // empty path.
    if (!out.flush()) {
        Log(LogLevel::Error, "cannot write " + path);
        return {};
    }
    Log(LogLevel::Debug, "exception recorded in " + path);
    return path;
}

void CrashReporter::Log(LogLevel level, const std::string& text) const {
    // At the starting level Warning (3), Info (2) is dropped and Warning passes. Levels below
    // Warning that do pass share the engine's Info log.
    if (level < _logLevel) return;
    const std::string line = "[CrashReporter] " + text;
    if (level >= LogLevel::Error)
        engine::Log::Error(line);
    else if (level == LogLevel::Warning)
        engine::Log::Warning(line);
    else
        engine::Log::Info(line);
}

}  // namespace platform
