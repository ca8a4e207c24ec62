/*
 * Ties the base's show cycle to the network's rewarded-video events. The base calls the protected
 * overrides to load and play, and the private handlers, subscribed in the constructor, feed
 * results back as log states, the reward flag and a delayed close.
 */
#pragma once
// The rewarded-video kind: a reward recorded during the show makes it a success.

#include "framework/ads/TVLMoPubBase.h"

namespace TVLGSP::Ads {

class TVLMoPubRewardedVideo : public TVLMoPubBase {
  public:
    TVLMoPubRewardedVideo();

    bool IsAdLoaded() override;

  protected:
    // Declaring this hides the base's RequestAd(bool, float), so code in this class must qualify
    // that call with TVLMoPubBase.
    void RequestAd() override;
    bool ShowAd() override;
    const char* ClassName() const override { return "TVLMoPubRewardedVideo"; }

  private:
    void OnRewardedVideoLoadedEvent(const std::string& adUnitId);
    void OnRewardedVideoFailedEvent(const std::string& adUnitId, const std::string& errorMsg);
    void OnRewardedVideoExpiredEvent(const std::string& adUnitId);
    void OnRewardedVideoShownEvent(const std::string& adUnitId);
    void OnRewardedVideoClickedEvent(const std::string& adUnitId);
    void OnRewardedVideoFailedToPlayEvent(const std::string& adUnitId, const std::string& errorMsg);
    void OnRewardedVideoReceivedRewardEvent(const std::string& adUnitId, const std::string& label,
                                            float amount);
    void OnRewardedVideoClosedEvent(const std::string& adUnitId);
    void OnRewardedVideoLeavingApplicationEvent(const std::string& adUnitId);
};

}  // namespace TVLGSP::Ads
