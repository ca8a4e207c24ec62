/*
 * Holds events back from the attribution SDK unless two conditions are met: the run's send switch
 * is on and the player has agreed to share. Initialze tests them before starting the SDK, and
 * SendEvent tests them again for each event. The instance and the switch live in per-runtime
 * state, while the started flag and the SDK reference belong to the component. The SDK gets the
 * component as its listener at start, its callbacks only write to the SDK's log, and OnDestroy
 * withdraws the listener.
 */
#include "framework/ads/TvlAppsFlyerConfiguration.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "framework/settings/EventSharing.h"
#include "framework/settings/TvlBuildSettings.h"

namespace TVLGSP {

using platform::AttributionSdk;

struct TvlAppsFlyerConfiguration::State {
    engine::Ref<TvlAppsFlyerConfiguration> instance;
    bool sendEvents = true;
};

TvlAppsFlyerConfiguration::State& TvlAppsFlyerConfiguration::S() {
    return engine::RuntimeState<State>();
}

TvlAppsFlyerConfiguration& TvlAppsFlyerConfiguration::Instance() {
    auto& instance = S().instance;
    if (!instance) {
        auto* object = engine::SceneObject::Create("TvlAppsFlyerConfiguration");
        engine::Scenes::KeepAlive(object);
        instance = object->AddComponent<TvlAppsFlyerConfiguration>();
    }
    return *instance;
}

TvlAppsFlyerConfiguration::TvlAppsFlyerConfiguration()
    : _devKey(Tavrel::TvlBuildSettings::APPSFLYER_DEV_KEY()) {}

void TvlAppsFlyerConfiguration::SetSendEvents(bool on) {
    S().sendEvents = on;
}

bool TvlAppsFlyerConfiguration::sendsEvents() {
    return S().sendEvents;
}

void TvlAppsFlyerConfiguration::Initialze(const std::string& devKey, const std::string& appID) {
    if (_initialized) return;
    if (devKey.empty()) {
        // Without a key the SDK cannot start; a later call with a key may still do it.
        engine::Log::Error(
            "[TvlAppsFlyerConfiguration] no developer key is configured (appsFlyerDevKey)");
        return;
    }
    // Not started, and not marked started, until the player says yes: a later call may start it.
    if (!Tavrel::EventSharing::allowed()) {
        engine::Log::Info(
            "[TvlAppsFlyerConfiguration] the player has not agreed to share events: the SDK is "
            "not started");
        return;
    }
    // Set before the sending check, so an initialisation made while sending is off is final:
    // turning sending on later does not start the SDK through this object, since the first line
    // returns.
    _initialized = true;
    if (!sendsEvents()) {
        engine::Log::Info("[TvlAppsFlyerConfiguration] sending is off: the SDK is not started");
        return;
    }
    auto& sdk = AttributionSdk::Instance();
    // The listener is handed over before Start, so callbacks raised by starting already find it.
    sdk.Init(devKey, appID, this);
    sdk.SetIsDebug(true);
    sdk.Start();
    // Kept only once the SDK has started; OnDestroy uses it to tell whether there is a listener to
    // withdraw.
    _sdk = &sdk;
}

void TvlAppsFlyerConfiguration::SendEvent(const std::string& eventName,
                                          const std::optional<EventValues>& eventValues) {
    // Tests the switch and the agreement, not whether Initialze has run; with both granted the
    // event goes to the SDK either way.
    if (!sendsEvents()) {
        engine::Log::Info("[TvlAppsFlyerConfiguration] sending is off: \"" + eventName +
                          "\" not sent");
        return;
    }
    if (!Tavrel::EventSharing::allowed()) {
        engine::Log::Info("[TvlAppsFlyerConfiguration] the player has not agreed to share "
                          "events: \"" + eventName + "\" not sent");
        return;
    }
    AttributionSdk::Instance().SendEvent(eventName, eventValues);
}

void TvlAppsFlyerConfiguration::onConversionDataSuccess(const std::string& conversionData) {
    AttributionSdk::Instance().Log("didReceiveConversionData", conversionData);
}

void TvlAppsFlyerConfiguration::onConversionDataFail(const std::string& error) {
    AttributionSdk::Instance().Log("didReceiveConversionDataWithError", error);
}

void TvlAppsFlyerConfiguration::onAppOpenAttribution(const std::string& attributionData) {
    AttributionSdk::Instance().Log("onAppOpenAttribution", attributionData);
}

void TvlAppsFlyerConfiguration::onAppOpenAttributionFailure(const std::string& error) {
    AttributionSdk::Instance().Log("onAppOpenAttributionFailure", error);
}

void TvlAppsFlyerConfiguration::OnDestroy() {
    // The SDK may outlive this object; it must not call back into it.
    if (_sdk) _sdk->SetListener(nullptr);
}

}  // namespace TVLGSP
