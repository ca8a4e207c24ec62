#include "framework/reports/ReportFacts.h"

#include <cmath>

#include "engine/core/Application.h"

namespace TvlLogCollector {
namespace {

// An empty answer counts as no answer, as a null text would.
std::optional<std::string> Ask(const std::function<std::optional<std::string>()>& supplier) {
    if (!supplier) return std::nullopt;
    std::optional<std::string> answer = supplier();
    if (answer && answer->empty()) return std::nullopt;
    return answer;
}

std::optional<std::string> NetworkStatus(const InitParam& param) {
    if (!param.GetTvlNativeExtension) return std::nullopt;
    TvlNativeExtention::ITavrelNativeExtension* extension = param.GetTvlNativeExtension();
    if (!extension) return std::nullopt;
    std::string status = extension->GetNetworkStatus();
    if (status.empty()) return std::nullopt;
    return status;
}

int64_t WholeSeconds(double seconds) {
    if (!std::isfinite(seconds) || seconds < 0) return 0;
    return static_cast<int64_t>(seconds);
}

}  // namespace

ReportFacts ReportFacts::Gather(const InitParam& param) {
    ReportFacts facts;
    facts.serverPid = Ask(param.GetServerPID);
    facts.nickname = Ask(param.GetUsernickname);
    facts.network = NetworkStatus(param);
    facts.customData = Ask(param.GetCustomData);
    facts.deviceModel = engine::DeviceInfo::deviceModel();
    facts.operatingSystem = engine::DeviceInfo::operatingSystem();
    facts.systemMemoryMb = engine::DeviceInfo::systemMemorySizeMb();
    facts.graphicsDeviceName = engine::DeviceInfo::graphicsDeviceName();
    // The engine's backends do not learn the size of graphics memory; it reads as 0.
    facts.graphicsMemoryMb = 0;
    facts.secondsSinceStart = WholeSeconds(engine::Runtime::Current().realtimeSinceStartup());
    facts.systemLanguage = engine::DeviceInfo::systemLanguage();
    return facts;
}

}  // namespace TvlLogCollector
