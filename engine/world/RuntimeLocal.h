#pragma once
// Per-runtime state of an engine subsystem (the animators to advance, the resource cache...), made
// on first use in the current runtime and stepped by one hook in a frame phase. The state is owned
// by that hook, so it goes with its runtime, and a later runtime starts afresh.

#include <map>
#include <memory>

#include "engine/core/Runtime.h"

namespace engine {

// State must have `void Step(Runtime&)`.
template <class State>
class RuntimeLocal {
  public:
    static std::shared_ptr<State> Get(FramePhase phase) {
        Runtime& rt = Runtime::Current();
        auto& slots = Slots();
        if (auto s = slots[&rt].lock()) return s;
        auto state = std::make_shared<State>();
        Runtime* raw = &rt;
        std::weak_ptr<State> weak = state;
        // The hook holds the only owning reference; components hold weak ones.
        rt.AddHook(phase, [state, raw] { state->Step(*raw); });
        slots[&rt] = weak;
        return state;
    }

  private:
    static std::map<Runtime*, std::weak_ptr<State>>& Slots() {
        static std::map<Runtime*, std::weak_ptr<State>> slots;
        return slots;
    }
};

}  // namespace engine
