/*
 * Answers with the system time, or, while pinned and with a runtime current, with the pinned start
 * plus that runtime's game time.
 */
#include "engine/app/RunClock.h"

#include <atomic>
#include <cmath>

#include "engine/core/Runtime.h"

namespace engine {

namespace {
std::atomic<bool> g_pinned{false};
std::atomic<int64_t> g_startMicros{0};
}  // namespace

RunClock::TimePoint RunClock::Now() {
    if (!g_pinned || !Runtime::HasCurrent()) return std::chrono::system_clock::now();
    // Whole microseconds, rounded down: a game time of 1.5 s adds 1500000 to the start.
    const double elapsed = std::floor(Runtime::Current().time() * 1e6);
    return TimePoint(std::chrono::microseconds(g_startMicros + static_cast<int64_t>(elapsed)));
}

int64_t RunClock::SystemMicros() {
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

void RunClock::Pin(int64_t startMicros) {
    // Stored before the flag, so a thread that sees the pin also sees its start.
    g_startMicros = startMicros;
    g_pinned = true;
}

void RunClock::Unpin() {
    g_pinned = false;
}

}  // namespace engine
