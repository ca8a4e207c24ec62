/*
 * Builds tagged log lines for plug-ins and sends them to the engine console, a log file or an
 * error callback. Verbose and Error filter on platform type and log level first, then ConsoleLine
 * formats the console text and WriteFileLog appends an uncoloured copy if file logging is on. An
 * Unknown platform type silences both.
 */
#include "framework/native/TvlPluginLogger.h"

#include <fstream>
#include <set>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace {
constexpr size_t kColorLength = 7;  // "#" and six hex digits
const char* const kFileName = "/TvlPluginLog.txt";
}  // namespace

void TvlPluginLogger::RegisterColor(const std::string& pluginName, const std::string& color) {
    // Dropped first, so registering an empty colour removes an earlier one.
    UnregisterColor(pluginName);
    // An empty colour means "no colour of its own": the plug-in falls back to the default.
    if (color.empty()) return;
    std::string normalised = color.front() == '#' ? color : "#" + color;
    // "FF0000AA" has become "#FF0000AA" and is cut to "#FF0000"; a shorter colour is not padded.
    if (normalised.size() > kColorLength) normalised.resize(kColorLength);
    _colors[pluginName] = normalised;
}

void TvlPluginLogger::UnregisterColor(const std::string& pluginName) {
    _colors.erase(pluginName);
}

std::string TvlPluginLogger::GetColor(const std::string& pluginName) {
    auto it = _colors.find(pluginName);
    return it == _colors.end() ? _defaultColor : it->second;
}

std::string TvlPluginLogger::Tag(const std::string& pluginName, const std::string& className,
                                 const std::string& funcName) {
    return "[" + pluginName + "." + className + "." + funcName + "]";
}

std::string TvlPluginLogger::ConsoleLine(const std::string& pluginName,
                                         const std::string& className, const std::string& funcName,
                                         const std::string& msg) {
    std::string tag = Tag(pluginName, className, funcName);
    // The colour markup goes to the editor only; it wraps the tag and leaves the message plain.
    if (_platformType == TvlEnums::EPlatformType::Editor)
        return "<color=" + GetColor(pluginName) + ">" + tag + "</color> " + msg;
    return tag + " " + msg;
}

void TvlPluginLogger::Verbose(const std::string& pluginName, const std::string& className,
                              const std::string& funcName, const std::string& msg) {
    if (_logLevel > ELogLevel::Verbose || _platformType == TvlEnums::EPlatformType::Unknown) return;
    engine::Log::Info(ConsoleLine(pluginName, className, funcName, msg));
    if (_enableFileLog) WriteFileLog("[V]" + Tag(pluginName, className, funcName) + " " + msg);
}

void TvlPluginLogger::Error(const std::string& pluginName, const std::string& className,
                            const std::string& funcName, const std::string& msg) {
    if (_platformType == TvlEnums::EPlatformType::Unknown) return;
    // Errors bound for the server skip the console and the file, and are dropped when no callback
    // is set.
    if (_errorToServerOnly || _logLevel >= ELogLevel::ErrorToServer) {
        if (_onSendErrorToServer)
            _onSendErrorToServer(Tag(pluginName, className, funcName) + " " + msg);
        return;
    }
    engine::Log::Error(ConsoleLine(pluginName, className, funcName, msg));
    if (_enableFileLog) WriteFileLog("[E]" + Tag(pluginName, className, funcName) + " " + msg);
}

std::string TvlPluginLogger::FILE_LOG_PATH() {
    // Worked out on each write, so a change of platform type moves later lines to the other
    // folder.
    if (_platformType == TvlEnums::EPlatformType::Editor)
        return engine::Application::persistentDataPath() + kFileName;
    return engine::Application::resourcesPath() + kFileName;
}

void TvlPluginLogger::WriteFileLog(const std::string& msg) {
    const std::string path = FILE_LOG_PATH();
    std::ofstream out(path, std::ios::app);  // creates the file when it is missing
    if (out) out << msg << '\n';
    // False after a failed open as well as after a failed write.
    if (out) return;
    // Say so once per path rather than on every line.
    static std::set<std::string> reported;
    // Goes straight to engine::Log, since Error could lead back into this method.
    if (reported.insert(path).second)
        engine::Log::Warning("TvlPluginLogger: cannot write the log file " + path);
}
