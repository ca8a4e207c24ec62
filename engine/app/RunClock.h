#pragma once
// The date and time as a run sees them. A recorded or replayed run pins the clock to the recorded
// start plus the game time since, so whatever derives from the date (the ad user id of a first
// start) comes out the same in the replay; otherwise it is the system clock.

#include <chrono>
#include <cstdint>

namespace engine {

class RunClock {
  public:
    using TimePoint = std::chrono::system_clock::time_point;

    static TimePoint Now();
    // Microseconds since 1970 now, on the system clock.
    static int64_t SystemMicros();
    // From now on Now() is `startMicros` plus the current runtime's game time.
    static void Pin(int64_t startMicros);
    static void Unpin();
};

}  // namespace engine
