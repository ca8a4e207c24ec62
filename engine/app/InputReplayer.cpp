/*
 * Drives a runtime with recorded input and compares its state with the recorded hashes. Load,
 * ApplyEnvironment, PrepareDataDir and Prepare set the run up; Attach then takes hold of the
 * runtime, BeforeFrame feeds each frame, and an end-of-frame hook checks it. The first mismatch or
 * failed click is kept as text in _divergence, which makes done() true and decides the result of
 * Finish. The hook captures this object, so Detach has to run while both it and the runtime exist.
 */
#include "engine/app/InputReplayer.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "engine/app/RunClock.h"
#include "engine/app/ScratchFolder.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/script/ScriptRunner.h"

namespace engine {

namespace {
// "line N: recorded ... / replayed ..." for the first line where two dumps differ.
std::string FirstDifference(const std::string& recorded, const std::string& replayed) {
    std::istringstream a(recorded), b(replayed);
    std::string la, lb;
    for (int line = 1;; ++line) {
        const bool moreA = static_cast<bool>(std::getline(a, la));
        const bool moreB = static_cast<bool>(std::getline(b, lb));
        // Both ended with no differing line, as with "a\n" and "a": getline drops the final line
        // break.
        if (!moreA && !moreB) return "they differ only in line breaks";
        if (!moreA) la = "(end of dump)";
        if (!moreB) lb = "(end of dump)";
        if (la != lb || !moreA || !moreB)
            return "line " + std::to_string(line) + " of the dump: recorded `" + la +
                   "`, replayed `" + lb + "`";
    }
}
}  // namespace

// Defined here, where ScratchFolder is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
InputReplayer::InputReplayer() = default;
InputReplayer::~InputReplayer() = default;

bool InputReplayer::Load(const std::string& path, const std::vector<std::string>& environmentNames,
                         std::string& error) {
    _path = path;
    _environmentNames = environmentNames;
    if (!ReplayFile::Read(path, _file, error)) return false;
    for (auto& [name, value] : _file.start.environment)
        if (std::find(environmentNames.begin(), environmentNames.end(), name) ==
            environmentNames.end()) {
            error = path + ":1: environment." + name + ": not a variable a replay may set";
            return false;
        }
    // A different version only warns, because the frame hashes decide whether the run still
    // matches.
    if (_file.start.version != Application::version())
        Log::Warning("the replay was recorded by roadmend " + _file.start.version + ", this is " +
                     Application::version() + ": it may not match");
    if (!_file.ended)
        Log::Warning(path + " has no end record (the run stopped early): replaying its " +
                     std::to_string(_file.lastFrame()) + " frames");
    return true;
}

// A listed variable that the recording lacks is unset, so a value from this machine cannot steer
// the replay. The last argument of setenv overwrites an existing value.
void InputReplayer::ApplyEnvironment() const {
    for (const std::string& name : _environmentNames) {
        auto it = _file.start.environment.find(name);
        if (it != _file.start.environment.end())
            setenv(name.c_str(), it->second.c_str(), 1);
        else
            unsetenv(name.c_str());
    }
}

bool InputReplayer::PrepareDataDir(std::string& dataDir, std::string& error) {
    if (!dataDir.empty()) return true;
    // Held by a member so that the folder lasts as long as the replayer, beyond this call.
    _scratch = std::make_unique<ScratchFolder>("roadmend-replay");
    dataDir = _scratch->path();
    if (dataDir.empty()) error = "cannot make a scratch data folder for the replay";
    return !dataDir.empty();
}

void InputReplayer::Prepare(RuntimeOptions& options) const {
    options.seed = _file.start.seed;
    options.fixedStep = _file.start.step;
    options.useFixedStep = true;
}

void InputReplayer::Attach(Runtime& runtime) {
    _runtime = &runtime;
    SettingsStore& store = runtime.settings();
    // Cleared first, or a setting that the recording does not have would survive and change the
    // state.
    store.DeleteAll();
    for (auto& [key, value] : _file.start.settings) {
        if (auto* i = std::get_if<int>(&value))
            store.SetInt(key, *i);
        else
            store.SetString(key, std::get<std::string>(value));
    }
    // The recording keeps only online or offline, so one online value stands for whichever kind
    // the recorded machine had.
    runtime.OverrideReachability(_file.start.online ? Reachability::ViaLocalAreaNetwork
                                                    : Reachability::NotReachable);
    if (runtime.screenWidth() != _file.start.screenWidth ||
        runtime.screenHeight() != _file.start.screenHeight)
        Log::Warning("the replay was recorded on a " + std::to_string(_file.start.screenWidth) +
                     "x" + std::to_string(_file.start.screenHeight) + " screen, this one is " +
                     std::to_string(runtime.screenWidth()) + "x" +
                     std::to_string(runtime.screenHeight()) + ": presses may land elsewhere");
    RunClock::Pin(_file.start.clock);
    // Returning false turns live events away; recorded ones enter through Inject in BeforeFrame.
    runtime.input().SetFeedFilter([](const InputEvent&) { return false; });
    _hook = runtime.AddHook(FramePhase::EndOfFrame, [this] { CheckFrame(*_runtime); });
}

void InputReplayer::BeforeFrame(Runtime& runtime) {
    const uint64_t frame = runtime.frameCount() + 1;
    // Inputs carry the number of the frame that takes them in: after 4 finished frames, those
    // marked 5 are fed now. _next only moves forward, so no input is fed twice.
    for (; _next < _file.inputs.size() && _file.inputs[_next].frame <= frame; ++_next) {
        const ReplayInput& in = _file.inputs[_next];
        if (!in.isClick) {
            runtime.input().Inject(in.event);
            continue;
        }
        // A click that cannot happen means the state already went another way.
        if (std::string why = ScriptRunner::Click(runtime, in.clickPath);
            !why.empty() && _divergence.empty())
            _divergence = "before frame " + std::to_string(frame) + " the recorded click on " +
                          in.clickPath + " failed: " + why;
    }
}

void InputReplayer::CheckFrame(Runtime& runtime) {
    const uint64_t frame = runtime.frameCount();
    // Only the first divergence is kept, since later frames would merely inherit it. Frames past
    // the last recorded hash have nothing to be compared with.
    if (!_divergence.empty() || frame == 0 || frame > _file.hashes.size()) return;
    // Frame 1 has its hash at index 0. The dump argument must be the one the recorder used, or
    // every hash would differ.
    if (ReplayFile::Hash(runtime.DumpJson(-1)) == _file.hashes[frame - 1]) return;
    _divergence = "the state after frame " + std::to_string(frame) +
                  " differs from the recording's" + InputsOf(frame);
}

std::string InputReplayer::InputsOf(uint64_t frame) const {
    std::string out;
    // Scans the whole input list, which is acceptable because it runs only once a mismatch is
    // found. With no input in that frame the result is empty and the message simply ends.
    for (const ReplayInput& in : _file.inputs)
        if (in.frame == frame)
            out += (out.empty() ? " (input of that frame: " : ", ") + ReplayFile::Describe(in);
    return out.empty() ? out : out + ")";
}

bool InputReplayer::done(const Runtime& runtime) const {
    return diverged() || runtime.frameCount() >= _file.lastFrame();
}

int InputReplayer::Finish(Runtime& runtime) {
    // Works on the parameter from here on, as Detach clears _runtime.
    Detach();
    const uint64_t frame = runtime.frameCount();
    if (diverged()) {
        Log::Error(_path + ": the replay does not match its recording: " + _divergence);
        return 1;
    }
    // Stopping early, for instance at frame 50 of 80, is not a failure as long as nothing
    // diverged.
    if (frame < _file.lastFrame()) {
        Log::Warning(_path + ": the replay stopped at frame " + std::to_string(frame) + " of " +
                     std::to_string(_file.lastFrame()) + "; every frame up to there matched");
        return 0;
    }
    // Only a recording with an end record has a final dump to compare, and the texts must be
    // identical.
    if (_file.ended) {
        const std::string dump = runtime.DumpJson();
        if (dump != _file.endDump) {
            Log::Error(_path + ": the final state differs from the recording's at " +
                       FirstDifference(_file.endDump, dump));
            return 1;
        }
    }
    Log::Info(_path + ": replayed " + std::to_string(frame) +
              " frames; every frame matches the recording");
    return 0;
}

void InputReplayer::Detach() {
    // Makes a second call harmless and skips the cleanup when nothing was attached.
    if (!_runtime) return;
    _runtime->input().SetFeedFilter({});
    _runtime->RemoveHook(_hook);
    RunClock::Unpin();
    _runtime = nullptr;
}

}  // namespace engine
