#pragma once
// The diagnostic logger shared by the framework's plug-ins: every line is tagged with plug-in,
// class and function, goes to the engine's log, may be coloured per plug-in in the editor and may
// be appended to a text file. Its settings and colours belong to the current run, so a new run
// starts from the defaults (no platform: nothing written); between runs one set of its own serves.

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

    static ELogLevel LogLevel();
    static void SetLogLevel(ELogLevel level);
    static TvlEnums::EPlatformType PlatformType();
    static void SetPlatformType(TvlEnums::EPlatformType type);
    static bool ErrorToServerOnly();
    static bool EnableFileLog();
    static std::string FILE_LOG_PATH();

  private:
    struct State;
    static State& S();

    static std::string ConsoleLine(const std::string& pluginName, const std::string& className,
                                   const std::string& funcName, const std::string& msg);
    static std::string Tag(const std::string& pluginName, const std::string& className,
                           const std::string& funcName);
};
