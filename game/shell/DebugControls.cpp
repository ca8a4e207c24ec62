/*
 * Keeps one flag in the runtime's state; dropping that state brings back the default, which is
 * hidden.
 */
#include "game/shell/DebugControls.h"

#include "engine/core/Runtime.h"

namespace roadmend {

struct DebugControls::State {
    bool shown = false;
};

bool DebugControls::shown() {
    return engine::RuntimeState<State>().shown;
}

void DebugControls::SetShown(bool shown) {
    engine::RuntimeState<State>().shown = shown;
}

void DebugControls::Reset() {
    engine::DropRuntimeState<State>();
}

}  // namespace roadmend
