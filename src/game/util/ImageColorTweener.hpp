/*
 * Declares a tweener that supplies BaseTweener with a colour tween; the target is a handle, and
 * the goal defaults to opaque white.
 */
#pragma once
// Changes an image's colour to targetColor.

#include "engine/Handle.hpp"
#include "engine/render/Color.hpp"
#include "game/util/BaseTweener.hpp"

namespace zt::engine::ui {
class Image;
}

namespace zt::game {

class ImageColorTweener : public BaseTweener {
public:
    engine::Handle<engine::ui::Image> target;
    engine::Color targetColor{255, 255, 255, 255};

protected:
    engine::Tween* AssignTween() override;
};

}  // namespace zt::game
