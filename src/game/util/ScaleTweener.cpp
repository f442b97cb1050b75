/*
 * Builds a scale tween passed through WithValueSettings, or none when the target node is gone.
 */
#include "game/util/ScaleTweener.hpp"

#include "engine/TweenManager.hpp"

namespace zt::game {

engine::Tween* ScaleTweener::AssignTween() {
    engine::Node* node = target.Get();
    if (node == nullptr) return nullptr;
    return &WithValueSettings(Tweens().Scale(*node, targetScale, duration));
}

}  // namespace zt::game
