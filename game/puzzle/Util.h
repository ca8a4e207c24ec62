#pragma once
// Small math helpers of the puzzle and the one way the game waits for an animation.

#include <string>

#include "engine/core/Math.h"

namespace engine {
class Animator;
}

namespace roadmend {

class Util {
  public:
    Util() = delete;

    // Non-negative remainder: mod(-1, 4) == 3.
    static constexpr int mod(int x, int m) { return ((x % m) + m) % m; }
    // a + (b - a) * t, t not clamped.
    static constexpr engine::Vec2 Lerp(engine::Vec2 a, engine::Vec2 b, float t) {
        return a + (b - a) * t;
    }
    // Point at t of the quadratic Bezier curve through start, middle (control) and end.
    static constexpr engine::Vec2 QuadraticCurve(engine::Vec2 start, engine::Vec2 middle,
                                                 engine::Vec2 end, float t) {
        return Lerp(Lerp(start, middle, t), Lerp(middle, end, t), t);
    }
    // True while `stateName` is the current state and has not yet played through once; a clip that
    // holds its last frame counts as finished. False for no controller.
    static bool IsPlaying(const engine::Animator* anim, const std::string& stateName);
};

}  // namespace roadmend
