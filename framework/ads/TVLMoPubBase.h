#pragma once
// One ad kind over the advertising network: checks and starts shows, answers each show exactly once
// through its callback, re-requests failed loads a limited number of times, and raises every ad
// event it sees as a log state.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "framework/ads/AdEnums.h"
#include "framework/ads/TVLMoPubAdInfo.h"

namespace TVLGSP::Ads {

class TVLMoPubBase : public std::enable_shared_from_this<TVLMoPubBase> {
  public:
    static constexpr int MAX_AD_REQUEST_FAILED_COUNT = 3;
    // A show whose close never comes is answered SHOWN_FAILED this long after it started; far
    // beyond any ad the network plays, so it only ends a show the network lost.
    static constexpr float SHOW_ANSWER_LIMIT_SECS = 300.0f;
    using Callback = std::function<void(EResult)>;

    engine::Event<ELogState> SendAdLogToServerAction;

    virtual ~TVLMoPubBase() { Unsubscribe(); }

    void SetTVLMoPubAdInfo(TVLMoPubAdInfo info);
    // Null (nullopt) while no description is set.
    std::optional<std::string> GetRepresentedAdUnitId() const;
    const std::vector<std::string>* GetAdUnitIds() const;

    void ShowAd(int inPlacementId, Callback inCallback);
    void RequestAd(bool inForce, float inDelaySecs);
    void ResetRequestFailedCount() { _adRequestFailedCount = 0; }

    virtual void Dispose();
    virtual bool IsAdLoaded() = 0;

    static bool IsDebugMode() { return s_isDebugMode; }
    static void SetIsDebugMode(bool on) { s_isDebugMode = on; }

    int currentPlacementId() const { return _currentPlacementId; }
    int adRequestFailedCount() const { return _adRequestFailedCount; }

  protected:
    virtual void RequestAd() = 0;
    // True when the network accepted the show.
    virtual bool ShowAd() = 0;
    // "TVLMoPubRewardedVideo" etc., for log lines.
    virtual const char* ClassName() const = 0;

    void Log(const std::string& message) const;
    void LogError(const std::string& message) const;
    // Answers the show `show` (a ShowId taken when its close was seen); a close that belongs to
    // a show already answered, or to none, is dropped.
    void OnAfterClosedEvent(uint64_t show);
    // A delayed close tied to the show running now (none: it will be dropped).
    void DelayClose(float seconds);
    uint64_t ShowId() const { return _currentPlacementId != 0 ? _showId : 0; }
    void RunBeforeShown(int placementId);
    void RunAfterShown(int placementId);
    bool SatisfyCondition(int placementId);
    void SendAdLogToServer(ELogState state);
    // Runs `action` on the main thread after `seconds`; keeps this kind alive until then.
    void DelayCall(std::function<void()> action, float seconds);
    // The represented id, or "" without a description.
    std::string AdUnitId() const;
    // Adds a handler to one of the network's events, removed again by Dispose or destruction.
    template <typename Event, typename Handler>
    void Subscribe(Event& event, Handler handler) {
        const int id = event.Add(std::move(handler));
        _unsubscribe.push_back([&event, id] { event.Remove(id); });
    }
    void Unsubscribe();

    Callback _callback;
    bool _adRewarded = false;

  private:
    int _currentPlacementId = 0;
    uint64_t _showId = 0;  // counts shows; 0 means none
    std::optional<TVLMoPubAdInfo> _tvlMoPubAdInfo;
    int _adRequestFailedCount = 0;
    std::vector<std::function<void()>> _unsubscribe;
    static inline bool s_isDebugMode = false;
};

}  // namespace TVLGSP::Ads
