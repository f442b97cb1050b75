/*
 * Describes a ray whose unit direction makes At's argument a true distance.
 */
#pragma once
#include "engine/math/Vec3.hpp"

namespace zt::engine {

struct Ray {
    Vec3 origin;
    Vec3 direction{0, 0, 1};  // unit length
    Vec3 At(float distance) const { return origin + direction * distance; }
};

}  // namespace zt::engine
