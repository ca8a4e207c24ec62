#pragma once
// The few math helpers the rules need: a side index that wraps round, and the car's curves.

#include "core/Math.h"

namespace roadmend {

class MathUtil {
  public:
    MathUtil() = delete;

    // Non-negative remainder: mod(-1, 4) == 3.
    static constexpr int mod(int x, int m) { return ((x % m) + m) % m; }
    // a + (b - a) * t, t not clamped.
    static constexpr core::Vec2 Lerp(core::Vec2 a, core::Vec2 b, float t) {
        return a + (b - a) * t;
    }
    // Point at t of the quadratic Bezier curve through start, middle (control) and end.
    static constexpr core::Vec2 QuadraticCurve(core::Vec2 start, core::Vec2 middle, core::Vec2 end,
                                               float t) {
        return Lerp(Lerp(start, middle, t), Lerp(middle, end, t), t);
    }
};

}  // namespace roadmend
