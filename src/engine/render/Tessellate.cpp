#include "engine/render/Tessellate.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zt::engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Points closer than this are the same point; keeps normals finite.
constexpr float kEpsilon = 1e-4f;
// Miter normals are capped at this length (in offsets), so a needle-sharp corner
// does not throw its feather vertex far away.
constexpr float kMaxMiter = 4.0f;

PointF Perp(PointF d) {
    return {-d.y, d.x};
}

std::uint8_t ScaleAlpha(std::uint8_t a, float k) {
    return static_cast<std::uint8_t>(std::clamp(static_cast<float>(a) * k + 0.5f, 0.0f, 255.0f));
}

bool InTriangle(PointF p, PointF a, PointF b, PointF c, float sign) {
    // Inclusive of the edges: a vertex lying on the cut must block the ear.
    return Cross(b - a, p - a) * sign >= 0 && Cross(c - b, p - b) * sign >= 0 &&
           Cross(a - c, p - c) * sign >= 0;
}

}  // namespace

float SignedArea2(std::span<const PointF> polygon) {
    const std::size_t n = polygon.size();
    if (n < 3) return 0;
    // Relative to the first point: no wrap-around term, and small numbers.
    const PointF o = polygon[0];
    double sum = 0;
    for (std::size_t i = 1; i + 1 < n; ++i) {
        const PointF a = polygon[i] - o, b = polygon[i + 1] - o;
        sum += static_cast<double>(a.x) * static_cast<double>(b.y) -
               static_cast<double>(b.x) * static_cast<double>(a.y);
    }
    return static_cast<float>(sum);
}

bool IsConvex(std::span<const PointF> polygon) {
    const std::size_t n = polygon.size();
    if (n < 3) return false;
    int sign = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const PointF a = polygon[i], b = polygon[(i + 1) % n], c = polygon[(i + 2) % n];
        const float cr = Cross(b - a, c - b);
        if (std::fabs(cr) <= kEpsilon * kEpsilon) continue;
        const int s = cr > 0 ? 1 : -1;
        if (sign == 0) sign = s;
        if (s != sign) return false;
    }
    // Turning the same way at every corner is not enough: a star polygon does that
    // too, but winds around more than once. Once around, the edge direction
    // crosses the horizontal exactly twice.
    int crossings = 0, first = 0, last = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const PointF d = polygon[i + 1 == n ? 0 : i + 1] - polygon[i];
        const int s = d.y > kEpsilon ? 1 : (d.y < -kEpsilon ? -1 : 0);
        if (s == 0) continue;
        if (first == 0) first = s;
        if (last != 0 && s != last) ++crossings;
        last = s;
    }
    if (last != first) ++crossings;
    return crossings <= 2;
}

