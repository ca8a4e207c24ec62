/*
 * Compares an animator's current state and its normalized time, where 1 is one full pass.
 */
#include "game/services/Util.h"

#include "engine/animation/Animator.h"

namespace roadmend {

bool Util::IsPlaying(const engine::Animator* anim, const std::string& stateName) {
    return anim && anim->currentStateName() == stateName && anim->normalizedTime() < 1.0f;
}

}  // namespace roadmend
