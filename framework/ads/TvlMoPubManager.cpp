/*
 * Supplies the game's identity and ad settings to the shared ad manager and writes its records to
 * the ad event log. Initialize settles the user id and the log before the base starts the SDK,
 * because the records carry that id. The kinds' states come in through the base, which works out
 * placement, tier and extra data for the override that takes a type and an event text.
 */
#include "framework/ads/TvlMoPubManager.h"

#include <chrono>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/app/RunClock.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/settings/SettingsStore.h"
#include "framework/ads/AdsLogController.h"
#include "framework/settings/TvlBuildSettings.h"
#include "framework/settings/TvlEnums.h"

namespace TVLGSP::Ads {

TvlMoPubManager::TvlMoPubManager()
    : _rewardVideoAdUnitIds{Tavrel::TvlBuildSettings::REWARD_VIDEO_AD_UNIT_ID()},
      _interstitialAdUnitIds{Tavrel::TvlBuildSettings::INTERSTITIAL_AD_UNIT_ID()},
      _testDeviceId(Tavrel::TvlBuildSettings::TEST_DEVICE_ID()) {}

// A later clock gives a smaller id: at the Unix epoch, ticks is 621355968000000000 and the result
// 8602016068854775808. One tick is 100 ns, hence the division of nanoseconds by 100.
int64_t TvlMoPubManager::DeriveUserId() {
    using namespace std::chrono;
    // Ticks from 0001-01-01 to the Unix epoch.
    constexpr int64_t kEpochTicks = 621355968000000000LL;
    const int64_t ticks =
        kEpochTicks +
        duration_cast<nanoseconds>(engine::RunClock::Now().time_since_epoch()).count() / 100;
    // 2^63 − ticks, computed without overflowing: (2^63 − 1) − ticks + 1.
    return std::numeric_limits<int64_t>::max() - ticks + 1;
}

void TvlMoPubManager::InitializeUserId() {
    auto& store = engine::SettingsStore::Current();
    std::string stored = store.GetString(USER_ID_KEY, "0");
    int64_t id = 0;
    try {
        // The whole text has to be a number: "12ab" stops after 2 of 4 characters and counts as 0,
        // and text that is not numeric or is out of range throws. Each of these leads to a new id,
        // as a missing value does.
        size_t used = 0;
        id = std::stoll(stored, &used);
        if (used != stored.size()) id = 0;
    } catch (...) {
        id = 0;
    }
    if (id == 0) {
        id = DeriveUserId();
        store.SetString(USER_ID_KEY, std::to_string(id));  // written through at once
    }
    _userId = id;
}

void TvlMoPubManager::Initialize() {
    InitializeUserId();
    AdsLogController::Instance().Initialize(10, Tavrel::TvlBuildSettings::IsDev());
    // Every placement passes the condition, and the two hooks around a show do nothing.
    auto yes = [](int) { return true; };
    auto nothing = [](int) {};
    std::vector<std::optional<TVLMoPubAdInfo>> infos;
    infos.emplace_back(
        TVLMoPubAdInfo(EMoPubAdType::REWARDED_VIDEO, _rewardVideoAdUnitIds, yes, nothing, nothing));
    infos.emplace_back(TVLMoPubAdInfo(EMoPubAdType::INTERSTITIAL_AD, _interstitialAdUnitIds, yes,
                                      nothing, nothing));
    TvlMoPubManagerCore::Initialize(infos, {CreateAdMobNetwork(_testDeviceId)}, false);
}

void TvlMoPubManager::SendAdLogToServer(ELogState state, int placement, int tier) {
    AdsLogController::Instance().SendAdsLog(_gameCode, TvlEnums::ToString(TvlEnums::EOSKey::a),
                                            GetAdType(state), GetAdState(state), tier, placement,
                                            nullptr, _userId);
}

void TvlMoPubManager::SendAdLogToServer(int type, const std::string& evt, int placement, int tier,
                                        const std::optional<std::string>& vars) {
    Log("[AdManager] inAdType => " + std::to_string(type) + " | inAdEvt => " + evt +
        " | inTier => " + std::to_string(tier) + " | inPlacementId => " +
        std::to_string(placement) + " | impression => " + vars.value_or("null"));
    nlohmann::ordered_json parsed;
    bool haveVars = false;
    if (vars) {
        // Parsing without exceptions yields a discarded value for bad text, for example when a
        // non-finite revenue was written as NAN; the record is then still sent, with a null
        // pointer. The ordered type keeps the keys in the order they were written.
        parsed = nlohmann::ordered_json::parse(*vars, nullptr, false);
        haveVars = !parsed.is_discarded();
        if (!haveVars) Log("[AdManager] impression data is not JSON; sent without it");
    }
    AdsLogController::Instance().SendAdsLog(_gameCode, TvlEnums::ToString(TvlEnums::EOSKey::a),
                                            type, evt, tier, placement,
                                            haveVars ? &parsed : nullptr, _userId);
}

void TvlMoPubManager::SendLogAboutAppleATT(APPLE_ATT_EVENT, APPLE_ATT_PLACE, int, int) {}

}  // namespace TVLGSP::Ads
