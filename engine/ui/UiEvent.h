#pragma once
// A listener list for UI callbacks (clicks, value changes, submits), under the names UI code
// uses. Listeners run in the order they were added; adding or removing listeners from inside a
// listener is safe (the engine's multicast event does the work).

#include <utility>

#include "engine/core/Event.h"

namespace engine {

template <typename... Args>
class UiEvent {
  public:
    using Listener = typename Event<Args...>::Handler;

    // Returns an id for RemoveListener.
    int AddListener(Listener listener) { return _event.Add(std::move(listener)); }
    void RemoveListener(int id) { _event.Remove(id); }
    void RemoveAllListeners() { _event.Clear(); }
    void Invoke(Args... args) { _event.Invoke(args...); }

  private:
    Event<Args...> _event;
};

}  // namespace engine
