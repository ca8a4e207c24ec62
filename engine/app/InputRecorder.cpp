/*
 * Appends one line per event to an open stream while a runtime steps. Prepare settles the options
 * first, Open writes the start record, Attach installs an input filter and an end-of-frame hook,
 * and Close adds the end record. Both callbacks capture this object, so Detach must remove them
 * before it goes away. The first failed write sets a flag that stops later ones and makes Close
 * fail.
 */
#include "engine/app/InputRecorder.h"

#include <chrono>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

void InputRecorder::Prepare(RuntimeOptions& options) {
    options.useFixedStep = true;
    if (options.seed != 0) return;
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    // Setting the lowest bit keeps the seed from being 0, which would mean that none was given: 6
    // becomes 7.
    options.seed = static_cast<uint32_t>(now) | 1u;
}

bool InputRecorder::Open(const std::string& path, const ReplayStart& start, std::string& error) {
    _path = path;
    _out.open(path, std::ios::binary | std::ios::trunc);
    if (!_out) {
        error = path + ": cannot write the recording";
        return false;
    }
    Write(ReplayFile::StartLine(start));
    _out.flush();
    if (_failed) error = path + ": cannot write the recording";
    return !_failed;
}

// Attach before the first frame, since the reader accepts hashes only in sequence from frame 1.
void InputRecorder::Attach(Runtime& runtime) {
    _runtime = &runtime;
    // Fed events belong to the frame that takes them in: the next one.
    runtime.input().SetFeedFilter([this](const InputEvent& e) {
        ReplayInput in;
        in.frame = _runtime->frameCount() + 1;
        in.event = e;
        Write(ReplayFile::InputLine(in));
        return true;
    });
    _hook = runtime.AddHook(FramePhase::EndOfFrame, [this] {
        Write(
            ReplayFile::HashLine(_runtime->frameCount(), ReplayFile::Hash(_runtime->DumpJson(-1))));
        _out.flush();
    });
}

void InputRecorder::RecordClick(const std::string& path) {
    if (!_runtime) return;
    ReplayInput in;
    in.frame = _runtime->frameCount() + 1;
    in.isClick = true;
    in.clickPath = path;
    Write(ReplayFile::InputLine(in));
}

bool InputRecorder::Close(std::string& error) {
    if (!_out.is_open()) return true;
    // Must come before Detach, which forgets the runtime.
    if (_runtime) Write(ReplayFile::EndLine(_runtime->frameCount(), _runtime->DumpJson()));
    Detach();
    // Closing writes out what is still buffered, so the stream is tested for failure only
    // afterwards.
    _out.close();
    if (_failed || _out.fail()) {
        error = _path + ": the recording could not be completed (disk full?)";
        return false;
    }
    Log::Info("recorded the run to " + _path);
    return true;
}

void InputRecorder::Write(const std::string& line) {
    if (_failed) return;
    _out << line << '\n';
    if (!_out) _failed = true;
}

void InputRecorder::Detach() {
    if (!_runtime) return;
    _runtime->input().SetFeedFilter({});
    _runtime->RemoveHook(_hook);
    _runtime = nullptr;
}

}  // namespace engine