bool EarClip(std::span<const PointF> polygon, std::vector<std::int32_t>& triangles,
             std::vector<std::int32_t>& scratch) {
    const std::size_t n = polygon.size();
    if (n < 3) return false;
    const float sign = SignedArea2(polygon) >= 0 ? 1.0f : -1.0f;
    auto turn = [&](std::int32_t a, std::int32_t b, std::int32_t c) {
        const PointF pa = polygon[static_cast<std::size_t>(a)],
                     pb = polygon[static_cast<std::size_t>(b)];
        return Cross(pb - pa, polygon[static_cast<std::size_t>(c)] - pb) * sign;
    };

    // The remaining polygon is a linked ring; reflex vertices (the only ones that
    // can lie inside an ear) are bucketed in a grid so an ear looks only at those
    // near it. Everything lives in `scratch`: prev, next, reflex flag, then the grid.
    const auto count = static_cast<std::int32_t>(n);
    std::int32_t reflexCount = 0;
    scratch.resize(3 * n);
    std::int32_t* prev = scratch.data();
    std::int32_t* next = prev + n;
    std::int32_t* reflex = next + n;
    for (std::int32_t i = 0; i < count; ++i) {
        prev[i] = i == 0 ? count - 1 : i - 1;
        next[i] = i + 1 == count ? 0 : i + 1;
    }
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (std::int32_t i = 0; i < count; ++i) {
        reflex[i] = turn(prev[i], i, next[i]) < 0 ? 1 : 0;
        if (reflex[i] == 0) continue;
        const PointF p = polygon[static_cast<std::size_t>(i)];
        if (reflexCount++ == 0) {
            minX = maxX = p.x;
            minY = maxY = p.y;
        }
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    const auto side = static_cast<std::int32_t>(
        std::clamp(std::sqrt(static_cast<float>(reflexCount)), 1.0f, 64.0f));
    const float cellW = std::max((maxX - minX) / static_cast<float>(side), 1e-3f);
    const float cellH = std::max((maxY - minY) / static_cast<float>(side), 1e-3f);
    auto cellX = [&](float x) {
        return std::clamp(static_cast<std::int32_t>((x - minX) / cellW), 0, side - 1);
    };
    auto cellY = [&](float y) {
        return std::clamp(static_cast<std::int32_t>((y - minY) / cellH), 0, side - 1);
    };
    const auto cells = static_cast<std::size_t>(side * side);
    scratch.resize(3 * n + cells + 1 + static_cast<std::size_t>(reflexCount));
    prev = scratch.data();
    next = prev + n;
    reflex = next + n;
    std::int32_t* cellStart = reflex + n;  // counting sort of reflex vertices by cell
    std::int32_t* items = cellStart + cells + 1;
    std::fill(cellStart, cellStart + cells + 1, 0);
    auto cellOf = [&](std::int32_t i) {
        const PointF p = polygon[static_cast<std::size_t>(i)];
        return static_cast<std::size_t>(cellY(p.y) * side + cellX(p.x));
    };
    for (std::int32_t i = 0; i < count; ++i) {
        if (reflex[i] != 0) ++cellStart[cellOf(i) + 1];
    }
    for (std::size_t c = 0; c < cells; ++c) cellStart[c + 1] += cellStart[c];
    for (std::int32_t i = 0; i < count; ++i) {
        if (reflex[i] != 0) items[cellStart[cellOf(i)]++] = i;
    }
    for (std::size_t c = cells; c > 0; --c) cellStart[c] = cellStart[c - 1];
    cellStart[0] = 0;

    auto emptyEar = [&](std::int32_t ia, std::int32_t ib, std::int32_t ic) {
        const PointF a = polygon[static_cast<std::size_t>(ia)],
                     b = polygon[static_cast<std::size_t>(ib)],
                     c = polygon[static_cast<std::size_t>(ic)];
        const std::int32_t x0 = cellX(std::min({a.x, b.x, c.x})),
                           x1 = cellX(std::max({a.x, b.x, c.x}));
        const std::int32_t y0 = cellY(std::min({a.y, b.y, c.y})),
                           y1 = cellY(std::max({a.y, b.y, c.y}));
        for (std::int32_t cy = y0; cy <= y1; ++cy) {
            for (std::int32_t cx = x0; cx <= x1; ++cx) {
                const auto cell = static_cast<std::size_t>(cy * side + cx);
                for (std::int32_t k = cellStart[cell]; k < cellStart[cell + 1]; ++k) {
                    const std::int32_t j = items[k];
                    if (reflex[j] == 0 || j == ia || j == ib || j == ic) continue;
                    const PointF p = polygon[static_cast<std::size_t>(j)];
                    if (p == a || p == b || p == c) continue;
                    if (InTriangle(p, a, b, c, sign)) return false;
                }
            }
        }
        return true;
    };
    // A reflex vertex turns convex once its neighbours change; never the reverse.
    auto recheck = [&](std::int32_t i) {
        if (reflex[i] != 0 && turn(prev[i], i, next[i]) >= 0) reflex[i] = 0;
    };

    std::int32_t m = count, i = 0, misses = 0;
    while (m > 3) {
        const std::int32_t a = prev[i], c = next[i];
        const float cr = turn(a, i, c);
        // Flat corners are clipped at once: they cut nothing off.
        if (cr == 0 || (cr > 0 && emptyEar(a, i, c))) {
            triangles.insert(triangles.end(), {a, i, c});
            next[a] = c;
            prev[c] = a;
            reflex[i] = 0;
            --m;
            recheck(a);
            recheck(c);
            i = c;
            misses = 0;
            continue;
        }
        if (++misses > m) {
            // Self-intersecting input has no ear left: close it with a fan.
            for (std::int32_t k = next[i]; next[k] != i; k = next[k])
                triangles.insert(triangles.end(), {i, k, next[k]});
            return true;
        }
        i = c;
    }
    triangles.insert(triangles.end(), {prev[i], i, next[i]});
    return true;
}

std::int32_t ArcSegments(float radius, float sweep) {
    const float angle = std::fabs(sweep);
    if (!(radius > 0) || !(angle > 0)) return 1;
    // A tenth of a pixel: under the feather the polygon then reads as a circle,
    // and its area is within about 0.7% of the circle's from a radius of 20 up.
    constexpr float kTolerance = 0.1f;
    const float step = radius > kTolerance ? 2 * std::acos(1 - kTolerance / radius) : kPi / 2;
    const float count = std::ceil(angle / std::max(step, 1e-3f));
    const float minimum = std::ceil(angle / (kPi / 4));  // a circle gets at least 8
    return static_cast<std::int32_t>(std::clamp(std::max(count, minimum), 1.0f, 1024.0f));
}

// Vertex normals pointing out of the polygon, scaled so that moving a vertex by
// `normal * h` moves both of its edges by h (miter), capped at kMaxMiter.
void Tessellator::OutwardNormals(std::span<const PointF> points, float sign) {
    const std::size_t n = points.size();
    normals_.resize(2 * n);
    PointF* edge = normals_.data();
    PointF* vertex = normals_.data() + n;
    std::size_t valid = n;
    for (std::size_t i = 0; i < n; ++i) {
        const PointF d = points[i + 1 == n ? 0 : i + 1] - points[i];
        const float len = Length(d);
        if (len > kEpsilon) {
            edge[i] = PointF{d.y, -d.x} * (sign / len);
            valid = i;
        } else {
            edge[i] = PointF{};
        }
    }
    if (valid == n) return;
    // A zero-length edge takes the normal of the edge before it.
    for (std::size_t s = 1; s <= n; ++s) {
        const std::size_t i = (valid + s) % n;
        if (edge[i] == PointF{}) edge[i] = edge[(i + n - 1) % n];
    }
    for (std::size_t i = 0, prev = n - 1; i < n; prev = i++) {
        const PointF dm = (edge[prev] + edge[i]) * 0.5f;
        const float len2 = Dot(dm, dm);
        vertex[i] = len2 > 1.0f / (kMaxMiter * kMaxMiter)
                        ? dm * (1.0f / len2)
                        : dm * (kMaxMiter / std::sqrt(std::max(len2, 1e-12f)));
    }
}

void Tessellator::FillFan(Mesh& mesh, std::span<const PointF> points, Color color) {
    if (points.size() < 3) return;
    triangles_.clear();
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        triangles_.push_back(0);
        triangles_.push_back(static_cast<std::int32_t>(i));
        triangles_.push_back(static_cast<std::int32_t>(i + 1));
    }
    FillTriangulated(mesh, points, std::span<const Color>(&color, 1), triangles_);
}

