/*
 * The 3-D float vector that Quat and Mat4 build on, with the same operators as Vec2 plus a
 * vector-valued Cross, Scale and Normalize.
 */
#pragma once
#include <cmath>

namespace zt::engine {

// World space: the ground is the x-z plane and y is up.
struct Vec3 {
    float x = 0, y = 0, z = 0;

    friend constexpr bool operator==(Vec3, Vec3) = default;
    friend constexpr Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vec3 operator-(Vec3 a) { return {-a.x, -a.y, -a.z}; }
    friend constexpr Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr Vec3 operator*(float s, Vec3 a) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr Vec3 operator/(Vec3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
    constexpr Vec3& operator+=(Vec3 b) { return *this = *this + b; }
    constexpr Vec3& operator-=(Vec3 b) { return *this = *this - b; }

    static constexpr Vec3 One() { return {1, 1, 1}; }
};

constexpr float Dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
// Perpendicular to both inputs, and swapping them flips the sign: x cross y is z, and z cross x is
// y, the up axis.
constexpr Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// Multiplies component by component; a named function keeps it apart from Dot and Cross.
constexpr Vec3 Scale(Vec3 a, Vec3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}
inline float Length(Vec3 a) {
    return std::sqrt(Dot(a, a));
}
// (3, 0, 4) has length 5 and becomes (0.6, 0, 0.8). A zero vector stays zero instead of turning
// into NaN, so the result is not guaranteed to have length 1.
inline Vec3 Normalize(Vec3 a) {
    const float len = Length(a);
    return len > 0 ? a / len : Vec3{};
}
constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}

}  // namespace zt::engine
