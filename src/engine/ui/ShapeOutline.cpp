/*
 * Builds closed polygons for rectangles, rounded rectangles and ellipses, and cuts them by a
 * half-plane or a pie slice. Each builder and cutter clears the caller's vector and refills it, so
 * one buffer can be reused between calls; the last point joins the first implicitly. The cutters
 * read their input after clearing the output, so the two must be different vectors. ArcSegments
 * turns an on-screen radius into a segment count of the kind the rounded outline takes.
 */
#include "engine/ui/ShapeOutline.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zt::engine::ui {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kTwoPi = 2 * kPi;

void Arc(std::vector<PointF>& out, PointF c, float rx, float ry, float from, float to,
         int segments) {
    // Both ends are included, giving segments + 1 points; segments must be at least 1 because it
    // divides.
    for (int i = 0; i <= segments; ++i) {
        const float t = from + (to - from) * static_cast<float>(i) / static_cast<float>(segments);
        out.push_back({c.x + rx * std::cos(t), c.y + ry * std::sin(t)});
    }
}

// Where the ray from `c` at `angle` leaves the polygon (the farthest crossing).
PointF RayExit(const std::vector<PointF>& poly, PointF c, float angle) {
    const PointF d{std::cos(angle), std::sin(angle)};
    float best = 0;
    bool found = false;
    const std::size_t n = poly.size();
    for (std::size_t i = 0; i < n; ++i) {
        const PointF a = poly[i] - c;
        const PointF b = poly[(i + 1) % n] - c;
        const PointF e = b - a;
        const float denom = Cross(d, e);
        // An edge parallel to the ray has no single crossing.
        if (std::fabs(denom) < 1e-9f) continue;
        // Solves d * t = a + e * u with cross products. For a square reaching from -1 to 1 around
        // `c` and angle 0, the right edge gives t = 1 and u = 0.5, so the exit is one unit to the
        // right.
        const float t = Cross(a, e) / denom;  // along the ray
        const float u = Cross(a, d) / denom;  // along the edge
        // The slack on u keeps a ray through a corner from slipping between the two edges that
        // meet there.
        if (t >= 0 && u >= -1e-5f && u <= 1 + 1e-5f && (!found || t > best)) {
            best = t;
            found = true;
        }
    }
    return found ? c + d * best : c;
}

// Angle of `v` from `start`, measured in the fill's turning direction, in [0, 2pi).
float AngleFrom(PointF v, float start, float direction) {
    float a = (std::atan2(v.y, v.x) - start) * direction;
    a = std::fmod(a, kTwoPi);
    // fmod keeps the sign of its argument, so a point a quarter turn before the start comes out as
    // -pi/2 and becomes 3pi/2.
    if (a < 0) a += kTwoPi;
    return a;
}
}  // namespace

void RectOutline(const Rect& r, std::vector<PointF>& out) {
    out.clear();
    out.push_back({r.x, r.y});
    out.push_back({r.x + r.w, r.y});
    out.push_back({r.x + r.w, r.y + r.h});
    out.push_back({r.x, r.y + r.h});
}

void RoundedRectOutline(const Rect& r, const CornerRadii& radii, int segmentsPerCorner,
                        std::vector<PointF>& out) {
    out.clear();
    // Half the shorter side is the largest radius at which neighbouring arcs do not overlap: a 100
    // by 40 rectangle allows 20. Non-finite radii count as 0.
    const float limit = std::min(r.w, r.h) * 0.5f;
    auto clampR = [limit](float v) { return std::clamp(std::isfinite(v) ? v : 0.0f, 0.0f, limit); };
    const float tl = clampR(radii.topLeft), tr = clampR(radii.topRight);
    const float br = clampR(radii.bottomRight), bl = clampR(radii.bottomLeft);
    const int s = std::max(1, segmentsPerCorner);
    const float x0 = r.x, y0 = r.y, x1 = r.x + r.w, y1 = r.y + r.h;
    // Each corner is a quarter arc, or the bare corner point when it is square.
    auto corner = [&](float rad, PointF c, float from, PointF square) {
        if (rad > 0) {
            Arc(out, c, rad, rad, from, from + kPi / 2, s);
        } else {
            out.push_back(square);
        }
    };
    // Clockwise on screen from the top left; each arc begins a quarter turn after the previous
    // one, so the straight sides appear between them.
    corner(tl, {x0 + tl, y0 + tl}, kPi, {x0, y0});
    corner(tr, {x1 - tr, y0 + tr}, 1.5f * kPi, {x1, y0});
    corner(br, {x1 - br, y1 - br}, 0, {x1, y1});
    corner(bl, {x0 + bl, y1 - bl}, 0.5f * kPi, {x0, y1});
}

