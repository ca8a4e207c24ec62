#pragma once
// The engine's log: info, warning, error and exception lines to stderr and to a file in the data
// folder, and a message event that listeners (error reports, the test console) subscribe to.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogType { Error, Assert, Warning, Log, Exception };

const char* LogTypeName(LogType type);

class Log {
  public:
    using Listener =
        std::function<void(const std::string& message, const std::string& stackTrace, LogType)>;

    static void Info(const std::string& message);
    static void Warning(const std::string& message);
    static void Error(const std::string& message);
    static void Exception(const std::string& message, const std::string& stackTrace = {});
    static void Write(LogType type, const std::string& message, const std::string& stackTrace = {});

    // A value from outside (a file, a player, a setting) for a log line: cut at about
    // kQuoteBytes on a character boundary, with the full length said when it was cut.
    static constexpr size_t kQuoteBytes = 200;
    static std::string Cut(std::string_view value);
    // The same in double quotes.
    static std::string Quote(std::string_view value);

    static int AddListener(Listener listener);
    static void RemoveListener(int id);

    // Lines also go to this file (appended, each with its local date and time); empty closes it.
    // The file is kept under kMaxFileBytes: past that it becomes PATH.1 (replacing the one
    // before) and a new one is started, so at most twice that is kept.
    static void SetFile(const std::string& path);
    static constexpr long kMaxFileBytes = 1L << 20;
    // Tests silence stderr; listeners and the file still get every line.
    static void SetEcho(bool toStderr);
    // Lines below this level are not echoed to stderr (they still reach listeners and the file).
    static void SetQuiet(bool quiet);
};

}  // namespace engine
