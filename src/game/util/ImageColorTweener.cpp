/*
 * Builds the colour tween for BaseTweener, or none without a target image. The tween is linked to
 * the image's node and takes the speed setting when speedBased is on.
 */
#include "game/util/ImageColorTweener.hpp"

#include "engine/TweenManager.hpp"
#include "engine/ui/Image.hpp"

namespace zt::game {

engine::Tween* ImageColorTweener::AssignTween() {
    engine::ui::Image* image = target.Get();
    if (image == nullptr) return nullptr;
    // Both lambdas keep the handle, not the raw pointer, so a step after the image is destroyed
    // writes nothing.
    const engine::Handle<engine::ui::Image> h = target;
    auto& t = Tweens().To<engine::Color>([h] { return h ? h->GetColor() : engine::Color{}; },
                                         [h](const engine::Color& c) {
                                             if (engine::ui::Image* i = h.Get()) i->SetColor(c);
                                         },
                                         targetColor, duration);
    t.SetLink(image->GetNode());
    // Colours do not add up: relative is meaningless for them.
    if (speedBased) t.SetSpeedBased(true);
    return &t;
}

}  // namespace zt::game
