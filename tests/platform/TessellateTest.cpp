/*
 * Checks the geometry code by measuring the triangles it emits rather than comparing exact vertex
 * lists. The small helpers build outlines with known areas and reduce a mesh to one number, its
 * area weighted by alpha. The ear clipping, fill and stroke tests then compare that number or
 * plain triangle areas with values worked out by hand. Most tests walk a table of named cases, and
 * the name is printed when one fails. Fills and strokes run through a Tessellator that is reused
 * from case to case while each case gets a fresh Mesh, so anything carried over between shapes
 * would show up as a wrong area.
 */
#include "engine/render/Tessellate.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

namespace zt::engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr double kPiD = std::numbers::pi;

// Twice the signed area: the sign gives the winding and the size is double, so (0,0), (10,0),
// (0,10) gives 100 for an area of 50. Callers halve it or compare it with another doubled area.
double TriangleArea2(PointF a, PointF b, PointF c) {
    return static_cast<double>(Cross(b - a, c - a));
}

// Integral of alpha over the mesh (alpha is linear on each triangle, so the mean of
// the corners is exact): the "ink" a shape puts down.
double Ink(const Mesh& mesh) {
    double sum = 0;
    // Writing the bound as t + 2 < size keeps an empty index list out of the loop, where size - 2
    // would wrap around because the type is unsigned.
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const Vertex& a = mesh.vertices[static_cast<std::size_t>(mesh.indices[t])];
        const Vertex& b = mesh.vertices[static_cast<std::size_t>(mesh.indices[t + 1])];
        const Vertex& c = mesh.vertices[static_cast<std::size_t>(mesh.indices[t + 2])];
        // The absolute value makes winding irrelevant, but it also means overlapping triangles are
        // counted twice, so a stroke that folds over itself comes out too heavy.
        const double area = std::fabs(TriangleArea2({a.x, a.y}, {b.x, b.y}, {c.x, c.y})) / 2;
        // An opaque triangle of area 50 adds 50; with two of its corners transparent, as in a
        // feathered edge, it adds 50 * 255 / 765, about 16.7.
        sum += area * (a.a + b.a + c.a) / (3.0 * 255.0);
    }
    return sum;
}

// Looks at every vertex, including those no triangle refers to, which Ink would never read.
bool AllFinite(const Mesh& mesh) {
    for (const Vertex& v : mesh.vertices) {
        if (!std::isfinite(v.x) || !std::isfinite(v.y)) return false;
    }
    return true;
}

std::vector<PointF> Star(int points, float outer, float inner) {
    std::vector<PointF> out;
    // Outer and inner corners alternate, starting at (100, 100 - outer). The signed area has size
    // points * outer * inner * sin(pi / points) when halved, about 7524 for Star(5, 80, 32).
    for (int k = 0; k < 2 * points; ++k) {
        const float r = k % 2 == 0 ? outer : inner;
        const float t = kPi * static_cast<float>(k) / static_cast<float>(points) - kPi / 2;
        out.push_back({100 + r * std::cos(t), 100 + r * std::sin(t)});
    }
    return out;
}

std::vector<PointF> Reversed(std::vector<PointF> p) {
    // Same outline with the opposite winding, so the tests can show that neither direction is
    // favoured.
    return {p.rbegin(), p.rend()};
}

struct PolygonCase {
    std::string name;
    std::vector<PointF> points;
};

// A wobbly closed curve like a region's coastline; `seed` varies the wobble.
std::vector<PointF> Coastline(int n, std::uint32_t seed) {
    std::vector<PointF> out;
    std::uint32_t state = seed;
    auto noise = [&state] {
        // The unsigned state wraps modulo 2^32, so a seed gives the same outline on every run.
        // Only the top 24 bits are used: a float holds them exactly, which keeps the result below
        // 1.
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    };
    const float a = 20 + 40 * noise(), b = 5 + 20 * noise();
    for (int k = 0; k < n; ++k) {
        const float t = 2 * kPi * static_cast<float>(k) / static_cast<float>(n);
        // The wobbles take away less than 60 + 25 from 300, so r stays positive while the angle
        // only grows. The curve therefore never crosses itself, whatever the seed.
        const float r = 300 + a * std::sin(7 * t) + b * std::sin(31 * t) + 8 * noise();
        out.push_back({500 + r * std::cos(t), 500 + r * std::sin(t)});
    }
    return out;
}

