/*
 * Builds a sequence that moves a UI element's anchored position, with the anchors moving alongside
 * when a goal element is set. The parts come from RectTransformPart, and the base receives only
 * the sequence.
 */
#include "game/util/RectTransformPositionTweener.hpp"

#include "engine/TweenManager.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/util/RectTransformPart.hpp"

namespace zt::game {
namespace {

using Rt = engine::ui::RectTransform;

}  // namespace

engine::Tween* RectTransformPositionTweener::AssignTween() {
    Rt* rt = target.Get();
    if (rt == nullptr) return nullptr;
    engine::TweenManager& tweens = Tweens();
    engine::Sequence& group = tweens.CreateSequence();
    if (Rt* goal = targetTransformPosition.Get()) {
        targetAnchoredPosition = goal->AnchoredPosition();
        // An anchored position is measured from the anchors, so matching the goal's position alone
        // could end in a different place.
        group.Join(RectTransformPart(tweens, target, &Rt::AnchorMax, &Rt::SetAnchorMax,
                                     goal->AnchorMax(), duration));
        group.Join(RectTransformPart(tweens, target, &Rt::AnchorMin, &Rt::SetAnchorMin,
                                     goal->AnchorMin(), duration));
    }
    // Of the parts, only this one goes through WithValueSettings.
    group.Join(WithValueSettings(RectTransformPart(tweens, target, &Rt::AnchoredPosition,
                                                   &Rt::SetAnchoredPosition, targetAnchoredPosition,
                                                   duration)));
    group.SetLink(rt->GetNode());
    return &group;
}

}  // namespace zt::game
