#pragma once
// Plane segment predicates in double precision, for any point type with x and y:
// the world map's checks in the game and the map import tool share them.

#include <algorithm>
#include <cmath>

namespace zt::game::segment {

// Twice the signed area of triangle o, a, b: > 0 when b lies left of o->a.
template <typename P>
double Cross(P o, P a, P b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

inline int Sign(double v) {
    return (v > 0.0) - (v < 0.0);
}

// p lies within the bounding box of segment ab (used once p is known collinear).
template <typename P>
bool WithinBox(P a, P b, P p) {
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
           p.y <= std::max(a.y, b.y);
}

// Whether segments ab and cd meet; when `at` is given, where: the crossing point,
// or for touching and collinear overlaps one of the shared end points.
template <typename P>
bool Meet(P a, P b, P c, P d, P* at = nullptr) {
    if (std::max(a.x, b.x) < std::min(c.x, d.x) || std::max(c.x, d.x) < std::min(a.x, b.x) ||
        std::max(a.y, b.y) < std::min(c.y, d.y) || std::max(c.y, d.y) < std::min(a.y, b.y)) {
        return false;
    }
    const double d1 = Cross(a, b, c);
    const double d2 = Cross(a, b, d);
    const int o1 = Sign(d1);
    const int o2 = Sign(d2);
    const int o3 = Sign(Cross(c, d, a));
    const int o4 = Sign(Cross(c, d, b));
    auto found = [at](P p) {
        if (at != nullptr) *at = p;
        return true;
    };
    if (o1 * o2 < 0 && o3 * o4 < 0) {
        const double t = d1 / (d1 - d2);  // along cd
        P p = c;
        p.x = c.x + t * (d.x - c.x);
        p.y = c.y + t * (d.y - c.y);
        return found(p);
    }
    if (o1 == 0 && WithinBox(a, b, c)) return found(c);
    if (o2 == 0 && WithinBox(a, b, d)) return found(d);
    if (o3 == 0 && WithinBox(c, d, a)) return found(a);
    if (o4 == 0 && WithinBox(c, d, b)) return found(b);
    return false;
}

// Distance from p to the closest point of segment ab.
template <typename P>
double Distance(P p, P a, P b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    double t = len2 > 0.0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

}  // namespace zt::game::segment
