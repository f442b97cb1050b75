/*
 * Draws the world map's regions as filled polygons inside a box. Setup copies and triangulates the
 * rings in map units, FitInto derives one scale and offset, and Draw and Centre map points through
 * them. Triangles are indices into a ring's points, so a new fit needs no new triangulation.
 */
#include "game/story/ItalyShapes.hpp"

#include <algorithm>

#include "engine/render/Tessellate.hpp"

namespace zt::game {

void ItalyShapes::Setup(const WorldMap* map) {
    regions_.clear();
    if (map == nullptr) return;
    bounds_ = map->bounds;
    std::vector<std::int32_t> scratch;
    for (const MapRegion& source : map->regions) {
        Region region{source.region, {}, source.centre};
        for (const MapRing& ring : source.polygons) {
            Ring r;
            // A ring whose last point repeats its first loses the repeat: five points with equal
            // ends are kept as four.
            const std::size_t n =
                ring.size() > 1 && ring.front() == ring.back() ? ring.size() - 1 : ring.size();
            for (std::size_t i = 0; i < n; ++i) r.points.push_back({ring[i].x, ring[i].y});
            if (r.points.size() < 3) continue;
            // The winding tells holes from land: a negative signed area means a hole.
            r.hole = RingSignedArea(ring) < 0.0f;
            EarClip(r.points, r.triangles, scratch);
            region.rings.push_back(std::move(r));
        }
        // Added even if every ring was dropped, so Count and Centre still know the region.
        regions_.push_back(std::move(region));
    }
}

void ItalyShapes::FitInto(const engine::RectF& box, float margin) {
    box_ = box;
    // The floor of 1e-3 keeps flat or empty bounds from causing a division by zero.
    const float bw = std::max(bounds_.max.x - bounds_.min.x, 1e-3f);
    const float bh = std::max(bounds_.max.y - bounds_.min.y, 1e-3f);
    // The tighter axis wins: a 200 by 100 box with margin 10 around a 10 by 10 country gives
    // min(18, 8) = 8. A margin too big for the box gives 0, not a mirrored map.
    scale_ = std::max(0.0f, std::min((box.w - 2 * margin) / bw, (box.h - 2 * margin) / bh));
    const float cx = (bounds_.min.x + bounds_.max.x) * 0.5f;
    const float cy = (bounds_.min.y + bounds_.max.y) * 0.5f;
    // The y terms have opposite signs to ToBox, which subtracts y because the box's y runs down;
    // the middle of the bounds thus lands on the middle of the box.
    offset_ = {box.x + box.w * 0.5f - cx * scale_, box.y + box.h * 0.5f + cy * scale_};
}

engine::PointF ItalyShapes::ToBox(Vec2 p) const {
    return {offset_.x + p.x * scale_, offset_.y - p.y * scale_};
}

engine::PointF ItalyShapes::Centre(ERegionType region) const {
    for (const Region& r : regions_) {
        if (r.region == region) return ToBox(r.centre);
    }
    return {box_.x + box_.w * 0.5f, box_.y + box_.h * 0.5f};
}

void ItalyShapes::Draw(engine::Canvas& canvas,
                       const std::function<engine::Color(ERegionType)>& fill, engine::Color coast,
                       engine::Color water, float edgeWidth) const {
    engine::StrokeStyle style;
    style.width = edgeWidth;
    style.closed = true;
    style.join = engine::LineJoin::Bevel;
    // Land, then the holes over it, then every edge on top.
    for (int pass = 0; pass < 3; ++pass) {
        for (const Region& region : regions_) {
            const engine::Color land = pass == 0 ? fill(region.region) : water;
            for (const Ring& ring : region.rings) {
                // Pass 0 takes only land rings, pass 1 only holes, and pass 2 lets both through.
                if (pass < 2 && ring.hole != (pass == 1)) continue;
                scratch_.clear();
                for (const engine::PointF p : ring.points) scratch_.push_back(ToBox(p));
                if (pass < 2) {
                    canvas.FillPolygon(scratch_, ring.triangles, land);
                } else if (edgeWidth > 0) {
                    canvas.StrokePolyline(scratch_, style, coast);
                }
            }
        }
    }
}

}  // namespace zt::game
