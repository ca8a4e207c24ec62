#pragma once
// A listener list for UI callbacks (clicks, value changes, submits). Listeners run in the order
// they were added; adding or removing listeners from inside a listener is safe.

#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <typename... Args>
class UiEvent {
  public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for RemoveListener.
    int AddListener(Listener listener) {
        _listeners.push_back({_next, std::move(listener)});
        return _next++;
    }
    void RemoveListener(int id) {
        for (auto& l : _listeners)
            if (l.first == id) l.second = nullptr;
    }
    void RemoveAllListeners() {
        for (auto& l : _listeners) l.second = nullptr;
    }
    size_t listenerCount() const {
        size_t n = 0;
        for (auto& l : _listeners) n += l.second ? 1 : 0;
        return n;
    }
    void Invoke(Args... args) {
        // A copy: a listener may replace the list; one removed meanwhile is not called.
        auto listeners = _listeners;
        for (auto& l : listeners)
            if (l.second && Live(l.first)) l.second(args...);
        std::erase_if(_listeners, [](const auto& l) { return !l.second; });
    }

  private:
    bool Live(int id) const {
        for (auto& l : _listeners)
            if (l.first == id) return static_cast<bool>(l.second);
        return false;
    }
    std::vector<std::pair<int, Listener>> _listeners;
    int _next = 1;
};

}  // namespace engine
