/*
 * Paints five small marks by stacking circles, polygons and strokes on the caller's canvas.
 * Offsets, radii and stroke widths are fractions of `s`, so a mark scales as a whole. Later calls
 * paint over earlier ones, which makes the order of calls inside a function part of the picture:
 * shadow or glow first, details last.
 */
#include "game/maps/MapIcons.hpp"

#include <cmath>
#include <numbers>

#include "engine/render/Canvas.hpp"
#include "engine/render/Tessellate.hpp"

namespace zt::game {

using EColor = engine::Color;
using engine::PointF;

namespace {
const EColor kWhite = EColor::Rgb(255, 255, 255);
}  // namespace

void DrawPadlock(engine::Canvas& canvas, PointF c, float s, EColor body) {
    canvas.FillCircle({c.x, c.y + s * 0.05f}, s * 0.78f, EColor{0, 0, 0, 70});
    // The shackle goes first: its arc is centred at y - 0.12s, the height of the body's top edge,
    // so the body covers its lower ends.
    canvas.StrokeArc({c.x, c.y - s * 0.12f}, s * 0.26f, std::numbers::pi_v<float>,
                     std::numbers::pi_v<float>, s * 0.12f, kWhite);
    canvas.FillRoundedRect({c.x - s * 0.42f, c.y - s * 0.12f, s * 0.84f, s * 0.62f},
                           engine::CornerRadii::All(s * 0.12f), kWhite);
    canvas.FillCircle({c.x, c.y + s * 0.14f}, s * 0.09f, body);
    canvas.FillRect({c.x - s * 0.035f, c.y + s * 0.14f, s * 0.07f, s * 0.2f}, body);
}

void DrawCrystal(engine::Canvas& canvas, PointF c, float s) {
    canvas.FillCircle(c, s * 0.78f, EColor{0, 0, 0, 60});
    const PointF outer[] = {{c.x, c.y - s * 0.62f},
                            {c.x + s * 0.44f, c.y - s * 0.16f},
                            {c.x, c.y + s * 0.62f},
                            {c.x - s * 0.44f, c.y - s * 0.16f}};
    canvas.FillPolygon(outer, EColor::Rgb(120, 220, 255));
    // Shares the outline's top and right corners, so a change to `outer` has to be made here too.
    const PointF facet[] = {
        {c.x, c.y - s * 0.62f}, {c.x + s * 0.44f, c.y - s * 0.16f}, {c.x, c.y - s * 0.05f}};
    canvas.FillPolygon(facet, EColor::Rgb(210, 246, 255));
    engine::StrokeStyle edge;
    edge.width = s * 0.07f;
    edge.closed = true;
    canvas.StrokePolyline(outer, edge, kWhite);
}

// A ring with a dot: the region to play next, for whoever cannot tell its colour.
void DrawNextMark(engine::Canvas& canvas, PointF c, float s, float pulse) {
    canvas.FillCircle(c, s * (0.55f + 0.1f * pulse), EColor{0, 0, 0, 60});
    canvas.StrokeCircle(c, s * (0.42f + 0.08f * pulse), s * 0.12f, kNextRegionColor);
    canvas.FillCircle(c, s * 0.18f, kNextRegionColor);
}

void DrawSun(engine::Canvas& canvas, PointF sun, float s) {
    const EColor sunColor = EColor::Rgb(255, 208, 80);
    canvas.FillCircle(sun, s * 1.8f, sunColor.Faded(0.18f));
    // Eight rays 45 degrees apart, from 1.2s to 1.55s: clear of the disc of radius s and within
    // the glow of 1.8s.
    for (int k = 0; k < 8; ++k) {
        const float a = static_cast<float>(k) * std::numbers::pi_v<float> / 4;
        const PointF from{sun.x + std::cos(a) * s * 1.2f, sun.y + std::sin(a) * s * 1.2f};
        const PointF to{sun.x + std::cos(a) * s * 1.55f, sun.y + std::sin(a) * s * 1.55f};
        const PointF ray[] = {from, to};
        engine::StrokeStyle style;
        style.width = s * 0.16f;
        style.cap = engine::LineCap::Round;
        canvas.StrokePolyline(ray, style, sunColor);
    }
    canvas.FillCircle(sun, s, sunColor);
}

void DrawMoon(engine::Canvas& canvas, PointF moon, float s, EColor sky) {
    // A disc with the sky taken out of one side.
    const EColor moonColor = EColor::Rgb(236, 236, 214);
    canvas.FillCircle(moon, s * 1.6f, moonColor.Faded(0.12f));
    canvas.FillCircle(moon, s * 0.85f, moonColor);
    // Painted over, not cut out, so `sky` has to match the background. Its far edge lies about
    // 0.42s + 0.7s = 1.12s from the moon's centre, past the disc's 0.85s, which leaves a crescent
    // at the lower left.
    canvas.FillCircle({moon.x + s * 0.38f, moon.y - s * 0.18f}, s * 0.7f, sky);
}

}  // namespace zt::game
