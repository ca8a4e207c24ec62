#pragma once
// What a program gives the error-report collector: who and where the player is, where reports go,
// which log types are reported and the suppliers of run-time values. The webhook address, the
// channel list and the token are secrets: they come from the user's configuration and are never
// written to a log line, a report or an error message.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/native/ITavrelNativeExtension.h"
#include "framework/settings/TvlEnums.h"

namespace TvlLogCollector {

// Hands a captured message to a crash reporter: the log type's name, the message, the stack trace.
using SendFabricExceptionDelegate = std::function<void(
    const std::string& name, const std::string& reason, const std::string& stackTrace)>;

struct InitParam {
    // Each report post gives up after this long.
    static constexpr double DEFAULT_REQUEST_TIMEOUT_SECONDS = 30;

    int AppId = 0;
    TvlEnums::EPlatformType PlatformType = TvlEnums::EPlatformType::Unknown;
    TvlEnums::EDeploy Deploy = TvlEnums::EDeploy::DEV;
    std::string Country;
    TvlEnums::EMarket Market = TvlEnums::EMarket::NONE;
    TvlEnums::EOSKey OSKey = TvlEnums::EOSKey::a;
    // The channel's incoming-webhook address (https only); empty skips the webhook report.
    std::string SlackUrl;
    std::string MonitorUrl;
    std::string ClientVersion;
    std::string SlackChannels;
    std::string SlackToken;
    std::string BuildInfo;
    bool EnableError = true;
    bool EnableAssert = true;
    bool EnableWarning = false;
    bool EnableLog = false;
    bool EnableException = true;
    // True: a screenshot upload with a formatted comment; false: a webhook message.
    bool EnableScreenCapture = false;
    std::optional<std::vector<std::string>> IgnoreContents;
    std::function<std::optional<std::string>()> GetServerPID;
    std::function<std::optional<std::string>()> GetUsernickname;
    SendFabricExceptionDelegate SendFabricException;
    std::function<TvlNativeExtention::ITavrelNativeExtension*()> GetTvlNativeExtension;
    std::function<std::optional<std::string>()> GetCustomData;

    // The chat service's API host (a plain host name or address, optionally with ":port", as
    // platform::HttpRequest::IsPlainHost tells); the upload goes to
    // https://<host>/api/files.upload.
    std::string SlackApiHost = "slack.com";
    double RequestTimeoutSeconds = DEFAULT_REQUEST_TIMEOUT_SECONDS;
};

}  // namespace TvlLogCollector