void Tessellator::FillConcave(Mesh& mesh, std::span<const PointF> points, Color color) {
    triangles_.clear();
    if (!EarClip(points, triangles_, scratch_)) return;
    FillTriangulated(mesh, points, std::span<const Color>(&color, 1), triangles_);
}

void Tessellator::FillTriangulated(Mesh& mesh, std::span<const PointF> points,
                                   std::span<const Color> colors,
                                   std::span<const std::int32_t> interior) {
    const std::size_t n = points.size();
    if (n < 3 || colors.empty()) return;
    const float area2 = SignedArea2(points);
    if (std::fabs(area2) < kEpsilon) return;
    const bool oneColor = colors.size() == 1;
    auto colorAt = [&](std::size_t i) {
        return oneColor ? colors[0] : colors[std::min(i, colors.size() - 1)];
    };
    const auto base = static_cast<std::int32_t>(mesh.vertices.size());
    auto inRange = [n](std::int32_t i) { return i >= 0 && static_cast<std::size_t>(i) < n; };

    if (feather_ <= 0) {
        for (std::size_t i = 0; i < n; ++i) mesh.AddVertex(points[i], colorAt(i));
        for (std::size_t t = 0; t + 2 < interior.size(); t += 3) {
            if (!inRange(interior[t]) || !inRange(interior[t + 1]) || !inRange(interior[t + 2]))
                continue;
            mesh.AddTriangle(base + interior[t], base + interior[t + 1], base + interior[t + 2]);
        }
        return;
    }

    OutwardNormals(points, area2 >= 0 ? 1.0f : -1.0f);
    const PointF* normal = normals_.data() + n;
    const float h = feather_ * 0.5f;
    // Inner vertex 2i, outer (transparent) vertex 2i + 1.
    mesh.vertices.resize(static_cast<std::size_t>(base) + 2 * n);
    Vertex* out = mesh.vertices.data() + base;
    for (std::size_t i = 0; i < n; ++i) {
        const Color c = colorAt(i);
        const PointF in = points[i] - normal[i] * h, edge = points[i] + normal[i] * h;
        out[2 * i] = Vertex{in.x, in.y, c.r, c.g, c.b, c.a, 0, 0};
        out[2 * i + 1] = Vertex{edge.x, edge.y, c.r, c.g, c.b, 0, 0, 0};
    }
    mesh.indices.reserve(mesh.indices.size() + interior.size() + 6 * n);
    for (std::size_t t = 0; t + 2 < interior.size(); t += 3) {
        if (!inRange(interior[t]) || !inRange(interior[t + 1]) || !inRange(interior[t + 2]))
            continue;
        mesh.AddTriangle(base + 2 * interior[t], base + 2 * interior[t + 1],
                         base + 2 * interior[t + 2]);
    }
    for (std::size_t i = 0, j = 1; i < n; ++i, j = (j + 1 == n ? 0 : j + 1)) {
        const std::int32_t a = base + static_cast<std::int32_t>(2 * i),
                           b = base + static_cast<std::int32_t>(2 * j);
        mesh.AddTriangle(a, a + 1, b + 1);
        mesh.AddTriangle(a, b + 1, b);
    }
}

