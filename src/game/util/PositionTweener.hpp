#pragma once
// Moves a node to targetPosition (local unless `local` is off). With a
// targetTransformPosition, that node's world position is taken as the goal
// each time the tween is built.

#include "engine/Handle.hpp"
#include "engine/Node.hpp"
#include "engine/math/Vec3.hpp"
#include "game/util/BaseTweener.hpp"

namespace zt::game {

class PositionTweener : public BaseTweener {
public:
    engine::Handle<engine::Node> target;
    engine::Handle<engine::Node> targetTransformPosition;
    engine::Vec3 targetPosition;
    bool local = true;

protected:
    engine::Tween* AssignTween() override;
};

}  // namespace zt::game
