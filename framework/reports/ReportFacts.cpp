#include "framework/reports/ReportFacts.h"

#include <cmath>

#include "engine/core/Application.h"

namespace TvlLogCollector {
namespace {

// An absent supplier counts as one that answers null; an empty answer is printed as it is.
std::optional<std::string> Ask(const std::function<std::optional<std::string>()>& supplier) {
    return supplier ? supplier() : std::nullopt;
}

std::optional<std::string> NetworkStatus(const InitParam& param) {
    if (!param.GetTvlNativeExtension) return std::nullopt;
    TvlNativeExtention::ITavrelNativeExtension* extension = param.GetTvlNativeExtension();
    if (!extension) return std::nullopt;
    // The extension's status is a plain text: an empty one stands for its null.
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
    if (facts.customData && facts.customData->empty()) facts.customData.reset();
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