std::vector<PolygonCase> ConcaveCases() {
    const std::vector<PointF> l = {{0, 0}, {30, 0}, {30, 10}, {10, 10}, {10, 40}, {0, 40}};
    const std::vector<PointF> comb = {{0, 0},   {50, 0},  {50, 30}, {40, 30}, {40, 10}, {30, 10},
                                      {30, 30}, {20, 30}, {20, 10}, {10, 10}, {10, 30}, {0, 30}};
    // Points such as (10, 0) lie in the middle of a straight edge, so some corners have no turn at
    // all and can yield flat triangles.
    const std::vector<PointF> collinear = {{0, 0},   {10, 0},  {20, 0},  {20, 10},
                                           {20, 20}, {10, 20}, {10, 10}, {0, 10}};
    const std::vector<PointF> spiral = {{0, 0},   {60, 0},  {60, 60}, {10, 60}, {10, 20},
                                        {40, 20}, {40, 40}, {30, 40}, {30, 30}, {20, 30},
                                        {20, 50}, {50, 50}, {50, 10}, {0, 10}};
    return {
        {"L shape", l},
        {"L shape reversed", Reversed(l)},
        {"comb", comb},
        {"comb reversed", Reversed(comb)},
        {"five-point star", Star(5, 80, 32)},
        {"twelve-point star reversed", Reversed(Star(12, 90, 60))},
        {"collinear points", collinear},
        {"spiral", spiral},
        {"square with a repeated point", {{0, 0}, {10, 0}, {10, 0}, {10, 10}, {0, 10}}},
        {"coastline of 1000 points", Coastline(1000, 1)},
        {"coastline of 300 points", Coastline(300, 7)},
        {"coastline reversed", Reversed(Coastline(500, 3))},
    };
}

TEST(EarClip, ConcavePolygonsGiveNMinus2TrianglesWithThePolygonsArea) {
    for (const PolygonCase& c : ConcaveCases()) {
        std::vector<std::int32_t> tris, scratch;
        ASSERT_TRUE(EarClip(c.points, tris, scratch)) << c.name;
        // The count holds for flat corners and repeated points too: the square with a repeated
        // point has five points and must give three triangles, one of them without area.
        ASSERT_EQ(tris.size(), 3 * (c.points.size() - 2)) << c.name;
        // Doubled like TriangleArea2, so the two compare without halving. The L shape gives 1200
        // in size, for an area of 600.
        const auto polygon = static_cast<double>(SignedArea2(c.points));
        double sumAbs = 0;
        for (std::size_t t = 0; t < tris.size(); t += 3) {
            const double a = TriangleArea2(c.points[static_cast<std::size_t>(tris[t])],
                                           c.points[static_cast<std::size_t>(tris[t + 1])],
                                           c.points[static_cast<std::size_t>(tris[t + 2])]);
            // Same winding as the polygon (or flat): nothing folded over.
            EXPECT_GE(a * polygon, -1e-6) << c.name << " triangle " << t / 3;
            // Matching winding alone would still allow overlaps or gaps. With the sum of sizes
            // equal to the polygon's own, the triangles have to cover it once.
            sumAbs += std::fabs(a);
        }
        EXPECT_NEAR(sumAbs, std::fabs(polygon), 1e-3 * std::fabs(polygon)) << c.name;
    }
}

