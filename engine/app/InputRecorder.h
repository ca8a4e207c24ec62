#pragma once
// Writes a run to a replay file as it happens: the start record when it opens, then every input
// fed to the runtime and every frame's state hash, one line each and flushed per frame, so a run
// that crashes still leaves a file that replays up to the crash.

#include <cstdint>
#include <fstream>
#include <string>

#include "engine/app/ReplayFile.h"

namespace engine {

class Runtime;
struct RuntimeOptions;

class InputRecorder {
  public:
    InputRecorder() = default;
    InputRecorder(const InputRecorder&) = delete;

    // A recorded run keeps the fixed step (so that background loads land on the same frame in
    // the replay) and a known seed: one is drawn when none was given.
    static void Prepare(RuntimeOptions& options);
    // Creates `path` and writes `start`; false with `error` when it cannot be written.
    bool Open(const std::string& path, const ReplayStart& start, std::string& error);
    // From now on records what is fed to `runtime` and hashes the state at the end of each frame.
    void Attach(Runtime& runtime);
    // A click on the UI object at `path` between two frames (a script's `click`).
    void RecordClick(const std::string& path);
    // Writes the end record with the final state dump and closes the file; call it while the
    // attached runtime still exists.
    bool Close(std::string& error);

    bool isOpen() const { return _out.is_open(); }

  private:
    void Write(const std::string& line);
    void Detach();

    std::string _path;
    std::ofstream _out;
    Runtime* _runtime = nullptr;
    int _hook = 0;
    bool _failed = false;
};

}  // namespace engine
