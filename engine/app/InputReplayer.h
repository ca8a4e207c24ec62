#pragma once
// Plays a replay file back: the recorded start (seed, step, scene, settings, reachability, the
// variables that shape the run), then each frame's recorded input in place of the live one, and
// checks the state hash after every frame and the state dump at the end. The first frame whose
// state differs from the recording is named, and the replay stops there.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/ReplayFile.h"

namespace engine {

class Runtime;
class ScratchFolder;
struct RuntimeOptions;

class InputReplayer {
  public:
    InputReplayer();
    InputReplayer(const InputReplayer&) = delete;
    ~InputReplayer();

    // Reads the file; a variable outside `environmentNames` is refused (a replay must not change
    // what the program loads or trusts). False with `error` naming the file and line.
    bool Load(const std::string& path, const std::vector<std::string>& environmentNames,
              std::string& error);
    const ReplayFile& file() const { return _file; }

    // Sets or clears every variable of `environmentNames` as recorded; call before the backend
    // and the services read them.
    void ApplyEnvironment() const;
    // With no data folder given, a fresh scratch folder that goes with this replayer (a replay
    // never touches the player's own store); call before the default folder is filled in. False
    // with `error` when no scratch folder can be made.
    bool PrepareDataDir(std::string& dataDir, std::string& error);
    // The recorded seed and step.
    void Prepare(RuntimeOptions& options) const;
    // Puts the recorded settings, reachability and clock into `runtime`, keeps live input out and
    // checks every frame from now on. The start scene must already be loaded.
    void Attach(Runtime& runtime);
    // Feeds the recorded input of the coming frame; call before each Runtime::Step.
    void BeforeFrame(Runtime& runtime);

    bool done(const Runtime& runtime) const;
    bool diverged() const { return !_divergence.empty(); }
    // After the last frame: 0 when every frame and the final dump match, 1 otherwise (logged).
    int Finish(Runtime& runtime);

  private:
    void CheckFrame(Runtime& runtime);
    void Detach();
    std::string InputsOf(uint64_t frame) const;

    std::string _path;
    std::vector<std::string> _environmentNames;
    ReplayFile _file;
    size_t _next = 0;  // index of the next input to feed
    Runtime* _runtime = nullptr;
    int _hook = 0;
    std::string _divergence;
    std::unique_ptr<ScratchFolder> _scratch;
};

}  // namespace engine
