#pragma once
// Reports every advertising event to the maker's log server: each record becomes one JSON text in a
// first-in-first-out queue, and a timed sequence posts the queued texts one request at a time to
// the endpoint of the deploy level. Nothing is retried and nothing is kept across runs.

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"

namespace platform {
class HttpRequest;
}

namespace TVLGSP {

class AdsLogController : public engine::Component {
  public:
    static constexpr const char* DEV_PATH = "/dev/log/ad";
    static constexpr const char* SERVICE_PATH = "/log/ad";

    // The run's controller on its own scene object "AdsLogController", which survives scene
    // changes.
    static AdsLogController& Instance();

    // Empties the queue and abandons a send in progress; the timeout is in seconds (0: none).
    void Initialize(int timeoutSec, bool isDev);
    // Builds one record and queues it; a drain starts when none is running. Until the player has
    // agreed to share events (Tavrel::EventSharing) records are dropped, queued or not.
    void SendAdsLog(int64_t gameCode, const std::string& os, int64_t type, const std::string& evt,
                    int64_t tier, int64_t place, const nlohmann::ordered_json* vars,
                    int64_t userId);

    // "https://" + the log host from the build settings + the path; empty when the host is not
    // a plain host name or address (with an optional port).
    static std::string DEV_URI();
    static std::string SERVICE_URI();

    // Off in a replay, which must not count the recorded run's events twice: records are still
    // built and queued, and each is dropped as if sent, without a request. On for every new run.
    static void SetSendToServer(bool on);
    static bool sendsToServer();

    size_t queuedCount() const { return _logQueue.size(); }
    bool draining() const { return _drain.running(); }
    int timeoutSec() const { return _timeoutSec; }
    bool isDev() const { return _isDev; }

  private:
    struct State;
    static State& S();

    engine::Sequence Co_SendLogs();
    engine::Sequence Co_SendLog(std::string inLog);
    void Log(const std::string& message) const;
    void LogError(const std::string& message) const;

    std::deque<std::string> _logQueue;
    int _timeoutSec = 0;
    bool _isDev = false;
    engine::SequenceHandle _drain;
    std::shared_ptr<platform::HttpRequest> _request;
};

}  // namespace TVLGSP
