#pragma once
// The engine instance: owns the world, time, input, randomness, the main-thread queue, the settings
// store and an optional backend, and runs one frame in a fixed order:
//
//   input -> time -> due timers and main-thread posts -> UI events -> Start of new components ->
//   Update -> sequences -> animators -> particles and audio -> destruction and scene change ->
//   drawing -> screenshot requests

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <typeindex>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Input.h"
#include "engine/core/Sequence.h"
#include "engine/core/World.h"

namespace engine {

class Backend;
class SettingsStore;

// Frame phases that subsystems hook into (drawing and input belong to the backend).
enum class FramePhase { Posts, UiEvents, Animation, Late, EndOfFrame };

enum class Reachability { NotReachable, ViaCarrierDataNetwork, ViaLocalAreaNetwork };

struct RuntimeOptions {
    std::string dataDir;       // empty: Application::DefaultDataDir()
    std::string resourcesDir;  // empty: "Resources" next to the executable, else the installed one
    std::string logDir;        // empty: the data folder
    double fixedStep = 1.0 / 60.0;
    bool useFixedStep = true;  // the window runner turns this off
    uint32_t seed = 0;         // 0: seeded from the clock
    bool logToFile = true;
    // Keep the settings store to this process for the whole run, so that a second copy of the
    // program finds it held (the program itself; tests may open one store twice).
    bool holdSettings = false;
    int screenWidth = 540, screenHeight = 960;  // without a backend
};

class Runtime {
  public:
    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;

    static Runtime& Current();
    static bool HasCurrent();
    // The program's data folder (Application::DefaultDataDir).
    static std::string DefaultDataDir();
    // The resources folder beside the program (a build) or under its prefix (an installed tree).
    static std::string DefaultResourcesDir();

    void SetBackend(Backend* backend) { _backend = backend; }
    Backend* backend() const { return _backend; }

    // One frame. Returns false once the application asked to quit or the window closed.
    bool Step();
    bool quitRequested() const { return _quit; }
    void RequestQuit() { _quit = true; }
    // Asks for the next frame as soon as this one is shown: the loop neither rests nor holds it
    // to the frame-rate cap. For work that waits only for a frame boundary (a start-up that takes
    // one step a frame); asked for again on each frame it is wanted.
    void RequestPromptFrame() { _promptFrame = true; }
    bool promptFrameRequested() const { return _promptFrame; }

    World& world() { return _world; }
    InputState& input() { return _input; }
    SequenceScheduler& sequences() { return _sequences; }
    SettingsStore& settings() { return *_settings; }
    const RuntimeOptions& options() const { return _options; }
    const std::string& dataDir() const { return _dataDir; }
    const std::string& resourcesDir() const { return _resourcesDir; }

    double time() const { return _time; }
    double delta() const { return _delta; }
    double realtimeSinceStartup() const;
    uint64_t frameCount() const { return _frame; }
    float timeScale() const { return _timeScale; }
    void SetTimeScale(float s) { _timeScale = s; }
    int screenWidth() const;
    int screenHeight() const;

    std::mt19937& random() { return _random; }
    void Seed(uint32_t seed) { _random.seed(seed); }

    // Thread-safe: runs `fn` on the main thread at the next frame's post phase.
    void Post(std::function<void()> fn);
    // Runs `fn` on the main thread once `seconds` of game time have passed (in due order).
    void After(double seconds, std::function<void()> fn);
    // Game seconds until the next timer is due (-1: none is set).
    double secondsToNextTimer() const;
    // Real seconds until a timer is due or a sequence's timed wait ends, whichever is sooner (-1:
    // neither, or game time stands still): how long the loop may rest without being late.
    double secondsToNextWake() const;

    // This runtime's own instance of T, made (value-initialised) on first use and destroyed with
    // the runtime, after its scene objects, sequences, timers and posts, newest first. Keeps state that a process-wide static
    // would otherwise hold, so that every runtime starts clean.
    template <class T>
    T& Local() {
        const std::type_index key(typeid(T));
        for (auto& slot : _locals)
            if (slot.type == key) return *static_cast<T*>(slot.value.get());
        auto value = std::make_shared<T>();
        T& ref = *value;
        _locals.push_back({key, std::move(value)});
        return ref;
    }
    // Forgets this runtime's T (the next Local<T> makes a fresh one).
    template <class T>
    void DropLocal() {
        const std::type_index key(typeid(T));
        for (auto it = _locals.begin(); it != _locals.end(); ++it)
            if (it->type == key) {
                std::shared_ptr<void> gone = std::move(it->value);
                _locals.erase(it);
                return;
            }
    }

    using Hook = std::function<void()>;
    int AddHook(FramePhase phase, Hook hook);
    void RemoveHook(int id);

    using DumpContributor = std::function<void(nlohmann::json&)>;
    int AddDumpContributor(DumpContributor fn);
    void RemoveDumpContributor(int id);
    // The run's state as one JSON object text: scene.name, settings, shown, and every contributor.
    std::string DumpJson(int indent = 2) const;

    // Saved as PNG after the frame is drawn; `done` (optional) learns whether it worked.
    void RequestScreenshot(const std::string& path, std::function<void(bool)> done = {});

