/*
 * Converts between quaternions, axis-angle and Euler degrees, and composes and applies rotations.
 * FromEuler and ToEuler must keep the same y * x * z order, or angles would not survive a round
 * trip.
 */
#include "engine/math/Quat.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zt::engine {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;
}  // namespace

Quat Quat::FromAxisAngle(Vec3 axis, float degrees) {
    const Vec3 n = Normalize(axis);
    // A quaternion stores half the angle: 90 degrees about y gives y and w both about 0.7071.
    const float half = degrees * kDegToRad * 0.5f;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::FromEuler(Vec3 degrees) {
    const Quat qx = FromAxisAngle({1, 0, 0}, degrees.x);
    const Quat qy = FromAxisAngle({0, 1, 0}, degrees.y);
    const Quat qz = FromAxisAngle({0, 0, 1}, degrees.z);
    // The rightmost factor acts first, hence z, x, y.
    return qy * qx * qz;
}

Quat operator*(Quat a, Quat b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Quat Quat::Normalized() const {
    const float len = std::sqrt(x * x + y * y + z * z + w * w);
    if (len <= 0) return {};
    return {x / len, y / len, z / len, w / len};
}

// Takes the quaternion as unit length and does not normalize it; another length would distort the
// result.
Vec3 Quat::Rotate(Vec3 v) const {
    // v' = v + 2w (q x v) + 2 q x (q x v)
    const Vec3 q{x, y, z};
    const Vec3 t = Cross(q, v) * 2.0f;
    return v + t * w + Cross(q, t);
}

Vec3 Quat::ToEuler() const {
    const Quat q = Normalized();
    // Rotation matrix entries needed for R = Ry * Rx * Rz.
    const float m02 = 2 * (q.x * q.z + q.w * q.y);
    const float m12 = 2 * (q.y * q.z - q.w * q.x);
    const float m22 = 1 - 2 * (q.x * q.x + q.y * q.y);
    const float m10 = 2 * (q.x * q.y + q.w * q.z);
    const float m11 = 1 - 2 * (q.x * q.x + q.z * q.z);
    const float m00 = 1 - 2 * (q.y * q.y + q.z * q.z);
    const float m20 = 2 * (q.x * q.z - q.w * q.y);
    // m12 is minus the sine of the x angle. Rounding can push it just past 1, where asin would
    // return NaN.
    const float sx = std::clamp(-m12, -1.0f, 1.0f);
    Vec3 e;
    e.x = std::asin(sx) * kRadToDeg;
    if (std::fabs(sx) < 0.99999f) {
        // Both arguments carry the same factor cos(x), which cancels in atan2 but vanishes near
        // the poles.
        e.y = std::atan2(m02, m22) * kRadToDeg;
        e.z = std::atan2(m10, m11) * kRadToDeg;
    } else {
        // Looking straight up or down: only the sum of yaw and roll is defined.
        e.y = std::atan2(-m20, m00) * kRadToDeg;
        // Roll is folded into yaw: x 90, y 30, z 10 comes back as 90, 20, 0, which is the same
        // rotation.
        e.z = 0;
    }
    return e;
}

}  // namespace zt::engine
