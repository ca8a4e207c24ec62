/*
 * Loads and plays rewarded videos and decides, through _adRewarded, how a show ends. The network's
 * reward event sets the flag, and expiry or a playback failure clears it. The callback is not run
 * from these handlers: a close or a playback failure only schedules the end through DelayClose,
 * and the base then answers the show. Reward and close may therefore arrive in either order within
 * the delay.
 */
#include "framework/ads/TVLMoPubRewardedVideo.h"

#include "framework/ads/TVLMoPubImpressionData.h"
#include "platform/adsdk/AdNetwork.h"

namespace TVLGSP::Ads {

namespace {
// The network's value meaning "no location given".
constexpr double kNoLocation = 99999;
}  // namespace

// The lambdas capture a bare this, so they must not outlive the object; Subscribe records a
// removal for each, run by Dispose or the base destructor.
TVLMoPubRewardedVideo::TVLMoPubRewardedVideo() {
    auto& n = adsdk::AdNetwork::Instance();
    using S = const std::string&;
    Subscribe(n.OnRewardedVideoLoaded, [this](S id) { OnRewardedVideoLoadedEvent(id); });
    Subscribe(n.OnRewardedVideoFailed, [this](S id, S e) { OnRewardedVideoFailedEvent(id, e); });
    Subscribe(n.OnRewardedVideoExpired, [this](S id) { OnRewardedVideoExpiredEvent(id); });
    Subscribe(n.OnRewardedVideoShown, [this](S id) { OnRewardedVideoShownEvent(id); });
    Subscribe(n.OnRewardedVideoClicked, [this](S id) { OnRewardedVideoClickedEvent(id); });
    Subscribe(n.OnRewardedVideoFailedToPlay,
              [this](S id, S e) { OnRewardedVideoFailedToPlayEvent(id, e); });
    Subscribe(n.OnRewardedVideoReceivedReward, [this](S id, S label, float amount) {
        OnRewardedVideoReceivedRewardEvent(id, label, amount);
    });
    Subscribe(n.OnRewardedVideoClosed, [this](S id) { OnRewardedVideoClosedEvent(id); });
    Subscribe(n.OnRewardedVideoLeavingApplication,
              [this](S id) { OnRewardedVideoLeavingApplicationEvent(id); });
}

bool TVLMoPubRewardedVideo::IsAdLoaded() {
    return adsdk::AdNetwork::Instance().HasRewardedVideo(AdUnitId());
}

void TVLMoPubRewardedVideo::RequestAd() {
    // A video that is already loaded ends the request before the fill-request state is raised, so
    // the log counts only requests passed on to the network.
    if (IsAdLoaded()) {
        Log("[RequestAd] ad is already loaded.");
        return;
    }
    SendAdLogToServer(ELogState::REWARDED_VIDEO_FILL_REQUEST);
    adsdk::AdNetwork::Instance().RequestRewardedVideo(AdUnitId(), kNoLocation, kNoLocation);
}

bool TVLMoPubRewardedVideo::ShowAd() {
    // Raised before the network replies, so a refused show has this record too.
    SendAdLogToServer(ELogState::REWARDED_VIDEO_PLAYED);
    adsdk::ShowResult r = adsdk::AdNetwork::Instance().ShowRewardedVideo(AdUnitId());
    if (!r.ok) LogError("[ShowAd] " + r.error);
    return r.ok;
}

void TVLMoPubRewardedVideo::OnRewardedVideoLoadedEvent(const std::string& id) {
    Log("[MoPubManager.OnRewardedVideoLoadedEvent] adUnitId: " + id);
}

void TVLMoPubRewardedVideo::OnRewardedVideoFailedEvent(const std::string& id,
                                                       const std::string& errorMsg) {
    Log("[MoPubManager.OnRewardedVideoFailedEvent] adUnitId: " + id + ", errorMsg: " + errorMsg);
    SendAdLogToServer(ELogState::REWARDED_VIDEO_FAILED);
    // Unforced, unlike the manager's own requests, which pass true. The qualifier is needed
    // because RequestAd() in this class hides the base overload.
    TVLMoPubBase::RequestAd(false, 0.033f);
}

void TVLMoPubRewardedVideo::OnRewardedVideoExpiredEvent(const std::string& id) {
    Log("[MoPubManager.OnRewardedVideoExpiredEvent] adUnitId: " + id);
    // Keeps a reward recorded earlier from counting for a later show.
    _adRewarded = false;
}

void TVLMoPubRewardedVideo::OnRewardedVideoShownEvent(const std::string& id) {
    Log("[MoPubManager.OnRewardedVideoShownEvent] adUnitId: " + id);
}

void TVLMoPubRewardedVideo::OnRewardedVideoClickedEvent(const std::string& id) {
    Log("[MoPubManager.OnRewardedVideoClickedEvent] adUnitId: " + id);
}

void TVLMoPubRewardedVideo::OnRewardedVideoFailedToPlayEvent(const std::string& id,
                                                             const std::string& errorMsg) {
    Log("[MoPubManager.OnRewardedVideoFailedToPlayEvent] adUnitId: " + id +
        ", errorMsg: " + errorMsg);
    SendAdLogToServer(ELogState::REWARDED_VIDEO_FAILED_TO_PLAY);
    // Cleared before the close is scheduled, so a reward recorded before the error does not carry
    // into the answer.
    _adRewarded = false;
    DelayClose(0.033f);
}

// The amount is only logged; what counts is that the event came. FormatGeneralSingle prints a
// float 0.1 as "0.1" rather than the longer digits of its double value.
void TVLMoPubRewardedVideo::OnRewardedVideoReceivedRewardEvent(const std::string& id,
                                                               const std::string& label,
                                                               float amount) {
    Log("[MoPubManager.OnRewardedVideoReceivedRewardEvent] adUnitId: " + id + ", label: " + label +
        ", amount: " + FormatGeneralSingle(amount));
    SendAdLogToServer(ELogState::REWARDED_VIDEO_REWARDED);
    _adRewarded = true;
}

// With a close at 10.0 s and a reward at 10.6 s, the flag is set before the answer due at 11.0 s.
// DelayClose ties the close to the show running now, so it cannot answer a later one.
void TVLMoPubRewardedVideo::OnRewardedVideoClosedEvent(const std::string& id) {
    Log("[MoPubManager.OnRewardedVideoClosedEvent] adUnitId: " + id);
    SendAdLogToServer(ELogState::REWARDED_VIDEO_CLOSED);
    // A reward that arrives up to a second after the close still counts.
    DelayClose(1.0f);
}

void TVLMoPubRewardedVideo::OnRewardedVideoLeavingApplicationEvent(const std::string& id) {
    Log("[MoPubManager.OnRewardedVideoLeavingApplicationEvent] adUnitId: " + id);
}

}  // namespace TVLGSP::Ads
