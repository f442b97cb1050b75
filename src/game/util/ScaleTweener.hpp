/*
 * Declares a tweener that supplies BaseTweener with a scale tween; the goal defaults to one, and
 * the target must be set.
 */
#pragma once
// Scales a node to targetScale.

#include "engine/Handle.hpp"
#include "engine/Node.hpp"
#include "engine/math/Vec3.hpp"
#include "game/util/BaseTweener.hpp"

namespace zt::game {

class ScaleTweener : public BaseTweener {
public:
    engine::Handle<engine::Node> target;
    engine::Vec3 targetScale = engine::Vec3::One();

protected:
    engine::Tween* AssignTween() override;
};

}  // namespace zt::game
