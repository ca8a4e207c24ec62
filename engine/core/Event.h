#pragma once
// A multicast event: handlers are added and removed by id and called in the order they were added.
// Removing a handler while the event is being raised is safe.

#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <typename... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;

    int Add(Handler handler) {
        _handlers.push_back({_next, std::move(handler)});
        return _next++;
    }
    void Remove(int id) {
        for (auto& h : _handlers)
            if (h.first == id) h.second = nullptr;
    }
    void Clear() {
        for (auto& h : _handlers) h.second = nullptr;
    }
    bool empty() const {
        for (auto& h : _handlers)
            if (h.second) return false;
        return true;
    }
    void Invoke(Args... args) {
        // Copy: a handler may add or remove handlers.
        auto handlers = _handlers;
        for (auto& h : handlers)
            if (h.second && IsLive(h.first)) h.second(args...);
        std::erase_if(_handlers, [](const auto& h) { return !h.second; });
    }

  private:
    bool IsLive(int id) const {
        for (auto& h : _handlers)
            if (h.first == id) return static_cast<bool>(h.second);
        return false;
    }
    std::vector<std::pair<int, Handler>> _handlers;
    int _next = 1;
};

}  // namespace engine
