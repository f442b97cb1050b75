/*
 * Builds a Vec2 tween from a getter and setter given as member pointers, so one function serves
 * each property with those signatures. The tween is returned by reference for callers to configure
 * or join.
 */
#include "game/util/RectTransformPart.hpp"

#include "engine/TweenManager.hpp"
#include "engine/ui/RectTransform.hpp"

namespace zt::game {

engine::ValueTween<engine::Vec2>& RectTransformPart(engine::TweenManager& tweens,
                                                    engine::Handle<engine::ui::RectTransform> h,
                                                    RectTransformGetter get,
                                                    RectTransformSetter set, engine::Vec2 end,
                                                    float duration) {
    using Rt = engine::ui::RectTransform;
    // On a dead handle the getter gives a default vector and the setter does nothing.
    return tweens.To<engine::Vec2>([h, get] { return h ? (h.Get()->*get)() : engine::Vec2{}; },
                                   [h, set](const engine::Vec2& v) {
                                       if (Rt* r = h.Get()) (r->*set)(v);
                                   },
                                   end, duration);
}

}  // namespace zt::game
