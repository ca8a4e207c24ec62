#pragma once
// The one way the game waits for an animation.

#include <string>

namespace engine {
class Animator;
}

namespace roadmend {

class Util {
  public:
    Util() = delete;

    // True while `stateName` is the current state and has not yet played through once; a clip that
    // holds its last frame counts as finished. False for no controller.
    static bool IsPlaying(const engine::Animator* anim, const std::string& stateName);
};

}  // namespace roadmend
