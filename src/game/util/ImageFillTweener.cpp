/*
 * Builds a float tween over the image's fill amount, linked to the image's node and passed through
 * WithValueSettings.
 */
#include "game/util/ImageFillTweener.hpp"

#include "engine/TweenManager.hpp"
#include "engine/ui/Image.hpp"

namespace zt::game {

engine::Tween* ImageFillTweener::AssignTween() {
    engine::ui::Image* image = target.Get();
    if (image == nullptr) return nullptr;
    // Captured in place of the raw pointer: once the image is gone, reads give 0 and writes are
    // skipped.
    const engine::Handle<engine::ui::Image> h = target;
    auto& t = Tweens().Float([h] { return h ? h->FillAmount() : 0.0f; },
                             [h](const float& v) {
                                 if (engine::ui::Image* i = h.Get()) i->SetFillAmount(v);
                             },
                             targetPercent, duration);
    t.SetLink(image->GetNode());
    return &WithValueSettings(t);
}

}  // namespace zt::game
