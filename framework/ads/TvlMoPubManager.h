#pragma once
// The game's ad manager: its game code, user id, ad unit ids and test device, and the records it
// sends to the ad event log.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/ads/TvlMoPubManagerBase.h"

namespace TVLGSP::Ads {

enum class APPLE_ATT_EVENT : int32_t { P = 0, Y = 1, N = 2 };
enum class APPLE_ATT_PLACE : int32_t {
    PRE_PROMPT = 10000,
    REQUEST_ATT = 10001,
    SETTINGS_GUIDE = 10002
};

class TvlMoPubManager : public TvlMoPubManagerBase<TvlMoPubManager> {
  public:
    static constexpr const char* USER_ID_KEY = "TvlMoPubManager_UserId";

    TvlMoPubManager();

    // User id, ad event log, then the base's initialisation with the rewarded and interstitial
    // kinds.
    void Initialize();
    using TvlMoPubManagerCore::Initialize;

    // Sends one record directly (the game's exposure logs); no impression record, no log line.
    void SendAdLogToServer(ELogState logType, int inPlacementId, int inTier);
    // Does nothing on this platform (the prompt exists only on Apple devices).
    void SendLogAboutAppleATT(APPLE_ATT_EVENT inEvent, APPLE_ATT_PLACE inPlace, int inTier,
                              int inAttStatus);

    int64_t userId() const { return _userId; }
    int64_t gameCode() const { return _gameCode; }

    // 2^63 minus the UTC clock in 100-ns ticks since 1 January of year 1.
    static int64_t DeriveUserId();

  protected:
    void SendAdLogToServer(int inAdType, const std::string& inAdEvt, int inPlacementId, int inTier,
                           const std::optional<std::string>& inMoPubImpressionData) override;

  private:
    void InitializeUserId();

    int64_t _gameCode = 2001;
    int64_t _userId = 0;
    std::vector<std::string> _rewardVideoAdUnitIds;
    std::vector<std::string> _interstitialAdUnitIds;
    std::string _testDeviceId;
};

}  // namespace TVLGSP::Ads
