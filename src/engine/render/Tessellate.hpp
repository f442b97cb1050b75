#pragma once
// Turns shapes given in device pixels into triangles. Every filled shape and line
// gets a feather ring: its outer vertices have alpha 0, so edges come out smooth
// on renderers without multisampling. The ring straddles the true edge (half a
// feather inside, half outside), which makes a pixel-aligned rectangle cover
// exactly its pixels and a sub-pixel edge cover its pixel by the right fraction.

#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/platform/Renderer.hpp"
#include "engine/render/Color.hpp"
#include "engine/render/Geometry.hpp"

namespace zt::engine {

// Vertices and indices of one batch; cleared between batches, capacity kept.
struct Mesh {
    std::vector<Vertex> vertices;
    std::vector<std::int32_t> indices;

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    std::int32_t AddVertex(PointF p, Color c, float u = 0, float v = 0) {
        vertices.push_back(Vertex{p.x, p.y, c.r, c.g, c.b, c.a, u, v});
        return static_cast<std::int32_t>(vertices.size() - 1);
    }
    void AddTriangle(std::int32_t i0, std::int32_t i1, std::int32_t i2) {
        indices.push_back(i0);
        indices.push_back(i1);
        indices.push_back(i2);
    }
};

enum class LineJoin { Miter, Round, Bevel };
enum class LineCap { Butt, Round, Square };

struct StrokeStyle {
    float width = 1;
    LineJoin join = LineJoin::Round;
    LineCap cap = LineCap::Butt;
    bool closed = false;
    float miterLimit = 4;  // longer miters fall back to a bevel
};

// Twice the signed area; positive when the points turn clockwise on screen (y down).
float SignedArea2(std::span<const PointF> polygon);
bool IsConvex(std::span<const PointF> polygon);

// Ear clipping of a simple polygon (either winding, collinear and repeated points
// allowed). Appends n-2 triangles as indices into `polygon`; returns false for
// fewer than three points. A self-intersecting polygon still yields n-2 triangles,
// though they may overlap.
bool EarClip(std::span<const PointF> polygon, std::vector<std::int32_t>& triangles,
             std::vector<std::int32_t>& scratch);

// Segments for an arc of `radius` pixels over `sweep` radians, keeping the chord
// within a quarter pixel of the circle.
std::int32_t ArcSegments(float radius, float sweep);

// Calls fn(k, v) for k = 0..segments with v = `from` turned by sweep * k / segments
// (positive: clockwise on screen). One sincos for the whole arc.
template <typename Fn>
void TurnSteps(PointF from, float sweep, std::int32_t segments, Fn&& fn) {
    const double step =
        static_cast<double>(sweep) / static_cast<double>(segments > 0 ? segments : 1);
    const double cs = std::cos(step), sn = std::sin(step);
    double x = static_cast<double>(from.x), y = static_cast<double>(from.y);
    for (std::int32_t k = 0; k <= segments; ++k) {
        fn(k, PointF{static_cast<float>(x), static_cast<float>(y)});
        const double nx = x * cs - y * sn;
        y = x * sn + y * cs;
        x = nx;
    }
}

class Tessellator {
public:
    // Width of the feather ring in device pixels; 0 draws hard edges.
    void SetFeather(float pixels) { feather_ = pixels > 0 ? pixels : 0; }
    float Feather() const { return feather_; }

    // A polygon that is star-shaped from its first point (every convex polygon is).
    void FillFan(Mesh& mesh, std::span<const PointF> points, Color color);
    // Any simple polygon, triangulated by ear clipping.
    void FillConcave(Mesh& mesh, std::span<const PointF> points, Color color);
    // A contour with its own interior triangles and one colour per point
    // (gradients); `colors` may also hold a single colour for all points.
    void FillTriangulated(Mesh& mesh, std::span<const PointF> points, std::span<const Color> colors,
                          std::span<const std::int32_t> interior);
    void Stroke(Mesh& mesh, std::span<const PointF> points, const StrokeStyle& style, Color color);

private:
    struct Profile {
        float core = 0, outer = 0;  // half widths: full alpha up to core, 0 at outer
        float alpha = 1;            // thin lines fade instead of shrinking below a pixel
    };

    void OutwardNormals(std::span<const PointF> points, float sign);
    void BeginSection();
    void AddSection(PointF plusCore, PointF plusOuter, PointF minusCore, PointF minusOuter);
    void CloseSections();
    void StrokeCap(PointF p, PointF dir, float segment, bool start, const StrokeStyle& style);
    void StrokeJoin(std::size_t i, std::size_t inSeg, std::size_t outSeg, const StrokeStyle& style);

    float feather_ = 1;
    std::vector<PointF> normals_;
    std::vector<std::int32_t> triangles_;
    std::vector<std::int32_t> scratch_;
    std::vector<PointF> path_;
    std::vector<PointF> scratchPoints_;
    std::vector<PointF> segDir_;
    std::vector<float> segLen_;

    // Stroke state.
    Mesh* mesh_ = nullptr;
    Color color_{};
    Profile profile_{};
    std::int32_t firstSection_ = -1, lastSection_ = -1;
};

}  // namespace zt::engine
