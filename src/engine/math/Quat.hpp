#pragma once
#include "engine/math/Vec3.hpp"

namespace zt::engine {

// A unit quaternion. Euler angles are degrees, applied about z first, then x,
// then y (so yaw about the up axis comes last).
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    static Quat Identity() { return {}; }
    static Quat FromAxisAngle(Vec3 axis, float degrees);
    static Quat FromEuler(Vec3 degrees);

    // Angles in (-180, 180]; x in [-90, 90].
    Vec3 ToEuler() const;
    Vec3 Rotate(Vec3 v) const;
    Quat Normalized() const;
    Quat Conjugate() const { return {-x, -y, -z, w}; }

    friend Quat operator*(Quat a, Quat b);
};

}  // namespace zt::engine
