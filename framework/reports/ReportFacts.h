#pragma once
// The facts one report prints about the player, the device and the run, read when the report is
// made. A supplier that is absent or answers null leaves its value absent (an empty answer is
// kept, except custom data, which is shown only when it holds text).

#include <cstdint>
#include <optional>
#include <string>

#include "framework/reports/InitParam.h"

namespace TvlLogCollector {

struct ReportFacts {
    std::optional<std::string> serverPid;
    std::optional<std::string> nickname;
    std::optional<std::string> network;
    std::optional<std::string> customData;
    std::string deviceModel;
    std::string operatingSystem;
    int systemMemoryMb = 0;
    std::string graphicsDeviceName;
    int graphicsMemoryMb = 0;
    int64_t secondsSinceStart = 0;
    std::string systemLanguage;

    // Asks the suppliers of `param` and the engine's device facts (a runtime must be current).
    static ReportFacts Gather(const InitParam& param);
};

}  // namespace TvlLogCollector
