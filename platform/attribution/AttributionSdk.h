#pragma once
// The attribution SDK on this computer. It records, instead of sending: every in-app event becomes
// one JSON line in "attribution_events.jsonl" in the data folder. Starting it reports conversion
// data (organic; first launch or not) to the listener on a later frame; opening the app from a link
// reports an app-open attribution. A test may make the conversion report fail.
//
// It lives on the kept scene object "AttributionSdk" for one run of the runtime.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace platform {

class AttributionListener;

class AttributionSdk : public engine::Component {
  public:
    using EventValues = std::map<std::string, std::string>;

    // The current run's SDK, on its own kept scene object "AttributionSdk".
    static AttributionSdk& Instance();

    // The listener is not owned; SetListener(nullptr) before it goes away.
    void Init(const std::string& devKey, const std::string& appId, AttributionListener* listener);
    void SetListener(AttributionListener* listener) { _listener = listener; }
    void SetIsDebug(bool on) { _debug = on; }
    // Needs Init; events sent before the start are recorded at the start.
    void Start();
    // `values` may be absent, which is recorded as null (an empty map is recorded as {}).
    void SendEvent(const std::string& eventName, const std::optional<EventValues>& values);
    // The SDK's own log: a line "[AttributionSdk] tag: text" while debug logging is on.
    void Log(const std::string& tag, const std::string& text) const;

    // The app was opened from `link`; an empty link reports an attribution failure.
    void OpenedFromLink(const std::string& link);
    // The next start reports this conversion error instead of conversion data.
    void FailNextConversion(std::string error) { _conversionError = std::move(error); }

    bool isInitialized() const { return _initialized; }
    bool isStarted() const { return _started; }
    bool isDebug() const { return _debug; }
    int startCount() const { return _startCount; }
    const std::string& appId() const { return _appId; }
    std::string eventsPath() const;

  private:
    void Record(const std::string& eventName, const std::optional<EventValues>& values);
    void Deliver(void (AttributionListener::*callback)(const std::string&), std::string text);
    bool FirstLaunch();

    AttributionListener* _listener = nullptr;
    std::string _appId;
    bool _hasKey = false;
    bool _initialized = false, _started = false, _debug = false;
    int _startCount = 0;
    std::optional<std::string> _conversionError;
    struct Pending {
        std::string name;
        std::optional<EventValues> values;
    };
    std::vector<Pending> _pending;
};

}  // namespace platform
