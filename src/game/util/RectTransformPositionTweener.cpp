#include "game/util/RectTransformPositionTweener.hpp"

#include "engine/TweenManager.hpp"
#include "engine/ui/RectTransform.hpp"

namespace zt::game {
namespace {

using Rt = engine::ui::RectTransform;
using Getter = engine::Vec2 (Rt::*)() const;
using Setter = void (Rt::*)(engine::Vec2);

engine::ValueTween<engine::Vec2>& Part(engine::TweenManager& tweens, engine::Handle<Rt> h,
                                       Getter get, Setter set, engine::Vec2 end, float duration) {
    return tweens.To<engine::Vec2>([h, get] { return h ? (h.Get()->*get)() : engine::Vec2{}; },
                                   [h, set](const engine::Vec2& v) {
                                       if (Rt* r = h.Get()) (r->*set)(v);
                                   },
                                   end, duration);
}

}  // namespace

engine::Tween* RectTransformPositionTweener::AssignTween() {
    Rt* rt = target.Get();
    if (rt == nullptr) return nullptr;
    engine::TweenManager& tweens = Tweens();
    engine::Sequence& group = tweens.CreateSequence();
    if (Rt* goal = targetTransformPosition.Get()) {
        targetAnchoredPosition = goal->AnchoredPosition();
        group.Join(
            Part(tweens, target, &Rt::AnchorMax, &Rt::SetAnchorMax, goal->AnchorMax(), duration));
        group.Join(
            Part(tweens, target, &Rt::AnchorMin, &Rt::SetAnchorMin, goal->AnchorMin(), duration));
    }
    group.Join(WithValueSettings(Part(tweens, target, &Rt::AnchoredPosition,
                                      &Rt::SetAnchoredPosition, targetAnchoredPosition, duration)));
    group.SetLink(rt->GetNode());
    return &group;
}

}  // namespace zt::game
