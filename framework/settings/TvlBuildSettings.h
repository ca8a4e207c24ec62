#pragma once
// The build-settings asset: deploy level, client and market versions, build count and number,
// application id, where error reports go, and the hosts and ids the ad and attribution code needs.
// Read through static properties; loaded once per run from the resource "BuildSettings"
// (BuildSettings.json in the runtime's resources folder) and kept with that runtime. Without a
// runtime there is no asset: each read gives the defaults with the user's configuration as it is
// then, and nothing written is kept. The asset ships with the program, so it carries only what
// every copy needs: hosts, ad unit ids and the attribution SDK's developer key (a client key,
// readable by anyone who has the program). The chat address and token never ship: they come only
// from the user's configuration (UserConfiguration), which also overrides the shipped key and
// hosts.

#include <memory>
#include <optional>
#include <set>
#include <string>

#include "framework/settings/AndroidManifestCheck.h"
#include "framework/settings/TvlEnums.h"

namespace Tavrel {

class TvlBuildSettings {
  public:
    static constexpr const char* VERSION = "v2.0.1";
    static constexpr const char* SettingsAssetName = "BuildSettings";
    static constexpr const char* SettingsAssetExtension = ".asset";
    static const std::string BUILD_EXTENSIONS_DIR;

    static bool IsLog();
    static bool IsExportOnly();
    static int APP_ID();
    static std::string SLACK_CHANNEL_URL();
    static TvlEnums::EDeploy DEPLOY_LEVEL();
    static TvlEnums::EDeploy Deploy() { return DEPLOY_LEVEL(); }
    static bool INCLUDE_DEBUG_INFO();
    static bool IsDev();
    static bool IsDevStable();
    static bool IsStage();
    static bool IsService();
    static std::string CLIENT_VERSION();
    static int MARKET_VERSION();
    static std::string BUILD_COUNT();
    static void SetBUILD_COUNT(std::string value);
    static std::string SLACK_TOKEN();
    static void SetSLACK_TOKEN(std::string value);
    static std::string BuildNumber();
    static bool ORBIT_INSPECTION_MODE();
    static void SetORBIT_INSPECTION_MODE(bool value);

    // Settings of this build's ad and attribution code.
    static std::string AD_LOG_DEV_HOST();
    static std::string AD_LOG_SERVICE_HOST();
    static std::string APPSFLYER_DEV_KEY();
    static std::string REWARD_VIDEO_AD_UNIT_ID();
    static std::string INTERSTITIAL_AD_UNIT_ID();
    static std::string TEST_DEVICE_ID();
    static std::string ADMOB_CONTENT_URL();
    // The publisher's terms and privacy pages that the credits link to.
    static std::string POLICY_URL();
    static std::string PRIVACY_URL();

    static void ChangeClientVersionAndMarketVersion(const std::string& inClientVersion,
                                                    int inMarketVersion);
    // -1, 0 or 1 as the client version is older than, equal to or newer than the target; parts are
    // compared as numbers; no target (nullopt) gives 1.
    static int CompareVersion(const std::optional<std::string>& targetVersion);
    // The asset is never written by the program.
    static void Save() {}

    // Build tooling: reports the manifest entries that the build's Android extensions need and the
    // merged manifest lacks (see AndroidManifestCheck).
    static ManifestCheckResult CheckLibsAndroidManifest(
        const std::set<std::string>& manifest_usesPermission,
        const std::set<std::string>& manifest_permissions,
        const std::set<std::string>& manifest_userFeature,
        const std::set<std::string>& manifest_app);

    // Reads an asset document; false with a message naming `fileName` and the place when it is
    // broken (the settings are then all defaults).
    static bool Parse(const std::string& text, const std::string& fileName, TvlBuildSettings& out,
                      std::string& error);
    // Forgets this run's loaded asset so that the next property reads it again (tests, tools).
    static void Reset();

    TvlBuildSettings() = default;

  private:
    struct FieldTable;
    struct Loaded;
    static TvlBuildSettings& Instance();
    static std::unique_ptr<TvlBuildSettings> LoadAsset();
    void ApplyUserConfiguration();

    bool isLog = false;
    bool isExportOnly = false;
    int appId = 0;
    TvlEnums::EDeploy deploy = TvlEnums::EDeploy::DEV;
    bool includeDebugInfo = false;
    std::string slackChannel;
    std::string devVersion;
    int devMarket = 0;
    std::string stageVersion;
    int stageMarket = 0;
    int stageBuildCount = 0;
    std::string serviceGoogleVersion;
    int serviceGoogleMarket = 0;
    std::string serviceAppleVersion;
    int serviceAppleMarket = 0;
    std::string buildCount;
    bool orbit_inspection_mode = false;
    std::string build_num;
    std::string slackToken;
    // This build's additions.
    std::string adLogDevHost;
    std::string adLogServiceHost;
    std::string appsFlyerDevKey;
    std::string rewardVideoAdUnitId;
    std::string interstitialAdUnitId;
    std::string testDeviceId;
    std::string adMobContentUrl;
    std::string policyUrl;
    std::string privacyUrl;
};

}  // namespace Tavrel