    Reachability reachability() const;
    void OverrideReachability(Reachability r) {
        _reachOverride = r;
        _hasReachOverride = true;
    }
    void ClearReachabilityOverride() { _hasReachOverride = false; }

    std::string clipboard() const;
    void SetClipboard(const std::string& text);
    void OpenURL(const std::string& url);
    void ShowAlert(const std::string& title, const std::string& message,
                   const std::vector<std::string>& buttons, std::function<void(int)> done);

  private:
    void RunHooks(FramePhase phase);
    void RunPostsAndTimers();

    RuntimeOptions _options;
    std::string _dataDir, _resourcesDir;
    Runtime* _previous = nullptr;
    Backend* _backend = nullptr;
    World _world;
    InputState _input;
    SequenceScheduler _sequences;
    std::unique_ptr<SettingsStore> _settings;
    std::mt19937 _random;

    double _time = 0, _delta = 0, _startReal = 0;
    float _timeScale = 1;
    uint64_t _frame = 0;
    bool _quit = false;
    bool _sceneFirstDrawn = true;  // false from a scene's build until its first frame is drawn
    bool _promptFrame = false;  // asked for during this frame

    std::mutex _postMutex;
    std::vector<std::function<void()>> _posts;
    struct Timer {
        double due;
        uint64_t order;
        std::function<void()> fn;
    };
    std::vector<Timer> _timers;
    uint64_t _timerOrder = 0;

    struct HookEntry {
        int id;
        FramePhase phase;
        Hook hook;
    };
    std::vector<HookEntry> _hooks;
    int _nextHook = 1;
    std::map<int, DumpContributor> _dumpers;
    int _nextDumper = 1;
    struct Shot {
        std::string path;
        std::function<void(bool)> done;
    };
    std::vector<Shot> _shots;
    Reachability _reachOverride = Reachability::NotReachable;
    bool _hasReachOverride = false;
    std::string _memoryClipboard;
    struct LocalSlot {
        std::type_index type;
        std::shared_ptr<void> value;
    };
    std::vector<LocalSlot> _locals;
};

// The current runtime's instance of T: the static facades of per-run state go through this.
template <class T>
T& RuntimeState() {
    return Runtime::Current().Local<T>();
}
// Forgets the current runtime's T; without a runtime there is none to forget.
template <class T>
void DropRuntimeState() {
    if (Runtime::HasCurrent()) Runtime::Current().DropLocal<T>();
}

// Static views of the current runtime, in the words the game's code uses.
struct Time {
    static float deltaTime() { return static_cast<float>(Runtime::Current().delta()); }
    static float time() { return static_cast<float>(Runtime::Current().time()); }
    static uint64_t frameCount() { return Runtime::Current().frameCount(); }
    static float realtimeSinceStartup() {
        return static_cast<float>(Runtime::Current().realtimeSinceStartup());
    }
};

// Draws from the runtime's Mersenne Twister by the engine's own rules rather than the standard
// distributions, whose results differ between C++ libraries: a seed gives the same draws on the
// desktop (libstdc++) and in the browser (libc++).
struct Random {
    // Uniform integer in [min, maxExclusive); min when the range is empty.
    static int Range(int min, int maxExclusive);
    // Uniform float in [min, max].
    static float Range(float min, float max);
    static void InitState(uint32_t seed) { Runtime::Current().Seed(seed); }
};

struct Scenes {
    static void Register(const std::string& name, int buildIndex, World::Builder builder) {
        Runtime::Current().world().Register(name, buildIndex, std::move(builder));
    }
    static bool Load(const std::string& name) {
        return Runtime::Current().world().RequestLoad(name);
    }
    static bool Load(int buildIndex) { return Runtime::Current().world().RequestLoad(buildIndex); }
    static std::string ActiveName();
    static SceneObject* Find(const std::string& name) {
        return Runtime::Current().world().FindRoot(name);
    }
    static SceneObject* FindPath(const std::string& path) {
        return Runtime::Current().world().FindPath(path);
    }
    static void KeepAlive(SceneObject* object) { Runtime::Current().world().MarkKeepAlive(object); }
};

// Sends `method` to the root object named `objectName`; false when there is none or nobody handled
// it.
bool SendMessage(const std::string& objectName, const std::string& method,
                 const std::string& argument = {});

struct MainThread {
    static void Post(std::function<void()> fn) { Runtime::Current().Post(std::move(fn)); }
    static void After(double seconds, std::function<void()> fn) {
        Runtime::Current().After(seconds, std::move(fn));
    }
};

struct Screen {
    static int width() { return Runtime::Current().screenWidth(); }
    static int height() { return Runtime::Current().screenHeight(); }
};

struct ScreenCapture {
    static void CaptureScreenshot(const std::string& path, std::function<void(bool)> done = {}) {
        Runtime::Current().RequestScreenshot(path, std::move(done));
    }
};

struct Clipboard {
    static std::string Get() { return Runtime::Current().clipboard(); }
    static void Set(const std::string& text) { Runtime::Current().SetClipboard(text); }
};

}  // namespace engine
