#include "game/util/RectTransformTweener.hpp"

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

void RectTransformTweener::Awake() {
    // The start values are recorded before the first tween is built.
    if (Rt* rt = target.Get()) {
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
    group.Join(Part(tweens, target, &Rt::OffsetMin, &Rt::SetOffsetMin, targetOffsetMin, duration)
                   .SetEase(ease));
    group.Join(Part(tweens, target, &Rt::OffsetMax, &Rt::SetOffsetMax, targetOffsetMax, duration)
                   .SetEase(ease));
    const engine::Vec2 size = addToOriginal ? startSize_ + targetSize : targetSize;
    group.Join(Part(tweens, target, &Rt::SizeDelta, &Rt::SetSizeDelta, size, duration)
                   .SetEase(ease)
                   .SetLoops(loops > 0 ? loops : 1, loopType));
    group.SetLink(rt->GetNode());
    return &group;
}

}  // namespace zt::game