TEST(EarClip, SelfIntersectingInputStillEnds) {
    // The two halves of the bow tie cancel to a signed area of 0, so there is no winding or area
    // to compare against. Only termination and the triangle count are checked here.
    const std::vector<PointF> bowTie = {{0, 0}, {10, 10}, {10, 0}, {0, 10}};
    const std::vector<PointF> pentagram = {{50, 0}, {80, 90}, {5, 35}, {95, 35}, {20, 90}};
    for (const auto& p : {bowTie, pentagram}) {
        std::vector<std::int32_t> tris, scratch;
        ASSERT_TRUE(EarClip(p, tris, scratch));
        EXPECT_EQ(tris.size(), 3 * (p.size() - 2));
    }
    std::vector<std::int32_t> tris, scratch;
    // Two points have no interior: the call must report failure and leave no indices behind.
    EXPECT_FALSE(EarClip(std::vector<PointF>{{0, 0}, {1, 1}}, tris, scratch));
    EXPECT_TRUE(tris.empty());
}

TEST(Tessellate, IsConvex) {
    struct Case {
        const char* name;
        std::vector<PointF> points;
        bool convex;
    };
    // The pentagram and the square wound twice turn the same way at every corner, so checking the
    // sign of the turns is not enough; the total turning must also be a single full circle. Points
    // in the middle of an edge must not count against convexity.
    const Case cases[] = {
        {"triangle", {{0, 0}, {10, 0}, {0, 10}}, true},
        {"square reversed", {{0, 0}, {0, 10}, {10, 10}, {10, 0}}, true},
        {"square with mid-edge points", {{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}}, true},
        {"L shape", {{0, 0}, {30, 0}, {30, 10}, {10, 10}, {10, 40}, {0, 40}}, false},
        {"pentagram", {{50, 0}, {80, 90}, {5, 35}, {95, 35}, {20, 90}}, false},
        {"two points", {{0, 0}, {1, 1}}, false},
        {"square wound twice",
         {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}, {10, 0}, {10, 10}, {0, 10}},
         false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsConvex(c.points), c.convex) << c.name;
}

TEST(Tessellate, ArcSegmentsKeepChordsWithinATenthOfAPixel) {
    std::int32_t previous = 0;
    // The radii must stay in rising order, because each count is compared with the one before it.
    for (float r : {1.0f, 4.0f, 20.0f, 100.0f, 400.0f}) {
        const std::int32_t n = ArcSegments(r, 2 * kPi);
        EXPECT_GE(n, 8) << r;
        EXPECT_GE(n, previous) << r;
        // A chord spans 2 * pi / n, so its middle lies r * (1 - cos(pi / n)) inside the circle.
        // For r = 100 this needs at least 71 segments to stay within 0.1; the limit below adds a
        // little for float rounding.
        const float sagitta = r * (1 - std::cos(kPi / static_cast<float>(n)));
        EXPECT_LE(sagitta, 0.1001f) << r;
        previous = n;
    }
    // A zero or not-a-number radius still yields one segment, so the count stays usable as a
    // divisor.
    EXPECT_EQ(ArcSegments(0, 1), 1);
    EXPECT_EQ(ArcSegments(std::numeric_limits<float>::quiet_NaN(), 1), 1);
    EXPECT_LT(ArcSegments(100, kPi / 2), ArcSegments(100, 2 * kPi));
}

TEST(Tessellate, FillsPutDownTheirAreaInInk) {
    Tessellator tess;
    std::vector<PointF> circle;
    for (int k = 0; k < 96; ++k) {
        const float t = 2 * kPi * static_cast<float>(k) / 96;
        circle.push_back({50 + 30 * std::cos(t), 50 + 30 * std::sin(t)});
    }
    const std::vector<PointF> rect = {{10, 10}, {30, 10}, {30, 20}, {10, 20}};
    struct Case {
        const char* name;
        std::vector<PointF> points;
        bool concave;
    };
    const Case cases[] = {
        {"rectangle", rect, false},
        {"rectangle reversed", Reversed(rect), false},
        {"circle", circle, false},
        {"star", Star(5, 80, 32), true},
        {"L shape", {{0, 0}, {30, 0}, {30, 10}, {10, 10}, {10, 40}, {0, 40}}, true},
    };
    for (const Case& c : cases) {
        Mesh mesh;
        if (c.concave) {
            tess.FillConcave(mesh, c.points, Color{255, 255, 255, 255});
        } else {
            tess.FillFan(mesh, c.points, Color{255, 255, 255, 255});
        }
        // The reference is the area of the point list itself, so the circle is measured as its
        // 96-sided polygon and not as pi * r * r. The soft edge has to lose inside the outline
        // about what it adds outside.
        const double area = std::fabs(static_cast<double>(SignedArea2(c.points))) / 2;
        EXPECT_NEAR(Ink(mesh), area, 0.01 * area + 1.0) << c.name;
        // One inner and one outer vertex per point; the outer ring is transparent.
        ASSERT_EQ(mesh.vertices.size(), 2 * c.points.size()) << c.name;
        // Inner and outer vertices alternate, which puts the outer ring at the odd positions.
        for (std::size_t i = 1; i < mesh.vertices.size(); i += 2)
            EXPECT_EQ(mesh.vertices[i].a, 0) << c.name;
    }
}

