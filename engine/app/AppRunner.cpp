#include "engine/app/AppRunner.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <chrono>
#include <thread>

#include "engine/app/InputRecorder.h"
#include "engine/app/InputReplayer.h"
#include "engine/app/RunClock.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/settings/SettingsStore.h"

namespace engine {

namespace {
// A screen still for this many frames is at rest (not between two steps of a slow motion).
constexpr unsigned kFramesToRest = 6;
constexpr double kFrameSeconds = 1.0 / 60;
// Sleeps at rest stay within the window's longest frame, so game time keeps up with the clock.
constexpr double kLongestRest = 0.1;

// Empty when `dir` exists (it is made if missing) and a file can be created in it; else why not.
// Progress kept only in memory would be lost at exit, so such a folder stops the run.
std::string DataFolderProblem(const std::string& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) return "cannot create the data folder " + dir + ": " + ec.message();
    const std::string probe = dir + "/.write-check-" + std::to_string(getpid());
    const int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return "cannot write to the data folder " + dir + ": " + std::strerror(errno);
    close(fd);
    unlink(probe.c_str());
    return {};
}

// A paced run further behind the clock than this (a stall) starts keeping pace afresh instead of
// racing to catch up.
constexpr double kLongestLag = 0.25;

// Frames stepped for the screenshot at exit: a scene built on the first is drawn on the second.
constexpr int kFramesToTakeScreenshot = 3;

double ClockSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

void AppRunner::KeepPace(const Runtime& runtime) {
    const double now = ClockSeconds();
    if (_paceStart < 0 || now - (_paceStart + runtime.time()) > kLongestLag)
        _paceStart = now - runtime.time();
    const double ahead = _paceStart + runtime.time() - now;
    if (ahead > 0) std::this_thread::sleep_for(std::chrono::duration<double>(ahead));
}

void AppRunner::Rest(Runtime& runtime, Backend& backend) {
    // Every return lets a host that runs the program inside its own loop take its turn.
    if (backend.fixedStep()) return backend.WaitForEvent(0);
    // A recorded or replayed run keeps the fixed step in the window too: it waits for the clock
    // rather than for events, so its game time neither races nor falls behind.
    if (runtime.options().useFixedStep) {
        KeepPace(runtime);
        return backend.WaitForEvent(0);
    }
    if (backend.stillFrames() == 0 || runtime.promptFrameRequested())
        return backend.WaitForEvent(0);
    double wait = backend.stillFrames() < kFramesToRest ? kFrameSeconds : kLongestRest;
    if (const double wake = runtime.secondsToNextWake(); wake >= 0) wait = std::min(wait, wake);
    backend.WaitForEvent(wait);
}

AppRunner::AppRunner(AppOptions options, std::function<void(Runtime&)> registerScenes,
                     std::function<std::unique_ptr<Backend>(const AppOptions&)> makeBackend)
    : _options(std::move(options)),
      _registerScenes(std::move(registerScenes)),
      _makeBackend(std::move(makeBackend)) {}

int AppRunner::Run() {
    std::string error;
    if (!_options.script.empty() && !_script.ParseFile(_options.script, error)) {
        Log::Error("bad script: " + error);
        return kExitUsage;
    }
    // However the run ends, the date is the system's again afterwards.
    struct ClockRelease {
        ~ClockRelease() { RunClock::Unpin(); }
    } clockRelease;
    InputReplayer replayer;
    const bool replaying = !_options.replay.empty(), recording = !_options.record.empty();
    if (replaying) {
        if (!replayer.Load(_options.replay, _options.runEnvironment, error) ||
            !replayer.PrepareDataDir(_options.dataDir, error)) {
            Log::Error(error);
            return kExitUsage;
        }
        replayer.ApplyEnvironment();
    }
    // Resolved before the backend exists: a window keeps its placement in the data folder.
    // The log of a run in the player's own folder goes to the state folder; a run on a folder of
    // its own (--data-dir, a replay's scratch folder) keeps its log beside its data.
    const bool playersFolder = _options.dataDir.empty();
    if (playersFolder) _options.dataDir = Runtime::DefaultDataDir();
    if (const std::string problem = DataFolderProblem(_options.dataDir); !problem.empty()) {
        Log::Error(problem);
        return kExitCannotStart;
    }
    std::unique_ptr<Backend> backend = _makeBackend ? _makeBackend(_options) : nullptr;
    if (_makeBackend && !backend) return kExitCannotStart;
    RuntimeOptions ro;
    ro.dataDir = _options.dataDir;
    ro.resourcesDir = _options.resourcesDir;
    if (playersFolder) ro.logDir = Application::DefaultStateDir();
    ro.seed = _options.seed;
    ro.holdSettings = true;
    ro.useFixedStep = !backend || backend->fixedStep();
    if (replaying) replayer.Prepare(ro);
    if (recording) InputRecorder::Prepare(ro);
    Runtime rt(ro);
    // Another copy of the program holds the store: stop before anything could write to it (the
    // store has said so in the log).
    if (rt.settings().locked()) {
        // A person who started it twice sees why nothing opened (a box in a window).
        const std::string name = Application::productName();
        if (backend) backend->ShowAlert(name, name + " is already running.", {"OK"}, nullptr);
        return kExitStoreLocked;
    }
    if (std::error_code ec; !std::filesystem::is_directory(rt.resourcesDir(), ec)) {
        Log::Error("no resources folder at " + rt.resourcesDir());
        return kExitCannotStart;
    }
    if (!replaying)
        for (const auto& [key, value] : _options.settingsToWrite) rt.settings().SetInt(key, value);
    rt.SetBackend(backend.get());
    if (_options.reachability) rt.OverrideReachability(*_options.reachability);
    // What the start scene sees (settings, reachability) is taken, or restored, before it loads.
    ReplayStart start;
    if (recording) {
        start = ReplayStart::Capture(rt, ro.seed, _options.runEnvironment);
        RunClock::Pin(start.clock);
    }
    if (replaying) replayer.Attach(rt);
    const std::string scene = replaying ? replayer.file().start.scene : _options.scene;
    if (_registerScenes) _registerScenes(rt);
    if (!scene.empty()) {
        if (!rt.world().LoadNow(scene)) {
            Log::Error("unknown scene '" + scene + "'");
            rt.SetBackend(nullptr);
            return kExitUsage;
        }
    } else if (!rt.world().RequestLoad(0)) {
        rt.SetBackend(nullptr);
        return kExitUsage;
    } else {
        rt.world().EndFrame();
    }

    InputRecorder recorder;
    if (recording) {
        start.scene = rt.world().active() ? rt.world().active()->name() : "";
        if (!recorder.Open(_options.record, start, error)) {
            Log::Error(error);
            rt.SetBackend(nullptr);
            return kExitUsage;
        }
        recorder.Attach(rt);
        _script.SetClickObserver([&](const std::string& path) { recorder.RecordClick(path); });
    }

    auto limitReached = [&] {
        if (_options.frames >= 0 && static_cast<long>(rt.frameCount()) >= _options.frames)
            return true;
        if (_options.seconds >= 0 && rt.time() + 1e-9 >= _options.seconds) return true;
        return false;
    };
    int code = kExitOk;
    if (!_options.script.empty()) {
        if (!_script.Run(
                rt,
                [&] {
                    const bool open = rt.Step();
                    if (backend) Rest(rt, *backend);
                    return open;
                },
                error)) {
            Log::Error(error);
            code = kExitFailure;
        }
    } else if (replaying) {
        while (!limitReached() && !replayer.done(rt)) {
            replayer.BeforeFrame(rt);
            if (!rt.Step()) break;
        }
        code = replayer.Finish(rt);
    } else {
        while (!limitReached() && rt.Step())
            if (backend) Rest(rt, *backend);
    }
    if (!_options.screenshotAtExit.empty()) {
        bool ok = false, taken = false;
        rt.RequestScreenshot(_options.screenshotAtExit, [&](bool r) { ok = r, taken = true; });
        // A frame that builds a scene shows it, and takes the shot, with the next one.
        for (int frame = 0; frame < kFramesToTakeScreenshot && !taken; ++frame) rt.Step();
        // A shot not saved has been logged with its reason by the backend.
        if (ok) {
            Log::Info("saved the last frame to " + _options.screenshotAtExit);
        } else {
            if (!taken)
                Log::Error("cannot save the screenshot " + _options.screenshotAtExit +
                           ": no frame was drawn");
            if (code == kExitOk) code = kExitFailure;
        }
    }
    if (recording && !recorder.Close(error)) {
        Log::Error(error);
        if (code == kExitOk) code = kExitFailure;
    }
    _script.SetClickObserver({});
    rt.world().Clear();
    rt.SetBackend(nullptr);
    return code;
}

}  // namespace engine
