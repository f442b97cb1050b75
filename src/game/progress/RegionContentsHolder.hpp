#pragma once
// The scene object of a region's content scene: it carries that region's bundle.
// The bundle is shared, so the controller can keep it after the scene is gone.

#include <memory>

#include "engine/Component.hpp"
#include "rules/progress/RegionContents.hpp"

namespace zt::game {

class RegionContentsHolder final : public engine::Component {
public:
    explicit RegionContentsHolder(std::shared_ptr<const RegionContents> bundle)
        : contents(std::move(bundle)) {}
    std::shared_ptr<const RegionContents> contents;
};

}  // namespace zt::game
