#pragma once
// The settings store's crash test: a child process writes to the store and acknowledges every
// completed write over a pipe until it is SIGKILLed at a random moment; after each kill the store
// must pass its integrity check and hold every acknowledged write. Runs one kill at a time, so a
// failure names the kill and the key that lost its value.

#include <cstdint>
#include <functional>
#include <random>
#include <string>

namespace engine {
class SettingsStore;
}

namespace soak {

class StoreSoak {
  public:
    struct Options {
        std::string folder;     // where the store lives (created, and kept for a look)
        int kills = 10000;      // how many children are killed
        int maxDelayUs = 4000;  // a kill comes 0 .. this long after the child's first write
        uint32_t seed = 1;
    };
    struct Totals {
        int kills = 0;
        int64_t acknowledged = 0;  // writes the children said were done
    };

    explicit StoreSoak(Options options);

    // Runs every kill; false with `error` at the first store that lost a write or is damaged.
    // `progress` hears the totals now and then.
    bool Run(std::string& error, const std::function<void(const Totals&)>& progress = {});
    const Totals& totals() const { return _totals; }

    // Distinct keys the children cycle through; write n sets "k<n % KEYS>" to n and "n" to n.
    static constexpr int KEYS = 64;
    static void WriteNumber(engine::SettingsStore& store, int64_t n);

    // Whether the store at `path` passes its integrity check, opens without being moved aside,
    // holds every write up to `acknowledged` and no value that writes up to `written` did not
    // give; false with `error` naming the first fault. `lost` (if given) is how many acknowledged
    // writes "n" is short of.
    static bool HoldsWrites(const std::string& path, int64_t acknowledged, int64_t written,
                            std::string& error, int64_t* lost = nullptr);

  private:
    // One child's life: the highest write it acknowledged (0: none), or -1 when it could not start.
    int64_t KillOne(std::string& error);
    [[noreturn]] static void Child(const std::string& path, int ackFd);

    Options _options;
    std::string _path;
    std::mt19937 _random;
    Totals _totals;
};

}  // namespace soak
