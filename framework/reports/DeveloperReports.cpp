/*
 * Turns the build settings and the user's configuration into an InitParam and starts the collector
 * with it. SwitchOn loads the configuration, Settings builds the parameters or gives none, and
 * only then are Init and the log subscription reached. When an upload and a webhook are both
 * configured the upload wins, since EnableScreenCapture selects the form of the report.
 */
#include "framework/reports/DeveloperReports.h"

#include <array>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "framework/native/TavrelNativeExtension.h"
#include "framework/reports/LogCollector.h"
#include "framework/settings/TvlBuildSettings.h"
#include "framework/settings/UserConfiguration.h"
#include "platform/http/HttpRequest.h"

namespace TvlLogCollector {
namespace {

using Tavrel::TvlBuildSettings;
using Tavrel::UserConfiguration;
using TvlEnums::EPlatformType;

// A runtime platform that is not listed here becomes Unknown, which LogCollector::Init rejects, so
// SwitchOn returns false. LinuxEditor passes Init, but OnLog then drops the messages.
constexpr std::array<std::pair<engine::RuntimePlatform, EPlatformType>, 4> kPlatforms{{
    {engine::RuntimePlatform::LinuxPlayer, EPlatformType::Standalone},
    {engine::RuntimePlatform::Android, EPlatformType::Android},
    {engine::RuntimePlatform::IPhonePlayer, EPlatformType::iOS},
    {engine::RuntimePlatform::LinuxEditor, EPlatformType::Editor},
}};

EPlatformType CurrentPlatform() {
    for (const auto& [engineName, framework] : kPlatforms)
        if (engine::Application::platform() == engineName) return framework;
    return EPlatformType::Unknown;
}

// The region of the system locale ("ko_KR" gives "KR"); "ZZ", the unknown region, without one.
std::string LocaleCountry() {
    const std::string locale = engine::DeviceInfo::systemLocale();
    const size_t bar = locale.find('_');
    // The second test catches a locale that ends in the bar: "ko_" has bar 2 and size 3, so it
    // gives "ZZ" and not an empty country, which Init would reject.
    return bar == std::string::npos || bar + 1 >= locale.size() ? "ZZ" : locale.substr(bar + 1);
}

}  // namespace

std::optional<InitParam> DeveloperReports::Settings(const UserConfiguration& config) {
    const auto webhook = config.Get(UserConfiguration::kSlackChannel);
    const auto channels = config.Get(UserConfiguration::kSlackChannels);
    const auto token = config.Get(UserConfiguration::kSlackToken);
    // An upload needs both values; a channel list without a token leaves only the webhook, if
    // there is one.
    const bool upload = channels && token;
    if (!webhook && !upload) {
        engine::Log::Warning(
            "--report-errors: the user configuration names no report channel (slackChannel, or "
            "slackChannels with slackToken); error reports stay off");
        return std::nullopt;
    }
    InitParam p;
    p.AppId = TvlBuildSettings::APP_ID();
    p.PlatformType = CurrentPlatform();
    p.Deploy = TvlBuildSettings::DEPLOY_LEVEL();
    p.Country = LocaleCountry();
    // This build is the Google market's (its client version at SERVICE is the Google one).
    p.Market = TvlEnums::EMarket::google;
    p.ClientVersion = TvlBuildSettings::CLIENT_VERSION();
    p.BuildInfo = TvlBuildSettings::BUILD_COUNT();
    p.SlackUrl = webhook.value_or("");
    p.EnableScreenCapture = upload;
    if (upload) {
        p.SlackChannels = *channels;
        p.SlackToken = *token;
        if (auto host = config.Get(UserConfiguration::kSlackApiHost)) p.SlackApiHost = *host;
        // Tested only for uploads, as the webhook has an address of its own. A bad host turns
        // reports off altogether, even when a webhook is configured too.
        if (!platform::HttpRequest::IsPlainHost(p.SlackApiHost)) {
            engine::Log::Warning(
                "--report-errors: slackApiHost in the user configuration is not a "
                "plain host name; error reports stay off");
            return std::nullopt;
        }
    }
    p.GetTvlNativeExtension = []() -> TvlNativeExtention::ITavrelNativeExtension* {
        return &TavrelNativeExtension::Instance();
    };
    return p;
}

// Call it on the main thread, because SetEnableRemoteReport records the calling thread as the one
// that handles log lines.
bool DeveloperReports::SwitchOn() {
    const auto param = Settings(UserConfiguration::Load(UserConfiguration::DefaultPath()));
    auto& collector = LogCollector::Instance();
    if (!param || !collector.Init(param)) return false;
    collector.SetEnableRemoteReport(true);
    engine::Log::Info(param->EnableScreenCapture
                          ? "error reports are on: uploaded with a screen capture"
                          : "error reports are on: posted to the webhook");
    return true;
}

}  // namespace TvlLogCollector
