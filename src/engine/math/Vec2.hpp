/*
 * A plain 2-D float vector with constexpr arithmetic, passed by value; Length builds on Dot, and
 * the compound operators on the binary ones.
 */
#pragma once
#include <cmath>

namespace zt::engine {

struct Vec2 {
    float x = 0, y = 0;

    // Compares floats exactly, with no tolerance.
    friend constexpr bool operator==(Vec2, Vec2) = default;
    friend constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vec2 operator-(Vec2 a) { return {-a.x, -a.y}; }
    friend constexpr Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend constexpr Vec2 operator*(float s, Vec2 a) { return {a.x * s, a.y * s}; }
    // No check for s = 0, so callers must rule it out.
    friend constexpr Vec2 operator/(Vec2 a, float s) { return {a.x / s, a.y / s}; }
    constexpr Vec2& operator+=(Vec2 b) { return *this = *this + b; }
    constexpr Vec2& operator-=(Vec2 b) { return *this = *this - b; }
};

constexpr float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}
// z of the 3-D cross product: positive when b is counter-clockwise from a.
constexpr float Cross(Vec2 a, Vec2 b) {
    // (1, 0) and (0, 1) give 1. Where y points down, as in window pixels, a positive result looks
    // clockwise.
    return a.x * b.y - a.y * b.x;
}
inline float Length(Vec2 a) {
    return std::sqrt(Dot(a, a));
}
// t is not clamped; values outside 0..1 extrapolate.
constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) {
    return a + (b - a) * t;
}

}  // namespace zt::engine
