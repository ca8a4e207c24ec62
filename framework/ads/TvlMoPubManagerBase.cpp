/*
 * Owns one object per ad type and connects it to the advertising SDK and to the log. Initialize
 * builds the kinds and starts the SDK; when the SDK reports ready, each kind requests its first
 * ad. ShowAd remembers placement and tier and hands the show to the kind, and the states the kind
 * raises come back through SendAdLogToServerFromKind, which adds those two values. Impression data
 * arrives separately and is held until a reward or dismissal record takes it.
 */
#include "framework/ads/TvlMoPubManagerBase.h"

#include "engine/core/Log.h"
#include "framework/ads/TVLMoPubInterstitialAd.h"
#include "framework/ads/TVLMoPubRewardedVideo.h"
#include "framework/settings/TvlBuildSettings.h"
#include "platform/adsdk/AdNetwork.h"

namespace TVLGSP::Ads {

namespace {
adsdk::AdNetwork& Sdk() {
    return adsdk::AdNetwork::Instance();
}
}  // namespace

TvlMoPubManagerCore::TvlMoPubManagerCore() = default;

TvlMoPubManagerCore::~TvlMoPubManagerCore() {
    // A pending delayed call can keep a kind alive after the map has let go of it, so its network
    // handlers are removed here instead of at its destruction.
    for (auto& [type, kind] : _tvlMoPubBases) kind->Dispose();
    Sdk().OnSdkInitialized.Remove(_initializedHandler);
    Sdk().OnImpressionTracked.Remove(_impressionHandler);
}

// Silent unless debug is on; messages that must appear regardless go to engine::Log::Error
// directly.
void TvlMoPubManagerCore::Log(const std::string& message) const {
    if (_isDebugMode) engine::Log::Info("[TVLGSP.Ads.TvlMoPubManager] " + message);
}

bool TvlMoPubManagerCore::IsSdkInitialized() const {
    return Sdk().IsSdkInitialized();
}

TVLMoPubBase* TvlMoPubManagerCore::kind(EMoPubAdType type) const {
    auto it = _tvlMoPubBases.find(type);
    return it == _tvlMoPubBases.end() ? nullptr : it->second.get();
}

// May be called again until the SDK reports ready; each such call replaces the kinds built before.
// Once it is ready, a call changes nothing, not even the debug flag.
void TvlMoPubManagerCore::Initialize(const std::vector<std::optional<TVLMoPubAdInfo>>& infos,
                                     const std::vector<adsdk::MediatedNetwork>& networks,
                                     bool debug) {
    if (IsSdkInitialized()) {
        Log("[Initialize] Already initialized.");
        return;
    }
    _isDebugMode = debug;
    TVLMoPubBase::SetIsDebugMode(debug);
    // Removing the old handler first keeps a repeated call from leaving two, which would request
    // each ad twice. The new one is added before InitializeMopubSdk so that the ready event cannot
    // be missed.
    Sdk().OnSdkInitialized.Remove(_initializedHandler);
    _initializedHandler =
        Sdk().OnSdkInitialized.Add([this](const std::string& id) { OnInitializeSDKCallback(id); });
    for (auto& [type, kind] : _tvlMoPubBases) kind->Dispose();
    _tvlMoPubBases.clear();
    for (const auto& info : infos) {
        if (!info) continue;
        std::shared_ptr<TVLMoPubBase> kind;
        if (info->MopubAdType() == EMoPubAdType::INTERSTITIAL_AD)
            kind = std::make_shared<TVLMoPubInterstitialAd>();
        else if (info->MopubAdType() == EMoPubAdType::REWARDED_VIDEO)
            kind = std::make_shared<TVLMoPubRewardedVideo>();
        if (!kind) {
            Log("[Initialize][__SetAdUnitInfo] " + ToString(info->MopubAdType()) +
                " type is not allowed");
            continue;
        }
        // A second description of one type is refused (the first one stays).
        if (_tvlMoPubBases.count(info->MopubAdType())) {
            // Its constructor has already subscribed it to the network, so it has to let go before
            // it is dropped.
            kind->Dispose();
            engine::Log::Error("[TVLGSP.Ads.TvlMoPubManager] [Initialize] a second " +
                               ToString(info->MopubAdType()) + " description was ignored");
            continue;
        }
        _tvlMoPubBases[info->MopubAdType()] = kind;
        kind->SetTVLMoPubAdInfo(*info);
        kind->SendAdLogToServerAction.Add([this](ELogState s) { SendAdLogToServerFromKind(s); });
    }
    Log("[Initialize] Initialize Tavrel Mopub Manager");
    // Without a usable id this writes its error line and initialises nothing.
    InitializeMopubSdk(networks);
}

// The rewarded id is preferred; the interstitial one is used only when no rewarded kind exists.
std::optional<std::string> TvlMoPubManagerCore::RepresentedAdUnitId() const {
    if (auto* rv = kind(EMoPubAdType::REWARDED_VIDEO)) return rv->GetRepresentedAdUnitId();
    if (auto* in = kind(EMoPubAdType::INTERSTITIAL_AD)) return in->GetRepresentedAdUnitId();
    return std::nullopt;
}

void TvlMoPubManagerCore::InitializeMopubSdk(const std::vector<adsdk::MediatedNetwork>& networks) {
    auto represented = RepresentedAdUnitId();
    if (!represented || represented->empty()) {
        engine::Log::Error("[InitializeMopubSdk] adUnitId is null or empty.");
        return;
    }
    adsdk::SdkConfiguration config;
    config.adUnitId = *represented;
    config.logLevel = _isDebugMode ? adsdk::LogLevel::Debug : adsdk::LogLevel::None;
    config.allowLegitimateInterest = false;
    config.mediatedNetworks = networks;
    Sdk().Initialize(config);
    Sdk().OnImpressionTracked.Remove(_impressionHandler);
    _impressionHandler = Sdk().OnImpressionTracked.Add(
        [this](const std::string& id, const adsdk::ImpressionRecord& r) {
            OnImpressionTrackedEvent(id, r);
        });
    // GetAdUnitIds is null only without a description, and Initialize sets one for each kind it
    // puts in the map, so the result can be dereferenced.
    if (auto* rv = kind(EMoPubAdType::REWARDED_VIDEO))
        Sdk().PreloadRewardedAdapters(*rv->GetAdUnitIds());
    if (auto* in = kind(EMoPubAdType::INTERSTITIAL_AD))
        Sdk().PreloadInterstitialAdapters(*in->GetAdUnitIds());
}

void TvlMoPubManagerCore::OnInitializeSDKCallback(const std::string&) {
    Log("[OnInitializeSDKCallback] MoPub SDK is initialized.");
    if (!IsSdkInitialized()) return;
    for (auto& [type, kind] : _tvlMoPubBases) kind->RequestAd(true, 0);
}

// Only the newest record is kept, whatever ad it came from, since the id is ignored; a second
// impression replaces one not yet sent.
void TvlMoPubManagerCore::OnImpressionTrackedEvent(const std::string&,
                                                   const adsdk::ImpressionRecord& record) {
    _tvlMoPubImpressionData = TVLMoPubImpressionData(record);
}

adsdk::MediatedNetwork TvlMoPubManagerCore::CreateAdMobNetwork(const std::string& testDevice) {
    adsdk::MediatedNetwork n;
    n.name = "AdMob";
    n.networkConfiguration["contentUrl"] = Tavrel::TvlBuildSettings::ADMOB_CONTENT_URL();
    if (!testDevice.empty()) n.networkConfiguration["testDevices"] = testDevice;
    return n;
}

// False covers three cases: SDK not ready, no kind of this type, and no ad loaded; the debug log
// tells them apart.
bool TvlMoPubManagerCore::IsAdLoaded(EMoPubAdType type) {
    const std::string name = ToString(type);
    if (!IsSdkInitialized()) {
        Log("[IsAdLoaded] [" + name + "] MoPubSDK is not inititalized.");
        return false;
    }
    auto* k = kind(type);
    if (!k) {
        Log("[IsAdLoaded] [" + name + "] inMoPubAdType is wrong.");
        return false;
    }
    bool loaded = k->IsAdLoaded();
    Log("[IsAdLoaded] [" + name + "] IsAdLoaded: " + (loaded ? "True" : "False") + ".");
    return loaded;
}

void TvlMoPubManagerCore::RequestAd(EMoPubAdType type) {
    const std::string name = ToString(type);
    if (!IsSdkInitialized()) {
        Log("[HasAd] [" + name + "] MoPubSDK is not inititalized.");
        return;
    }
    auto* k = kind(type);
    if (!k) {
        Log("[RequestAd] [" + name + "] inMoPubAdType is wrong.");
        return;
    }
    Log("[RequestAd] [" + name + "] Ad Requested.");
    // A request from outside starts the count afresh, so earlier failures do not use up the
    // retries of this one.
    k->ResetRequestFailedCount();
    k->RequestAd(true, 0);
}

void TvlMoPubManagerCore::ShowAd(EMoPubAdType type, int placement, int tier,
                                 TVLMoPubBase::Callback callback) {
    // Stored before the kind is called because its played state may be raised within that call:
    // with placement 7 and tier 2, that record already carries 7 and 2.
    _adPlacementNow = placement;
    _adTierNow = tier;
    const std::string name = ToString(type);
    if (!IsSdkInitialized()) {
        Log("[ShowAd] [" + name + "] MoPubSDK is not inititalized.");
        // Each refusal answers at once and returns, so the callback is either run here or moved to
        // the kind, never both. An empty one is skipped.
        if (callback) callback(EResult::NO_INITIALIZED_SDK);
        return;
    }
    auto* k = kind(type);
    if (!k) {
        Log("[ShowAd] [" + name + "] inMoPubAdType is wrong.");
        if (callback) callback(EResult::WRONG_AD_TYPE);
        return;
    }
    Log("[ShowAd] [" + name + "] Ad will be shown.");
    k->ShowAd(placement, std::move(callback));
}

void TvlMoPubManagerCore::SendAdLogToServerFromKind(ELogState state) {
    SendAdLogToServer(state, _adPlacementNow, _adTierNow);
}

void TvlMoPubManagerCore::SendAdLogToServer(ELogState state, int placement, int tier) {
    const int type = GetAdType(state);
    const std::string evt = GetAdState(state);
    switch (state) {
        case ELogState::REWARDED_VIDEO_REWARDED:
        case ELogState::INTERSTITIAL_AD_DISMISSED: {
            std::optional<std::string> vars;
            if (_tvlMoPubImpressionData) vars = _tvlMoPubImpressionData->ToJsonString();
            // Taken and cleared so that one impression goes into one record; a later reward or
            // dismissal without a new impression sends none.
            _tvlMoPubImpressionData.reset();
            SendAdLogToServer(type, evt, placement, tier, vars);
            break;
        }
        case ELogState::REWARDED_VIDEO_FAILED:
        case ELogState::INTERSTITIAL_AD_FAILED:
            // A load does not belong to a show, so -1 replaces the placement and tier remembered
            // from the last ShowAd.
            SendAdLogToServer(type, evt, -1, -1, std::string("{ \"reason\" : 2 }"));
            break;
        case ELogState::REWARDED_VIDEO_FAILED_TO_PLAY:
            SendAdLogToServer(type, evt, -1, -1, std::string("{ \"reason\" : 3 }"));
            break;
        case ELogState::REWARDED_VIDEO_FILL_REQUEST:
        case ELogState::INTERSTITIAL_AD_FILL_REQUEST:
            SendAdLogToServer(type, evt, -1, -1, std::nullopt);
            break;
        default:
            SendAdLogToServer(type, evt, placement, tier, std::nullopt);
            break;
    }
}

}  // namespace TVLGSP::Ads
