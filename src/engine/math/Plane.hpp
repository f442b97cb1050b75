#pragma once
#include "engine/math/Vec2.hpp"
#include "engine/math/Vec3.hpp"

namespace zt::engine {

// Which plane of a node's local space flat things (grids, colliders) lie in:
// XZ is the ground (2-D y is local z, the normal is up), XY faces the camera
// of a map drawn in x-y (the normal is z).
enum class Plane { XZ = 0, XY = 1 };

constexpr Vec3 FromPlane(Plane plane, Vec2 p) {
    return plane == Plane::XZ ? Vec3{p.x, 0, p.y} : Vec3{p.x, p.y, 0};
}
constexpr Vec2 ToPlane(Plane plane, Vec3 p) {
    return plane == Plane::XZ ? Vec2{p.x, p.z} : Vec2{p.x, p.y};
}
constexpr float PlaneNormalComponent(Plane plane, Vec3 p) {
    return plane == Plane::XZ ? p.y : p.z;
}

}  // namespace zt::engine
