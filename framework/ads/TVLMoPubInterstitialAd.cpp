/*
 * Runs interstitials by turning the network's events into log states, new loads and the answer of
 * the running show. The constructor subscribes the handlers; after that the base drives loading
 * and showing through the three overrides, and the network drives the rest through the handlers. A
 * failed, dismissed or expired ad leads to a new load, while the shown event schedules the show's
 * answer. Nothing here sets _adRewarded.
 */
#include "framework/ads/TVLMoPubInterstitialAd.h"

#include "platform/adsdk/AdNetwork.h"

namespace TVLGSP::Ads {

TVLMoPubInterstitialAd::TVLMoPubInterstitialAd() {
    auto& n = adsdk::AdNetwork::Instance();
    using S = const std::string&;
    Subscribe(n.OnInterstitialLoaded, [this](S id) { OnInterstitialLoadedEvent(id); });
    Subscribe(n.OnInterstitialFailed, [this](S id, S e) { OnInterstitialFailedEvent(id, e); });
    Subscribe(n.OnInterstitialDismissed, [this](S id) { OnInterstitialDismissedEvent(id); });
    Subscribe(n.OnInterstitialExpired, [this](S id) { OnInterstitialExpiredEvent(id); });
    Subscribe(n.OnInterstitialShown, [this](S id) { OnInterstitialShownEvent(id); });
    Subscribe(n.OnInterstitialClicked, [this](S id) { OnInterstitialClickedEvent(id); });
}

bool TVLMoPubInterstitialAd::IsAdLoaded() {
    return adsdk::AdNetwork::Instance().IsInterstitialReady(AdUnitId());
}

void TVLMoPubInterstitialAd::RequestAd() {
    SendAdLogToServer(ELogState::INTERSTITIAL_AD_FILL_REQUEST);
    adsdk::AdNetwork::Instance().RequestInterstitial(AdUnitId(), "", "");
}

bool TVLMoPubInterstitialAd::ShowAd() {
    // Raised before the network is asked, so a refused show also leaves this record; the returned
    // false is what tells the base about the refusal.
    SendAdLogToServer(ELogState::INTERSTITIAL_AD_PLAYED);
    adsdk::ShowResult r = adsdk::AdNetwork::Instance().ShowInterstitial(AdUnitId());
    if (!r.ok) LogError("[ShowAd] " + r.error);
    return r.ok;
}

void TVLMoPubInterstitialAd::OnInterstitialLoadedEvent(const std::string& id) {
    Log("[MoPubManager.OnInterstitialLoadedEvent] adUnitId: " + id);
}

void TVLMoPubInterstitialAd::OnInterstitialFailedEvent(const std::string& id,
                                                       const std::string& errorMsg) {
    Log("[MoPubManager.OnInterstitialFailedEvent] adUnitId: " + id + ", errorMsg: " + errorMsg);
    SendAdLogToServer(ELogState::INTERSTITIAL_AD_FAILED);
    // The class name is required: the parameterless RequestAd override hides the base's overload
    // taking a force flag and a delay.
    TVLMoPubBase::RequestAd(false, 0.033f);
}

void TVLMoPubInterstitialAd::OnInterstitialDismissedEvent(const std::string& id) {
    Log("[MoPubManager.OnInterstitialDismissedEvent] adUnitId: " + id);
    SendAdLogToServer(ELogState::INTERSTITIAL_AD_DISMISSED);
    TVLMoPubBase::RequestAd(true, 0.033f);
}

void TVLMoPubInterstitialAd::OnInterstitialExpiredEvent(const std::string& id) {
    Log("[MoPubManager.OnInterstitialExpiredEvent] adUnitId: " + id);
    TVLMoPubBase::RequestAd(true, 0.033f);
}

void TVLMoPubInterstitialAd::OnInterstitialShownEvent(const std::string& id) {
    Log("[MoPubManager.OnInterstitialShownEvent] adUnitId: " + id);
    SendAdLogToServer(ELogState::INTERSTITIAL_AD_SHOWN);
    // The answer is timed from the ad's appearance, not its dismissal, so the callback can run
    // while the ad is still on screen.
    DelayClose(0.033f);
}

void TVLMoPubInterstitialAd::OnInterstitialClickedEvent(const std::string& id) {
    Log("[MoPubManager.OnInterstitialClickedEvent] adUnitId: " + id);
}

}  // namespace TVLGSP::Ads
