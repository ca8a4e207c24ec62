/*
 * Fills a settings object from JSON through a table of member pointers, lays the user's
 * configuration over it and serves it through static getters. The getters and setters go through
 * Instance(), which loads on first use and keeps the object as state of the current runtime, so a
 * setter changes what later getters return in that run. The version getters choose their fields by
 * deploy level, and CompareVersion builds on that choice. Reset drops the kept object together
 * with whatever the setters wrote.
 */
#include "framework/settings/TvlBuildSettings.h"

#include <array>
#include <cmath>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/DecimalText.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/prefab/JsonDocument.h"
#include "engine/prefab/JsonValues.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "framework/settings/UserConfiguration.h"

namespace Tavrel {

using TvlEnums::EDeploy;

const std::string TvlBuildSettings::BUILD_EXTENSIONS_DIR = "/usr/local/lib";

// The asset's members, by their names in the document.
struct TvlBuildSettings::FieldTable {
    using S = TvlBuildSettings;
    using Member = std::variant<bool S::*, int S::*, std::string S::*, EDeploy S::*>;
    // The variant's active alternative carries the member's type, so Read can choose its check
    // without a separate type tag.
    struct Field {
        const char* name;
        Member member;
    };
    // The size must match the list. An entry too many does not compile, but one too few leaves a
    // null name at the end, which Parse would then compare with a key.
    static const std::array<Field, 28>& Fields() {
        static const std::array<Field, 28> fields{{
            {"isLog", &S::isLog},
            {"isExportOnly", &S::isExportOnly},
            {"appId", &S::appId},
            {"deploy", &S::deploy},
            {"includeDebugInfo", &S::includeDebugInfo},
            {"slackChannel", &S::slackChannel},
            {"devVersion", &S::devVersion},
            {"devMarket", &S::devMarket},
            {"stageVersion", &S::stageVersion},
            {"stageMarket", &S::stageMarket},
            {"stageBuildCount", &S::stageBuildCount},
            {"serviceGoogleVersion", &S::serviceGoogleVersion},
            {"serviceGoogleMarket", &S::serviceGoogleMarket},
            {"serviceAppleVersion", &S::serviceAppleVersion},
            {"serviceAppleMarket", &S::serviceAppleMarket},
            {"buildCount", &S::buildCount},
            {"orbit_inspection_mode", &S::orbit_inspection_mode},
            {"build_num", &S::build_num},
            {"slackToken", &S::slackToken},
            {"adLogDevHost", &S::adLogDevHost},
            {"adLogServiceHost", &S::adLogServiceHost},
            {"appsFlyerDevKey", &S::appsFlyerDevKey},
            {"rewardVideoAdUnitId", &S::rewardVideoAdUnitId},
            {"interstitialAdUnitId", &S::interstitialAdUnitId},
            {"testDeviceId", &S::testDeviceId},
            {"adMobContentUrl", &S::adMobContentUrl},
            {"policyUrl", &S::policyUrl},
            {"privacyUrl", &S::privacyUrl},
        }};
        return fields;
    }