// ---- strokes ---------------------------------------------------------------
// A stroke is a chain of cross-sections of four vertices each (outer fringe,
// core, core, outer fringe across the line); neighbouring sections are joined by
// three quads. Joins add sections at a corner; round caps are separate fans.

void Tessellator::BeginSection() {
    firstSection_ = -1;
    lastSection_ = -1;
}

void Tessellator::AddSection(PointF plusCore, PointF plusOuter, PointF minusCore,
                             PointF minusOuter) {
    Mesh& mesh = *mesh_;
    const Color c = color_;
    const std::uint8_t core = ScaleAlpha(c.a, profile_.alpha);
    const auto s = static_cast<std::int32_t>(mesh.vertices.size());
    mesh.vertices.push_back(Vertex{plusOuter.x, plusOuter.y, c.r, c.g, c.b, 0, 0, 0});
    mesh.vertices.push_back(Vertex{plusCore.x, plusCore.y, c.r, c.g, c.b, core, 0, 0});
    mesh.vertices.push_back(Vertex{minusCore.x, minusCore.y, c.r, c.g, c.b, core, 0, 0});
    mesh.vertices.push_back(Vertex{minusOuter.x, minusOuter.y, c.r, c.g, c.b, 0, 0, 0});
    if (lastSection_ >= 0) {
        const std::int32_t a = lastSection_;
        mesh.indices.insert(mesh.indices.end(),
                            {a, a + 1, s + 1, a, s + 1, s, a + 1, a + 2, s + 2, a + 1, s + 2, s + 1,
                             a + 2, a + 3, s + 3, a + 2, s + 3, s + 2});
    } else {
        firstSection_ = s;
    }
    lastSection_ = s;
}

