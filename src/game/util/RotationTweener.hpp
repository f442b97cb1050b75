#pragma once
// Turns a node to targetEulers (degrees), in local space unless `local` is
// off; a world goal is turned into the local angles that give it.

#include "engine/Handle.hpp"
#include "engine/Node.hpp"
#include "engine/math/Vec3.hpp"
#include "game/util/BaseTweener.hpp"

namespace zt::game {

class RotationTweener : public BaseTweener {
public:
    engine::Handle<engine::Node> target;
    engine::Vec3 targetEulers;
    bool local = true;

protected:
    engine::Tween* AssignTween() override;
};

}  // namespace zt::game
