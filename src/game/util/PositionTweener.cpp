/*
 * Builds a local or world move of the target node, or none without a target.
 */
#include "game/util/PositionTweener.hpp"

#include "engine/TweenManager.hpp"

namespace zt::game {

engine::Tween* PositionTweener::AssignTween() {
    engine::Node* node = target.Get();
    if (node == nullptr) return nullptr;
    if (const engine::Node* goal = targetTransformPosition.Get()) {
        // Overwrites the authored goal, which keeps this value if the goal node later disappears.
        targetPosition = goal->WorldPosition();
    }
    auto& t = local ? Tweens().Move(*node, targetPosition, duration)
                    : Tweens().MoveWorld(*node, targetPosition, duration);
    return &WithValueSettings(t);
}

}  // namespace zt::game