void EllipseOutline(const Rect& r, int segments, std::vector<PointF>& out) {
    out.clear();
    const int n = std::max(8, segments);
    const PointF c{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    // Stops before n, since a point at the full turn would repeat the first.
    for (int i = 0; i < n; ++i) {
        const float t = kTwoPi * static_cast<float>(i) / static_cast<float>(n);
        out.push_back({c.x + r.w * 0.5f * std::cos(t), c.y + r.h * 0.5f * std::sin(t)});
    }
}

void ClipHalfPlane(const std::vector<PointF>& in, PointF point, PointF inside,
                   std::vector<PointF>& out) {
    out.clear();
    const std::size_t n = in.size();
    if (n == 0) return;
    auto side = [&](PointF p) { return Dot(p - point, inside); };
    for (std::size_t i = 0; i < n; ++i) {
        const PointF a = in[i];
        const PointF b = in[(i + 1) % n];
        const float sa = side(a), sb = side(b);
        if (sa >= 0) out.push_back(a);
        // The ends lie on different sides, so sa - sb cannot be 0. With sa = 3 and sb = -1 the cut
        // is at t = 0.75 of the edge.
        if ((sa >= 0) != (sb >= 0)) {
            const float t = sa / (sa - sb);
            out.push_back(a + (b - a) * t);
        }
    }
    // Fewer than three points enclose no area.
    if (out.size() < 3) out.clear();
}

void RadialWedge(const std::vector<PointF>& in, PointF centre, float startAngle, float sweep,
                 std::vector<PointF>& out) {
    out.clear();
    if (in.size() < 3 || !std::isfinite(sweep) || sweep == 0) return;
    const float direction = sweep > 0 ? 1.0f : -1.0f;
    const float amount = std::min(std::fabs(sweep), kTwoPi);
    struct Corner {
        float angle;
        PointF p;
    };
    std::vector<Corner> inner;
    inner.reserve(in.size());
    for (const PointF& p : in) {
        const PointF v = p - centre;
        if (Length(v) < 1e-6f) continue;
        const float a = AngleFrom(v, startAngle, direction);
        // Corners on either bounding ray are left out because RayExit supplies those points. For a
        // square, a quarter sweep from straight up to the right keeps just the top right corner,
        // giving four points with the centre.
        if (a > 1e-6f && a < amount - 1e-6f) inner.push_back({a, p});
    }
    // Sorting by turning angle makes the result independent of the input's winding.
    std::sort(inner.begin(), inner.end(),
              [](const Corner& a, const Corner& b) { return a.angle < b.angle; });
    out.push_back(centre);
    out.push_back(RayExit(in, centre, startAngle));
    for (const Corner& c : inner) out.push_back(c.p);
    out.push_back(RayExit(in, centre, startAngle + direction * amount));
}

bool PolygonContains(const std::vector<PointF>& polygon, PointF p) {
    bool inside = false;
    const std::size_t n = polygon.size();
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const PointF a = polygon[i], b = polygon[j];
        // Counting one end of the edge as above and the other not makes a shared vertex count
        // once, and skips horizontal edges before the division by b.y - a.y.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
            inside = !inside;
        }
    }
    return inside;
}

int ArcSegments(float pixels) {
    if (!std::isfinite(pixels) || pixels <= 0) return 1;
    // Grows with the square root of the radius: 10 pixels give 1.6 * 3.16 = 5.06, rounded up to 6.
    return std::clamp(static_cast<int>(std::ceil(std::sqrt(pixels) * 1.6f)), 2, 24);
}

}  // namespace zt::engine::ui
