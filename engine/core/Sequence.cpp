/*
 * Runs coroutines as tasks spread over frames. A sequence and the sequences it awaits share one
 * SequenceState, whose leaf is the coroutine to resume next. Awaiters record there what is being
 * waited for, and Tick resumes the leaf once Ready agrees. Start runs a sequence up to its first
 * wait, and stopping only sets a flag that Tick acts on.
 */
#include "engine/core/Sequence.h"

#include <algorithm>
#include <exception>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace engine {

bool SequenceState::Ready(double now, uint64_t frame) const {
    if (frame <= suspendedFrame) return false;  // every wait lasts at least until the next frame
    switch (kind) {
        case Wait::None:
        case Wait::Frame:
            return true;
        case Wait::Seconds:
            // The small slack keeps rounding in the summed time from costing a frame: a wait until
            // 1.5 is over at 1.4999999999.
            return now + 1e-9 >= until;
        case Wait::Predicate:
            return ready();
    }
    return true;
}

void SequenceState::Suspend(coro::coroutine_handle<> at, Wait why) {
    leaf = at;
    kind = why;
    suspendedFrame = Runtime::Current().frameCount();
}

// A finished inner sequence makes its parent the leaf again and hands control straight to it, so
// no frame is lost. The outermost one marks the state done, and the no-op coroutine returns
// control to Start or Tick.
coro::HandOver Sequence::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& p = h.promise();
    if (p.continuation) {
        p.state->leaf = p.continuation;
        return coro::HandTo(p.continuation);
    }
    p.state->done = true;
    return coro::HandTo(coro::noop_coroutine());
}

void Sequence::promise_type::unhandled_exception() {
    try {
        // Rethrowing the exception in flight lets the handlers below tell its type.
        throw;
    } catch (const std::exception& e) {
        Log::Exception(std::string("sequence threw: ") + e.what());
    } catch (...) {
        Log::Exception("sequence threw an unknown exception");
    }
    if (state) state->stopped = true;
}

Sequence& Sequence::operator=(Sequence&& o) noexcept {
    if (this != &o) {
        if (_h) _h.destroy();
        _h = o._h;
        // The source gives up its handle, so the coroutine is destroyed only once.
        o._h = {};
    }
    return *this;
}

Sequence::~Sequence() {
    if (_h) _h.destroy();
}

// The child joins its parent's state, so a single Stop covers the whole chain, and it starts at
// once instead of waiting for a Tick.
coro::HandOver Sequence::await_suspend(Handle parent) noexcept {
    auto& child = _h.promise();
    child.state = parent.promise().state;
    child.continuation = parent;
    child.state->leaf = _h;
    return coro::HandTo(_h);
}

bool SequenceHandle::running() const {
    auto s = _state.lock();
    return s && !s->done && !s->stopped;
}

// The coroutine is not cut off here. One that stops itself runs on to its next wait, and the next
// Tick drops its entry.
void SequenceHandle::Stop() const {
    if (auto s = _state.lock()) s->stopped = true;
}

void SequenceHandle::await_suspend(Sequence::Handle h) const {
    auto st = h.promise().state;
    // An expired state counts as finished, so waiting on a stopped or already removed sequence
    // cannot hang.
    st->ready = [w = _state] {
        auto s = w.lock();
        return !s || s->done || s->stopped;
    };
    st->Suspend(h, SequenceState::Wait::Predicate);
}

void WaitSeconds::await_suspend(Sequence::Handle h) const {
    auto& st = *h.promise().state;
    // The deadline is an absolute game time: waiting 0.5 at time 2.0 ends at 2.5. Zero seconds
    // still lasts until the next frame.
    st.until = Runtime::Current().time() + seconds;
    st.Suspend(h, SequenceState::Wait::Seconds);
}

void WaitNextFrame::await_suspend(Sequence::Handle h) const {
    if (prompt) Runtime::Current().RequestPromptFrame();
    h.promise().state->Suspend(h, SequenceState::Wait::Frame);
}

void WaitPredicate::await_suspend(Sequence::Handle h) const {
    auto& st = *h.promise().state;
    st.ready = ready;
    st.Suspend(h, SequenceState::Wait::Predicate);
}

struct SequenceScheduler::Entry {
    Sequence sequence;
    std::shared_ptr<SequenceState> state;
    Ref<Component> owner;
};

// Defaulted here because destroying the entries needs the complete Entry type.
SequenceScheduler::SequenceScheduler() = default;
SequenceScheduler::~SequenceScheduler() = default;

SequenceHandle SequenceScheduler::Start(Component* owner, Sequence sequence) {
    if (!sequence.handle()) return {};
    auto entry = std::make_unique<Entry>();
    entry->state = std::make_shared<SequenceState>();
    entry->owner = Ref<Component>(owner);
    sequence.handle().promise().state = entry->state;
    entry->state->leaf = sequence.handle();
    entry->sequence = std::move(sequence);
    SequenceHandle handle{entry->state};
    auto state = entry->state;
    // The entry is listed before the first run, since that run may start further sequences and
    // grow the list. The local state pointer stays valid when that happens.
    _entries.push_back(std::move(entry));
    // Run up to the first wait right away, as a caller expects.
    state->leaf.resume();
    return handle;
}

void SequenceScheduler::Tick(double now, uint64_t frame) {
    _ticking = true;
    // Index loop: sequences started while ticking are appended and wait for a later frame.
    for (size_t i = 0; i < _entries.size(); ++i) {
        auto state = _entries[i]->state;
        if (state->done || state->stopped) continue;
        Component* owner = _entries[i]->owner.get();
        if (!owner || owner->destroyPending()) {
            state->stopped = true;
            continue;
        }
        // The sequence is held, not ended, while its object is inactive. A timed wait still runs
        // down, as its deadline is absolute.
        if (!owner->gameObject() || !owner->gameObject()->activeInHierarchy()) continue;
        if (!state->Ready(now, frame)) continue;
        // The old wait is cleared before resuming because the coroutine records its next one
        // during the call; clearing afterwards would wipe it.
        state->kind = SequenceState::Wait::None;
        state->ready = nullptr;
        state->leaf.resume();
    }
    _ticking = false;
    // Removal waits until the loop is over, so indices stay valid and no coroutine is destroyed by
    // it while running.
    std::erase_if(_entries,
                  [](const auto& e) { return e->state->done || e->state->stopped || !e->owner; });
}

double SequenceScheduler::secondsToNextTimedWait(double now) const {
    double next = -1;
    for (const auto& e : _entries) {
        const SequenceState& s = *e->state;
        if (s.done || s.stopped || s.kind != SequenceState::Wait::Seconds) continue;
        const Component* owner = e->owner.get();
        if (!owner || !owner->gameObject() || !owner->gameObject()->activeInHierarchy()) continue;
        const double left = std::max(0.0, s.until - now);
        if (next < 0 || left < next) next = left;
    }
    return next;
}

size_t SequenceScheduler::runningCount() const {
    size_t n = 0;
    // Finished entries stay listed until the next Tick, so they are filtered out here.
    for (auto& e : _entries)
        if (!e->state->done && !e->state->stopped) ++n;
    return n;
}

void SequenceScheduler::Clear() {
    _entries.clear();
}

}  // namespace engine
