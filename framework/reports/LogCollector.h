#pragma once
// Watches the engine's log and posts each new error of an enabled type to a chat channel, with
// device and run details: a webhook message with three attachments, or a screenshot uploaded with
// a formatted comment. Inactive until Init succeeds, deaf until EnableRemoteReport is switched on;
// each distinct message (content, stack trace, type) is reported at most once per run. Nothing is
// ever sent from the editor or at deploy level SERVICE. There is one collector per run: made on
// first use in the current runtime and gone with it, deaf again.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Sequence.h"
#include "framework/reports/InitParam.h"
#include "framework/settings/TVLPluginInfoAttribute.h"

namespace TvlLogCollector {

class LogCollector {
  public:
    using InitParam = TvlLogCollector::InitParam;

    static constexpr const char* PLUGIN_NAME = "LogCollector";
    static constexpr const char* LOG_COLOR = "#ffAA55";
    static constexpr const char* VERSION = "2019.0.10";
    static constexpr TVLGSP::TVLPluginInfoAttribute PluginInfo{PLUGIN_NAME, VERSION};
    static constexpr const char* UPLOAD_PATH = "/api/files.upload";
    // Report tasks look at their request or capture this often.
    static constexpr double POLL_SECONDS = 0.033;
    // A capture that has not appeared by then never will.
    static constexpr double CAPTURE_WAIT_SECONDS = 10;

    // The current runtime's collector (a runtime must be current).
    static LogCollector& Instance();
    static std::string Version() { return VERSION; }

    ~LogCollector();
    LogCollector(const LogCollector&) = delete;
    LogCollector& operator=(const LogCollector&) = delete;

    // Validates and stores the settings; false (nothing stored) when one is invalid, with one
    // plug-in error line naming the first bad field. A content listed twice is ignored once.
    bool Init(const std::optional<InitParam>& p);
    bool EnableRemoteReport() const { return _enableRemote; }
    // Log messages are seen only while this is on. Switch it on from the main thread.
    void SetEnableRemoteReport(bool enable);
    // Back to inactive: no settings, no ignored contents, nothing reported yet, every type off.
    // The keyword sets and the log subscription stay.
    void Release();

    void AddIgnoreContent(const std::string& content);
    void RemoveIgnoreContent(const std::string& content);
    bool IsIgnoreContent(const std::string& content) const;
    // Adds or replaces the set named `id`; a message containing every keyword of a set is not
    // reported (a set without keywords matches every message).
    void AddIgnoreKeywords(const std::string& id, std::vector<std::string> keywords);
    void RemoveIgnoreKeywords(const std::string& id);
    bool IsIgnoreKeyword(const std::string& content) const;
    bool IsEnabledType(engine::LogType type) const;

    // The screenshot upload of one message as a timed sequence (start it or co_await it). It uses
    // the settings held when it is made; without settings it does nothing.
    engine::Sequence SendToSlackWithScreenCapture(engine::LogType type, std::string content,
                                                  std::string stackTrace);
    // Report tasks still running in the current runtime.
    static size_t RunningReportCount();

  private:
    using Settings = std::shared_ptr<const InitParam>;
    struct State;
    // What the log's listener reaches: this collector while it lives. Lines of other threads may
    // be delivered while it is destroyed; the listener holds the gate and then finds it empty.
    struct Gate {
        std::mutex mutex;
        LogCollector* collector = nullptr;
    };

    LogCollector();

    // The webhook message; a post that cannot start is the collector's one failure line.
    engine::Sequence SendToSlack(Settings param, engine::LogType type, std::string content,
                                 std::string stackTrace);
    engine::Sequence CaptureReport(Settings param, engine::LogType type, std::string content,
                                   std::string stackTrace);
    void OnLog(const std::string& content, const std::string& stackTrace, engine::LogType type);
    // False when the same message was reported before; a new one is recorded at once.
    bool TryRecordReport(const std::string& content, const std::string& stackTrace,
                         engine::LogType type);
    static bool HasInvalidParam(const std::optional<InitParam>& p);
    static bool IsInvalid(bool invalid, const std::string& variableName,
                          const std::string& errorMsg);
    // Writes the collector's own failure as an information line that it does not report.
    void WriteOwnFailure(const std::string& line);
    static int32_t StringHash(std::string_view text);
    // A path for the capture `name` that no other report is waiting for and no file holds (reports
    // of one type within one second share a name); free it with ReleaseCapturePath.
    std::string ClaimCapturePath(const std::string& name);
    void ReleaseCapturePath(const std::string& path) { _claimedCaptures.erase(path); }
    // Whether a line names a capture that a report is waiting for: the engine saying that the
    // collector's own capture failed, which is never reported in turn.
    bool NamesOwnCapture(const std::string& content) const;

    Settings _initParam;
    std::map<int32_t, std::string> _ignoreContents;
    std::map<std::string, std::vector<std::string>> _ignoreKeywords;
    std::set<int32_t> _reportedHashes;
    std::array<bool, 5> _enableTypes{};
    bool _enableRemote = false;
    bool _exceptionLock = false;
    int _listenerId = 0;
    std::shared_ptr<Gate> _gate;
    // Log lines of other threads are handed to this one.
    std::thread::id _mainThread;
    std::set<std::string> _claimedCaptures;
};

}  // namespace TvlLogCollector
