/*
 * Records the element's size and offsets on waking, then builds a sequence of three parts that run
 * together: both offsets and the size. The ease is set on each part, and the base receives the
 * sequence.
 */
#include "game/util/RectTransformTweener.hpp"

#include "engine/TweenManager.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/util/RectTransformPart.hpp"

namespace zt::game {
namespace {

using Rt = engine::ui::RectTransform;

}  // namespace

void RectTransformTweener::Awake() {
    // The start values are recorded before the first tween is built.
    if (Rt* rt = target.Get()) {
        // Without a target at this point the start values keep their defaults.
        startSize_ = rt->SizeDelta();
        startOffsetMin_ = rt->OffsetMin();
        startOffsetMax_ = rt->OffsetMax();
    }
    BaseTweener::Awake();
}

engine::Tween* RectTransformTweener::AssignTween() {
    Rt* rt = target.Get();
    if (rt == nullptr) return nullptr;
    engine::TweenManager& tweens = Tweens();
    engine::Sequence& group = tweens.CreateSequence();
    group.Join(RectTransformPart(tweens, target, &Rt::OffsetMin, &Rt::SetOffsetMin, targetOffsetMin,
                                 duration)
                   .SetEase(ease));
    group.Join(RectTransformPart(tweens, target, &Rt::OffsetMax, &Rt::SetOffsetMax, targetOffsetMax,
                                 duration)
                   .SetEase(ease));
    // With a start size of (100, 40) and targetSize (20, 10), the goal is (120, 50) when adding
    // and (20, 10) otherwise.
    const engine::Vec2 size = addToOriginal ? startSize_ + targetSize : targetSize;
    // Only the size part loops; a loops value of 0 or below becomes 1.
    group.Join(RectTransformPart(tweens, target, &Rt::SizeDelta, &Rt::SetSizeDelta, size, duration)
                   .SetEase(ease)
                   .SetLoops(loops > 0 ? loops : 1, loopType));
    group.SetLink(rt->GetNode());
    return &group;
}

}  // namespace zt::game
