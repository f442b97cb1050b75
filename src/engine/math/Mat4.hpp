#pragma once
#include <array>

#include "engine/math/Quat.hpp"
#include "engine/math/Vec3.hpp"

namespace zt::engine {

// Column-major 4x4 matrix: m[column * 4 + row]; points are columns (M * p).
struct Mat4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& At(int row, int col) { return m[static_cast<std::size_t>(col * 4 + row)]; }
    float At(int row, int col) const { return m[static_cast<std::size_t>(col * 4 + row)]; }

    static Mat4 Identity() { return {}; }
    static Mat4 Translation(Vec3 t);
    static Mat4 Scaling(Vec3 s);
    static Mat4 Rotation(Quat q);
    // Translation * Rotation * Scale.
    static Mat4 TRS(Vec3 t, Quat r, Vec3 s);

    Vec3 TransformPoint(Vec3 p) const;
    Vec3 TransformVector(Vec3 v) const;
    Vec3 Translation() const { return {m[12], m[13], m[14]}; }
    // General inverse; the identity when the matrix is singular.
    Mat4 Inverse() const;

    friend Mat4 operator*(const Mat4& a, const Mat4& b);
};

}  // namespace zt::engine
