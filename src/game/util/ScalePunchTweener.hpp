#pragma once
// A scale punch: a shake of the scale towards scalePunch and back.

#include "engine/Handle.hpp"
#include "engine/Node.hpp"
#include "engine/math/Vec3.hpp"
#include "game/util/BaseTweener.hpp"

namespace zt::game {

class ScalePunchTweener : public BaseTweener {
public:
    engine::Handle<engine::Node> target;
    engine::Vec3 scalePunch;
    int vibrato = 10;
    float elasticity = 1.0f;

protected:
    engine::Tween* AssignTween() override;
};

}  // namespace zt::game
