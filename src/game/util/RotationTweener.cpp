/*
 * Builds a rotation tween towards local angles, converting a world goal first.
 */
#include "game/util/RotationTweener.hpp"

#include "engine/TweenManager.hpp"
#include "engine/math/Quat.hpp"

namespace zt::game {

engine::Tween* RotationTweener::AssignTween() {
    engine::Node* node = target.Get();
    if (node == nullptr) return nullptr;
    engine::Vec3 goal = targetEulers;
    if (!local && node->Parent() != nullptr) {
        const engine::Quat parent = node->Parent()->WorldRotation();
        // Undoes the parent's rotation: with the parent at 30 degrees about y and a world goal of
        // 90, the local goal is 60.
        goal = (parent.Conjugate() * engine::Quat::FromEuler(targetEulers)).ToEuler();
    }
    return &WithValueSettings(Tweens().Rotate(*node, goal, duration));
}

}  // namespace zt::game
