#include "tools/levels/Draws.h"

namespace roadmend::levels {

uint64_t Draws::Below(uint64_t bound) {
    // Rejection keeps every value equally likely: outputs at or above the largest multiple of
    // `bound` are drawn again.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
    uint64_t x = _engine();
    while (x >= limit) x = _engine();
    return x % bound;
}

int Draws::Int(int lo, int hi) {
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;
    return static_cast<int>(static_cast<int64_t>(lo) + static_cast<int64_t>(Below(span)));
}

double Draws::Real(double lo, double hi) {
    const double unit = static_cast<double>(_engine() >> 11) * 0x1.0p-53;
    return lo + (hi - lo) * unit;
}

}  // namespace roadmend::levels
