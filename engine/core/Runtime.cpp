#include "engine/core/Runtime.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Backend.h"
#include "engine/core/Component.h"
#include "engine/core/ExceptionGuard.h"
#include "engine/core/HeapTrim.h"
#include "engine/core/Log.h"
#include "engine/settings/SettingsStore.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
Runtime* g_current = nullptr;

double Now() {
    using namespace std::chrono;
    // The steady clock does not jump when the system time is changed, so differences are reliable.
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Does this machine have a route to anywhere but itself? (A default route in the kernel's table.)
bool HasDefaultRoute() {
    std::ifstream in("/proc/net/route");
    std::string line;
    // The first line holds the column titles.
    std::getline(in, line);
    while (std::getline(in, line)) {
        char iface[64] = {};
        // dest starts at 1 so that a line that fails to parse cannot pass for a default route.
        unsigned dest = 1, flags = 0;
        // Reads interface, destination and flags, skipping the gateway. Destination 00000000 with
        // flags 0003 counts: the lowest flag bit means the route is up.
        if (std::sscanf(line.c_str(), "%63s %x %*x %x", iface, &dest, &flags) == 3 && dest == 0 &&
            (flags & 1))
            return true;
    }
    return false;
}
}  // namespace

// Found from the program's own place, wherever it was built or installed: "Resources" beside it
// (a build folder), else the installed place the program's identity names.
std::string Runtime::DefaultResourcesDir() {
    const std::string exe = Application::executablePath();
    if (exe.empty()) return "Resources";
    const fs::path bin = fs::path(exe).parent_path();
    const fs::path beside = bin / "Resources";
    const std::string& installed = Application::identity().installedResources;
    std::error_code ec;
    if (installed.empty() || fs::is_directory(beside, ec)) return beside.string();
    return (bin / installed).lexically_normal().string();
}

std::string Runtime::DefaultDataDir() {
    return Application::DefaultDataDir();
}

Runtime::Runtime(RuntimeOptions options) : _options(std::move(options)) {
    _previous = g_current;
    g_current = this;
    _startReal = Now();
    _dataDir = _options.dataDir.empty() ? DefaultDataDir() : _options.dataDir;
    _resourcesDir = _options.resourcesDir.empty() ? DefaultResourcesDir() : _options.resourcesDir;
    std::error_code ec;
    fs::create_directories(_dataDir, ec);
    if (ec) Log::Error("cannot create the data folder " + _dataDir + ": " + ec.message());
    if (_options.logToFile) {
        const std::string logDir = _options.logDir.empty() ? _dataDir : _options.logDir;
        fs::create_directories(logDir, ec);
        if (ec) Log::Error("cannot create the log folder " + logDir + ": " + ec.message());
        Log::SetFile(logDir + "/" + Application::identity().logFileName);
    }
    SettingsStore::Options store;
    store.holdForRun = _options.holdSettings;
    _settings = std::make_unique<SettingsStore>(_dataDir + "/settings.db", store);
    _random.seed(_options.seed ? _options.seed : static_cast<uint32_t>(Now() * 1000));
}

Runtime::~Runtime() {
    _world.Clear();  // every object goes while this runtime is still current
    _sequences.Clear();
    // Work still waiting may hold what uses the per-run state below, so it goes first.
    std::vector<Timer> timers = std::move(_timers);
    timers.clear();
    std::vector<std::function<void()>> posts;
    {
        std::lock_guard lock(_postMutex);
        posts = std::move(_posts);
    }
    posts.clear();
    // Per-run state goes newest first, while this runtime is still current.
    while (!_locals.empty()) {
        std::shared_ptr<void> gone = std::move(_locals.back().value);
        _locals.pop_back();
        gone.reset();
    }
    if (_options.logToFile) Log::SetFile({});
    g_current = _previous;
}

Runtime& Runtime::Current() {
    if (!g_current) {
        // There is no object to return a reference to, so the process ends here. Code that may run
        // without a runtime asks HasCurrent first.
        Log::Error("engine used without a runtime");
        std::abort();
    }
    return *g_current;
}

bool Runtime::HasCurrent() {
    return g_current != nullptr;
}

double Runtime::realtimeSinceStartup() const {
    // Real time: neither the time scale nor a fixed step affects it.
    return Now() - _startReal;
}

int Runtime::screenWidth() const {
    return _backend ? _backend->screenWidth() : _options.screenWidth;
}
int Runtime::screenHeight() const {
    return _backend ? _backend->screenHeight() : _options.screenHeight;
}

bool Runtime::Step() {
    // input
    if (_backend && !_backend->PollEvents(_input)) _quit = true;
    _input.BeginFrame();
    _promptFrame = false;
    // time
    ++_frame;
    double step =
        _options.useFixedStep || !_backend ? _options.fixedStep : _backend->FrameSeconds();
    _delta = step * _timeScale;
    _time += _delta;
    // due timers and main-thread posts
    RunPostsAndTimers();
    RunHooks(FramePhase::Posts);
    RunHooks(FramePhase::UiEvents);
    _world.RunStarts();
    _world.RunUpdates();
    _sequences.Tick(_time, _frame);
    RunHooks(FramePhase::Animation);
    RunHooks(FramePhase::Late);
    const bool sceneBuilt = _world.EndFrame();
    RunHooks(FramePhase::EndOfFrame);
    // A scene built this frame has not started: drawn now it would show its layout's defaults
    // (panels open, labels not filled in). Its first picture, and any screenshot asked for
    // meanwhile, come with the next frame.
    if (sceneBuilt && !_quit) {
        _sceneFirstDrawn = false;
        return true;
    }
    if (_backend) _backend->Draw(*this);
    // Once a new scene's first picture is drawn, what the old scene, the load and the uploads let
    // go goes back to the system instead of staying in the heap until the next scene reuses it.
    if (!std::exchange(_sceneFirstDrawn, true)) HeapTrim::ReturnFreePages();
    auto shots = std::move(_shots);
    _shots.clear();
    for (auto& s : shots) {
        bool ok = _backend && _backend->SaveScreenshot(s.path);
        if (!_backend)
            Log::Warning("screenshot " + s.path + " skipped: nothing is drawn without a backend");
        if (s.done) s.done(ok);
    }
    return !_quit;
}

void Runtime::RunPostsAndTimers() {
    std::vector<std::function<void()>> posts;
    {
        std::lock_guard lock(_postMutex);
        // Swapping keeps the lock short and lets a post call Post itself; what it adds runs next
        // frame.
        posts.swap(_posts);
    }
    // Callbacks of SDKs, the host and delays: one that throws is logged and the others still run.
    for (auto& p : posts) ExceptionGuard::Run(nullptr, "a main-thread post", p);
    // Due timers in due order; ties keep the order in which they were set.
    std::vector<Timer> due;
    // Due timers leave the list before any of them runs, as a callback may call After and change
    // it. A zero delay set by a timer therefore runs next frame, while one set by a post above
    // still runs in this one.
    for (auto it = _timers.begin(); it != _timers.end();) {
        // The small margin lets a timer fire on its frame even when summed steps fall just short
        // of the due time.
        if (it->due <= _time + 1e-9) {
            due.push_back(std::move(*it));
            it = _timers.erase(it);
        } else {
            ++it;
        }
    }
    std::sort(due.begin(), due.end(), [](const Timer& a, const Timer& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (auto& t : due) ExceptionGuard::Run(nullptr, "a timed call", t.fn);
}

void Runtime::Post(std::function<void()> fn) {
    // The lock lets other threads hand work to the main thread.
    std::lock_guard lock(_postMutex);
    _posts.push_back(std::move(fn));
}

void Runtime::After(double seconds, std::function<void()> fn) {
    // A negative delay counts as zero. The order number settles ties between equal due times.
    _timers.push_back({_time + std::max(0.0, seconds), _timerOrder++, std::move(fn)});
}

double Runtime::secondsToNextTimer() const {
    // -1 means that no timer is set; an overdue timer gives 0. The result is in scaled game time.
    double next = -1;
    for (const Timer& t : _timers)
        if (next < 0 || t.due - _time < next) next = std::max(0.0, t.due - _time);
    return next;
}

double Runtime::secondsToNextWake() const {
    if (_timeScale <= 0) return -1;
    const double timer = secondsToNextTimer(), wait = _sequences.secondsToNextTimedWait(_time);
    const double next = timer < 0 ? wait : wait < 0 ? timer : std::min(timer, wait);
    return next < 0 ? -1 : next / _timeScale;
}

int Runtime::AddHook(FramePhase phase, Hook hook) {
    int id = _nextHook++;
    _hooks.push_back({id, phase, std::move(hook)});
    return id;
}

void Runtime::RemoveHook(int id) {
    for (auto& h : _hooks)
        if (h.id == id) h.hook = nullptr;  // removed safely even while hooks run
}

void Runtime::RunHooks(FramePhase phase) {
    // Goes by index and reads the size anew, since a hook may add hooks and move the vector. One
    // added for the phase being run is still called in this pass.
    for (size_t i = 0; i < _hooks.size(); ++i)
        if (_hooks[i].phase == phase && _hooks[i].hook) {
            // Called through a copy, because RemoveHook may clear the entry while it runs.
            auto hook = _hooks[i].hook;
            hook();
        }
    // Entries cleared by RemoveHook are erased only now, when the loop no longer needs its
    // indices.
    std::erase_if(_hooks, [](const HookEntry& h) { return !h.hook; });
}

int Runtime::AddDumpContributor(DumpContributor fn) {
    int id = _nextDumper++;
    _dumpers[id] = std::move(fn);
    return id;
}

void Runtime::RemoveDumpContributor(int id) {
    _dumpers.erase(id);
}

std::string Runtime::DumpJson(int indent) const {
    nlohmann::json dump = nlohmann::json::object();
    dump["scene"]["name"] = _world.active() ? _world.active()->name() : "";
    dump["frame"] = _frame;
    dump["time"] = _time;
    nlohmann::json settings = nlohmann::json::object();
    for (auto& [k, v] : _settings->values()) {
        if (auto* i = std::get_if<int>(&v))
            settings[k] = *i;
        else
            settings[k] = std::get<std::string>(v);
    }
    dump["settings"] = settings;
    dump["shown"] = nlohmann::json::array();
    const_cast<World&>(_world).VisitAll([&](SceneObject& o) {
        if (!o.activeInHierarchy() || o.destroyPending()) return;
        std::string path = o.Path();
        for (auto& c : o.components())
            if (c->enabled()) c->AddToDump(dump, path);
    });
    for (auto& [id, fn] : _dumpers) fn(dump);
    // Settings hold what players typed: a broken byte becomes U+FFFD instead of an abort.
    return dump.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

void Runtime::RequestScreenshot(const std::string& path, std::function<void(bool)> done) {
    _shots.push_back({path, std::move(done)});
}

Reachability Runtime::reachability() const {
    // A value set by override wins over the machine's real state.
    if (_hasReachOverride) return _reachOverride;
    return HasDefaultRoute() ? Reachability::ViaLocalAreaNetwork : Reachability::NotReachable;
}

std::string Runtime::clipboard() const {
    return _backend ? _backend->GetClipboard() : _memoryClipboard;
}

void Runtime::SetClipboard(const std::string& text) {
    if (_backend)
        _backend->SetClipboard(text);
    else
        _memoryClipboard = text;
}

void Runtime::OpenURL(const std::string& url) {
    if (_backend)
        _backend->OpenURL(url);
    else
        Log::Info("OpenURL (no backend): " + url);
}

void Runtime::ShowAlert(const std::string& title, const std::string& message,
                        const std::vector<std::string>& buttons, std::function<void(int)> done) {
    if (_backend) {
        _backend->ShowAlert(title, message, buttons, std::move(done));
        return;
    }
    // Without a backend the alert is answered with its first button on the next frame.
    Log::Info("alert (no backend): " + title + ": " + message);
    // Posted rather than called at once, so ShowAlert has returned before `done` runs, as with a
    // real dialog. With no buttons the answer is -1, dismissed.
    Post([done = std::move(done), n = buttons.size()] {
        if (done) done(n ? 0 : -1);
    });
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    // Draws at or above the last whole multiple of the span are drawn again, so every value in the
    // span is equally likely.
    constexpr uint64_t kDraws = uint64_t{1} << 32;
    const uint64_t limit = kDraws - kDraws % span;
    uint64_t draw = 0;
    do {
        draw = Runtime::Current().random()();
    } while (draw >= limit);
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(draw % span));
}

float Random::Range(float min, float max) {
    if (max <= min) return min;
    // The top 24 bits of a draw: every step of a float's mantissa in [0, 1), evenly spaced.
    constexpr float kStep = 1.0f / 16777216.0f;
    const float unit = static_cast<float>(Runtime::Current().random()() >> 8) * kStep;
    return std::min(max, min + unit * (max - min));
}

std::string Scenes::ActiveName() {
    auto* s = Runtime::Current().world().active();
    return s ? s->name() : "";
}

bool SendMessage(const std::string& objectName, const std::string& method,
                 const std::string& argument) {
    SceneObject* o = Runtime::Current().world().FindRoot(objectName);
    // False if no object has that name or if its own SendMessage returns false.
    return o && o->SendMessage(method, argument);
}

}  // namespace engine
