#pragma once
// The ad manager's shared part: one ad kind per ad type, the network's initialisation with its
// mediation configuration, the game's load/show requests with placement and tier, the last
// impression record, and the routing of every kind's log state to the ad event log.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "framework/ads/AdEnums.h"
#include "framework/ads/TVLMoPubAdInfo.h"
#include "framework/ads/TVLMoPubBase.h"
#include "framework/ads/TVLMoPubImpressionData.h"
#include "platform/adsdk/AdNetwork.h"
#include "platform/adsdk/AdTypes.h"

namespace TVLGSP::Ads {

class TvlMoPubManagerCore {
  public:
    virtual ~TvlMoPubManagerCore();

    bool IsSdkInitialized() const;
    void Initialize(const std::vector<std::optional<TVLMoPubAdInfo>>& inTvlMoPubAdInfoArr,
                    const std::vector<adsdk::MediatedNetwork>& inMediatedNetworks,
                    bool inDebugMode);
    bool IsAdLoaded(EMoPubAdType type);
    void RequestAd(EMoPubAdType type);
    void ShowAd(EMoPubAdType inMoPubAdType, int inPlacementId, int inAdTier,
                TVLMoPubBase::Callback inAdCallback);
    // Routes one log state with the given placement and tier (see the routing table).
    void SendAdLogToServer(ELogState inLogState, int inAdPlacementId, int inAdTier);

    static adsdk::MediatedNetwork CreateAdMobNetwork(
        const std::string& inTestDeviceUniqueIdentifier);
    static int GetAdType(ELogState state) { return AdTypeOf(state); }
    static std::string GetAdState(ELogState state) { return EventCodeOf(state); }

    int AdTierNow() const { return _adTierNow; }
    int AdPlacementNow() const { return _adPlacementNow; }
    const std::optional<TVLMoPubImpressionData>& impressionData() const {
        return _tvlMoPubImpressionData;
    }
    TVLMoPubBase* kind(EMoPubAdType type) const;

  protected:
    TvlMoPubManagerCore();
    // The one slot: sends a log record.
    virtual void SendAdLogToServer(int inAdType, const std::string& inAdEvt, int inPlacementId,
                                   int inTier, const std::optional<std::string>& vars) = 0;
    void Log(const std::string& message) const;
    bool isDebugMode() const { return _isDebugMode; }
    std::optional<std::string> RepresentedAdUnitId() const;

  private:
    void SendAdLogToServerFromKind(ELogState state);
    void InitializeMopubSdk(const std::vector<adsdk::MediatedNetwork>& networks);
    void OnInitializeSDKCallback(const std::string& inAdUnitId);
    void OnImpressionTrackedEvent(const std::string& inAdUnitId,
                                  const adsdk::ImpressionRecord& record);

    std::optional<TVLMoPubImpressionData> _tvlMoPubImpressionData;
    std::map<EMoPubAdType, std::shared_ptr<TVLMoPubBase>> _tvlMoPubBases;
    int _adTierNow = 0;
    int _adPlacementNow = 0;
    bool _isDebugMode = false;
    int _initializedHandler = 0;
    int _impressionHandler = 0;
};

// One manager of each kind per run: made on first use in the current runtime and gone with it.
template <typename T>
class TvlMoPubManagerBase : public TvlMoPubManagerCore {
  public:
    static T& Instance() {
        // The manager's ad kinds hold on to the network's events until they go, so the run's
        // network is made first: the runtime ends its state newest first.
        adsdk::AdNetwork::Instance();
        auto& held = engine::RuntimeState<Held>().manager;
        if (!held) held.reset(new T());
        return *held;
    }
    // Drops this run's manager; the next Instance() makes a fresh one.
    static void ResetInstance() { engine::DropRuntimeState<Held>(); }

  private:
    struct Held {
        std::unique_ptr<T> manager;
    };
};

}  // namespace TVLGSP::Ads
