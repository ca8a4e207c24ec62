#pragma once
// Values that must not ship with the build (chat address and token, SDK keys) and local overrides
// of endpoint hosts: read from the environment, else from the user's configuration file
// $XDG_CONFIG_HOME/roadmend/settings.json (or ~/.config/roadmend/settings.json), a JSON object of
// strings. Values are never written to the log; errors name only the file, the place and the key.

#include <map>
#include <optional>
#include <string>

namespace Tavrel {

class UserConfiguration {
  public:
    // The keys that may be configured here, with their environment variables.
    static constexpr const char* kSlackChannel = "slackChannel";  // ROADMEND_SLACK_CHANNEL
    static constexpr const char* kSlackToken = "slackToken";      // ROADMEND_SLACK_TOKEN
    static constexpr const char* kAppsFlyerDevKey =
        "appsFlyerDevKey";                                        // ROADMEND_APPSFLYER_DEV_KEY
    static constexpr const char* kAdLogDevHost = "adLogDevHost";  // ROADMEND_AD_LOG_DEV_HOST
    static constexpr const char* kAdLogServiceHost =
        "adLogServiceHost";  // ROADMEND_AD_LOG_SERVICE_HOST
    // Error reports: the upload's channel list and the chat service's API host.
    static constexpr const char* kSlackChannels = "slackChannels";  // ROADMEND_SLACK_CHANNELS
    static constexpr const char* kSlackApiHost = "slackApiHost";    // ROADMEND_SLACK_API_HOST

    // Reads the file at `path` (a missing file is an empty configuration).
    static UserConfiguration Load(const std::string& path);
    // The file's default place.
    static std::string DefaultPath();

    // The environment's value, else the file's; nothing when neither is set (empty counts as
    // unset).
    std::optional<std::string> Get(const std::string& key) const;
    const std::string& path() const { return _path; }

    static const char* EnvironmentName(const std::string& key);

  private:
    std::string _path;
    std::map<std::string, std::string> _values;
};

}  // namespace Tavrel
