#include "framework/native/TvlPluginLogger.h"

#include <fstream>
#include <functional>
#include <map>
#include <set>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace {
constexpr size_t kColorLength = 7;  // "#" and six hex digits
const char* const kFileName = "/TvlPluginLog.txt";
const char* const kDefaultColor = "#999999";
}  // namespace

struct TvlPluginLogger::State {
    std::map<std::string, std::string> colors;
    std::function<void(const std::string&)> onSendErrorToServer;
    ELogLevel logLevel = ELogLevel::Verbose;
    TvlEnums::EPlatformType platformType = TvlEnums::EPlatformType::Unknown;
    bool errorToServerOnly = false;
    bool enableFileLog = false;
};

TvlPluginLogger::State& TvlPluginLogger::S() {
    if (engine::Runtime::HasCurrent()) return engine::RuntimeState<State>();
    static State betweenRuns;
    return betweenRuns;
}

TvlPluginLogger::ELogLevel TvlPluginLogger::LogLevel() {
    return S().logLevel;
}
void TvlPluginLogger::SetLogLevel(ELogLevel level) {
    S().logLevel = level;
}
TvlEnums::EPlatformType TvlPluginLogger::PlatformType() {
    return S().platformType;
}
void TvlPluginLogger::SetPlatformType(TvlEnums::EPlatformType type) {
    S().platformType = type;
}
bool TvlPluginLogger::ErrorToServerOnly() {
    return S().errorToServerOnly;
}
bool TvlPluginLogger::EnableFileLog() {
    return S().enableFileLog;
}

void TvlPluginLogger::RegisterColor(const std::string& pluginName, const std::string& color) {
    UnregisterColor(pluginName);
    // An empty colour means "no colour of its own": the plug-in falls back to the default.
    if (color.empty()) return;
    std::string normalised = color.front() == '#' ? color : "#" + color;
    if (normalised.size() > kColorLength) normalised.resize(kColorLength);
    S().colors[pluginName] = normalised;
}

void TvlPluginLogger::UnregisterColor(const std::string& pluginName) {
    S().colors.erase(pluginName);
}

std::string TvlPluginLogger::GetColor(const std::string& pluginName) {
    const auto& colors = S().colors;
    auto it = colors.find(pluginName);
    return it == colors.end() ? kDefaultColor : it->second;
}

std::string TvlPluginLogger::Tag(const std::string& pluginName, const std::string& className,
                                 const std::string& funcName) {
    return "[" + pluginName + "." + className + "." + funcName + "]";
}

std::string TvlPluginLogger::ConsoleLine(const std::string& pluginName,
                                         const std::string& className, const std::string& funcName,
                                         const std::string& msg) {
    std::string tag = Tag(pluginName, className, funcName);
    if (S().platformType == TvlEnums::EPlatformType::Editor)
        return "<color=" + GetColor(pluginName) + ">" + tag + "</color> " + msg;
    return tag + " " + msg;
}

void TvlPluginLogger::Verbose(const std::string& pluginName, const std::string& className,
                              const std::string& funcName, const std::string& msg) {
    const State& s = S();
    if (s.logLevel > ELogLevel::Verbose || s.platformType == TvlEnums::EPlatformType::Unknown)
        return;
    engine::Log::Info(ConsoleLine(pluginName, className, funcName, msg));
    if (S().enableFileLog) WriteFileLog("[V]" + Tag(pluginName, className, funcName) + " " + msg);
}

void TvlPluginLogger::Error(const std::string& pluginName, const std::string& className,
                            const std::string& funcName, const std::string& msg) {
    const State& s = S();
    if (s.platformType == TvlEnums::EPlatformType::Unknown) return;
    if (s.errorToServerOnly || s.logLevel >= ELogLevel::ErrorToServer) {
        if (s.onSendErrorToServer)
            s.onSendErrorToServer(Tag(pluginName, className, funcName) + " " + msg);
        return;
    }
    engine::Log::Error(ConsoleLine(pluginName, className, funcName, msg));
    if (S().enableFileLog) WriteFileLog("[E]" + Tag(pluginName, className, funcName) + " " + msg);
}

std::string TvlPluginLogger::FILE_LOG_PATH() {
    if (S().platformType == TvlEnums::EPlatformType::Editor)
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
