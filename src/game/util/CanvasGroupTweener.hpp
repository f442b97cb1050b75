#pragma once
// Fades a canvas group's alpha to targetAlpha.

#include "engine/Handle.hpp"
#include "game/util/BaseTweener.hpp"

namespace zt::engine::ui {
class CanvasGroup;
}

namespace zt::game {

class CanvasGroupTweener : public BaseTweener {
public:
    engine::Handle<engine::ui::CanvasGroup> target;
    float targetAlpha = 1.0f;

protected:
    engine::Tween* AssignTween() override;
};

}  // namespace zt::game