void Tessellator::CloseSections() {
    if (firstSection_ < 0 || lastSection_ == firstSection_) return;
    for (std::int32_t k = 0; k < 3; ++k) {
        mesh_->AddTriangle(lastSection_ + k, lastSection_ + k + 1, firstSection_ + k + 1);
        mesh_->AddTriangle(lastSection_ + k, firstSection_ + k + 1, firstSection_ + k);
    }
}

void Tessellator::StrokeCap(PointF p, PointF dir, float segment, bool start,
                            const StrokeStyle& style) {
    const PointF n = Perp(dir);
    const Profile& pr = profile_;
    auto section = [&](PointF q) {
        AddSection(q + n * pr.core, q + n * pr.outer, q - n * pr.core, q - n * pr.outer);
    };
    if (style.cap == LineCap::Round) {
        // Half disc beyond the end point: a fan for the core, a ring for the fringe.
        // The fan starts at one end of the diameter, whose ends are exactly the
        // section's core vertices: a fan around the centre would meet the strip in
        // a T-junction, and rounding can open a pixel-sized crack there.
        Mesh& mesh = *mesh_;
        const Color core = color_.WithAlpha(ScaleAlpha(color_.a, pr.alpha));
        const Color edge = color_.WithAlpha(0);
        const PointF back = start ? dir * -1.0f : dir;
        const std::int32_t steps = std::max(2, ArcSegments(pr.outer, kPi));
        std::int32_t first = -1, prev = -1;
        // From n through `back` to -n, clockwise or not depending on which side `back` is.
        const float sweep = Cross(n, back) >= 0 ? kPi : -kPi;
        TurnSteps(n, sweep, steps, [&](std::int32_t k, PointF v) {
            if (k == 0) v = n;
            if (k == steps) v = n * -1.0f;
            const std::int32_t c = mesh.AddVertex(p + v * pr.core, core);
            mesh.AddVertex(p + v * pr.outer, edge);
            if (prev >= 0) {
                if (prev != first) mesh.AddTriangle(first, prev, c);
                mesh.AddTriangle(prev, prev + 1, c + 1);
                mesh.AddTriangle(prev, c + 1, c);
            } else {
                first = c;
            }
            prev = c;
        });
        section(p);
        return;
    }
    const PointF q =
        style.cap == LineCap::Square ? p + dir * (start ? -0.5f : 0.5f) * style.width : p;
    // Short segments get a narrower end feather so the sections stay in order.
    const float e = std::min(feather_ * 0.5f, segment * 0.25f);
    if (e <= 0) {
        section(q);
        return;
    }
    // The end gets its own feather along the line, straddling the end like the sides.
    const Color saved = color_;
    if (start) {
        color_ = saved.WithAlpha(0);
        section(q - dir * e);
        color_ = saved;
        section(q + dir * e);
    } else {
        section(q - dir * e);
        color_ = saved.WithAlpha(0);
        section(q + dir * e);
        color_ = saved;
    }
}

void Tessellator::StrokeJoin(std::size_t i, std::size_t inSeg, std::size_t outSeg,
                             const StrokeStyle& style) {
    const PointF p = path_[i];
    const PointF u0 = segDir_[inSeg], u1 = segDir_[outSeg];
    const PointF n0 = Perp(u0), n1 = Perp(u1);
    const float cr = Cross(u0, u1), dt = Dot(u0, u1);
    const Profile& pr = profile_;
    if (std::fabs(cr) < 1e-4f && dt > 0) {
        AddSection(p + n0 * pr.core, p + n0 * pr.outer, p - n0 * pr.core, p - n0 * pr.outer);
        return;
    }
    const PointF dm = (n0 + n1) * 0.5f;
    const float len2 = Dot(dm, dm);
    const PointF miter = len2 > 1e-8f ? dm * (1.0f / len2) : PointF{};
    const float miterLength2 = len2 > 1e-8f ? 1.0f / len2 : 1e18f;
    // The inner corner is where the two offset edges cross, kept within the segments.
    const float reach = std::min(segLen_[inSeg], segLen_[outSeg]);
    const float in = cr > 0 ? 1.0f : -1.0f;  // the side the path turns towards
    const float out = -in;
    auto innerAt = [&](float h) {
        const float limit2 = h * h + reach * reach;
        const float len2h = miterLength2 * h * h;
        const float k = len2h > limit2 ? std::sqrt(limit2 / len2h) : 1.0f;
        return p + miter * (in * h * k);
    };
    const PointF ic = innerAt(pr.core), io = innerAt(pr.outer);
    auto add = [&](PointF outerDir) {
        const PointF oc = p + outerDir * pr.core, oo = p + outerDir * pr.outer;
        if (in > 0) {
            AddSection(ic, io, oc, oo);
        } else {
            AddSection(oc, oo, ic, io);
        }
    };
    if (style.join == LineJoin::Miter && miterLength2 <= style.miterLimit * style.miterLimit) {
        add(miter * out);
        return;
    }
    if (style.join == LineJoin::Round) {
        const float angle = std::acos(std::clamp(dt, -1.0f, 1.0f));
        const std::int32_t steps = std::max(1, ArcSegments(pr.outer, angle));
        const float turn = cr >= 0 ? angle : -angle;
        TurnSteps(n0 * out, turn, steps, [&](std::int32_t, PointF v) { add(v); });
        return;
    }
    add(n0 * out);
    add(n1 * out);
}

