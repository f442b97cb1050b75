/*
 * Turns 2-D shapes into coloured triangles in device pixels and gathers them in one mesh, so that
 * many shapes share a draw call. A shape is built in local_, transformed into device_, tessellated
 * into mesh_ and sent by Flush once the texture, blend mode, clip or target changes or the batch
 * grows large. Use has to run before a shape adds vertices, and AfterShape once it is complete.
 * The scratch buffers are shared by the drawing methods, so their contents last only until the
 * next shape. Drawing belongs between Begin, which resets the state, and End, which sends the last
 * batch.
 */
#include "engine/render/Canvas.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/Log.hpp"

namespace zt::engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// A batch this large is sent even without a state change, to bound its memory:
// the map of Italy is one untextured batch, and the buffer keeps its largest
// size for the whole run (16K vertices are about 320 KiB).
constexpr std::size_t kMaxBatchVertices = 1u << 14;

bool Finite(const RectF& r) {
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.w) && std::isfinite(r.h);
}

bool Finite(PointF p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// Rectangles that do not meet give size 0, never a negative one: x spans 0..10 and 20..25 yield x0
// = 20, x1 = 10 and so width 0.
RectI Intersect(const RectI& a, const RectI& b) {
    const std::int32_t x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const std::int32_t x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// The clamp keeps the cast in range and leaves room to subtract two results, which differ by at
// most 2e8, without overflow.
std::int32_t RoundToInt(float v) {
    return static_cast<std::int32_t>(std::lround(std::clamp(v, -1e8f, 1e8f)));
}

}  // namespace

Canvas::Canvas(Renderer& renderer) : renderer_(renderer) {
    mesh_.vertices.reserve(4096);
    mesh_.indices.reserve(8192);
}

void Canvas::Begin() {
    mesh_.Clear();
    stats_ = {};
    texture_ = kNoTexture;
    blend_ = batchBlend_ = BlendMode::Alpha;
    transform_ = {};
    opacity_ = 1;
    transforms_.clear();
    clips_.clear();
    opacities_.clear();
    clippedOut_ = false;
    renderer_.SetClip(nullptr);
}

// The stacks are only checked here; Begin clears whatever an unbalanced frame left on them.
void Canvas::End() {
    Flush();
    if (!transforms_.empty() || !clips_.empty() || !opacities_.empty()) {
        zt::Log::Warning("Canvas: frame ended with unbalanced push/pop");
    }
}

// Sends the batch with batchBlend_, the mode its shapes were added under, as blend_ may already
// hold the mode for the next shape. Whatever changes the texture, clip or target must flush first,
// or waiting shapes would be drawn with the new state.
void Canvas::Flush() {
    if (mesh_.indices.empty()) {
        // Vertices without triangles draw nothing, but left behind they would shift the numbering
        // of the next batch.
        mesh_.Clear();
        return;
    }
    renderer_.DrawTriangles(mesh_.vertices, mesh_.indices, texture_, batchBlend_);
    ++stats_.drawCalls;
    stats_.vertices += static_cast<std::int32_t>(mesh_.vertices.size());
    stats_.triangles += static_cast<std::int32_t>(mesh_.indices.size() / 3);
    mesh_.Clear();
}

void Canvas::SetRenderTarget(TextureId target) {
    Flush();
    renderer_.SetRenderTarget(target);
    // Clips are in pixels of the old target, so they are dropped, not carried over. A PopClip
    // still owed for one of them finds the stack empty and does nothing. The transform and opacity
    // stay as they were.
    clips_.clear();
    clippedOut_ = false;
    renderer_.SetClip(nullptr);
}

void Canvas::PushTransform() {
    transforms_.push_back(transform_);
}

void Canvas::PopTransform() {
    if (transforms_.empty()) return;
    transform_ = transforms_.back();
    transforms_.pop_back();
}

// The new step is multiplied on the right, here as in Rotate and Scale, so the order of calls
// matters: translating and then scaling is not the same as the reverse.
void Canvas::Translate(float x, float y) {
    transform_ = transform_ * Affine2D::Translation(x, y);
}

void Canvas::Rotate(float radians) {
    transform_ = transform_ * Affine2D::Rotation(radians);
}

void Canvas::Scale(float sx, float sy) {
    transform_ = transform_ * Affine2D::Scaling(sx, sy);
}

// Clips are whole-pixel, axis-aligned boxes; a rotated rectangle is clipped to the bounding box of
// its four corners. An empty or non-finite one is pushed as a clip of size 0, which hides
// everything and keeps the matching PopClip balanced.
void Canvas::PushClip(const RectF& rect) {
    Flush();
    RectI clip{};
    if (Finite(rect) && !rect.Empty()) {
        const PointF corners[4] = {transform_.Apply({rect.x, rect.y}),
                                   transform_.Apply({rect.Right(), rect.y}),
                                   transform_.Apply({rect.Right(), rect.Bottom()}),
                                   transform_.Apply({rect.x, rect.Bottom()})};
        float x0 = corners[0].x, y0 = corners[0].y, x1 = x0, y1 = y0;
        for (const PointF& c : corners) {
            x0 = std::min(x0, c.x);
            y0 = std::min(y0, c.y);
            x1 = std::max(x1, c.x);
            y1 = std::max(y1, c.y);
        }
        // The edges are rounded, not the width, so neighbouring clips meet without a gap: 0..10.5
        // and 10.5..20 both put the shared edge at 11.
        const std::int32_t ix0 = RoundToInt(x0), iy0 = RoundToInt(y0);
        clip = {ix0, iy0, std::max(0, RoundToInt(x1) - ix0), std::max(0, RoundToInt(y1) - iy0)};
    }
    // The top of the stack already holds the intersection of the clips below it, so one step is
    // enough.
    if (!clips_.empty()) clip = Intersect(clip, clips_.back());
    clips_.push_back(clip);
    ApplyClip();
}

void Canvas::PopClip() {
    if (clips_.empty()) return;
    Flush();
    clips_.pop_back();
    ApplyClip();
}

void Canvas::ApplyClip() {
    // Backends disagree on what an empty clip rectangle means; nothing is drawn.
    clippedOut_ = !clips_.empty() && (clips_.back().w <= 0 || clips_.back().h <= 0);
    renderer_.SetClip(clips_.empty() ? nullptr : &clips_.back());
}

// Stores the old product, so PopOpacity needs no division, which a factor of 0 would make
// impossible. Nested factors multiply: 0.5 inside 0.5 draws at 0.25.
void Canvas::PushOpacity(float factor) {
    opacities_.push_back(opacity_);
    opacity_ *= std::isfinite(factor) ? std::clamp(factor, 0.0f, 1.0f) : 0.0f;
}

void Canvas::PopOpacity() {
    if (opacities_.empty()) return;
    opacity_ = opacities_.back();
    opacities_.pop_back();
}

// A new blend mode takes effect here, with the next shape, so switching it and back with nothing
// drawn between costs no draw call. The old batch has to go out before texture_ and batchBlend_
// are overwritten.
void Canvas::Use(TextureId texture) {
    if (texture != texture_ || blend_ != batchBlend_) {
        Flush();
        texture_ = texture;
        batchBlend_ = blend_;
    }
}

// The size is tested only between shapes, so no triangle loses its vertices to a flush; a batch
// can exceed the limit by its last shape.
void Canvas::AfterShape() {
    if (mesh_.vertices.size() >= kMaxBatchVertices) Flush();
}

Color Canvas::Apply(Color c) const {
    return opacity_ < 1 ? c.Faded(opacity_) : c;
}

// Fills device_ with the transformed points, leaving out those that fall on the last one kept. The
// test is in device pixels, so a shape scaled far down loses points it would keep at full size.
// The first and last points are not compared.
void Canvas::TransformInto(std::span<const PointF> local) {
    device_.clear();
    for (const PointF& p : local) {
        const PointF d = transform_.Apply(p);
        // Repeated points only make zero-length edges.
        if (!device_.empty() && std::fabs(d.x - device_.back().x) < 1e-4f &&
            std::fabs(d.y - device_.back().y) < 1e-4f) {
            continue;
        }
        device_.push_back(d);
    }
}

void Canvas::ArcPoints(std::vector<PointF>& out, PointF centre, float rx, float ry, float start,
                       float sweep, bool includeEnd) const {
    // The step count follows the radius on screen, so a small circle scaled up still looks round.
    const std::int32_t segments = ArcSegments(std::max(rx, ry) * transform_.ScaleFactor(), sweep);
    // A full turn leaves out its end point, which would repeat the start.
    const std::int32_t last = includeEnd ? segments : segments - 1;
    TurnSteps({std::cos(start), std::sin(start)}, sweep, segments, [&](std::int32_t k, PointF v) {
        if (k <= last) out.push_back({centre.x + rx * v.x, centre.y + ry * v.y});
    });
}

void Canvas::FillRect(const RectF& rect, Color color) {
    if (clippedOut_) return;
    if (!Finite(rect) || rect.Empty()) return;
    local_ = {{rect.x, rect.y},
              {rect.Right(), rect.y},
              {rect.Right(), rect.Bottom()},
              {rect.x, rect.Bottom()}};
    TransformInto(local_);
    Use(kNoTexture);
    tess_.FillFan(mesh_, device_, Apply(color));
    AfterShape();
}

// Leaves the outline in local_, clockwise on screen from the top left corner, for the caller to
// fill or stroke.
void Canvas::RoundedRectPoints(const RectF& rect, const CornerRadii& radii) {
    float tl = std::max(0.0f, radii.topLeft), tr = std::max(0.0f, radii.topRight);
    float br = std::max(0.0f, radii.bottomRight), bl = std::max(0.0f, radii.bottomLeft);
    // Scale all radii down together when two neighbours would overlap on a side.
    float f = 1;
    auto fit = [&f](float side, float r0, float r1) {
        if (r0 + r1 > side) f = std::min(f, side / (r0 + r1));
    };
    // One common factor keeps the corners in proportion. On a side of 100, radii 80 and 40 give f
    // = 100 / 120, so they become about 67 and 33 and just meet; the tightest of the four sides
    // decides.
    fit(rect.w, tl, tr);
    fit(rect.w, bl, br);
    fit(rect.h, tl, bl);
    fit(rect.h, tr, br);
    tl *= f, tr *= f, br *= f, bl *= f;
    local_.clear();
    auto corner = [&](float cx, float cy, float r, float start) {
        // A square corner is a single point, as an arc of radius 0 would only repeat it.
        if (r <= 0) {
            local_.push_back({cx, cy});
        } else {
            ArcPoints(local_, {cx, cy}, r, r, start, kPi / 2, true);
        }
    };
    // With y pointing down, the angle pi is the left side and 1.5 pi the top, so each quarter arc
    // ends where the straight side to the next corner begins.
    corner(rect.x + tl, rect.y + tl, tl, kPi);
    corner(rect.Right() - tr, rect.y + tr, tr, 1.5f * kPi);
    corner(rect.Right() - br, rect.Bottom() - br, br, 0);
    corner(rect.x + bl, rect.Bottom() - bl, bl, 0.5f * kPi);
}

void Canvas::FillRoundedRect(const RectF& rect, const CornerRadii& radii, Color color) {
    if (clippedOut_) return;
    if (!Finite(rect) || rect.Empty()) return;
    RoundedRectPoints(rect, radii);
    TransformInto(local_);
    Use(kNoTexture);
    tess_.FillFan(mesh_, device_, Apply(color));
    AfterShape();
}

void Canvas::StrokeRoundedRect(const RectF& rect, const CornerRadii& radii, float width,
                               Color color) {
    if (!Finite(rect) || rect.Empty()) return;
    RoundedRectPoints(rect, radii);
    StrokeStyle style;
    style.width = width;
    style.closed = true;
    style.join = LineJoin::Miter;
    StrokePolyline(local_, style, color);
}

void Canvas::FillCircle(PointF centre, float radius, Color color) {
    FillEllipse(centre, radius, radius, color);
}

void Canvas::FillEllipse(PointF centre, float rx, float ry, Color color) {
    if (clippedOut_) return;
    // Written as !(rx > 0) so that NaN is refused along with zero and negative radii.
    if (!Finite(centre) || !(rx > 0) || !(ry > 0) || !std::isfinite(rx) || !std::isfinite(ry))
        return;
    local_.clear();
    ArcPoints(local_, centre, rx, ry, 0, 2 * kPi, false);
    TransformInto(local_);
    Use(kNoTexture);
    tess_.FillFan(mesh_, device_, Apply(color));
    AfterShape();
}

void Canvas::FillPolygon(std::span<const PointF> points, Color color) {
    if (clippedOut_) return;
    for (const PointF& p : points) {
        if (!Finite(p)) return;
    }
    TransformInto(points);
    // An outline that repeats its first point at the end is opened here, since TransformInto
    // compares only neighbours: a square given as five points goes on with four.
    while (device_.size() > 1 && std::fabs(device_.front().x - device_.back().x) < 1e-4f &&
           std::fabs(device_.front().y - device_.back().y) < 1e-4f) {
        device_.pop_back();
    }
    if (device_.size() < 3) return;
    Use(kNoTexture);
    // Tested on the transformed points, the ones that are filled. A fan is only right for a convex
    // outline; others take the concave path.
    if (IsConvex(device_)) {
        tess_.FillFan(mesh_, device_, Apply(color));
    } else {
        tess_.FillConcave(mesh_, device_, Apply(color));
    }
    AfterShape();
}

void Canvas::FillPolygon(std::span<const PointF> points, std::span<const std::int32_t> triangles,
                         Color color) {
    if (clippedOut_) return;
    for (const PointF& p : points) {
        if (!Finite(p)) return;
    }
    // No point may be dropped here: the indices refer to them.
    device_.clear();
    for (const PointF& p : points) device_.push_back(transform_.Apply(p));
    Use(kNoTexture);
    const Color c = Apply(color);
    // One colour serves all the points here, where LinearGradientRect passes one for each.
    tess_.FillTriangulated(mesh_, device_, std::span<const Color>(&c, 1), triangles);
    AfterShape();
}

void Canvas::StrokePolyline(std::span<const PointF> points, const StrokeStyle& style, Color color) {
    if (clippedOut_) return;
    // `points` may be local_ itself (rounded rectangles, arcs), so transform a copy.
    device_.clear();
    for (const PointF& p : points) device_.push_back(transform_.Apply(p));
    StrokeStyle scaled = style;
    // The stroke is built in device pixels, so its width is scaled by hand: width 2 under a
    // uniform scale of 3 becomes 6 pixels. A single factor keeps the line equally thick in all
    // directions even when x and y scale differently.
    scaled.width = style.width * transform_.ScaleFactor();
    Use(kNoTexture);
    tess_.Stroke(mesh_, device_, scaled, Apply(color));
    AfterShape();
}

void Canvas::StrokeCircle(PointF centre, float radius, float width, Color color) {
    StrokeArc(centre, radius, 0, 2 * kPi, width, color);
}

void Canvas::StrokeArc(PointF centre, float radius, float startAngle, float sweep, float width,
                       Color color, LineCap cap) {
    if (!Finite(centre) || !(radius > 0) || !std::isfinite(radius) || !std::isfinite(startAngle) ||
        !std::isfinite(sweep) || sweep == 0) {
        return;
    }
    // A sweep of a full turn or more, either way round, becomes one closed ring: its ends are
    // joined, and the cap plays no part. Overlapping turns would blend twice where the colour is
    // translucent.
    const bool full = std::fabs(sweep) >= 2 * kPi;
    local_.clear();
    ArcPoints(local_, centre, radius, radius, startAngle, full ? 2 * kPi : sweep, !full);
    StrokeStyle style;
    style.width = width;
    style.closed = full;
    style.cap = cap;
    style.join = LineJoin::Miter;
    StrokePolyline(local_, style, color);
}

void Canvas::FillPie(PointF centre, float radius, float startAngle, float sweep, Color color) {
    if (clippedOut_) return;
    if (!Finite(centre) || !(radius > 0) || !std::isfinite(radius) || !std::isfinite(startAngle) ||
        !std::isfinite(sweep) || sweep == 0) {
        return;
    }
    // A whole disc needs no centre point, and so has no seam running out from it.
    if (std::fabs(sweep) >= 2 * kPi) {
        FillEllipse(centre, radius, radius, color);
        return;
    }
    local_.clear();
    // The centre goes in first because the fan turns about its first point.
    local_.push_back(centre);
    ArcPoints(local_, centre, radius, radius, startAngle, sweep, true);
    TransformInto(local_);
    Use(kNoTexture);
    // A pie is star-shaped from its centre, even past half a turn.
    tess_.FillFan(mesh_, device_, Apply(color));
    AfterShape();
}

void Canvas::FillRadial(PointF centre, float radius, float amount, float startAngle, bool clockwise,
                        Color color) {
    if (!std::isfinite(amount) || amount <= 0) return;
    // An amount of 0.25 sweeps a quarter turn, and anything above 1 counts as a full one. With y
    // down, a positive sweep runs clockwise.
    const float sweep = 2 * kPi * std::min(amount, 1.0f);
    FillPie(centre, radius, startAngle, clockwise ? sweep : -sweep, color);
}

// Works on a copy of the stops, which may come in any order: they are clamped to 0..1, sorted and
// extended to both edges, then each neighbouring pair becomes a band of two triangles. A single
// stop fills the whole rectangle with its colour.
void Canvas::LinearGradientRect(const RectF& rect, std::span<const GradientStop> stops,
                                GradientDirection direction) {
    if (clippedOut_) return;
    if (!Finite(rect) || rect.Empty() || stops.empty()) return;
    stops_.assign(stops.begin(), stops.end());
    for (GradientStop& s : stops_)
        s.position = std::isfinite(s.position) ? std::clamp(s.position, 0.0f, 1.0f) : 0;
    // Insertion sort: stable, and unlike std::stable_sort it needs no buffer.
    auto sort = [this] {
        for (std::size_t i = 1; i < stops_.size(); ++i) {
            // The strict comparison keeps stops at the same position in the order given, so the
            // two colours of a hard edge do not change places.
            for (std::size_t j = i; j > 0 && stops_[j].position < stops_[j - 1].position; --j) {
                std::swap(stops_[j], stops_[j - 1]);
            }
        }
    };
    sort();
    // The end colours reach the edges; the new first stop sorts to the front.
    const GradientStop first = stops_.front(), last = stops_.back();
    // Stops at 0.2 and 0.7 become 0, 0.2, 0.7 and 1, with the outer bands in one flat colour each.
    if (first.position > 0) stops_.push_back(GradientStop{0, first.color});
    if (last.position < 1) stops_.push_back(GradientStop{1, last.color});
    sort();

    // One band per pair of stops; the contour runs down one side and back up the other.
    const std::size_t m = stops_.size();
    const bool vertical = direction == GradientDirection::Vertical;
    local_.clear();
    colors_.clear();
    auto at = [&](float side, float t) {
        return vertical ? PointF{rect.x + rect.w * side, rect.y + rect.h * t}
                        : PointF{rect.x + rect.w * t, rect.y + rect.h * side};
    };
    for (std::size_t k = 0; k < m; ++k) {
        local_.push_back(at(0, stops_[k].position));
        colors_.push_back(Apply(stops_[k].color));
    }
    // Tests k before lowering it, as an unsigned index can never drop below 0.
    for (std::size_t k = m; k-- > 0;) {
        local_.push_back(at(1, stops_[k].position));
        colors_.push_back(Apply(stops_[k].color));
    }
    indices_.clear();
    // Stop k has point k on one side and back - k on the other. With three stops back is 5, so the
    // first band is made of the triangles 0, 1, 4 and 0, 4, 5.
    const auto back = static_cast<std::int32_t>(2 * m - 1);
    for (std::int32_t k = 0; k + 1 < static_cast<std::int32_t>(m); ++k) {
        indices_.insert(indices_.end(), {k, k + 1, back - (k + 1), k, back - (k + 1), back - k});
    }
    // Not TransformInto: repeated points (hard stops) must stay to keep the indices.
    device_.clear();
    for (const PointF& p : local_) device_.push_back(transform_.Apply(p));
    Use(kNoTexture);
    tess_.FillTriangulated(mesh_, device_, colors_, indices_);
    AfterShape();
}

void Canvas::TexturedQuad(TextureId texture, const RectF& rect, const RectF& uv, Color tint) {
    if (clippedOut_) return;
    if (!Finite(rect) || rect.Empty() || !Finite(uv)) return;
    // Has to come before AddVertex: a flush empties the mesh and restarts its numbering, which
    // would leave v0 pointing at the wrong vertex.
    Use(texture);
    const Color c = Apply(tint);
    const auto v0 = mesh_.AddVertex(transform_.Apply({rect.x, rect.y}), c, uv.x, uv.y);
    mesh_.AddVertex(transform_.Apply({rect.Right(), rect.y}), c, uv.Right(), uv.y);
    mesh_.AddVertex(transform_.Apply({rect.Right(), rect.Bottom()}), c, uv.Right(), uv.Bottom());
    mesh_.AddVertex(transform_.Apply({rect.x, rect.Bottom()}), c, uv.x, uv.Bottom());
    mesh_.AddTriangle(v0, v0 + 1, v0 + 2);
    mesh_.AddTriangle(v0, v0 + 2, v0 + 3);
    AfterShape();
}

void Canvas::DrawShapedRun(const ShapedRun& run, PointF origin, Color color) {
    if (clippedOut_) return;
    if (!Finite(origin) || run.quads.empty()) return;
    const Color c = Apply(color);
    const bool upright = !transform_.HasRotationOrSkew();
    // Upright text starts on a whole pixel, so glyph bitmaps map texel to pixel.
    PointF o = transform_.Apply(origin);
    if (upright) o = {std::round(o.x), std::round(o.y)};
    for (const GlyphQuad& q : run.quads) {
        // Checked for each glyph, as one run can draw from several atlas pages; a change of page
        // sends the glyphs gathered so far.
        Use(q.texture != kNoTexture ? q.texture : run.atlas);
        PointF p[4];
        if (upright) {
            // Without rotation or skew, a and d are all that scales the glyph offsets. Only the
            // origin is rounded, so 10.4 starts at 10 while the spacing between glyphs keeps its
            // fractions.
            const float sx = transform_.a, sy = transform_.d;
            p[0] = {o.x + q.x0 * sx, o.y + q.y0 * sy};
            p[1] = {o.x + q.x1 * sx, o.y + q.y0 * sy};
            p[2] = {o.x + q.x1 * sx, o.y + q.y1 * sy};
            p[3] = {o.x + q.x0 * sx, o.y + q.y1 * sy};
        } else {
            // o already includes the translation, so the offsets are transformed as vectors,
            // without adding it again.
            p[0] = o + transform_.ApplyVector({q.x0, q.y0});
            p[1] = o + transform_.ApplyVector({q.x1, q.y0});
            p[2] = o + transform_.ApplyVector({q.x1, q.y1});
            p[3] = o + transform_.ApplyVector({q.x0, q.y1});
        }
        const auto v0 = mesh_.AddVertex(p[0], c, q.u0, q.v0);
        mesh_.AddVertex(p[1], c, q.u1, q.v0);
        mesh_.AddVertex(p[2], c, q.u1, q.v1);
        mesh_.AddVertex(p[3], c, q.u0, q.v1);
        mesh_.AddTriangle(v0, v0 + 1, v0 + 2);
        mesh_.AddTriangle(v0, v0 + 2, v0 + 3);
    }
    AfterShape();
}

}  // namespace zt::engine
