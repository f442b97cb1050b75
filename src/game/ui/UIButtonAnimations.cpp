/*
 * Plays the whole press effect on release: OnUp scales the target to downScale and then to
 * upScale, while OnDown only kills its running tweens.
 */
#include "game/ui/UIButtonAnimations.hpp"

#include "engine/EngineLoop.hpp"

namespace zt::game {

void UIButtonAnimations::OnDown() {
    if (engine::Node* t = target.Get()) Engine().Tweens().KillTweensOf(*t);
}

void UIButtonAnimations::OnUp() {
    engine::Node* t = target.Get();
    if (t == nullptr) return;
    engine::TweenManager& tweens = Engine().Tweens();
    // Without this, quick repeated releases would leave several sequences competing for the same
    // scale.
    tweens.KillTweensOf(*t);
    engine::Sequence& s = tweens.CreateSequence();
    s.Append(tweens.Scale(*t, downScale, downDuration).SetEase(downEase));
    s.Append(tweens.Scale(*t, upScale, upDuration).SetEase(upScaleEase));
    s.SetUnscaledTime(unscaledTime);
}

}  // namespace zt::game
