#pragma once
// Timed sequences as C++20 coroutines. A sequence is resumed once per frame by the engine:
//
//   Sequence Intro() {
//       co_await Wait(2.0);              // seconds of game time
//       co_await NextFrame();
//       co_await PromptNextFrame();      // the next frame, as soon as it can come
//       co_await WaitUntil([&] { return ready; });
//       co_await Countdown();            // runs another sequence to its end
//   }
//   StartSequence(Intro());

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// libc++ before 14 (the browser toolchain's) keeps the coroutine library in std::experimental;
// the types are the same.
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
}  // namespace engine::coro
#else
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
}  // namespace engine::coro
#endif

namespace engine::coro {
// How one sequence hands over to another (a child starting, a child ending back into its parent).
// Where the compiler can, by returning the next handle (a tail call, no stack growth). The browser
// build's stack-keeping pass has no tail calls: there the next one is resumed directly, one stack
// frame per level of nesting.
#ifdef __EMSCRIPTEN__
using HandOver = void;
inline void HandTo(coroutine_handle<> next) { next.resume(); }
#else
using HandOver = coroutine_handle<>;
inline coroutine_handle<> HandTo(coroutine_handle<> next) { return next; }
#endif
}  // namespace engine::coro

namespace engine {

class Component;

// What a running sequence (and every sequence nested in it) is waiting for.
struct SequenceState {
    enum class Wait { None, Seconds, Frame, Predicate };
    coro::coroutine_handle<> leaf;
    Wait kind = Wait::None;
    double until = 0;
    uint64_t suspendedFrame = 0;
    std::function<bool()> ready;
    bool done = false;
    bool stopped = false;

    // True when the wait has been met on this frame.
    bool Ready(double now, uint64_t frame) const;
    void Suspend(coro::coroutine_handle<> at, Wait why);
};

class [[nodiscard]] Sequence {
  public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        coro::HandOver await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };
    struct promise_type {
        std::shared_ptr<SequenceState> state;
        coro::coroutine_handle<> continuation;
        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Sequence() = default;
    Sequence(Sequence&& o) noexcept : _h(o._h) { o._h = {}; }
    Sequence& operator=(Sequence&& o) noexcept;
    Sequence(const Sequence&) = delete;
    ~Sequence();

    // `co_await child` runs the child inside this sequence until it ends.
    bool await_ready() const noexcept { return !_h || _h.done(); }
    coro::HandOver await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

    Handle handle() const { return _h; }

  private:
    explicit Sequence(Handle h) : _h(h) {}
    Handle _h;
};

// A started sequence; empty or finished handles read as not running.
class SequenceHandle {
  public:
    SequenceHandle() = default;
    explicit SequenceHandle(std::weak_ptr<SequenceState> s) : _state(std::move(s)) {}
    bool running() const;
    void Stop() const;
    bool operator==(const SequenceHandle& o) const { return _state.lock() == o._state.lock(); }

    // `co_await handle` waits until that sequence has ended or was stopped.
    bool await_ready() const noexcept { return !running(); }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}

  private:
    std::weak_ptr<SequenceState> _state;
};

struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitNextFrame {
    bool prompt = false;  // the next frame without resting for the frame-rate cap
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitPredicate {
    std::function<bool()> ready;
    bool await_ready() const { return ready(); }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

inline WaitSeconds Wait(double seconds) {
    return {seconds};
}
inline WaitNextFrame NextFrame() {
    return {};
}
// The next frame, asked for as soon as this one is shown (Runtime::RequestPromptFrame): for a
// sequence whose steps only wait for a frame boundary.
inline WaitNextFrame PromptNextFrame() {
    return {true};
}
inline WaitPredicate WaitUntil(std::function<bool()> pred) {
    return {std::move(pred)};
}
inline WaitPredicate WaitWhile(std::function<bool()> pred) {
    return {[p = std::move(pred)] { return !p(); }};
}

// Runs every started sequence once per frame; owned by the runtime.
class SequenceScheduler {
  public:
    SequenceScheduler();
    ~SequenceScheduler();
    SequenceHandle Start(Component* owner, Sequence sequence);
    // Resumes every sequence whose wait is met.
    void Tick(double now, uint64_t frame);
    // Game seconds from `now` until the soonest timed wait (Wait) of a running sequence ends; -1
    // when none waits for time.
    double secondsToNextTimedWait(double now) const;
    size_t runningCount() const;
    void Clear();

  private:
    struct Entry;
    std::vector<std::unique_ptr<Entry>> _entries;
    bool _ticking = false;
};

}  // namespace engine
