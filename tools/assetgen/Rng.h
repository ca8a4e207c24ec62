#pragma once
// A small seeded random source (splitmix64), so every generated picture and tune is the same each
// build.

#include <cstdint>
#include <string_view>

namespace assetgen {

class Rng {
  public:
    explicit Rng(uint64_t seed) : _state(seed) {}
    // Seed from a name, so each asset's randomness does not depend on generation order.
    static Rng Named(std::string_view name, uint64_t salt = 0);

    uint64_t Next();
    float Uniform(float lo = 0.0f, float hi = 1.0f);
    int Int(int lo, int hiExclusive);

  private:
    uint64_t _state;
};

}  // namespace assetgen
