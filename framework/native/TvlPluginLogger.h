#pragma once
// The diagnostic logger shared by the framework's plug-ins: every line is tagged with plug-in,
// class and function, goes to the engine's log, may be coloured per plug-in in the editor and may
// be appended to a text file. All state is process-wide.

#include <functional>
#include <map>
#include <string>

#include "framework/settings/TvlEnums.h"

class TvlPluginLogger {
  public:
    enum class ELogLevel : int32_t { Verbose = 0, Warning = 1, Error = 2, ErrorToServer = 3 };

    TvlPluginLogger() = delete;

    static void RegisterColor(const std::string& pluginName, const std::string& color);
    static void UnregisterColor(const std::string& pluginName);
    static std::string GetColor(const std::string& pluginName);

    static void Verbose(const std::string& pluginName, const std::string& className,
                        const std::string& funcName, const std::string& msg);
    static void Error(const std::string& pluginName, const std::string& className,
                      const std::string& funcName, const std::string& msg);
    static void WriteFileLog(const std::string& msg);

    static ELogLevel LogLevel() { return _logLevel; }
    static void SetLogLevel(ELogLevel level) { _logLevel = level; }
    static TvlEnums::EPlatformType PlatformType() { return _platformType; }
    static void SetPlatformType(TvlEnums::EPlatformType type) { _platformType = type; }
    static bool ErrorToServerOnly() { return _errorToServerOnly; }
    static bool EnableFileLog() { return _enableFileLog; }
    static std::string FILE_LOG_PATH();

  private:
    static std::string ConsoleLine(const std::string& pluginName, const std::string& className,
                                   const std::string& funcName, const std::string& msg);
    static std::string Tag(const std::string& pluginName, const std::string& className,
                           const std::string& funcName);

    static inline std::map<std::string, std::string> _colors;
    static inline const std::string _defaultColor = "#999999";
    static inline std::function<void(const std::string&)> _onSendErrorToServer;
    static inline ELogLevel _logLevel = ELogLevel::Verbose;
    static inline TvlEnums::EPlatformType _platformType = TvlEnums::EPlatformType::Unknown;
    static inline bool _errorToServerOnly = false;
    static inline bool _enableFileLog = false;
};
