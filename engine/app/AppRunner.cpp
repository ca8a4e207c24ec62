#include "engine/app/AppRunner.h"

#include "engine/core/Log.h"

namespace engine {

AppRunner::AppRunner(AppOptions options, std::function<void(Runtime&)> registerScenes,
                     std::function<std::unique_ptr<Backend>(const AppOptions&)> makeBackend)
    : _options(std::move(options)),
      _registerScenes(std::move(registerScenes)),
      _makeBackend(std::move(makeBackend)) {}

int AppRunner::Run() {
    std::string error;
    if (!_options.script.empty() && !_script.ParseFile(_options.script, error)) {
        Log::Error("bad script: " + error);
        return 2;
    }
    std::unique_ptr<Backend> backend = _makeBackend ? _makeBackend(_options) : nullptr;
    RuntimeOptions ro;
    ro.dataDir = _options.dataDir;
    ro.resourcesDir = _options.resourcesDir;
    ro.seed = _options.seed;
    ro.useFixedStep = !backend || backend->fixedStep();
    Runtime rt(ro);
    rt.SetBackend(backend.get());
    if (_options.offline) rt.OverrideReachability(Reachability::NotReachable);
    if (_registerScenes) _registerScenes(rt);
    if (!_options.scene.empty()) {
        if (!rt.world().LoadNow(_options.scene)) {
            Log::Error("unknown scene '" + _options.scene + "'");
            rt.SetBackend(nullptr);
            return 2;
        }
    } else if (!rt.world().RequestLoad(0)) {
        rt.SetBackend(nullptr);
        return 2;
    } else {
        rt.world().EndFrame();
    }

    auto limitReached = [&] {
        if (_options.frames >= 0 && static_cast<long>(rt.frameCount()) >= _options.frames)
            return true;
        if (_options.seconds >= 0 && rt.time() + 1e-9 >= _options.seconds) return true;
        return false;
    };
    int code = 0;
    if (!_options.script.empty()) {
        if (!_script.Run(
                rt, [&] { return rt.Step(); }, error)) {
            Log::Error(error);
            code = 1;
        }
    } else {
        while (!limitReached() && rt.Step()) {
        }
    }
    if (!_options.screenshotAtExit.empty()) {
        bool ok = false;
        rt.RequestScreenshot(_options.screenshotAtExit, [&](bool r) { ok = r; });
        rt.Step();
        if (ok) Log::Info("saved the last frame to " + _options.screenshotAtExit);
    }
    rt.world().Clear();
    rt.SetBackend(nullptr);
    return code;
}

}  // namespace engine
