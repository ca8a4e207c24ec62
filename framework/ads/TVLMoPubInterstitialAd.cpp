#include "framework/ads/TVLMoPubInterstitialAd.h"

#include "platform/adsdk/AdNetwork.h"

namespace TVLGSP::Ads {

TVLMoPubInterstitialAd::TVLMoPubInterstitialAd() {
    auto& n = adsdk::AdNetwork::Instance();
    using S = const std::string&;
    _subscriptions = {
        n.OnInterstitialLoaded.Add([this](S id) { OnInterstitialLoadedEvent(id); }),
        n.OnInterstitialFailed.Add([this](S id, S e) { OnInterstitialFailedEvent(id, e); }),
        n.OnInterstitialDismissed.Add([this](S id) { OnInterstitialDismissedEvent(id); }),
        n.OnInterstitialExpired.Add([this](S id) { OnInterstitialExpiredEvent(id); }),
        n.OnInterstitialShown.Add([this](S id) { OnInterstitialShownEvent(id); }),
        n.OnInterstitialClicked.Add([this](S id) { OnInterstitialClickedEvent(id); }),
    };
    _subscribed = true;
}

TVLMoPubInterstitialAd::~TVLMoPubInterstitialAd() {
    Unsubscribe();
}

void TVLMoPubInterstitialAd::Unsubscribe() {
    if (!_subscribed) return;
    _subscribed = false;
    auto& n = adsdk::AdNetwork::Instance();
    auto it = _subscriptions.begin();
    n.OnInterstitialLoaded.Remove(*it++);
    n.OnInterstitialFailed.Remove(*it++);
    n.OnInterstitialDismissed.Remove(*it++);
    n.OnInterstitialExpired.Remove(*it++);
    n.OnInterstitialShown.Remove(*it++);
    n.OnInterstitialClicked.Remove(*it++);
}

void TVLMoPubInterstitialAd::Dispose() {
    TVLMoPubBase::Dispose();
    Unsubscribe();
}

bool TVLMoPubInterstitialAd::IsAdLoaded() {
    return adsdk::AdNetwork::Instance().IsInterstitialReady(AdUnitId());
}

void TVLMoPubInterstitialAd::RequestAd() {
    SendAdLogToServer(ELogState::INTERSTITIAL_AD_FILL_REQUEST);
    adsdk::AdNetwork::Instance().RequestInterstitial(AdUnitId(), "", "");
}

bool TVLMoPubInterstitialAd::ShowAd() {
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
    DelayCall([this] { OnAfterClosedEvent(); }, 0.033f);
}

void TVLMoPubInterstitialAd::OnInterstitialClickedEvent(const std::string& id) {
    Log("[MoPubManager.OnInterstitialClickedEvent] adUnitId: " + id);
}

}  // namespace TVLGSP::Ads
