#pragma once
// The interstitial kind: never rewarded, so its show always ends in SHOWN_FAILED, and the game goes
// on.

#include "framework/ads/TVLMoPubBase.h"

namespace TVLGSP::Ads {

class TVLMoPubInterstitialAd : public TVLMoPubBase {
  public:
    TVLMoPubInterstitialAd();

    bool IsAdLoaded() override;

  protected:
    void RequestAd() override;
    bool ShowAd() override;
    const char* ClassName() const override { return "TVLMoPubInterstitialAd"; }

  private:
    void OnInterstitialLoadedEvent(const std::string& adUnitId);
    void OnInterstitialFailedEvent(const std::string& adUnitId, const std::string& errorMsg);
    void OnInterstitialDismissedEvent(const std::string& adUnitId);
    void OnInterstitialExpiredEvent(const std::string& adUnitId);
    void OnInterstitialShownEvent(const std::string& adUnitId);
    void OnInterstitialClickedEvent(const std::string& adUnitId);
};

}  // namespace TVLGSP::Ads
