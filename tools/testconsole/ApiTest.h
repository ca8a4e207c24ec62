#pragma once
// The ads test scene's behaviour: when the scene starts it starts the attribution SDK and the ad
// manager itself (without asking whether the device is online), then fills the test console with
// a rewarded-video tab, an interstitial tab and an ad-log tab whose buttons show ads or send the
// two exposure records; every show result is written to the console's log.

#include "engine/core/Component.h"

namespace Tavrel {

class ApiTest : public engine::Component {
  public:
    static constexpr int PLACEMENT = 1;
    static constexpr int TIER = 0;

    void Start() override;
    void SetAdsUI();

    static void ShowRewardedVideo();
    static void ShowInterstitial();
    static void SendRewardedExposureLog();
    static void SendInterstitialExposureLog();
};

}  // namespace Tavrel
