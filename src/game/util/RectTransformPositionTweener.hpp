#pragma once
// Moves a UI element's anchored position to targetAnchoredPosition. With a
// targetTransformPosition, that element's anchored position becomes the goal
// and the anchors move to its anchors too, all in one group.

#include "engine/Handle.hpp"
#include "engine/math/Vec2.hpp"
#include "game/util/BaseTweener.hpp"

namespace zt::engine::ui {
class RectTransform;
}

namespace zt::game {

class RectTransformPositionTweener : public BaseTweener {
public:
    engine::Handle<engine::ui::RectTransform> target;
    engine::Handle<engine::ui::RectTransform> targetTransformPosition;
    engine::Vec2 targetAnchoredPosition;

protected:
    engine::Tween* AssignTween() override;
};

}  // namespace zt::game
