#pragma once
// A rotation punch: a shake towards rotationPunch (degrees) and back.

#include "engine/Handle.hpp"
#include "engine/Node.hpp"
#include "engine/math/Vec3.hpp"
#include "game/util/BaseTweener.hpp"

namespace zt::game {

class RotationPunchTweener : public BaseTweener {
public:
    engine::Handle<engine::Node> target;
    engine::Vec3 rotationPunch;
    int vibrato = 10;
    float elasticity = 1.0f;

protected:
    engine::Tween* AssignTween() override;
};

}  // namespace zt::game
