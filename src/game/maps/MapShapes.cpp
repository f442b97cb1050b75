/*
 * Cuts region outlines into triangles once, then draws them through a world-to-canvas mapping.
 * FromRegion pairs each ring's points with triangles that index them; FillShape and OutlineShape
 * map the points anew on each call, so panning and zooming need no new triangles. The caller's
 * scratch vector is overwritten ring by ring.
 */
#include "game/maps/MapShapes.hpp"

#include <algorithm>

#include "engine/render/Canvas.hpp"
#include "engine/render/Tessellate.hpp"

namespace zt::game {

using engine::PointF;

MapShape MapShape::FromRegion(const MapRegion& region) {
    MapShape shape;
    std::vector<std::int32_t> scratch;
    for (const MapRing& ring : region.polygons) {
        Ring out;
        // A ring that repeats its first point at the end loses the repeat: A, B, C, A becomes
        // three points and is kept; A, B, A becomes two and is skipped.
        const std::size_t n =
            ring.size() > 1 && ring.front() == ring.back() ? ring.size() - 1 : ring.size();
        for (std::size_t i = 0; i < n; ++i) out.points.push_back({ring[i].x, ring[i].y});
        if (out.points.size() < 3) continue;
        out.hole = RingSignedArea(ring) < 0.0f;
        engine::EarClip(out.points, out.triangles, scratch);
        shape.rings.push_back(std::move(out));
    }
    return shape;
}

float MapFrame::Scale() const {
    // A view 1000 high with size 5 gives 100 canvas units per world unit; the floor keeps a zero
    // size from dividing by zero.
    return view.h / (2 * std::max(0.01f, size));
}

PointF MapFrame::ToCanvas(Vec2 world) const {
    const float s = Scale();
    return {view.x + view.w * 0.5f + (world.x - centre.x) * s,
            view.y + view.h * 0.5f - (world.y - centre.y) * s};
}

Vec2 MapFrame::ToWorld(PointF canvas) const {
    const float s = Scale();
    return {centre.x + (canvas.x - view.x - view.w * 0.5f) / s,
            centre.y - (canvas.y - view.y - view.h * 0.5f) / s};
}

bool MapFrame::Shows(const MapBounds& bounds) const {
    // The y axis flips, so b, from bounds.max, has the smaller canvas y. A box that only touches
    // the view's edge counts as shown.
    const PointF a = ToCanvas(bounds.min), b = ToCanvas(bounds.max);
    return !(b.x < view.x || a.x > view.x + view.w || a.y < view.y || b.y > view.y + view.h);
}

void FillShape(engine::Canvas& canvas, const MapShape& shape, const MapFrame& frame,
               engine::Color fill, engine::Color hole, std::vector<PointF>& scratch) {
    // Holes are painted over rather than cut out, so they wait until every outer ring is filled.
    for (int pass = 0; pass < 2; ++pass) {
        for (const MapShape::Ring& ring : shape.rings) {
            if (ring.hole != (pass == 1)) continue;
            scratch.clear();
            for (const PointF p : ring.points) scratch.push_back(frame.ToCanvas({p.x, p.y}));
            canvas.FillPolygon(scratch, ring.triangles, pass == 0 ? fill : hole);
        }
    }
}

void OutlineShape(engine::Canvas& canvas, const MapShape& shape, const MapFrame& frame, float width,
                  engine::Color color, std::vector<PointF>& scratch) {
    engine::StrokeStyle style;
    style.width = width;
    style.closed = true;
    style.join = engine::LineJoin::Bevel;
    const float step2 = 2.25f;
    for (const MapShape::Ring& ring : shape.rings) {
        scratch.clear();
        for (const PointF p : ring.points) {
            const PointF at = frame.ToCanvas({p.x, p.y});
            if (!scratch.empty()) {
                // Measured from the last point kept, not the last one read, so many tiny steps add
                // up until one is drawn.
                const float dx = at.x - scratch.back().x, dy = at.y - scratch.back().y;
                if (dx * dx + dy * dy < step2) continue;
            }
            scratch.push_back(at);
        }
        if (scratch.size() >= 3) canvas.StrokePolyline(scratch, style, color);
    }
}

}  // namespace zt::game
