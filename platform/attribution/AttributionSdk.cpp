/*
 * Keeps a local record of attribution events, one JSON object per line in the persistent data
 * folder, and answers the listener with conversion data made on the device. Init has to come
 * before Start, and Start needs a developer key. Events sent before Start wait in _pending and are
 * written when it succeeds. Answers to the listener go through Deliver, which posts them to the
 * main thread.
 */
#include "platform/attribution/AttributionSdk.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "platform/attribution/AttributionListener.h"

namespace platform {
namespace {

constexpr const char* kEventsFile = "attribution_events.jsonl";
constexpr const char* kInstallFile = "attribution_install.json";

std::string UtcNow() {
    auto now = std::chrono::system_clock::now();
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // The remainder is the part below a whole second: 12345 milliseconds leave 345, written as
    // .345 after the seconds.
    auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
        1000;
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    char text[80];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900,
                  tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
                  static_cast<int>(millis));
    return text;
}

std::string DataFile(const char* name) {
    return engine::Application::persistentDataPath() + "/" + name;
}

}  // namespace

// The reference lives in the runtime's state, so each run has its own component. Its object is
// kept alive across scene loads, and a new one is made whenever the reference is empty.
AttributionSdk& AttributionSdk::Instance() {
    struct Held {
        engine::Ref<AttributionSdk> sdk;
    };
    auto& instance = engine::RuntimeState<Held>().sdk;
    if (!instance) {
        auto* object = engine::SceneObject::Create("AttributionSdk");
        engine::Scenes::KeepAlive(object);
        instance = object->AddComponent<AttributionSdk>();
    }
    return *instance;
}

std::string AttributionSdk::eventsPath() const {
    return DataFile(kEventsFile);
}

void AttributionSdk::Init(const std::string& devKey, const std::string& appId,
                          AttributionListener* listener) {
    _hasKey = !devKey.empty();
    _appId = appId;
    _listener = listener;
    _initialized = true;
    Log("initSDK", "app id " + appId + (_hasKey ? "" : ", no developer key"));
}

void AttributionSdk::Start() {
    if (!_initialized || !_hasKey) {
        engine::Log::Error(
            std::string("[AttributionSdk] cannot start: ") +
            (_initialized ? "no developer key was given" : "initSDK was not called"));
        return;
    }
    // A repeated Start ends here, so the conversion answer is not sent again.
    if (_started) return;
    _started = true;
    ++_startCount;
    Log("startSDK", "started");
    for (auto& pending : _pending) Record(pending.name, pending.values);
    _pending.clear();

    // A set error takes the place of the conversion data once. FirstLaunch is not called on this
    // path, so no install file is written and a later launch can still count as the first.
    if (_conversionError) {
        Deliver(&AttributionListener::onConversionDataFail, *_conversionError);
        _conversionError.reset();
        return;
    }
    nlohmann::ordered_json data{{"af_status", "Organic"}, {"is_first_launch", FirstLaunch()}};
    Deliver(&AttributionListener::onConversionDataSuccess, data.dump());
}

void AttributionSdk::SendEvent(const std::string& eventName,
                               const std::optional<EventValues>& values) {
    // Queued events get their time from Record, when Start writes them.
    if (!_started) {
        _pending.push_back({eventName, values});
        return;
    }
    Record(eventName, values);
}

void AttributionSdk::Log(const std::string& tag, const std::string& text) const {
    if (_debug) engine::Log::Info("[AttributionSdk] " + tag + ": " + text);
}

void AttributionSdk::OpenedFromLink(const std::string& link) {
    if (link.empty()) {
        Deliver(&AttributionListener::onAppOpenAttributionFailure, "no link");
        return;
    }
    nlohmann::ordered_json data{{"link", link}, {"af_status", "Non-organic"}};
    Deliver(&AttributionListener::onAppOpenAttribution, data.dump());
}

void AttributionSdk::Record(const std::string& eventName,
                            const std::optional<EventValues>& values) {
    nlohmann::ordered_json line{{"time", UtcNow()}, {"app_id", _appId}, {"event", eventName}};
    // An event sent without values is written with "values" as null, so the key is present in each
    // line.
    line["values"] = values ? nlohmann::ordered_json(*values) : nlohmann::ordered_json();
    std::string text;
    // dump throws on text that is not valid UTF-8. Serialising before the file is opened means
    // such an event leaves no partial line behind.
    try {
        text = line.dump();
    } catch (const nlohmann::json::exception&) {
        engine::Log::Error("[AttributionSdk] event \"" + eventName +
                           "\" is not valid UTF-8; not recorded");
        return;
    }
    std::ofstream out(eventsPath(), std::ios::app | std::ios::binary);
    out << text << '\n';
    // Flushed before the check, because a failed write may show in the stream's state only once
    // the buffer is emptied.
    out.flush();
    if (!out) {
        engine::Log::Error("[AttributionSdk] cannot write " + eventsPath());
        return;
    }
    Log("sendEvent", text);
}

// Posted, not called directly, so the listener does not run inside Start or OpenedFromLink. The
// component and its listener are looked up when the post runs: a destroyed component or a null
// listener drops the message, and a listener replaced by a later Init receives it.
void AttributionSdk::Deliver(void (AttributionListener::*callback)(const std::string&),
                             std::string text) {
    engine::Ref<AttributionSdk> self(this);
    engine::MainThread::Post([self, callback, text = std::move(text)] {
        if (self && self->_listener) (self->_listener->*callback)(text);
    });
}

// The install file's existence is the answer, and asking creates it: the first call gives true and
// later ones false, provided the file could be written.
bool AttributionSdk::FirstLaunch() {
    const std::string path = DataFile(kInstallFile);
    std::error_code ec;
    // The error_code form reports a failed lookup in ec instead of throwing, which lets it be told
    // apart from a missing file.
    const bool installed = std::filesystem::exists(path, ec);
    // Unknown counts as installed before: an install is never reported twice.
    if (ec) {
        engine::Log::Error("[AttributionSdk] cannot read " + path + " (" + ec.message() +
                           "); this launch is reported as not the first");
        return false;
    }
    if (installed) return false;
    std::ofstream out(path, std::ios::binary);
    out << nlohmann::ordered_json{{"install_time", UtcNow()}}.dump() << '\n';
    if (!out.flush())
        engine::Log::Error("[AttributionSdk] cannot write " + path +
                           "; the next launch will count as the first again");
    return true;
}

}  // namespace platform
