#pragma once
// Per-runtime state of an engine subsystem (the animators to advance, the resource cache...), made
// on first use in the current runtime and stepped by one hook in a frame phase. The state is owned
// by that hook, so it goes with its runtime, and a later runtime starts afresh.

#include <memory>

#include "engine/core/Runtime.h"

namespace engine {

// State must have `void Step(Runtime&)`.
template <class State>
class RuntimeLocal {
  public:
    static std::shared_ptr<State> Get(FramePhase phase) {
        Runtime& rt = Runtime::Current();
        auto& known = rt.Local<Known>().state;
        if (auto s = known.lock()) return s;
        auto state = std::make_shared<State>();
        Runtime* raw = &rt;
        // The hook holds the only owning reference; components hold weak ones.
        rt.AddHook(phase, [state, raw] { state->Step(*raw); });
        known = state;
        return state;
    }

  private:
    // Where the runtime keeps its way to the hook's state.
    struct Known {
        std::weak_ptr<State> state;
    };
};

}  // namespace engine
