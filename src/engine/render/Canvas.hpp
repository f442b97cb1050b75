#pragma once
// Immediate-mode drawing on a Renderer. Shapes are transformed to device pixels,
// tessellated (with an anti-aliasing feather ring) and collected into one batch
// that is submitted as a single DrawTriangles until the texture, blend mode, clip
// or render target changes. Buffers are kept between frames, so a steady frame
// does not allocate.
//
// Angles are radians; 0 points along +x and positive angles turn clockwise on
// screen (y grows downwards).

#include <cstdint>
#include <span>
#include <vector>

#include "engine/platform/Renderer.hpp"
#include "engine/platform/TextShaper.hpp"
#include "engine/render/Color.hpp"
#include "engine/render/Geometry.hpp"
#include "engine/render/Tessellate.hpp"

namespace zt::engine {

// Radii of a rounded rectangle's corners; clamped so that neighbours never overlap.
struct CornerRadii {
    float topLeft = 0, topRight = 0, bottomRight = 0, bottomLeft = 0;
    static constexpr CornerRadii All(float r) { return {r, r, r, r}; }
};

struct GradientStop {
    float position = 0;  // 0..1 along the gradient
    Color color;
};

enum class GradientDirection { Vertical, Horizontal };  // top to bottom, left to right

struct CanvasStats {
    std::int32_t drawCalls = 0;
    std::int32_t vertices = 0;
    std::int32_t triangles = 0;
};

class Canvas {
public:
    explicit Canvas(Renderer& renderer);
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    Renderer& Target() { return renderer_; }

    // Starts a frame of drawing: identity transform, no clip, alpha blending, full
    // opacity, statistics reset. End() submits what is left (call before EndFrame).
    void Begin();
    void End();
    void Flush();
    const CanvasStats& Stats() const { return stats_; }

    // Draws into a render target (kNoTexture = the screen). Flushes first; the clip
    // stack starts empty on the new target.
    void SetRenderTarget(TextureId target);

    // Transform stack: Translate/Rotate/Scale act in the current local space.
    void PushTransform();
    void PopTransform();
    void Translate(float x, float y);
    void Rotate(float radians);
    void Scale(float sx, float sy);
    void SetTransform(const Affine2D& transform) { transform_ = transform; }
    const Affine2D& Transform() const { return transform_; }

    // Clip stack: the rectangle is in local coordinates; under rotation its
    // bounding box clips. Each level is intersected with the one below.
    void PushClip(const RectF& rect);
    void PopClip();

    // Opacity stack: multiplies every colour's alpha (canvas groups, fades).
    void PushOpacity(float factor);
    void PopOpacity();

    void SetBlendMode(BlendMode blend) { blend_ = blend; }
    BlendMode GetBlendMode() const { return blend_; }
    // Anti-aliasing feather in device pixels (default 1; 0 = hard edges).
    void SetFeather(float pixels) { tess_.SetFeather(pixels); }
    float Feather() const { return tess_.Feather(); }

    void FillRect(const RectF& rect, Color color);
    void FillRoundedRect(const RectF& rect, const CornerRadii& radii, Color color);
    void FillCircle(PointF centre, float radius, Color color);
    void FillEllipse(PointF centre, float rx, float ry, Color color);
    // Any simple polygon, convex or concave (no holes).
    void FillPolygon(std::span<const PointF> points, Color color);
    // The same with its triangles worked out beforehand (EarClip), for big static
    // outlines such as map regions: ear clipping is then not redone every frame.
    void FillPolygon(std::span<const PointF> points, std::span<const std::int32_t> triangles,
                     Color color);
    void StrokePolyline(std::span<const PointF> points, const StrokeStyle& style, Color color);
    void StrokeRoundedRect(const RectF& rect, const CornerRadii& radii, float width, Color color);
    void StrokeCircle(PointF centre, float radius, float width, Color color);
    void StrokeArc(PointF centre, float radius, float startAngle, float sweep, float width,
                   Color color, LineCap cap = LineCap::Butt);
    // A pie slice from the centre; a sweep of 2*pi or more is a full disc.
    void FillPie(PointF centre, float radius, float startAngle, float sweep, Color color);
    // Radial fill of a progress disc: `amount` 0..1 of the full turn from `startAngle`.
    void FillRadial(PointF centre, float radius, float amount, float startAngle, bool clockwise,
                    Color color);
    // Two or more stops (sorted here; the ends extend to the rectangle's edges).
    void LinearGradientRect(const RectF& rect, std::span<const GradientStop> stops,
                            GradientDirection direction);
    void TexturedQuad(TextureId texture, const RectF& rect, const RectF& uv = {0, 0, 1, 1},
                      Color tint = {});
    // Glyphs of a shaped run with its origin on the baseline at `origin`.
    void DrawShapedRun(const ShapedRun& run, PointF origin, Color color);

private:
    void Use(TextureId texture);
    void ApplyClip();
    Color Apply(Color c) const;
    void TransformInto(std::span<const PointF> local);
    void ArcPoints(std::vector<PointF>& out, PointF centre, float rx, float ry, float start,
                   float sweep, bool includeEnd) const;
    void RoundedRectPoints(const RectF& rect, const CornerRadii& radii);
    void AfterShape();

    Renderer& renderer_;
    Tessellator tess_;
    Mesh mesh_;
    CanvasStats stats_;

    TextureId texture_ = kNoTexture;
    BlendMode blend_ = BlendMode::Alpha;
    BlendMode batchBlend_ = BlendMode::Alpha;
    Affine2D transform_;
    float opacity_ = 1;
    bool clippedOut_ = false;  // the clip rectangle is empty
    std::vector<Affine2D> transforms_;
    std::vector<RectI> clips_;
    std::vector<float> opacities_;

    std::vector<PointF> local_;
    std::vector<PointF> device_;
    std::vector<Color> colors_;
    std::vector<std::int32_t> indices_;
    std::vector<GradientStop> stops_;
};

}  // namespace zt::engine
