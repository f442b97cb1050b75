#pragma once
// Small 2-D value types for drawing: a point, a rectangle and an affine transform.
// Screen convention: pixels, origin top-left, y grows downwards.

#include <cmath>

namespace zt::engine {

struct PointF {
    float x = 0, y = 0;

    friend constexpr PointF operator+(PointF a, PointF b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr PointF operator-(PointF a, PointF b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr PointF operator*(PointF a, float s) { return {a.x * s, a.y * s}; }
    friend constexpr bool operator==(PointF a, PointF b) = default;
};

constexpr float Dot(PointF a, PointF b) {
    return a.x * b.x + a.y * b.y;
}
constexpr float Cross(PointF a, PointF b) {
    return a.x * b.y - a.y * b.x;
}
inline float Length(PointF a) {
    return std::sqrt(a.x * a.x + a.y * a.y);
}

struct RectF {
    float x = 0, y = 0, w = 0, h = 0;

    constexpr float Right() const { return x + w; }
    constexpr float Bottom() const { return y + h; }
    constexpr bool Empty() const { return !(w > 0 && h > 0); }
    friend constexpr bool operator==(const RectF& a, const RectF& b) = default;
};

// x' = a*x + c*y + tx, y' = b*x + d*y + ty. Composition reads like a canvas API:
// `m * Affine2D::Translation(...)` applies the translation first, in m's local space.
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr Affine2D Translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static constexpr Affine2D Scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Affine2D Rotation(float radians) {
        const float cs = std::cos(radians), sn = std::sin(radians);
        return {cs, sn, -sn, cs, 0, 0};
    }

    constexpr PointF Apply(PointF p) const {
        return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
    }
    // Applies the linear part only (directions, sizes).
    constexpr PointF ApplyVector(PointF v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }

    friend constexpr Affine2D operator*(const Affine2D& m, const Affine2D& n) {
        return {m.a * n.a + m.c * n.b,          m.b * n.a + m.d * n.b,
                m.a * n.c + m.c * n.d,          m.b * n.c + m.d * n.d,
                m.a * n.tx + m.c * n.ty + m.tx, m.b * n.tx + m.d * n.ty + m.ty};
    }

    constexpr float Determinant() const { return a * d - b * c; }
    // How much lengths grow on average: sizes tessellation detail and stroke widths.
    float ScaleFactor() const { return std::sqrt(std::fabs(Determinant())); }
    constexpr bool HasRotationOrSkew() const { return b != 0 || c != 0; }
    constexpr bool IsTranslationOnly() const { return a == 1 && b == 0 && c == 0 && d == 1; }
};

}  // namespace zt::engine
