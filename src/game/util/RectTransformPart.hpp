#pragma once
// One animated property of a RectTransform (position, anchors, offsets, size),
// read and written through its handle so the tween goes quiet once the element
// is destroyed.

#include "engine/Handle.hpp"
#include "engine/ValueTween.hpp"
#include "engine/math/Vec2.hpp"

namespace zt::engine {
class TweenManager;
}
namespace zt::engine::ui {
class RectTransform;
}

namespace zt::game {

using RectTransformGetter = engine::Vec2 (engine::ui::RectTransform::*)() const;
using RectTransformSetter = void (engine::ui::RectTransform::*)(engine::Vec2);

engine::ValueTween<engine::Vec2>& RectTransformPart(engine::TweenManager& tweens,
                                                    engine::Handle<engine::ui::RectTransform> h,
                                                    RectTransformGetter get,
                                                    RectTransformSetter set, engine::Vec2 end,
                                                    float duration);

}  // namespace zt::game
