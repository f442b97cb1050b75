/*
 * Supplies the base with a float tween that reads and writes the group's alpha; without a target
 * there is no tween.
 */
#include "game/util/CanvasGroupTweener.hpp"

#include "engine/TweenManager.hpp"
#include "engine/ui/CanvasGroup.hpp"

namespace zt::game {

engine::Tween* CanvasGroupTweener::AssignTween() {
    engine::ui::CanvasGroup* group = target.Get();
    if (group == nullptr) return nullptr;
    const engine::Handle<engine::ui::CanvasGroup> h = target;
    // The lambdas hold a handle, so once the group is gone reads give 0 and writes do nothing.
    auto& t = Tweens().Float([h] { return h ? h->Alpha() : 0.0f; },
                             [h](const float& v) {
                                 if (engine::ui::CanvasGroup* g = h.Get()) g->SetAlpha(v);
                             },
                             targetAlpha, duration);
    t.SetLink(group->GetNode());
    return &WithValueSettings(t);
}

}  // namespace zt::game
