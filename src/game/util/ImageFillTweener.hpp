#pragma once
// Changes an image's fill amount to targetPercent (0..1).

#include "engine/Handle.hpp"
#include "game/util/BaseTweener.hpp"

namespace zt::engine::ui {
class Image;
}

namespace zt::game {

class ImageFillTweener : public BaseTweener {
public:
    engine::Handle<engine::ui::Image> target;
    float targetPercent = 1.0f;

protected:
    engine::Tween* AssignTween() override;
};

}  // namespace zt::game
