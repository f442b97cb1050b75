/*
 * Paints a list of layers onto a canvas, each at its own offset, scale and turn. DrawEmblem first
 * offers a layer to DrawLevelShape; if that declines, Outline supplies a unit polygon with y up,
 * which is turned, scaled and flipped into canvas space. An empty outline falls through to the
 * circle and ring code. Nothing is kept between calls, and later layers cover earlier ones.
 */
#include "game/cards/CardEmblem.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "game/level/LevelShapes.hpp"
#include "game/story/PortraitShapes.hpp"

namespace zt::game {

namespace {

using engine::PointF;

constexpr float kPi = std::numbers::pi_v<float>;

std::uint8_t Channel(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Points of a regular polygon of radius 1, the first at `startDegrees` (y up).
std::vector<PointF> Regular(int sides, float startDegrees, float radius = 1.0f) {
    std::vector<PointF> points;
    for (int i = 0; i < sides; ++i) {
        const float a =
            (startDegrees + 360.0f * static_cast<float>(i) / static_cast<float>(sides)) * kPi /
            180.0f;
        points.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    return points;
}

// The unit outline of a shape, or empty for a circle.
std::vector<PointF> Outline(const std::string& shape) {
    if (shape == "square")
        return {{-0.85f, -0.85f}, {0.85f, -0.85f}, {0.85f, 0.85f}, {-0.85f, 0.85f}};
    if (shape == "triangle") {
        auto t = Regular(3, 90.0f);
        // The corners start at y 1 and -0.5, and the shift moves them to 0.88 and -0.62.
        for (auto& p : t) p.y -= 0.12f;  // optical centre
        return t;
    }
    if (shape == "hexagon") return Regular(6, 90.0f);
    if (shape == "diamond") return {{0, 1}, {0.72f, 0}, {0, -1}, {-0.72f, 0}};
    if (shape == "crystal")
        return {{0, 1}, {0.6f, 0.35f}, {0.45f, -0.7f}, {0, -1}, {-0.45f, -0.7f}, {-0.6f, 0.35f}};
    if (shape == "star") {
        std::vector<PointF> s;
        // Ten points 36 degrees apart, starting straight up: even ones are the tips at radius 1,
        // odd ones the notches at 0.42.
        for (int i = 0; i < 10; ++i) {
            const float r = i % 2 == 0 ? 1.0f : 0.42f;
            const float a = (90.0f + 36.0f * static_cast<float>(i)) * kPi / 180.0f;
            s.push_back({r * std::cos(a), r * std::sin(a)});
        }
        return s;
    }
    if (shape == "plus") {
        const float w = 0.3f;
        return {{-w, 1}, {w, 1},   {w, w},   {1, w},   {1, -w}, {w, -w},
                {w, -1}, {-w, -1}, {-w, -w}, {-1, -w}, {-1, w}, {-w, w}};
    }
    if (shape == "leaf") {
        // A lens between two arcs, tilted like a leaf on its stem.
        std::vector<PointF> lens;
        constexpr int kSteps = 24;
        // Side 0 climbs from (0, -1) to (0, 1) through x = 0.5, and side 1 comes back down through
        // x = -0.5, so the points run round the lens in one direction.
        for (int side = 0; side < 2; ++side) {
            for (int i = 0; i <= kSteps; ++i) {
                const float t = kPi * static_cast<float>(i) / kSteps;
                const float x = 0.5f * std::sin(t) * (side == 0 ? 1.0f : -1.0f);
                const float y = -std::cos(t) * (side == 0 ? 1.0f : -1.0f);
                lens.push_back({x, y});
            }
        }
        const float a = -35.0f * kPi / 180.0f;
        for (auto& p : lens) {
            p = {p.x * std::cos(a) - p.y * std::sin(a), p.x * std::sin(a) + p.y * std::cos(a)};
        }
        return lens;
    }
    return PortraitOutline(shape);
}

}  // namespace

engine::Color ToEngineColor(const Color& color) {
    return {Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)};
}

void DrawEmblem(engine::Canvas& canvas, const Drawing& drawing, const engine::RectF& box,
                float opacity) {
    const float half = std::min(box.w, box.h) * 0.5f;
    const PointF centre{box.x + box.w * 0.5f, box.y + box.h * 0.5f};
    std::vector<PointF> points;
    for (const DrawingLayer& layer : drawing) {
        const float r = half * layer.scale;
        // Offsets are fractions of the half box, untouched by the layer's scale; y is subtracted
        // because the canvas grows downwards.
        const PointF at{centre.x + layer.x * half, centre.y - layer.y * half};
        const float turn = layer.rotate * kPi / 180.0f;
        const float strokeWidth = layer.width * r;
        const auto fill = layer.fill ? ToEngineColor(*layer.fill).Faded(opacity) : engine::Color{};
        const auto stroke =
            layer.stroke ? ToEngineColor(*layer.stroke).Faded(opacity) : engine::Color{};
        // True means the layer is already painted, so the generic path must not paint it again.
        if (DrawLevelShape(canvas, layer, at, r, fill, stroke)) continue;
        const auto unit = Outline(layer.shape);
        if (unit.empty()) {
            const bool ring = layer.shape == "ring";
            if (layer.fill && !ring) canvas.FillCircle(at, r, fill);
            // A ring's fill is a band centred on 0.8 r and 0.3 r wide, so it covers 0.65 r to 0.95
            // r.
            if (ring && layer.fill) canvas.StrokeCircle(at, r * 0.8f, r * 0.3f, fill);
            // Pulled in by half the stroke's width so that its outer edge stays on r.
            if (layer.stroke) canvas.StrokeCircle(at, r - strokeWidth * 0.5f, strokeWidth, stroke);
            continue;
        }
        points.clear();
        for (const PointF p : unit) {
            // The turn is applied while y still points up, so a positive angle runs
            // counter-clockwise on the canvas.
            const float x = p.x * std::cos(turn) - p.y * std::sin(turn);
            const float y = p.x * std::sin(turn) + p.y * std::cos(turn);
            points.push_back({at.x + x * r, at.y - y * r});
        }
        if (layer.fill) canvas.FillPolygon(points, fill);
        if (layer.stroke) {
            engine::StrokeStyle style;
            style.width = strokeWidth;
            style.closed = true;
            canvas.StrokePolyline(points, style, stroke);
        }
    }
}

}  // namespace zt::game
