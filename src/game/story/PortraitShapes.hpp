#pragma once
// The outlines the actor portraits are drawn from (see data/README-settings.md):
// a head-and-shoulders bust, the guardians' headgear and hair, Elio's rays and
// flame, the lantern. Each spans -1..1 with y up, like every drawing shape.

#include <string_view>
#include <vector>

#include "engine/render/Geometry.hpp"

namespace zt::game {

// Empty when `shape` is not one of these.
std::vector<engine::PointF> PortraitOutline(std::string_view shape);

}  // namespace zt::game
