#pragma once
// The settings store's power-loss test. A writer makes numbered writes to the store (as the kill
// test's children do), opening and closing it now and then, while a recording file layer notes
// every write and sync of its files and the moment each write returned. Then, at many moments of
// that recording, the disk a power loss would leave is rebuilt (changes after the last sync
// dropped or torn) and opened: no store may be damaged or moved aside, and every write that had
// returned before the moment must be held.

#include <cstdint>
#include <functional>
#include <string>

namespace soak {

class PowerCutSoak {
  public:
    struct Options {
        std::string folder;  // where the stores live (created, and kept for a look)
        int cuts = 2000;     // moments a power loss is rebuilt at
        int writes = 3000;   // numbered writes of the recording
        int maxLife = 400;   // the store is closed and opened again after 1 .. this many writes
        uint32_t seed = 1;
    };
    struct Totals {
        int cuts = 0;
        int64_t ops = 0;           // writes, syncs and the like recorded
        int64_t acknowledged = 0;  // writes the recording saw return
        int damaged = 0;           // cuts whose store was damaged or would be moved aside
        int losing = 0;            // cuts that lost an acknowledged write
        int64_t lostMost = 0;      // the most acknowledged writes one cut lost
    };

    explicit PowerCutSoak(Options options);

    // Records, then rebuilds and checks every cut; false with `error` naming the first bad cut
    // (all cuts are still checked, so the totals count every fault). `progress` hears the totals
    // now and then.
    bool Run(std::string& error, const std::function<void(const Totals&)>& progress = {});
    const Totals& totals() const { return _totals; }

  private:
    Options _options;
    Totals _totals;
};

}  // namespace soak
