/*
 * Turns ad events into queued JSON texts and posts them to a log server one request at a time.
 * SendAdsLog checks consent, builds the record, queues it and starts the drain sequence if none is
 * running; the drain then takes records from the front until the queue is empty. Consent and the
 * sending switch are read again just before each post, so a change also affects records already
 * waiting. Initialize picks the endpoint and timeout, and discards whatever was queued or in
 * flight.
 */
#include "framework/ads/AdsLogController.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "framework/ads/AdLogRecord.h"
#include "framework/settings/EventSharing.h"
#include "framework/settings/TvlBuildSettings.h"
#include "platform/http/HttpRequest.h"

namespace TVLGSP {
namespace {

// The endpoint on a configured host; empty when the host could change the address's path, user or
// scheme.
std::string Endpoint(const std::string& host, const char* path) {
    return platform::HttpRequest::IsPlainHost(host) ? "https://" + host + path : std::string();
}

}  // namespace

struct AdsLogController::State {
    engine::Ref<AdsLogController> instance;
    bool sendToServer = true;
};

AdsLogController::State& AdsLogController::S() {
    return engine::RuntimeState<State>();
}

// Creates the controller on first use, and again if the stored reference has become empty, so
// callers should not hold on to the returned reference.
AdsLogController& AdsLogController::Instance() {
    auto& instance = S().instance;
    if (!instance) {
        auto* object = engine::SceneObject::Create("AdsLogController");
        engine::Scenes::KeepAlive(object);
        instance = object->AddComponent<AdsLogController>();
    }
    return *instance;
}

std::string AdsLogController::DEV_URI() {
    return Endpoint(Tavrel::TvlBuildSettings::AD_LOG_DEV_HOST(), DEV_PATH);
}

std::string AdsLogController::SERVICE_URI() {
    return Endpoint(Tavrel::TvlBuildSettings::AD_LOG_SERVICE_HOST(), SERVICE_PATH);
}

void AdsLogController::SetSendToServer(bool on) {
    S().sendToServer = on;
}

bool AdsLogController::sendsToServer() {
    return S().sendToServer;
}

void AdsLogController::Initialize(int timeoutSec, bool isDev) {
    // The drain stops before its request is released and the queue cleared, so it cannot resume on
    // either of them.
    StopSequence(_drain);
    _drain = {};
    if (_request) {
        _request->Release();
        _request.reset();
    }
    _logQueue.clear();
    _timeoutSec = timeoutSec;
    _isDev = isDev;
}

void AdsLogController::SendAdsLog(int64_t gameCode, const std::string& os, int64_t type,
                                  const std::string& evt, int64_t tier, int64_t place,
                                  const nlohmann::ordered_json* vars, int64_t userId) {
    // Without the player's yes the record is dropped here, never kept for a later yes.
    if (!Tavrel::EventSharing::allowed()) {
        Log("[ AdsLogController::SendAdsLog ] not sent: the player has not agreed to share "
            "events");
        return;
    }
    try {
        // A record that fails to build is logged and dropped; those already queued are unaffected.
        _logQueue.push_back(AdLogRecord::Build(gameCode, os, type, evt, tier, place, vars, userId));
    } catch (const std::exception& e) {
        LogError(e.what());
        return;
    }
    // Normally the queue holds exactly this record when no drain runs.
    if (!_drain.running()) _drain = StartSequence(Co_SendLogs());
}

engine::Sequence AdsLogController::Co_SendLogs() {
    while (!_logQueue.empty()) {
        // The record stays at the front while it is being sent, so queuedCount() still includes
        // it. Records added meanwhile go behind it and are picked up by this same loop.
        co_await Co_SendLog(_logQueue.front());
        // Popped whatever the outcome, so a failed post cannot block later records. The queue is
        // checked again because it may have been emptied during the wait.
        if (!_logQueue.empty()) _logQueue.pop_front();
    }
}

// Takes the text by value so that it outlives changes to the queue while the sequence is
// suspended.
engine::Sequence AdsLogController::Co_SendLog(std::string inLog) {
    Log("[ AdsLogController::Co_SendLog ] log: " + inLog);
    if (!sendsToServer()) {
        Log("[ AdsLogController::Co_SendLog ] not sent: sending to the server is off");
        co_return;
    }
    // The player may have said no since the record was queued.
    if (!Tavrel::EventSharing::allowed()) {
        Log("[ AdsLogController::Co_SendLog ] not sent: the player has not agreed to share "
            "events");
        co_return;
    }
    const std::string uri = _isDev ? DEV_URI() : SERVICE_URI();
    if (uri.empty()) {
        LogError(std::string(
                     "[ AdsLogController::Co_SendLog ] error: no valid log host is configured (") +
                 (_isDev ? "adLogDevHost" : "adLogServiceHost") + ")");
        co_return;
    }
    auto request = platform::HttpRequest::Post(uri, inLog);
    request->SetHeader("Content-Type", "application/json");
    request->SetTimeout(_timeoutSec);
    // Kept in the member so that Initialize can release the request during the wait below.
    _request = request;
    request->Send();
    co_await request->Completion();

    if (request->isHttpError() || request->isNetworkError())
        LogError("[ AdsLogController::Co_SendLog ] error: " + request->error());
    else
        Log("[ AdsLogController::Co_SendLog ] result: " + request->text());
    request->Release();
    // Cleared only if it still refers to this request, so a newer one is left alone.
    if (_request == request) _request.reset();
}

// Silent until Initialize has been called with isDev true.
void AdsLogController::Log(const std::string& message) const {
    if (_isDev) engine::Log::Info(message);
}

void AdsLogController::LogError(const std::string& message) const {
    if (_isDev) engine::Log::Error(message);
}

}  // namespace TVLGSP