    // Stores `value` into the member; the error names the expected kind.
    static bool Read(S& settings, const Member& member, const nlohmann::json& value,
                     std::string& error) {
        // The lambda is instantiated once for each member type, and the constexpr branches keep
        // only the code that fits T; a new type in Member would land in the last branch, which
        // handles the deploy level.
        return std::visit(
            [&](auto ptr) -> bool {
                using T = std::remove_reference_t<decltype(settings.*ptr)>;
                if constexpr (std::is_same_v<T, bool>) {
                    // The comma expression stores the message and then yields false, so the member
                    // is left untouched.
                    if (!value.is_boolean()) return error = "must be true or false", false;
                    settings.*ptr = value.get<bool>();
                } else if constexpr (std::is_same_v<T, int>) {
                    if (!engine::JsonValues::ToInt(value, settings.*ptr))
                        return error = "must be a whole number within the range of an int", false;
                } else if constexpr (std::is_same_v<T, std::string>) {
                    if (!value.is_string()) return error = "must be a string", false;
                    settings.*ptr = value.get<std::string>();
                } else {
                    // The level may be given by name or by number: "STAGE" and 2 both give
                    // EDeploy::STAGE. The range check keeps the cast inside the enumeration, so 4
                    // leaves parsed empty and is refused.
                    std::optional<EDeploy> parsed;
                    int number = -1;
                    if (value.is_string()) parsed = TvlEnums::ParseDeploy(value.get<std::string>());
                    if (engine::JsonValues::ToInt(value, number) && number >= 0 && number <= 3)
                        parsed = static_cast<EDeploy>(number);
                    if (!parsed) return error = "must be DEV, DEV_STABLE, STAGE or SERVICE", false;
                    settings.*ptr = *parsed;
                }
                return true;
            },
            member);
    }
};

// Collects the values in a local object and moves it to `out` only after the whole document has
// been accepted. A document whose last key is bad therefore leaves `out` at its defaults, not half
// filled.
bool TvlBuildSettings::Parse(const std::string& text, const std::string& fileName,
                             TvlBuildSettings& out, std::string& error) {
    out = TvlBuildSettings();
    engine::JsonDocument reader(fileName);
    nlohmann::json doc;
    TvlBuildSettings read;
    const bool ok = reader.Parse(text, doc) && reader.Guard("", [&] {
        for (const auto& [key, value] : doc.items()) {
            const FieldTable::Field* field = nullptr;
            // The loop variable must stay a reference: field keeps its address after the loop, and
            // the address of a copy would dangle.
            for (const auto& f : FieldTable::Fields())
                if (key == f.name) field = &f;
            // An unknown key costs only a warning, so a document with extra keys still loads,
            // whereas a known key with a wrong value refuses the whole document.
            if (!field) {
                engine::Log::Warning(fileName + ": unknown key " + engine::Log::Quote(key) + " ignored");
                continue;
            }
            std::string why;
            if (!FieldTable::Read(read, field->member, value, why))
                return reader.Fail("\"" + key + "\"", why);
        }
        return true;
    });
    if (!ok) {
        error = reader.error();
        return false;
    }
    out = std::move(read);
    return true;
}

// Returns null both for a missing asset and for a broken one; Instance() treats the two alike and
// starts from defaults.
std::unique_ptr<TvlBuildSettings> TvlBuildSettings::LoadAsset() {
    // The loader reports a missing resource itself.
    auto asset = engine::Resources::Load<engine::TextAsset>(SettingsAssetName);
    if (!asset) return nullptr;
    // The path serves only the messages, as the text comes from the loaded asset. Current() needs
    // a runtime, which Instance() has checked before calling here.
    const std::string fileName =
        engine::Runtime::Current().resourcesDir() + "/" + SettingsAssetName + ".json";
    auto settings = std::make_unique<TvlBuildSettings>();
    std::string error;
    if (!Parse(asset->text, fileName, *settings, error)) {
        engine::Log::Error("[TvlBuildSettings] " + error + "; using defaults");
        return nullptr;
    }
    return settings;
}

// Must run after the asset is read, so that a configured value replaces the shipped one. Get
// returns nothing for an empty value, so an empty string in the configuration cannot clear a
// shipped host.
void TvlBuildSettings::ApplyUserConfiguration() {
    const UserConfiguration config = UserConfiguration::Load(UserConfiguration::DefaultPath());
    // Each pair points at a member of this object, so the loop below writes the settings in place.
    // The keys kSlackChannels and kSlackApiHost are left out because the settings have no member
    // for them.
    const std::array<std::pair<const char*, std::string*>, 5> local{{
        {UserConfiguration::kSlackChannel, &slackChannel},
        {UserConfiguration::kSlackToken, &slackToken},
        {UserConfiguration::kAppsFlyerDevKey, &appsFlyerDevKey},
        {UserConfiguration::kAdLogDevHost, &adLogDevHost},
        {UserConfiguration::kAdLogServiceHost, &adLogServiceHost},
    }};
    for (const auto& [key, field] : local)
        if (auto value = config.Get(key)) *field = *value;
}

// The type by which the runtime state is looked up and dropped; a null pointer means that nothing
// has been loaded yet.
struct TvlBuildSettings::Loaded {
    std::unique_ptr<TvlBuildSettings> settings;
};

TvlBuildSettings& TvlBuildSettings::Instance() {
    if (!engine::Runtime::HasCurrent()) {
        // Nothing to keep it with: built afresh for every read.
        static TvlBuildSettings detached;
        // Each call overwrites the same static object, so a reference from an earlier call shows
        // the rebuilt values, and the configuration file is read again each time.
        detached = TvlBuildSettings();
        detached.ApplyUserConfiguration();
        return detached;
    }
    auto& loaded = engine::RuntimeState<Loaded>().settings;
    if (!loaded) {
        loaded = LoadAsset();
        // The defaults are kept like a loaded asset, so a failed load is not tried or logged again
        // at each read, only after Reset or with another runtime.
        if (!loaded) loaded = std::make_unique<TvlBuildSettings>();
        loaded->ApplyUserConfiguration();
    }
    return *loaded;
}

void TvlBuildSettings::Reset() {
    engine::DropRuntimeState<Loaded>();
}

bool TvlBuildSettings::IsLog() {
    return Instance().isLog;
}
bool TvlBuildSettings::IsExportOnly() {
    return Instance().isExportOnly;
}
int TvlBuildSettings::APP_ID() {
    return Instance().appId;
}
std::string TvlBuildSettings::SLACK_CHANNEL_URL() {
    return Instance().slackChannel;
}
EDeploy TvlBuildSettings::DEPLOY_LEVEL() {
    return Instance().deploy;
}
// The flag counts only at the two development levels: with STAGE or SERVICE the result is false
// even when the asset sets includeDebugInfo.
bool TvlBuildSettings::INCLUDE_DEBUG_INFO() {
    const auto& s = Instance();
    return (s.deploy == EDeploy::DEV || s.deploy == EDeploy::DEV_STABLE) && s.includeDebugInfo;
}
bool TvlBuildSettings::IsDev() {
    return DEPLOY_LEVEL() == EDeploy::DEV;
}
bool TvlBuildSettings::IsDevStable() {
    return DEPLOY_LEVEL() == EDeploy::DEV_STABLE;
}
bool TvlBuildSettings::IsStage() {
    return DEPLOY_LEVEL() == EDeploy::STAGE;
}
bool TvlBuildSettings::IsService() {
    return DEPLOY_LEVEL() == EDeploy::SERVICE;
}

// Both development levels share one version. The default case is SERVICE, since Parse admits no
// level outside the four, and it reads the Google field.
std::string TvlBuildSettings::CLIENT_VERSION() {
    const auto& s = Instance();
    switch (s.deploy) {
        case EDeploy::DEV:
        case EDeploy::DEV_STABLE:
            return s.devVersion;
        case EDeploy::STAGE:
            return s.stageVersion;
        default:
            return s.serviceGoogleVersion;
    }
}

// Keep these cases in step with CLIENT_VERSION, so that the version and the market number come
// from the same level.
int TvlBuildSettings::MARKET_VERSION() {
    const auto& s = Instance();
    switch (s.deploy) {
        case EDeploy::DEV:
        case EDeploy::DEV_STABLE:
            return s.devMarket;
        case EDeploy::STAGE:
            return s.stageMarket;
        default:
            return s.serviceGoogleMarket;
    }
}

// An empty count, which is also the default, reads as LOCAL_BUILD; setting an empty string brings
// that text back.
std::string TvlBuildSettings::BUILD_COUNT() {
    const auto& count = Instance().buildCount;
    return count.empty() ? "LOCAL_BUILD" : count;
}
void TvlBuildSettings::SetBUILD_COUNT(std::string value) {
    Instance().buildCount = std::move(value);
}
std::string TvlBuildSettings::SLACK_TOKEN() {
    return Instance().slackToken;
}
// Replaces a configured token in memory only; neither the asset nor the user's file is changed.
void TvlBuildSettings::SetSLACK_TOKEN(std::string value) {
    Instance().slackToken = std::move(value);
}
std::string TvlBuildSettings::BuildNumber() {
    return Instance().build_num;
}
bool TvlBuildSettings::ORBIT_INSPECTION_MODE() {
    return Instance().orbit_inspection_mode;
}
void TvlBuildSettings::SetORBIT_INSPECTION_MODE(bool value) {
    Instance().orbit_inspection_mode = value;
}

std::string TvlBuildSettings::AD_LOG_DEV_HOST() {
    return Instance().adLogDevHost;
}
std::string TvlBuildSettings::AD_LOG_SERVICE_HOST() {
    return Instance().adLogServiceHost;
}
std::string TvlBuildSettings::APPSFLYER_DEV_KEY() {
    return Instance().appsFlyerDevKey;
}
std::string TvlBuildSettings::REWARD_VIDEO_AD_UNIT_ID() {
    return Instance().rewardVideoAdUnitId;
}
std::string TvlBuildSettings::INTERSTITIAL_AD_UNIT_ID() {
    return Instance().interstitialAdUnitId;
}
std::string TvlBuildSettings::TEST_DEVICE_ID() {
    return Instance().testDeviceId;
}
std::string TvlBuildSettings::ADMOB_CONTENT_URL() {
    return Instance().adMobContentUrl;
}
std::string TvlBuildSettings::POLICY_URL() {
    return Instance().policyUrl;
}
std::string TvlBuildSettings::PRIVACY_URL() {
    return Instance().privacyUrl;
}

// Writes the fields of every level that CLIENT_VERSION and MARKET_VERSION can choose, so both give
// the new values whatever the deploy level is. The Apple fields keep theirs.
void TvlBuildSettings::ChangeClientVersionAndMarketVersion(const std::string& inClientVersion,
                                                           int inMarketVersion) {
    auto& s = Instance();
    s.devVersion = s.stageVersion = s.serviceGoogleVersion = inClientVersion;
    s.devMarket = s.stageMarket = s.serviceGoogleMarket = inMarketVersion;
}

namespace {

// A version part as a number; anything that is not a finite decimal number counts as 0.
double VersionPart(std::string_view part) {
    // The cast is needed because std::isspace is undefined for negative values, which bytes above
    // 127 have where char is signed.
    while (!part.empty() && std::isspace(static_cast<unsigned char>(part.front())))
        part.remove_prefix(1);
    while (!part.empty() && std::isspace(static_cast<unsigned char>(part.back())))
        part.remove_suffix(1);
    // One plus sign is dropped, so " +2 " is parsed as "2".
    if (!part.empty() && part.front() == '+') part.remove_prefix(1);
    return engine::ParseDecimal(part).value_or(0);
}

// The first three parts; missing parts count as 0.
std::array<double, 3> VersionParts(const std::string& version) {
    std::array<double, 3> parts{0, 0, 0};
    size_t start = 0;
    for (size_t i = 0; i < parts.size() && start <= version.size(); ++i) {
        size_t dot = version.find('.', start);
        // substr wants a length, so the dot's position is made relative to start; npos passes
        // through and takes the rest. In "1.12.3" the second pass has start 2 and dot 4, giving
        // "12". A trailing dot, as in "1.2.", leaves an empty third part, which counts as 0.
        parts[i] = VersionPart(
            std::string_view(version).substr(start, dot == std::string::npos ? dot : dot - start));
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return parts;
}

}  // namespace

int TvlBuildSettings::CompareVersion(const std::optional<std::string>& targetVersion) {
    if (!targetVersion) return 1;
    auto client = VersionParts(CLIENT_VERSION());
    auto target = VersionParts(*targetVersion);
    for (size_t i = 0; i < client.size(); ++i) {
        if (client[i] < target[i]) return -1;
        if (client[i] > target[i]) return 1;
    }
    return 0;
}

ManifestCheckResult TvlBuildSettings::CheckLibsAndroidManifest(
    const std::set<std::string>& manifest_usesPermission,
    const std::set<std::string>& manifest_permissions,
    const std::set<std::string>& manifest_userFeature, const std::set<std::string>& manifest_app) {
    AndroidManifestCheck check;
    // The four sets have the same type and are matched by position, so a swapped pair would still
    // compile.
    return check.Run(
        {manifest_usesPermission, manifest_permissions, manifest_userFeature, manifest_app});
}

}  // namespace Tavrel
