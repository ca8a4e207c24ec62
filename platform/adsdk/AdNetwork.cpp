/*
 * Simulates an ad network in timed steps: load requests fill or fail, filled ads expire, and one
 * ad at a time can be on screen. Each pair of format and ad unit has a slot that a fill marks as
 * loaded and that expiry or a show empties. StartShow creates the AdShow, a per-frame hook
 * advances it through Tick, and EndShow drops it. Delayed work goes through Later, tied to the
 * epoch that Reset raises. Initialize must have completed before a load can fill or a show can
 * start.
 */
#include "platform/adsdk/AdNetwork.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "platform/adsdk/AdOverlay.h"

namespace adsdk {

namespace {
const char* FormatName(AdFormat f) {
    return f == AdFormat::Rewarded ? "rewarded" : "interstitial";
}
}  // namespace

AdNetwork& AdNetwork::Instance() {
    return engine::RuntimeState<AdNetwork>();
}


void AdNetwork::Reset(AdNetworkSettings settings) {
    // Callbacks queued by Later and the frame hook of a running show hold the old number, so they
    // do nothing from here on.
    ++_epoch;
    _settings = settings;
    _configuration = {};
    _initialized = _initializing = false;
    _preloaded.clear();
    _slots.clear();
    _show.reset();
    // The same seed and the same sequence of draws repeat the same fills and failures.
    _fill.seed(settings.seed);
    _rewardedRequests = _interstitialRequests = 0;
    for (auto* e :
         {&OnSdkInitialized, &OnRewardedVideoLoaded, &OnRewardedVideoExpired, &OnRewardedVideoShown,
          &OnRewardedVideoClicked, &OnRewardedVideoClosed, &OnRewardedVideoLeavingApplication,
          &OnInterstitialLoaded, &OnInterstitialDismissed, &OnInterstitialExpired,
          &OnInterstitialShown, &OnInterstitialClicked})
        e->Clear();
    // These events carry other argument types, so they cannot join the pointer list above.
    OnRewardedVideoFailed.Clear();
    OnRewardedVideoFailedToPlay.Clear();
    OnInterstitialFailed.Clear();
    OnRewardedVideoReceivedReward.Clear();
    OnImpressionTracked.Clear();
}

void AdNetwork::Later(double seconds, std::function<void()> fn) {
    int epoch = _epoch;
    engine::Runtime::Current().After(seconds, [this, epoch, fn = std::move(fn)] {
        if (epoch == _epoch) fn();
    });
}

void AdNetwork::Initialize(const SdkConfiguration& configuration) {
    // A repeated call still replaces the configuration but starts no second timer. The event reads
    // the ad unit when it fires, so it reports the latest one.
    _configuration = configuration;
    if (_initialized || _initializing) return;
    _initializing = true;
    if (configuration.logLevel == LogLevel::Debug)
        engine::Log::Info("[adsdk] initialising with ad unit " + configuration.adUnitId + ", " +
                          std::to_string(configuration.mediatedNetworks.size()) +
                          " mediated network(s)");
    Later(_settings.initDelay, [this] {
        _initializing = false;
        _initialized = true;
        OnSdkInitialized.Invoke(_configuration.adUnitId);
    });
}

void AdNetwork::PreloadRewardedAdapters(const std::vector<std::string>& ids) {
    _preloaded.insert(_preloaded.end(), ids.begin(), ids.end());
}

void AdNetwork::PreloadInterstitialAdapters(const std::vector<std::string>& ids) {
    _preloaded.insert(_preloaded.end(), ids.begin(), ids.end());
}

AdNetwork::Slot& AdNetwork::SlotOf(AdFormat f, const std::string& id) {
    // Creates an empty slot on first use, so callers need no check; the const queries use
    // FindSlot, which adds nothing.
    return _slots[{f, id}];
}

const AdNetwork::Slot* AdNetwork::FindSlot(AdFormat f, const std::string& id) const {
    auto it = _slots.find({f, id});
    return it == _slots.end() ? nullptr : &it->second;
}

bool AdNetwork::HasRewardedVideo(const std::string& id) const {
    const Slot* s = FindSlot(AdFormat::Rewarded, id);
    return s && s->loaded;
}

bool AdNetwork::IsInterstitialReady(const std::string& id) const {
    const Slot* s = FindSlot(AdFormat::Interstitial, id);
    return s && s->loaded;
}

void AdNetwork::RequestRewardedVideo(const std::string& id, double, double, const std::string&) {
    ++_rewardedRequests;
    RequestLoad(AdFormat::Rewarded, id);
}

void AdNetwork::RequestInterstitial(const std::string& id, const std::string&, const std::string&) {
    ++_interstitialRequests;
    RequestLoad(AdFormat::Interstitial, id);
}

// A slot that already holds an ad may be requested again: the ad stays showable during the load, a
// fill renews its expiry, and a failure leaves it in place.
void AdNetwork::RequestLoad(AdFormat f, const std::string& id) {
    Slot& slot = SlotOf(f, id);
    if (slot.loading) return;  // one load at a time per ad unit, as networks do
    slot.loading = true;
    Later(_settings.loadDelay, [this, f, id] { FinishLoad(f, id); });
}

void AdNetwork::FinishLoad(AdFormat f, const std::string& id) {
    Slot& slot = SlotOf(f, id);
    // Cleared before any event goes out, so that a handler can request the same ad unit again at
    // once.
    slot.loading = false;
    std::string error;
    // The first cause that applies is the one reported. The draw comes last, so a load that fails
    // earlier uses none up; it lies from 0 up to but not including 1, so a fillRate of 1 fills
    // every time and 0 never does.
    if (!_initialized)
        error = "the SDK is not initialised";
    else if (id.empty())
        error = "no ad unit id";
    else if (engine::Runtime::Current().reachability() == engine::Reachability::NotReachable)
        error = "no connection";
    else if (std::uniform_real_distribution<double>(0, 1)(_fill) >= _settings.fillRate)
        error = "no fill";
    if (!error.empty()) {
        (f == AdFormat::Rewarded ? OnRewardedVideoFailed : OnInterstitialFailed).Invoke(id, error);
        return;
    }
    slot.loaded = true;
    // If fill 1 is shown and fill 2 takes its place, the timer of fill 1 still comes due, but
    // Expire sees 1 against 2 and leaves the new ad alone.
    int generation = ++slot.generation;
    Later(_settings.expirySeconds, [this, f, id, generation] { Expire(f, id, generation); });
    (f == AdFormat::Rewarded ? OnRewardedVideoLoaded : OnInterstitialLoaded).Invoke(id);
}

void AdNetwork::Expire(AdFormat f, const std::string& id, int generation) {
    Slot& slot = SlotOf(f, id);
    if (!slot.loaded || slot.generation != generation) return;
    slot.loaded = false;
    (f == AdFormat::Rewarded ? OnRewardedVideoExpired : OnInterstitialExpired).Invoke(id);
}

ShowResult AdNetwork::ShowRewardedVideo(const std::string& id, const std::string&) {
    return StartShow(AdFormat::Rewarded, id);
}

ShowResult AdNetwork::ShowInterstitial(const std::string& id) {
    return StartShow(AdFormat::Interstitial, id);
}

ShowResult AdNetwork::StartShow(AdFormat f, const std::string& id) {
    if (!_initialized) return {false, "the SDK is not initialised"};
    if (_show) return {false, "another ad is on screen"};
    Slot& slot = SlotOf(f, id);
    if (!slot.loaded)
        return {false, std::string("no ") + FormatName(f) + " ad is loaded for '" + id + "'"};
    // The ad is used up before the outcome is known, so one that fails to play has to be loaded
    // again too.
    slot.loaded = false;
    if (_settings.choice == PlayerChoice::FailToPlay) {
        // An interstitial that cannot play is refused in the result. A rewarded video returns ok
        // and reports the failure by event 0.1 seconds later, with no AdShow created.
        if (f == AdFormat::Interstitial) return {false, "the interstitial could not be played"};
        Later(0.1, [this, id] {
            OnRewardedVideoFailedToPlay.Invoke(id, "the video could not be played");
        });
        return {};
    }
    _show = std::make_unique<AdShow>();
    _show->format = f;
    _show->adUnitId = id;
    _show->startedAt = engine::Runtime::Current().time();
    _show->countdown =
        f == AdFormat::Rewarded ? _settings.rewardedSeconds : _settings.interstitialCloseAfter;
    AdOverlay::Ensure();
    // Ticked once per frame while on screen.
    _tickRuntime = &engine::Runtime::Current();
    // Keeps this hook from ticking a show that is started after a Reset.
    int epoch = _epoch;
    _tickHook = _tickRuntime->AddHook(engine::FramePhase::Late, [this, epoch] {
        if (epoch == _epoch) Tick();
    });
    ImpressionRecord impression = MakeImpression(f, id);
    // Queued so that the caller has its ShowResult before a handler runs; the shown event comes
    // before the impression.
    Later(0, [this, f, id, impression] {
        (f == AdFormat::Rewarded ? OnRewardedVideoShown : OnInterstitialShown).Invoke(id);
        OnImpressionTracked.Invoke(id, impression);
    });
    return {};
}

ImpressionRecord AdNetwork::MakeImpression(AdFormat f, const std::string& id) const {
    ImpressionRecord r;
    r.networkName = "Roadmend Local Network";
    r.adGroupName = f == AdFormat::Rewarded ? "rewarded-house" : "interstitial-house";
    r.publisherRevenue = f == AdFormat::Rewarded ? 0.0125 : 0.0042;
    r.precision = "estimated";
    r.adUnitName = id;
    r.adUnitFormat = f == AdFormat::Rewarded ? "Rewarded Video" : "Fullscreen";
    r.country = "KR";
    return r;
}

void AdNetwork::Tick() {
    if (!_show) return;
    // Measured from the start instead of summed per frame: 3.2 seconds into a 5 second video the
    // countdown is 1.8, and past the end it stays at 0.
    double elapsed = engine::Runtime::Current().time() - _show->startedAt;
    double limit = _show->format == AdFormat::Rewarded ? _settings.rewardedSeconds
                                                       : _settings.interstitialCloseAfter;
    _show->countdown = std::max(0.0, limit - elapsed);
    // With the default times a rewarded video is closed from second 1 on, without a reward. A
    // frame that jumps from before second 1 to past second 5 misses this window: the code below
    // then grants the reward and closes the ad.
    if (_settings.choice == PlayerChoice::CloseEarly && _show->format == AdFormat::Rewarded &&
        elapsed >= _settings.closeEarlyAt && elapsed < limit) {
        // Gives up before the reward.
        _show->closeVisible = true;
        PressClose();
        // The show is gone after PressClose, so nothing below may touch _show.
        return;
    }
    if (_show->countdown <= 0 && !_show->closeVisible) {
        _show->closeVisible = true;
        if (_show->format == AdFormat::Rewarded) GrantReward();
    }
    switch (_settings.choice) {
        case PlayerChoice::WatchToEnd:
            // With the defaults a rewarded video closes at 5 + 0.5 = 5.5 seconds and an
            // interstitial at 2.5.
            if (_show->closeVisible && elapsed >= limit + _settings.autoCloseDelay) PressClose();
            break;
        case PlayerChoice::CloseEarly:
            // An interstitial can only be closed once its button shows.
            if (_show->closeVisible) PressClose();
            break;
        default:
            break;
    }
}

void AdNetwork::GrantReward() {
    if (!_show || _show->rewarded) return;
    _show->rewarded = true;
    // Copied because the show may have ended by the time the event fires.
    std::string id = _show->adUnitId;
    Later(0, [this, id] { OnRewardedVideoReceivedReward.Invoke(id, "reward", 1.0f); });
}

void AdNetwork::PressClose() {
    if (!_show || !_show->closeVisible) return;
    EndShow();
}

void AdNetwork::PressAd() {
    if (!_show) return;
    std::string id = _show->adUnitId;
    AdFormat f = _show->format;
    Later(0, [this, f, id] {
        (f == AdFormat::Rewarded ? OnRewardedVideoClicked : OnInterstitialClicked).Invoke(id);
        if (f == AdFormat::Rewarded) OnRewardedVideoLeavingApplication.Invoke(id);
    });
}

void AdNetwork::EndShow() {
    AdFormat f = _show->format;
    std::string id = _show->adUnitId;
    // Dropped before the closing event is queued, so a handler of that event can start the next
    // show without being refused.
    _show.reset();
    // The stored pointer is only compared until it proves to be the current runtime; a runtime
    // that is gone must not be called.
    if (engine::Runtime::HasCurrent() && &engine::Runtime::Current() == _tickRuntime)
        _tickRuntime->RemoveHook(_tickHook);
    _tickRuntime = nullptr;
    Later(0, [this, f, id] {
        (f == AdFormat::Rewarded ? OnRewardedVideoClosed : OnInterstitialDismissed).Invoke(id);
    });
}

}  // namespace adsdk