TEST(Tessellate, WithoutFeatherAFillIsJustItsTriangles) {
    Tessellator tess;
    tess.SetFeather(0);
    Mesh mesh;
    const std::vector<PointF> l = {{0, 0}, {30, 0}, {30, 10}, {10, 10}, {10, 40}, {0, 40}};
    tess.FillConcave(mesh, l, Color{});
    EXPECT_EQ(mesh.vertices.size(), l.size());
    EXPECT_EQ(mesh.indices.size(), 3 * (l.size() - 2));
    // The L is 30 x 10 plus 10 x 30. The sum reaches 600 only if a default Color is opaque.
    EXPECT_NEAR(Ink(mesh), 600, 1e-3);
}

TEST(Tessellate, ThickLinesPutDownLengthTimesWidth) {
    const std::vector<PointF> straight = {{10, 10}, {110, 10}};
    const std::vector<PointF> diagonal = {{10, 10}, {70, 90}};  // length 100
    const std::vector<PointF> corner = {{0, 0}, {100, 0}, {100, 100}};
    const std::vector<PointF> square = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    struct Case {
        const char* name;
        std::vector<PointF> points;
        StrokeStyle style;
        double expected;
    };
    auto style = [](float w, LineCap cap, LineJoin join, bool closed = false) {
        StrokeStyle s;
        s.width = w;
        s.cap = cap;
        s.join = join;
        s.closed = closed;
        return s;
    };
    const double w = 6;
    // At the corner the two 100 x 4 arms overlap in a 2 x 2 square inside, and the miter fills an
    // equal square outside, so the total stays 800. A round join swaps that outer 4 for a quarter
    // disc of area pi, a bevel for a triangle of 2. Square caps add half a width at each end; two
    // round caps make one disc of radius 3, hence 9 * pi.
    const Case cases[] = {
        {"butt", straight, style(6, LineCap::Butt, LineJoin::Miter), 100 * w},
        {"butt diagonal", diagonal, style(6, LineCap::Butt, LineJoin::Miter), 100 * w},
        {"hairline keeps its ink", straight, style(0.5f, LineCap::Butt, LineJoin::Miter), 50},
        {"one pixel", straight, style(1, LineCap::Butt, LineJoin::Miter), 100},
        {"square caps", straight, style(6, LineCap::Square, LineJoin::Miter), (100 + w) * w},
        {"round caps", straight, style(6, LineCap::Round, LineJoin::Miter), 100 * w + kPiD * 9},
        {"miter corner", corner, style(4, LineCap::Butt, LineJoin::Miter), 800},
        {"round corner", corner, style(4, LineCap::Butt, LineJoin::Round), 800 - 4 + kPiD},
        {"bevel corner", corner, style(4, LineCap::Butt, LineJoin::Bevel), 800 - 4 + 2},
        {"closed square", square, style(4, LineCap::Butt, LineJoin::Miter, true), 1600},
        {"closed square, round", square, style(4, LineCap::Butt, LineJoin::Round, true),
         1600 - 16 + 4 * kPiD},
    };
    Tessellator tess;
    for (const Case& c : cases) {
        Mesh mesh;
        tess.Stroke(mesh, c.points, c.style, Color{255, 255, 255, 255});
        EXPECT_NEAR(Ink(mesh), c.expected, 0.003 * c.expected + 1.0) << c.name;
        EXPECT_TRUE(AllFinite(mesh)) << c.name;
    }
}

