/*
 * Loads the user's JSON file into a map of strings and answers lookups, with environment variables
 * taking precedence. The key table serves both sides: Load uses it to turn away unknown keys, and
 * Get uses it to find a key's variable. The file is read once in Load, while the environment is
 * consulted at each Get.
 */
#include "framework/settings/UserConfiguration.h"

#include <array>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/prefab/JsonDocument.h"

namespace Tavrel {
namespace {

// A new key needs an entry here as well as its constant; without one Load warns and skips it.
constexpr std::array<std::pair<const char*, const char*>, 7> kKeys{{
    {UserConfiguration::kSlackChannel, "ROADMEND_SLACK_CHANNEL"},
    {UserConfiguration::kSlackToken, "ROADMEND_SLACK_TOKEN"},
    {UserConfiguration::kAppsFlyerDevKey, "ROADMEND_APPSFLYER_DEV_KEY"},
    {UserConfiguration::kAdLogDevHost, "ROADMEND_AD_LOG_DEV_HOST"},
    {UserConfiguration::kAdLogServiceHost, "ROADMEND_AD_LOG_SERVICE_HOST"},
    {UserConfiguration::kSlackChannels, "ROADMEND_SLACK_CHANNELS"},
    {UserConfiguration::kSlackApiHost, "ROADMEND_SLACK_API_HOST"},
}};

}  // namespace

// The match is exact, including case, and null marks an unknown key.
const char* UserConfiguration::EnvironmentName(const std::string& key) {
    for (const auto& [name, env] : kKeys)
        if (key == name) return env;
    return nullptr;
}

std::string UserConfiguration::DefaultPath() {
    // A relative XDG_CONFIG_HOME is ignored, as the XDG base directory rules say.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && xdg[0] == '/')
        return std::string(xdg) + "/roadmend/settings.json";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.config/roadmend/settings.json";
    // With no usable variable the path is empty.
    return {};
}

UserConfiguration UserConfiguration::Load(const std::string& path) {
    UserConfiguration config;
    config._path = path;
    std::ifstream in(path, std::ios::binary);
    if (!in) return config;
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();

    engine::JsonDocument reader(path);
    nlohmann::json doc;
    // A broken file yields no values, but Get on the returned object still finds those in the
    // environment.
    if (!reader.Parse(text, doc)) {
        engine::Log::Error(reader.error() + "; user configuration ignored");
        return config;
    }
    // A bad entry is skipped on its own and the others still count.
    for (const auto& [key, value] : doc.items()) {
        if (!EnvironmentName(key)) {
            engine::Log::Warning(path + ": unknown key " + engine::Log::Quote(key) + " ignored");
        } else if (!value.is_string()) {
            engine::Log::Error(path + ": " + engine::Log::Quote(key) + " must be a string; ignored");
        } else {
            config._values[key] = value.get<std::string>();
        }
    }
    return config;
}

std::optional<std::string> UserConfiguration::Get(const std::string& key) const {
    // An empty variable falls through to the file's value and does not hide it.
    if (const char* env = EnvironmentName(key))
        if (const char* value = std::getenv(env); value && *value) return std::string(value);
    auto it = _values.find(key);
    if (it == _values.end() || it->second.empty()) return std::nullopt;
    return it->second;
}

}  // namespace Tavrel
