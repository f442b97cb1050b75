/*
 * Builds a rotation punch of the target node from the authored settings, or none without a target.
 */
#include "game/util/RotationPunchTweener.hpp"

#include "engine/TweenManager.hpp"

namespace zt::game {

engine::Tween* RotationPunchTweener::AssignTween() {
    engine::Node* node = target.Get();
    if (node == nullptr) return nullptr;
    return &Tweens().PunchRotation(*node, rotationPunch, duration, vibrato, elasticity);
}

}  // namespace zt::game
