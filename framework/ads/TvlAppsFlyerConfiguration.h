#pragma once
// Starts the attribution SDK once with the game's developer key and application id, forwards
// in-app events to it, and receives its conversion and attribution callbacks (which are only
// written to the SDK's log). The developer key is a build setting, never a constant here.

#include <map>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "platform/attribution/AttributionListener.h"
#include "platform/attribution/AttributionSdk.h"

namespace TVLGSP {

class TvlAppsFlyerConfiguration : public engine::Component, public platform::AttributionListener {
  public:
    using EventValues = std::map<std::string, std::string>;

    static constexpr const char* APP_ID = "com.fenwold.roadmend";

    // The run's configuration on its own kept scene object "TvlAppsFlyerConfiguration".
    static TvlAppsFlyerConfiguration& Instance();

    TvlAppsFlyerConfiguration();
    // The developer key from the build settings (or the user's configuration).
    const std::string& DEV_KEY() const { return _devKey; }

    // Until the player has agreed to share events (Tavrel::EventSharing) the SDK is not started
    // and this stays uninitialised; events are dropped unsent.
    bool Isinitialized() const { return _initialized; }
    void Initialze(const std::string& devKey, const std::string& appID);
    void Initialze() { Initialze(_devKey, APP_ID); }

    // Off in a replay, which must not report the recorded run again: initialising marks this
    // initialised without starting the SDK, and events are dropped unsent. On for every new run.
    static void SetSendEvents(bool on);
    static bool sendsEvents();

    // Handed to the SDK unchanged; `eventValues` may be absent.
    static void SendEvent(const std::string& eventName,
                          const std::optional<EventValues>& eventValues);

    void onConversionDataSuccess(const std::string& conversionData) override;
    void onConversionDataFail(const std::string& error) override;
    void onAppOpenAttribution(const std::string& attributionData) override;
    void onAppOpenAttributionFailure(const std::string& error) override;

    void OnDestroy() override;

  private:
    struct State;
    static State& S();

    std::string _devKey;
    bool _initialized = false;
    engine::Ref<platform::AttributionSdk> _sdk;
};

}  // namespace TVLGSP
