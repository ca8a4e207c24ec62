#include "framework/reports/LogCollector.h"

#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "framework/native/TvlPluginLogger.h"
#include "framework/reports/ReportFacts.h"
#include "framework/reports/ReportTaskRunner.h"
#include "framework/reports/ReportText.h"
#include "platform/http/HttpRequest.h"

namespace TvlLogCollector {
namespace {

using TvlEnums::EDeploy;
using TvlEnums::EMarket;
using TvlEnums::EPlatformType;

constexpr const char* CLASS_NAME = "LogCollector";
constexpr double NO_LIMIT = std::numeric_limits<double>::infinity();

// Sequences here are held in a named local before they are awaited: g++ 12 mishandles the
// temporaries of a coroutine call awaited within one expression (a shared_ptr argument was released
// twice).

// Resumes every POLL_SECONDS of game time until `ready` holds or `limitSeconds` have passed.
engine::Sequence PollUntil(std::function<bool()> ready, double limitSeconds) {
    // With NO_LIMIT this is infinity, so only `ready` ends the loop. The condition is tested
    // before the first wait, so something already done costs no delay; a caller with a limit must
    // test again to learn whether it came true or time ran out.
    const double until = engine::Runtime::Current().time() + limitSeconds;
    while (!ready() && engine::Runtime::Current().time() < until)
        co_await engine::Wait(LogCollector::POLL_SECONDS);
}

// Starts a report post with the settings' time-out (the default when it is not a positive number).
bool Send(platform::HttpRequest& request, const InitParam& param) {
    const double timeout = param.RequestTimeoutSeconds;
    // Zero, a negative number, NaN and infinity all fall back to 30 s.
    request.SetTimeout(std::isfinite(timeout) && timeout > 0
                           ? timeout
                           : InitParam::DEFAULT_REQUEST_TIMEOUT_SECONDS);
    return request.Send();
}

// Waits for a sent post to end; the answer is not looked at.
engine::Sequence Finish(std::shared_ptr<platform::HttpRequest> request) {
    // No limit is set here, since Send gave the request its own time-out. The shared pointer, held
    // by this sequence and by the lambda, keeps the request alive through the waits.
    engine::Sequence polling = PollUntil([request] { return request->isDone(); }, NO_LIMIT);
    co_await polling;
    request->Release();
}

// A report starts on the next frame, out of the log's delivery: lines it writes then reach every
// listener, and a listener never runs a report's work.
engine::Sequence NextFrameThen(engine::Sequence task) {
    co_await engine::NextFrame();
    co_await task;
}

// Runs `release` when the scope ends, also when a task is destroyed while it waits.
struct ScopeExit {
    explicit ScopeExit(std::function<void()> onExit) : release(std::move(onExit)) {}
    ScopeExit(const ScopeExit&) = delete;
    std::function<void()> release;
    ~ScopeExit() { release(); }
};

// In the editor a capture lands beside the project's data folder, elsewhere in the data folder.
std::string CapturePath(const std::string& name) {
    if (engine::Application::isEditor())
        return engine::Application::resourcesPath() + "/../" + name;
    return engine::Application::persistentDataPath() + "/" + name;
}

bool FileExists(const std::string& path) {
    // With an error_code the test does not throw: a path that cannot be examined counts as absent,
    // and so does a folder.
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

bool ReadAll(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// The file-upload form of one capture.
platform::MultipartForm UploadForm(const InitParam& param, const std::string& comment,
                                   const std::string& name, std::string png) {
    platform::MultipartForm form;
    form.AddField("token", param.SlackToken)
        .AddField("initial_comment", comment)
        .AddField("channels", param.SlackChannels)
        .AddField("title", name)
        .AddFile("file", std::move(png), name, "image/png");
    return form;
}

std::string MissingCaptureLine(const std::string& name, bool failed) {
    const std::string why =
        failed ? "could not be written"
               : "did not appear within " +
                     std::to_string(static_cast<int>(LogCollector::CAPTURE_WAIT_SECONDS)) + " s";
    return "[LogCollector.SendToSlackWithScreenCapture] the screen capture " + name + " " + why +
           "; report dropped";
}

}  // namespace

struct LogCollector::State {
    std::unique_ptr<LogCollector> collector{new LogCollector()};
};

LogCollector& LogCollector::Instance() {
    return *engine::RuntimeState<State>().collector;
}

LogCollector::LogCollector() : _gate(std::make_shared<Gate>()) {
    _gate->collector = this;
}

LogCollector::~LogCollector() {
    if (_listenerId) engine::Log::RemoveListener(_listenerId);
    std::lock_guard lock(_gate->mutex);
    _gate->collector = nullptr;
}

bool LogCollector::Init(const std::optional<InitParam>& p) {
    TvlPluginLogger::RegisterColor(PLUGIN_NAME, LOG_COLOR);
    TvlPluginLogger::Verbose(PLUGIN_NAME, CLASS_NAME, "Init", "Begin.");
    // The check comes before anything is stored, so a failed Init leaves earlier settings in
    // force. A later successful Init replaces settings and types but keeps the reported hashes,
    // and it keeps the ignored contents unless the new settings bring a list.
    if (HasInvalidParam(p)) return false;

    _initParam = std::make_shared<const InitParam>(*p);
    std::optional<std::string> serverPid;
    if (p->GetServerPID) serverPid = p->GetServerPID();
    TvlPluginLogger::Verbose(PLUGIN_NAME, CLASS_NAME, "Init",
                             "serverPid : " + serverPid.value_or(""));
    // IsEnabledType indexes this array with the engine::LogType value, so the order here has to
    // follow that enumeration.
    _enableTypes = {p->EnableError, p->EnableAssert, p->EnableWarning, p->EnableLog,
                    p->EnableException};
    if (p->IgnoreContents) {
        _ignoreContents.clear();
        for (const auto& content : *p->IgnoreContents) AddIgnoreContent(content);
    }
    TvlPluginLogger::Verbose(PLUGIN_NAME, CLASS_NAME, "Init", "End");
    return true;
}

void LogCollector::SetEnableRemoteReport(bool enable) {
    _enableRemote = enable;
    if (_listenerId) engine::Log::RemoveListener(_listenerId);
    _listenerId = 0;
    if (!enable) return;
    _mainThread = std::this_thread::get_id();
    _listenerId = engine::Log::AddListener([gate = _gate](const std::string& content,
                                                          const std::string& stackTrace,
                                                          engine::LogType type) {
        std::lock_guard lock(gate->mutex);
        if (gate->collector) gate->collector->OnLog(content, stackTrace, type);
    });
}

void LogCollector::Release() {
    _ignoreContents.clear();
    _reportedHashes.clear();
    _enableTypes.fill(false);
    _initParam.reset();
}

void LogCollector::AddIgnoreContent(const std::string& content) {
    _ignoreContents.try_emplace(StringHash(content), content);
}

void LogCollector::RemoveIgnoreContent(const std::string& content) {
    _ignoreContents.erase(StringHash(content));
}

bool LogCollector::IsIgnoreContent(const std::string& content) const {
    return _ignoreContents.contains(StringHash(content));
}

void LogCollector::AddIgnoreKeywords(const std::string& id, std::vector<std::string> keywords) {
    _ignoreKeywords[id] = std::move(keywords);
}

void LogCollector::RemoveIgnoreKeywords(const std::string& id) {
    _ignoreKeywords.erase(id);
}

bool LogCollector::IsIgnoreKeyword(const std::string& content) const {
    for (const auto& [id, keywords] : _ignoreKeywords) {
        // Every keyword of a set must be found: with {"login", "timeout"}, "login failed" is still
        // reported and "login timeout" is not. One matching set is enough.
        bool all = true;
        for (const auto& keyword : keywords)
            all = all && content.find(keyword) != std::string::npos;
        if (all) return true;
    }
    return false;
}

bool LogCollector::IsEnabledType(engine::LogType type) const {
    // A negative value would convert to a huge index, so the one range test covers both ends.
    const auto index = static_cast<size_t>(type);
    return index < _enableTypes.size() && _enableTypes[index];
}

size_t LogCollector::RunningReportCount() {
    return ReportTaskRunner::RunningCount();
}

void LogCollector::OnLog(const std::string& content, const std::string& stackTrace,
                         engine::LogType type) {
    if (std::this_thread::get_id() != _mainThread) {
        if (engine::Runtime::HasCurrent())
            engine::MainThread::Post([gate = _gate, content, stackTrace, type] {
                auto* collector = gate->collector;
                if (collector && collector->_enableRemote)
                    collector->OnLog(content, stackTrace, type);
            });
        return;
    }
    if (_exceptionLock || !IsEnabledType(type) || !_initParam || NamesOwnCapture(content)) return;
    // The crash reporter may change the settings; this report keeps the ones it started with.
    const Settings param = _initParam;
    if (param->PlatformType == EPlatformType::Editor) return;
    if (param->SendFabricException)
        param->SendFabricException(engine::LogTypeName(type), content, stackTrace);
    const bool fresh = TryRecordReport(content, stackTrace, type);
    if (param->Deploy == EDeploy::SERVICE || !fresh || IsIgnoreContent(content) ||
        IsIgnoreKeyword(content))
        return;
    if (!engine::Runtime::HasCurrent()) return;
    ReportTaskRunner::Instance().Run(
        NextFrameThen(param->EnableScreenCapture ? CaptureReport(param, type, content, stackTrace)
                                                 : SendToSlack(param, type, content, stackTrace)));
}

bool LogCollector::TryRecordReport(const std::string& content, const std::string& stackTrace,
                                   engine::LogType type) {
    return _reportedHashes.insert(StringHash(content + stackTrace + engine::LogTypeName(type)))
        .second;
}

bool LogCollector::HasInvalidParam(const std::optional<InitParam>& p) {
    // The null test must stay first, since the next line dereferences `p`. The chain stops at the
    // first bad field, so one Init writes at most one error line.
    if (IsInvalid(!p, "Param", "null")) return true;
    return IsInvalid(p->AppId == 0, "AppId", "wrong id.") ||
           IsInvalid(p->PlatformType == EPlatformType::Unknown, "PlatformType", "Unknown") ||
           IsInvalid(p->Country.empty(), "Country", "null or empty") ||
           IsInvalid(p->Market == EMarket::NONE, "Market", "NONE") ||
           IsInvalid(!p->GetTvlNativeExtension, "GetTvlNativeExtension", "null");
}

bool LogCollector::IsInvalid(bool invalid, const std::string& variableName,
                             const std::string& errorMsg) {
    if (invalid)
        TvlPluginLogger::Error(PLUGIN_NAME, CLASS_NAME, "IsInvalid",
                               variableName + " is " + errorMsg);
    return invalid;
}

void LogCollector::WriteOwnFailure(const std::string& line) {
    _exceptionLock = true;
    engine::Log::Info(line);
    _exceptionLock = false;
}

int32_t LogCollector::StringHash(std::string_view text) {
    // FNV-1a: the same text gives the same hash in every run.
    uint32_t hash = 2166136261u;
    // Unsigned arithmetic wraps modulo 2^32, which FNV-1a relies on, and unsigned char keeps bytes
    // above 127 from being sign-extended. Empty text returns the start value, which is -2128831035
    // as an int32_t.
    for (unsigned char c : text) hash = (hash ^ c) * 16777619u;
    return static_cast<int32_t>(hash);
}

std::string LogCollector::ClaimCapturePath(const std::string& name) {
    std::string path = CapturePath(name);
    const std::string stem = name.substr(0, name.rfind(".png"));
    // If "a.png" is taken, the stem "a" gives "a (2).png", then "a (3).png". Claimed paths are
    // tested as well as files, because a claimed capture may not have been written yet.
    for (int n = 2; _claimedCaptures.contains(path) || FileExists(path); ++n)
        path = CapturePath(stem + " (" + std::to_string(n) + ").png");
    _claimedCaptures.insert(path);
    return path;
}

bool LogCollector::NamesOwnCapture(const std::string& content) const {
    for (const std::string& path : _claimedCaptures)
        if (content.find(path) != std::string::npos) return true;
    return false;
}

engine::Sequence LogCollector::SendToSlackWithScreenCapture(engine::LogType type,
                                                            std::string content,
                                                            std::string stackTrace) {
    return CaptureReport(_initParam, type, std::move(content), std::move(stackTrace));
}

engine::Sequence LogCollector::SendToSlack(Settings param, engine::LogType type,
                                           std::string content, std::string stackTrace) {
    if (!param || param->SlackUrl.empty()) co_return;
    // Filled by a post that cannot start or by an exception, such as one from a supplier; either
    // is written at the end. A post that started and then failed leaves it empty.
    std::string failure;
    try {
        const ReportFacts facts = ReportFacts::Gather(*param);
        auto request = platform::HttpRequest::PostForm(
            param->SlackUrl,
            {{"payload", ReportText::WebhookPayload(*param, type, content, stackTrace, facts)}});
        // The client's reasons never quote the address.
        if (Send(*request, *param)) {
            engine::Sequence finishing = Finish(request);
            co_await finishing;
        } else {
            failure = "the webhook post could not start: " + request->error();
        }
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (!failure.empty()) WriteOwnFailure("[LogCollector.SendToSlack] " + failure);
}

engine::Sequence LogCollector::CaptureReport(Settings param, engine::LogType type,
                                             std::string content, std::string stackTrace) {
    if (!param) co_return;
    // Upload failures end the task without a word; only a capture that never comes is told.
    try {
        // Facts and comment are made before the wait, so they describe the run when the report
        // began, not up to ten seconds later.
        const ReportFacts facts = ReportFacts::Gather(*param);
        const std::string comment =
            ReportText::CaptureComment(*param, type, content, stackTrace, facts);
        const std::string name = ReportText::CaptureName(type, std::time(nullptr));
        const std::string path = ClaimCapturePath(name);
        const ScopeExit claim{[this, path] { ReleaseCapturePath(path); }};
        // Shared with the callback, which may run after this sequence has ended and its locals are
        // gone.
        auto failed = std::make_shared<bool>(false);
        engine::ScreenCapture::CaptureScreenshot(path, [failed](bool ok) { *failed = !ok; });
        engine::Sequence polling =
            PollUntil([&] { return *failed || FileExists(path); }, CAPTURE_WAIT_SECONDS);
        co_await polling;
        // The file decides, not how the wait ended: PollUntil returns the same way for success,
        // failure and time-out.
        if (!FileExists(path)) {
            WriteOwnFailure(MissingCaptureLine(name, *failed));
            co_return;
        }
        std::string bytes;
        const bool read = ReadAll(path, bytes);
        // The bytes are in memory by now, so the file is removed before the exit below and the
        // upload; with `ec` a failed removal is ignored and not thrown.
        std::error_code ec;
        std::filesystem::remove(path, ec);
        // Init does not check the host, so it is checked here before the token is sent to it.
        if (!read || !platform::HttpRequest::IsPlainHost(param->SlackApiHost)) co_return;

        auto request = platform::HttpRequest::PostMultipart(
            "https://" + param->SlackApiHost + UPLOAD_PATH,
            UploadForm(*param, comment, name, std::move(bytes)));
        if (Send(*request, *param)) {
            engine::Sequence finishing = Finish(request);
            co_await finishing;
        }
    } catch (const std::exception&) {
        // Ends the task; nothing is logged.
    }
}

}  // namespace TvlLogCollector
