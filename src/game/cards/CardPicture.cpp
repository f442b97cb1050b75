/*
 * Turns map regions into triangles once and paints them, fitted to whatever rectangle Draw is
 * given. The setters store their input and call Changed; SetRegion also fills the shape caches, so
 * drawing does no triangulating. FitInto derives one scale and offset from the region and the pin,
 * and both Draw and PinPoint use it, which keeps the reported tip on the painted one. Draw works
 * from back to front: sea, neighbours, own region, pin, emblem badge. The map is held by pointer
 * and has to outlive its use here.
 */
#include "game/cards/CardPicture.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/Canvas.hpp"
#include "engine/render/Tessellate.hpp"
#include "game/cards/CardEmblem.hpp"

namespace zt::game {

namespace {

constexpr float kMargin = 0.1f;  // of the shorter side, around the fitted region

}  // namespace

void CardPicture::SetRegion(const WorldMap* map, ERegionType region) {
    map_ = map;
    // region_ points into the map's own list, and Draw compares that address to tell the card's
    // region from its neighbours.
    region_ = map != nullptr ? map->Find(region) : nullptr;
    own_ = region_ != nullptr ? Triangulate(*region_) : Shape{};
    // Neighbours are rebuilt when the map's address changes, so moving to another card on the same
    // map costs one triangulation. The list includes the card's own region, which keeps its
    // indices equal to those of map->regions.
    if (map != othersOf_) {
        others_.clear();
        othersOf_ = map;
        if (map != nullptr) {
            for (const MapRegion& r : map->regions) others_.push_back(Triangulate(r));
        }
    }
    Changed();
}

void CardPicture::ClearRegion() {
    // The map and the neighbours stay cached, so a later SetRegion with the same map does not
    // triangulate them again.
    region_ = nullptr;
    own_ = {};
    Changed();
}

void CardPicture::SetPin(std::optional<Vec2> place) {
    pin_ = place;
    Changed();
}

void CardPicture::SetEmblem(Drawing emblem) {
    emblem_ = std::move(emblem);
    Changed();
}

void CardPicture::SetLook(const Look& look) {
    look_ = look;
    Changed();
}

CardPicture::Shape CardPicture::Triangulate(const MapRegion& region) {
    Shape shape;
    shape.bounds = RegionBounds(region);
    std::vector<std::int32_t> scratch;
    for (const MapRing& ring : region.polygons) {
        Ring r;
        // A ring that repeats its first point at the end loses the copy: a square stored as 5
        // points becomes 4.
        const std::size_t n =
            ring.size() > 1 && ring.front() == ring.back() ? ring.size() - 1 : ring.size();
        for (std::size_t i = 0; i < n; ++i) r.points.push_back({ring[i].x, ring[i].y});
        // Fewer than three points enclose no area, so there is nothing to triangulate.
        if (r.points.size() < 3) continue;
        // The winding tells holes from land: a negative signed area marks a hole.
        r.hole = RingSignedArea(ring) < 0.0f;
        EarClip(r.points, r.triangles, scratch);
        shape.rings.push_back(std::move(r));
    }
    return shape;
}

CardPicture::Fit CardPicture::FitInto(const engine::Rect& rect) const {
    Fit fit;
    if (region_ == nullptr) return fit;
    MapBounds b = RegionBounds(*region_);
    // A pin outside the outline widens the bounds, so the region shrinks to make room for it.
    if (pin_) {
        b.min = {std::min(b.min.x, pin_->x), std::min(b.min.y, pin_->y)};
        b.max = {std::max(b.max.x, pin_->x), std::max(b.max.y, pin_->y)};
    }
    const float margin = kMargin * std::min(rect.w, rect.h);
    // The floor keeps the division below finite when the bounds have no width or height.
    const float bw = std::max(b.max.x - b.min.x, 1e-3f), bh = std::max(b.max.y - b.min.y, 1e-3f);
    // The tighter side decides, so the shape is not stretched. In a 200 by 100 rectangle the
    // margin is 10, and bounds of 40 by 40 give min(180/40, 80/40) = 2.
    fit.scale = std::min((rect.w - 2 * margin) / bw, (rect.h - 2 * margin) / bh);
    const float cx = (b.min.x + b.max.x) * 0.5f, cy = (b.min.y + b.max.y) * 0.5f;
    // Puts the middle of the bounds in the middle of the rectangle; cy is added because points are
    // later placed at offset.y - y * scale.
    fit.offset = {rect.x + rect.w * 0.5f - cx * fit.scale, rect.y + rect.h * 0.5f + cy * fit.scale};
    return fit;
}

std::optional<engine::Vec2> CardPicture::PinPoint(const engine::Rect& rect) const {
    if (region_ == nullptr || !pin_) return std::nullopt;
    const Fit fit = FitInto(rect);
    return engine::Vec2{fit.offset.x + pin_->x * fit.scale, fit.offset.y - pin_->y * fit.scale};
}

void CardPicture::DrawShape(engine::Canvas& canvas, const Shape& shape, const Fit& fit,
                            engine::Color fill, engine::Color edge, float edgeWidth,
                            engine::Color hole, float step) {
    engine::StrokeStyle style;
    style.width = edgeWidth;
    style.closed = true;
    style.join = engine::LineJoin::Bevel;  // round joins on every coastline bend cost the most
    const float step2 = step * step;
    // Outer rings first, then holes over them, then every edge on top.
    for (int pass = 0; pass < 3; ++pass) {
        for (const Ring& ring : shape.rings) {
            // Pass 0 takes the outer rings, pass 1 the holes, pass 2 both kinds.
            if (pass < 2 && ring.hole != (pass == 1)) continue;
            scratch_.clear();
            for (const engine::PointF p : ring.points) {
                const engine::PointF at{fit.offset.x + p.x * fit.scale,
                                        fit.offset.y - p.y * fit.scale};
                // The fill needs every point its triangles name; the edge only what shows.
                if (pass == 2 && !scratch_.empty()) {
                    const float dx = at.x - scratch_.back().x, dy = at.y - scratch_.back().y;
                    // The distance is measured from the last point kept, not the last one seen, so
                    // short steps add up: with a step of 1 and points 0.4 apart along a line, the
                    // third after a kept point is kept.
                    if (dx * dx + dy * dy < step2) continue;
                }
                scratch_.push_back(at);
            }
            if (pass < 2) {
                canvas.FillPolygon(scratch_, ring.triangles, pass == 0 ? fill : hole);
            } else if (edgeWidth > 0 && scratch_.size() >= 3) {
                canvas.StrokePolyline(scratch_, style, edge);
            }
        }
    }
}

void CardPicture::DrawPin(engine::Canvas& canvas, engine::PointF tip, float size) {
    // A drop standing on its tip: a disc with a point below it, and a white eye.
    const float r = size * 0.42f;
    // Sets the top of the disc exactly `size` above the tip: for size 100, r is 42 and the centre
    // lies 58 above the tip.
    const engine::PointF centre{tip.x, tip.y - size + r};
    const engine::Color shade{0, 0, 0, 45};
    canvas.FillEllipse({tip.x, tip.y}, r * 0.45f, r * 0.16f, shade);
    // With 0.55 r as the drop below the centre, k r is the matching half width, so the triangle's
    // upper corners lie on the disc's rim.
    const float k = std::sqrt(1.0f - 0.55f * 0.55f);
    const engine::PointF point[3] = {
        {centre.x - r * k, centre.y + r * 0.55f}, {centre.x + r * k, centre.y + r * 0.55f}, tip};
    canvas.FillPolygon(point, look_.pin);
    canvas.FillCircle(centre, r, look_.pin);
    canvas.StrokeCircle(centre, r, size * 0.05f, engine::Color{255, 255, 255, 230});
    canvas.FillCircle(centre, r * 0.42f, engine::Color{255, 255, 255, 255});
}

void CardPicture::Draw(engine::ui::UiDrawContext& context, const engine::Rect& rect) {
    engine::Canvas& canvas = context.canvas;
    const float alpha = static_cast<float>(DrawColor().a) / 255.0f;
    const engine::RectF box{rect.x, rect.y, rect.w, rect.h};
    const engine::GradientStop sea[2] = {{0, look_.seaTop.Faded(alpha)},
                                         {1, look_.seaBottom.Faded(alpha)}};
    canvas.LinearGradientRect(box, sea, engine::GradientDirection::Vertical);
    // Leaves before the clip is pushed, so push and pop stay paired.
    if (region_ == nullptr) return;

    canvas.PushClip(box);
    const Fit fit = FitInto(rect);
    const float unit = std::min(rect.w, rect.h);
    // Holes are painted over the land rather than cut out, so they take one flat colour halfway
    // down the sea's gradient.
    const engine::Color water = Lerp(look_.seaTop, look_.seaBottom, 0.5f).Faded(alpha);
    const float step = std::max(1.0f, unit * 0.004f);
    for (std::size_t i = 0; i < others_.size(); ++i) {
        // The card's own region waits until after the loop, so its coast lies over its neighbours'
        // edges.
        if (map_ != nullptr && &map_->regions[i] == region_) continue;
        // Neighbours wholly outside the picture are not drawn at all.
        const MapBounds& b = others_[i].bounds;
        const float left = fit.offset.x + b.min.x * fit.scale;
        const float right = fit.offset.x + b.max.x * fit.scale;
        // The flip of y makes the largest map y the top edge.
        const float top = fit.offset.y - b.max.y * fit.scale;
        const float bottom = fit.offset.y - b.min.y * fit.scale;
        if (right < box.x || left > box.Right() || bottom < box.y || top > box.Bottom()) continue;
        DrawShape(canvas, others_[i], fit, look_.otherLand.Faded(alpha),
                  look_.otherCoast.Faded(alpha), unit * 0.004f, water, step);
    }
    DrawShape(canvas, own_, fit, look_.land.Faded(alpha), look_.coast.Faded(alpha), unit * 0.008f,
              water, step);
    if (const auto tip = PinPoint(rect)) DrawPin(canvas, {tip->x, tip->y}, unit * 0.16f);

    if (!emblem_.empty()) {
        const float d = unit * 0.2f, pad = unit * 0.05f;
        // For a 100 by 100 rectangle at the origin, d is 20 and pad 5, which puts the badge's
        // centre at (85, 15).
        const engine::PointF c{rect.x + rect.w - pad - d * 0.5f, rect.y + pad + d * 0.5f};
        canvas.FillCircle(c, d * 0.5f, engine::Color{255, 255, 255, 235}.Faded(alpha));
        canvas.StrokeCircle(c, d * 0.5f, unit * 0.006f, look_.coast.Faded(alpha));
        // The box's corners are about 0.45 d from the centre, inside the disc's radius of 0.5 d.
        DrawEmblem(canvas, emblem_, {c.x - d * 0.32f, c.y - d * 0.32f, d * 0.64f, d * 0.64f},
                   alpha);
    }
    canvas.PopClip();
}

}  // namespace zt::game
