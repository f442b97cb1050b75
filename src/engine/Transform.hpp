#pragma once
#include "engine/math/Mat4.hpp"
#include "engine/math/Quat.hpp"
#include "engine/math/Vec3.hpp"

namespace zt::engine {

// A node's placement relative to its parent. Rotation is kept as Euler angles in
// degrees (applied about z, then x, then y): tweens and authored data turn
// tiles by whole quarter turns, and a spin from 0 to 360 must stay a full spin.
struct Transform {
    Vec3 position;
    Vec3 eulerAngles;
    Vec3 scale = Vec3::One();

    Quat Rotation() const { return Quat::FromEuler(eulerAngles); }
    void SetRotation(Quat rotation) { eulerAngles = rotation.ToEuler(); }
    Mat4 LocalMatrix() const { return Mat4::TRS(position, Rotation(), scale); }
};

}  // namespace zt::engine
