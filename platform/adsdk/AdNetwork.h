#pragma once
// A local advertising network with rewarded-video and interstitial formats. Loads fill or fail
// after a delay (never without a connection), loaded ads expire, a shown ad runs a countdown that a
// presenter draws full-screen, and every event arrives on the main thread on a later frame.

#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace engine {
class Runtime;
}
#include "platform/adsdk/AdTypes.h"

namespace adsdk {

enum class AdFormat { Rewarded, Interstitial };

// The ad on screen, as a presenter shows it.
struct AdShow {
    AdFormat format = AdFormat::Rewarded;
    std::string adUnitId;
    double startedAt = 0;  // game time
    double countdown = 0;  // seconds left before the reward (rewarded) or the close button
    bool closeVisible = false;
    bool rewarded = false;
};

class AdNetwork {
  public:
    // The current run's network (a runtime must be current), made on first use and gone with
    // the runtime, its pending events with it. Whoever subscribes to its events for the whole
    // run makes it first, so that it outlives them.
    static AdNetwork& Instance();

    // Forgets every ad, handler and pending event (a new run or test). Events already scheduled for
    // the old state are dropped when they come due.
    void Reset(AdNetworkSettings settings = {});
    AdNetworkSettings& settings() { return _settings; }

    void Initialize(const SdkConfiguration& configuration);
    bool IsSdkInitialized() const { return _initialized; }
    const SdkConfiguration& configuration() const { return _configuration; }
    void PreloadRewardedAdapters(const std::vector<std::string>& adUnitIds);
    void PreloadInterstitialAdapters(const std::vector<std::string>& adUnitIds);
    const std::vector<std::string>& preloadedAdapters() const { return _preloaded; }

    bool HasRewardedVideo(const std::string& adUnitId) const;
    void RequestRewardedVideo(const std::string& adUnitId, double latitude, double longitude,
                              const std::string& customerId = {});
    ShowResult ShowRewardedVideo(const std::string& adUnitId, const std::string& customData = {});

    bool IsInterstitialReady(const std::string& adUnitId) const;
    void RequestInterstitial(const std::string& adUnitId, const std::string& keywords,
                             const std::string& userDataKeywords);
    ShowResult ShowInterstitial(const std::string& adUnitId);

    // The ad on screen, or null.
    const AdShow* current() const { return _show.get(); }
    // The player pressed the close button (ignored while it is not shown).
    void PressClose();
    // The player tapped the ad itself.
    void PressAd();
    // Advances a running show; called once per frame.
    void Tick();
    // Number of load requests received per format (tests and the test console).
    int loadRequests(AdFormat f) const {
        return f == AdFormat::Rewarded ? _rewardedRequests : _interstitialRequests;
    }

    engine::Event<const std::string&> OnSdkInitialized;
    engine::Event<const std::string&, const ImpressionRecord&> OnImpressionTracked;

    engine::Event<const std::string&> OnRewardedVideoLoaded;
    engine::Event<const std::string&, const std::string&> OnRewardedVideoFailed;
    engine::Event<const std::string&> OnRewardedVideoExpired;
    engine::Event<const std::string&> OnRewardedVideoShown;
    engine::Event<const std::string&> OnRewardedVideoClicked;
    engine::Event<const std::string&, const std::string&> OnRewardedVideoFailedToPlay;
    engine::Event<const std::string&, const std::string&, float> OnRewardedVideoReceivedReward;
    engine::Event<const std::string&> OnRewardedVideoClosed;
    engine::Event<const std::string&> OnRewardedVideoLeavingApplication;

    engine::Event<const std::string&> OnInterstitialLoaded;
    engine::Event<const std::string&, const std::string&> OnInterstitialFailed;
    engine::Event<const std::string&> OnInterstitialDismissed;
    engine::Event<const std::string&> OnInterstitialExpired;
    engine::Event<const std::string&> OnInterstitialShown;
    engine::Event<const std::string&> OnInterstitialClicked;

  private:
    struct Slot {
        bool loading = false;
        bool loaded = false;
        int generation = 0;  // bumps on every fill so a stale expiry does nothing
    };
    Slot& SlotOf(AdFormat f, const std::string& id);
    const Slot* FindSlot(AdFormat f, const std::string& id) const;
    void RequestLoad(AdFormat f, const std::string& id);
    void FinishLoad(AdFormat f, const std::string& id);
    void Expire(AdFormat f, const std::string& id, int generation);
    ShowResult StartShow(AdFormat f, const std::string& id);
    void GrantReward();
    void EndShow();
    ImpressionRecord MakeImpression(AdFormat f, const std::string& id) const;
    // Runs `fn` after `seconds` on the main thread unless the network was reset meanwhile.
    void Later(double seconds, std::function<void()> fn);

    AdNetworkSettings _settings;
    SdkConfiguration _configuration;
    bool _initialized = false;
    bool _initializing = false;
    std::vector<std::string> _preloaded;
    std::map<std::pair<AdFormat, std::string>, Slot> _slots;
    std::unique_ptr<AdShow> _show;
    std::mt19937 _fill;
    int _epoch = 0;
    engine::Runtime* _tickRuntime = nullptr;
    int _tickHook = 0;
    int _rewardedRequests = 0, _interstitialRequests = 0;
};

}  // namespace adsdk
