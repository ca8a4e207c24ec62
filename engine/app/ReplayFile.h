#pragma once
// A recorded run as JSON lines: one start record (what the run began with), then each frame's
// input and state hash in frame order, then an end record holding the final state dump. This is
// what a player attaches to a bug report; a replay feeds the same input to the same start and
// checks every frame's hash.
//
//   {"replay":1,"version":"0.1.0","seed":7,"clock":1766641000000000,"scene":"MainScene",
//    "step":0.0166..,"online":true,
//    "screen":[540,960],"environment":{"ROADMEND_AD_CHOICE":"watch"},"settings":{"stageID":3}}
//   {"f":12,"press":[270.5,480]}     also "release", "move" (screen pixels); a press or release
//                                    of the right or middle button adds "button":"right"/"middle"
//   {"f":12,"key":"Escape","down":true}    also "text", "scroll", {"f":12,"click":"Canvas/Play"}
//   {"f":12,"hash":"9a0c..."}
//   {"end":240,"dump":"{...}"}

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/settings/SettingsStore.h"

namespace engine {

class Runtime;

struct ReplayStart {
    std::string version;
    uint32_t seed = 0;
    int64_t clock = 0;  // the wall clock at the start, microseconds since 1970
    std::string scene;
    double step = 1.0 / 60.0;
    bool online = false;
    int screenWidth = 0, screenHeight = 0;
    std::map<std::string, std::string> environment;  // only the variables that were set
    std::map<std::string, SettingsStore::Value> settings;

    // What `runtime` starts with now: its seed, the loaded scene, reachability, screen and store,
    // and the values of those of `environmentNames` that are set.
    static ReplayStart Capture(Runtime& runtime, uint32_t seed,
                               const std::vector<std::string>& environmentNames);
};

// One input of a frame: an event fed to the input state, or a click on the UI object at a path
// between two frames (what a script's `click` step does).
struct ReplayInput {
    uint64_t frame = 0;
    bool isClick = false;
    InputEvent event{};
    std::string clickPath;
};

class ReplayFile {
  public:
    static constexpr int kFormat = 1;

    ReplayStart start;
    std::vector<ReplayInput> inputs;  // in frame order
    std::vector<uint64_t> hashes;     // hashes[i] is the state hash after frame i + 1
    bool ended = false;               // false: the run stopped before its end record (a crash)
    uint64_t endFrame = 0;
    std::string endDump;

    // The frame a replay runs to: the end record's, or the last hashed one of a cut-off file.
    uint64_t lastFrame() const { return ended ? endFrame : hashes.size(); }

    // False with `error` = "FILE:LINE: place: what" on the first fault; nothing of the library
    // escapes and no fault quotes the file's text.
    static bool Read(const std::string& path, ReplayFile& out, std::string& error);

    static std::string StartLine(const ReplayStart& start);
    static std::string InputLine(const ReplayInput& input);
    static std::string HashLine(uint64_t frame, uint64_t hash);
    static std::string EndLine(uint64_t frame, const std::string& dump);

    // The state hash of a frame: FNV-1a over the compact state dump.
    static uint64_t Hash(const std::string& dump);
    static std::string Describe(const ReplayInput& input);
};

}  // namespace engine