void Tessellator::Stroke(Mesh& mesh, std::span<const PointF> points, const StrokeStyle& style,
                         Color color) {
    const float w = style.width;
    if (!(w > 0) || !std::isfinite(w)) return;
    path_.clear();
    for (const PointF& p : points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
        if (path_.empty() || Length(p - path_.back()) > kEpsilon) path_.push_back(p);
    }
    bool closed = style.closed;
    if (closed && path_.size() > 1 && Length(path_.front() - path_.back()) <= kEpsilon)
        path_.pop_back();
    if (closed && path_.size() < 3) closed = false;
    if (path_.empty()) return;

    const float f = feather_;
    if (f <= 0) {
        profile_ = {w * 0.5f, w * 0.5f, 1};
    } else if (w >= f) {
        profile_ = {(w - f) * 0.5f, (w + f) * 0.5f, 1};
    } else {
        // Thinner than the feather: keep the ink (width x alpha) and fade.
        const float outer = (w + f) * 0.5f;
        profile_ = {0, outer, w / outer};
    }
    mesh_ = &mesh;
    color_ = color;
    BeginSection();

    const std::size_t n = path_.size();
    if (n == 1) {
        if (style.cap == LineCap::Butt) return;
        // A dot: a disc for round caps, a square for square caps.
        const PointF c = path_[0];
        const float r = w * 0.5f;
        std::vector<PointF>& shape = scratchPoints_;
        shape.clear();
        if (style.cap == LineCap::Round) {
            const std::int32_t steps = ArcSegments(r, 2 * kPi);
            TurnSteps({1, 0}, 2 * kPi, steps, [&](std::int32_t k, PointF v) {
                if (k < steps) shape.push_back(c + v * r);
            });
        } else {
            shape = {c + PointF{-r, -r}, c + PointF{r, -r}, c + PointF{r, r}, c + PointF{-r, r}};
        }
        FillFan(mesh, shape, color);
        return;
    }

    // Unit direction and length of segment k, from point k to the next.
    const std::size_t segments = closed ? n : n - 1;
    segDir_.resize(segments);
    segLen_.resize(segments);
    for (std::size_t k = 0; k < segments; ++k) {
        const PointF d = path_[k + 1 == n ? 0 : k + 1] - path_[k];
        segLen_[k] = Length(d);
        segDir_[k] = d * (1.0f / segLen_[k]);
    }
    if (closed) {
        for (std::size_t i = 0; i < n; ++i) StrokeJoin(i, i == 0 ? n - 1 : i - 1, i, style);
        CloseSections();
    } else {
        StrokeCap(path_[0], segDir_[0], segLen_[0], true, style);
        for (std::size_t i = 1; i + 1 < n; ++i) StrokeJoin(i, i - 1, i, style);
        StrokeCap(path_[n - 1], segDir_[n - 2], segLen_[n - 2], false, style);
    }
    mesh_ = nullptr;
}

}  // namespace zt::engine
