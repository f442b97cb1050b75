/*
 * Builds a scale punch of the target node from the authored settings, or none without a target.
 */
#include "game/util/ScalePunchTweener.hpp"

#include "engine/TweenManager.hpp"

namespace zt::game {

engine::Tween* ScalePunchTweener::AssignTween() {
    engine::Node* node = target.Get();
    if (node == nullptr) return nullptr;
    return &Tweens().PunchScale(*node, scalePunch, duration, vibrato, elasticity);
}

}  // namespace zt::game
