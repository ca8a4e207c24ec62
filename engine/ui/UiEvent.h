#pragma once
// A listener list for UI callbacks (clicks, value changes, submits), under the names UI code
// uses. Listeners run in the order they were added; adding or removing listeners from inside a
// listener is safe (the engine's multicast event does the work). A listener that throws is logged
// as an exception naming the control that raised the event, and the remaining listeners still run.

#include <utility>

#include "engine/core/Event.h"
#include "engine/core/ExceptionGuard.h"

namespace engine {

class Component;

template <typename... Args>
class UiEvent {
  public:
    using Listener = typename Event<Args...>::Handler;

    // `owner` and `name` (e.g. the button and "onClick") only label a listener's exception.
    UiEvent() = default;
    UiEvent(const Component* owner, const char* name) : _owner(owner), _name(name) {}

    // Returns an id for RemoveListener.
    int AddListener(Listener listener) {
        return _event.Add(
            [owner = _owner, name = _name, listener = std::move(listener)](Args... args) {
                ExceptionGuard::Run(owner, name, [&] { listener(args...); });
            });
    }
    void RemoveListener(int id) { _event.Remove(id); }
    void RemoveAllListeners() { _event.Clear(); }
    void Invoke(Args... args) { _event.Invoke(args...); }

  private:
    Event<Args...> _event;
    const Component* _owner = nullptr;
    const char* _name = "listener";
};

}  // namespace engine
