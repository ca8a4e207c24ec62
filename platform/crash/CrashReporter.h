#pragma once
// The crash reporter on this computer. Its dependency check answers on a later frame: available
// when the crash folder can be made and written, else the reason. It keeps a log level for its
// own lines ("[CrashReporter] ...", written at or above that level), and writes each reported
// exception as one JSON record file into "crash_reports" in the data folder:
//
//   {"time": "2026-12-25T05:10:00.000Z", "type": "std::runtime_error", "message": "...",
//    "stack_trace": "...", "version": "0.1.0", "platform": "LinuxPlayer"}

#include <cstdint>
#include <functional>
#include <string>

namespace platform {

class CrashReporter {
  public:
    enum class DependencyStatus : int32_t {
        Available = 0,
        UnavailablePermission = 1,
        UnavailableOther = 2,
    };
    enum class LogLevel : int32_t { Verbose = 0, Debug = 1, Info = 2, Warning = 3, Error = 4 };

    static constexpr const char* CRASH_FOLDER = "crash_reports";

    // The current run's reporter (a runtime must be current): a new run starts at level Warning.
    static CrashReporter& Instance();

    // Answers on the main thread on a later frame.
    void CheckAndFixDependencies(std::function<void(DependencyStatus)> done);
    LogLevel logLevel() const { return _logLevel; }
    void SetLogLevel(LogLevel level) { _logLevel = level; }

    // Writes one record; returns its file path, or empty when it could not be written (logged).
    std::string ReportException(const std::string& type, const std::string& message,
                                const std::string& stackTrace = {});
    std::string crashFolder() const;

    static const char* ToString(DependencyStatus status);
    static const char* ToString(LogLevel level);

  private:
    // Can the crash folder be made and written? Empty when it can, else the reason.
    std::string FolderProblem() const;
    void Log(LogLevel level, const std::string& text) const;

    LogLevel _logLevel = LogLevel::Warning;
    uint64_t _reports = 0;
};

}  // namespace platform
