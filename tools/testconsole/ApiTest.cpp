/*
 * Fills the test console with ad buttons and wires them to the ad manager. Start sets up the
 * attribution and ad singletons, describes the tabs and then has the console draw them. Each
 * button calls a static method that passes the same PLACEMENT and TIER; show results come back
 * through a callback into the console log.
 */
#include "tools/testconsole/ApiTest.h"

#include <optional>

#include "framework/ads/AdEnums.h"
#include "framework/ads/TvlAppsFlyerConfiguration.h"
#include "framework/ads/TvlMoPubManager.h"
#include "tools/testconsole/ApiTestEditor.h"

namespace Tavrel {

using TVLGSP::Ads::ELogState;
using TVLGSP::Ads::EMoPubAdType;
using TVLGSP::Ads::EResult;
using TVLGSP::Ads::TvlMoPubManager;

void ApiTest::Start() {
    TVLGSP::TvlAppsFlyerConfiguration::Instance().Initialze();
    TVLGSP::TvlAppsFlyerConfiguration::SendEvent("first_open", std::nullopt);
    TvlMoPubManager::Instance().Initialize();
    SetAdsUI();
    // Comes after SetAdsUI because the console builds its tab strip from the tabs that are already
    // ended.
    ApiTestEditor::UpdateUI();
}

// A second call on the same console adds nothing: tab ids it already holds are refused and errors
// are logged.
void ApiTest::SetAdsUI() {
    ApiTestEditor::Begin("리워드 비디오").SetDataAction("광고 보기", ShowRewardedVideo).End();
    ApiTestEditor::Begin("인터스티셜 광고").SetDataAction("광고 보기", ShowInterstitial).End();
    ApiTestEditor::Begin("광고 로그")
        .SetDataAction("리워드 광고 버튼 노출 로그", SendRewardedExposureLog)
        .SetDataAction("인터스티셜 광고 버튼 노출 로그", SendInterstitialExposureLog)
        .End();
}

void ApiTest::ShowRewardedVideo() {
    TvlMoPubManager::Instance().ShowAd(
        EMoPubAdType::REWARDED_VIDEO, PLACEMENT, TIER, [](EResult inResult) {
            ApiTestEditor::Log("[REWARD_VIDEO] inResult: " + TVLGSP::Ads::ToString(inResult));
        });
}

void ApiTest::ShowInterstitial() {
    TvlMoPubManager::Instance().ShowAd(
        EMoPubAdType::INTERSTITIAL_AD, PLACEMENT, TIER, [](EResult inResult) {
            ApiTestEditor::Log("[INTERSTITIAL_AD] inResult: " + TVLGSP::Ads::ToString(inResult));
        });
}

void ApiTest::SendRewardedExposureLog() {
    TvlMoPubManager::Instance().SendAdLogToServer(ELogState::REWARDED_VIDEO_EXPOSED, PLACEMENT,
                                                  TIER);
}

void ApiTest::SendInterstitialExposureLog() {
    TvlMoPubManager::Instance().SendAdLogToServer(ELogState::INTERSTITIAL_AD_EXPOSED, PLACEMENT,
                                                  TIER);
}

}  // namespace Tavrel
