#pragma once
// Runs the program's main loop: a runtime over a backend (window or offscreen; none for a bare
// run), a start scene, and the limits of a run (frames, seconds, script).

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Backend.h"
#include "engine/core/Runtime.h"
#include "engine/script/ScriptRunner.h"

namespace engine {

struct AppOptions {
    bool headless = false;
    std::string scene;  // empty: the first registered (build index 0)
    std::string dataDir;
    std::string resourcesDir;
    long frames = -1;     // stop after this many frames (-1: no limit)
    double seconds = -1;  // stop after this much game time (-1: no limit)
    std::string script;
    uint32_t seed = 0;
    // Forced for the whole run (--offline, --online); empty: the machine's own connection.
    std::optional<Reachability> reachability;
    std::string screenshotAtExit;
    std::string record;  // write the run's start, input and state hashes to this file
    std::string replay;  // play this recording back instead of live input
    // Environment variables that shape a run (the ad network's choices): recorded, and restored
    // by a replay; a replay may set no other.
    std::vector<std::string> runEnvironment;
    // Integers the program writes to the settings store before anything starts (answers given on
    // its command line), so a recording's start holds them; a replay writes none.
    std::vector<std::pair<std::string, int>> settingsToWrite;
};

class AppRunner {
  public:
    // `registerScenes` registers every scene with the runtime. Without `makeBackend` the run is
    // bare (nothing drawn); a `makeBackend` that returns null could not start what was asked for
    // (it has logged why), and the run ends with kExitCannotStart.
    AppRunner(AppOptions options, std::function<void(Runtime&)> registerScenes,
              std::function<std::unique_ptr<Backend>(const AppOptions&)> makeBackend);

    // Process exit codes.
    static constexpr int kExitOk = 0;
    // A script step failed, a replay did not match its recording, the last frame was not saved.
    static constexpr int kExitFailure = 1;
    // Bad input: an unknown option or scene, an unreadable script or replay.
    static constexpr int kExitUsage = 2;
    // Another copy of the program holds the settings store.
    static constexpr int kExitStoreLocked = 3;
    // The run could not start: no display, no resources folder, a data folder that cannot be
    // written.
    static constexpr int kExitCannotStart = 4;

    // Runs to the end; returns one of the exit codes above.
    int Run();
    ScriptRunner& script() { return _script; }

  private:
    // After a frame of a real-time runner that was not drawn: waits for input (or the next timer),
    // briefly while the screen has just come to rest, up to the longest frame once it stays still.
    void Rest(Runtime& runtime, Backend& backend);
    // A fixed-step run in a real-time window (recorded, replayed): holds its game time to the
    // clock, so a still screen sleeps instead of stepping as fast as it can.
    void KeepPace(const Runtime& runtime);

    AppOptions _options;
    std::function<void(Runtime&)> _registerScenes;
    std::function<std::unique_ptr<Backend>(const AppOptions&)> _makeBackend;
    ScriptRunner _script;
    double _paceStart = -1;  // the clock's seconds at game time 0 of a paced run
};

}  // namespace engine
