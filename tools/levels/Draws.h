#pragma once
// Random draws the generator makes, written here over mt19937_64 (whose outputs the standard fixes)
// instead of the standard distributions and std::shuffle (whose outputs each library picks), so a
// seed makes the same stage under every standard library.

#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace roadmend::levels {

class Draws {
  public:
    explicit Draws(uint64_t seed) : _engine(seed) {}

    // A whole number from `lo` to `hi`, both included, every one equally likely (lo <= hi).
    int Int(int lo, int hi);
    // A number in [lo, hi), from the top 53 bits of one output.
    double Real(double lo, double hi);
    // True with probability `p`.
    bool Chance(double p) { return Real(0, 1) < p; }
    // Fisher-Yates: every order equally likely.
    template <typename T, size_t N>
    void Shuffle(T (&items)[N]) {
        ShuffleRange(items, N);
    }
    template <typename Container>
    void Shuffle(Container& items) {
        ShuffleRange(items.data(), items.size());
    }

  private:
    template <typename T>
    void ShuffleRange(T* items, size_t n) {
        for (size_t i = n; i > 1; --i) std::swap(items[i - 1], items[Int(0, static_cast<int>(i) - 1)]);
    }
    uint64_t Below(uint64_t bound);

    std::mt19937_64 _engine;
};

}  // namespace roadmend::levels