TEST(Tessellate, SharpMitersFallBackToBevels) {
    // A hairpin: the miter would reach ~23 half-widths out.
    const std::vector<PointF> hairpin = {{0, 0}, {100, 0}, {0, 10}};
    StrokeStyle s;
    s.width = 4;
    s.join = LineJoin::Miter;
    Tessellator tess;
    Mesh mesh;
    tess.Stroke(mesh, hairpin, s, Color{});
    float maxX = 0;
    for (const Vertex& v : mesh.vertices) maxX = std::max(maxX, v.x);
    // The tip is at x = 100 and half the width is 2, so a bevel ends near 102; the rest is room
    // for the soft edge.
    EXPECT_LT(maxX, 104);
    EXPECT_TRUE(AllFinite(mesh));
}

TEST(Tessellate, DegenerateStrokesDrawNothingOrADot) {
    Tessellator tess;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    StrokeStyle round;
    round.width = 10;
    round.cap = LineCap::Round;
    struct Case {
        const char* name;
        std::vector<PointF> points;
        StrokeStyle style;
        double ink;
    };
    // Each variant changes one field of the round style, so the closed one keeps its round caps,
    // and those show when it is drawn as open.
    StrokeStyle zero = round;
    zero.width = 0;
    StrokeStyle butt = round;
    butt.cap = LineCap::Butt;
    StrokeStyle closed = round;
    closed.closed = true;
    // One bad coordinate drops the whole stroke, even though its first point is finite. Repeated
    // points collapse: two equal ones leave a dot of radius 5, and the closed case loses its last
    // point, leaving a 10 x 10 bar plus two half discs, about 178.5.
    const Case cases[] = {
        {"no points", {}, round, 0},
        {"not a number", {{0, 0}, {nan, 4}}, round, 0},
        {"zero width", {{0, 0}, {10, 0}}, zero, 0},
        {"one point, butt", {{5, 5}}, butt, 0},
        {"one point, round: a dot", {{50, 50}, {50, 50}}, round, kPiD * 25},
        {"closed with two points is open", {{0, 0}, {10, 0}, {0, 0}}, closed, 10 * 10 + kPiD * 25},
    };
    for (const Case& c : cases) {
        Mesh mesh;
        tess.Stroke(mesh, c.points, c.style, Color{255, 255, 255, 255});
        // Round parts are polygons whose chords stay within 0.1 px of the circle.
        EXPECT_NEAR(Ink(mesh), c.ink, 2 * kPiD * 5 * 0.1 + 0.5) << c.name;
        EXPECT_TRUE(AllFinite(mesh)) << c.name;
    }
}

TEST(Tessellate, GradientColoursFollowThePoints) {
    Tessellator tess;
    const std::vector<PointF> points = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};
    const std::vector<Color> colors = {
        {0, 0, 0, 255}, {0, 0, 0, 255}, {255, 255, 255, 255}, {255, 255, 255, 255}};
    const std::vector<std::int32_t> interior = {0, 1, 2, 0, 2, 3};
    Mesh mesh;
    tess.FillTriangulated(mesh, points, colors, interior);
    ASSERT_EQ(mesh.vertices.size(), 8u);
    // Point i owns vertex 2 * i on the inside and 2 * i + 1 on the outside, so 4 and 5 belong to
    // point 2, which is white.
    EXPECT_EQ(mesh.vertices[0].r, 0);
    EXPECT_EQ(mesh.vertices[4].r, 255);
    EXPECT_EQ(mesh.vertices[5].a, 0);
    // Indices out of range are dropped, not followed.
    Mesh bad;
    // Index 9 lies beyond the 4 points and also beyond the 8 vertices they produce, so copying it
    // through in either numbering would fail the check.
    tess.FillTriangulated(bad, points, colors, std::vector<std::int32_t>{0, 1, 9});
    for (std::int32_t i : bad.indices) EXPECT_LT(static_cast<std::size_t>(i), bad.vertices.size());
}

}  // namespace
}  // namespace zt::engine
