/*
 * Every draw goes through Next, which advances the one state word, so a value depends on the seed
 * and how many draws came before it.
 */
#include "tools/assetgen/Rng.h"

namespace assetgen {

Rng Rng::Named(std::string_view name, uint64_t salt) {
    uint64_t h = 1469598103934665603ull ^ salt;  // FNV-1a
    for (char c : name) {
        h ^= uint8_t(c);
        h *= 1099511628211ull;
    }
    return Rng(h);
}

uint64_t Rng::Next() {
    uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

float Rng::Uniform(float lo, float hi) {
    // Keeps the top 24 bits, which a float holds exactly, so the fraction stays below 1.
    return lo + (hi - lo) * float(Next() >> 40) / float(1ull << 24);
}

int Rng::Int(int lo, int hiExclusive) {
    if (hiExclusive <= lo) return lo;
    return lo + int(Next() % uint64_t(hiExclusive - lo));
}

}  // namespace assetgen
