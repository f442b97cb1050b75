#pragma once
// Changes a named float property of a material to endValue. The tweener
// shares the material, so it stays alive for as long as the tween needs it.

#include <memory>
#include <string>

#include "engine/Handle.hpp"
#include "engine/effects/Material.hpp"
#include "game/util/BaseTweener.hpp"

namespace zt::game {

class MaterialFloatTweener : public BaseTweener {
public:
    std::shared_ptr<engine::Material> mat;
    std::string propName;
    float endValue = 0.0f;

protected:
    engine::Tween* AssignTween() override;
};

}  // namespace zt::game
