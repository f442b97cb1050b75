/*
 * Draws three composite icons from arcs, polylines and filled shapes, with sizes given as
 * fractions of the radius so they scale together. DrawLevelShape picks the helper by the layer's
 * shape name, settles the one colour it uses and reports whether it drew anything. Angles are
 * radians from three o'clock, growing clockwise because y runs down the canvas.
 */
#include "game/level/LevelShapes.hpp"

#include <cmath>
#include <numbers>

namespace zt::game {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

engine::PointF OnCircle(engine::PointF c, float radius, float angle) {
    return {c.x + radius * std::cos(angle), c.y + radius * std::sin(angle)};
}

// Three quarters of a circle, clockwise on screen, ending in an arrowhead.
void Arrow(engine::Canvas& canvas, engine::PointF at, float r, float turn, engine::Color c) {
    // The head spans 1.25 widths each side of the band: with r = 100 the band's middle lies at 60,
    // its width is 26, and the head reaches from 27.5 to 92.5, inside r.
    const float radius = r * 0.6f, width = r * 0.26f;
    // Turn is subtracted, so a positive rotation moves the arrow counter-clockwise. With no turn
    // the arc runs from -54 to 207 degrees.
    const float start = -kPi * 0.5f - turn + kPi * 0.2f;
    const float sweep = kPi * 1.45f;
    canvas.StrokeArc(at, radius, start, sweep, width, c, engine::LineCap::Round);
    const float end = start + sweep;
    const engine::PointF tip = OnCircle(at, radius, end + 0.42f);
    // The base sits 0.05 radians before the arc's end, so head and band overlap without a gap.
    const engine::PointF outer = OnCircle(at, radius + width * 1.25f, end - 0.05f);
    const engine::PointF inner = OnCircle(at, radius - width * 1.25f, end - 0.05f);
    const engine::PointF head[3] = {outer, tip, inner};
    canvas.FillPolygon(head, c);
}

// A ring with two hands at ten past ten, and a knob on top.
void Clock(engine::Canvas& canvas, engine::PointF at, float r, engine::Color c) {
    const float radius = r * 0.7f, width = r * 0.16f;
    canvas.StrokeCircle({at.x, at.y + r * 0.08f}, radius, width, c);
    const engine::PointF centre{at.x, at.y + r * 0.08f};
    const engine::RectF knob{at.x - r * 0.16f, at.y - r * 0.95f, r * 0.32f, r * 0.18f};
    canvas.FillRoundedRect(knob, engine::CornerRadii::All(r * 0.05f), c);
    engine::StrokeStyle hand;
    hand.width = r * 0.13f;
    hand.cap = engine::LineCap::Round;
    const engine::PointF minute[2] = {centre, OnCircle(centre, radius * 0.62f, -kPi * 0.5f)};
    // -pi/2 is straight up; 2.1 radians more, about 120 degrees, points this shorter hand near
    // four.
    const engine::PointF hour[2] = {centre, OnCircle(centre, radius * 0.45f, -kPi * 0.5f + 2.1f)};
    canvas.StrokePolyline(minute, hand, c);
    canvas.StrokePolyline(hour, hand, c);
}

// A padlock: a rounded body under its shackle.
void Lock(engine::Canvas& canvas, engine::PointF at, float r, engine::Color c) {
    canvas.StrokeArc({at.x, at.y - r * 0.12f}, r * 0.42f, kPi, kPi, r * 0.18f, c);
    engine::StrokeStyle leg;
    leg.width = r * 0.18f;
    for (const float side : {-1.0f, 1.0f}) {
        // The legs end at 0.1 r below the centre, past the body's top edge at 0.02 r, so the
        // shackle joins the body.
        const engine::PointF line[2] = {{at.x + side * r * 0.42f, at.y - r * 0.12f},
                                        {at.x + side * r * 0.42f, at.y + r * 0.1f}};
        canvas.StrokePolyline(line, leg, c);
    }
    canvas.FillRoundedRect({at.x - r * 0.7f, at.y + r * 0.02f, r * 1.4f, r * 0.95f},
                           engine::CornerRadii::All(r * 0.16f), c);
}

}  // namespace

bool DrawLevelShape(engine::Canvas& canvas, const DrawingLayer& layer, engine::PointF at, float r,
                    engine::Color fill, engine::Color stroke) {
    // Layers give degrees; the arrow alone uses the rotation.
    const float turn = layer.rotate * kPi / 180.0f;
    if (layer.shape == "arrow") {
        Arrow(canvas, at, r, turn, layer.fill ? fill : stroke);
        return true;
    }
    if (layer.shape == "clock") {
        Clock(canvas, at, r, layer.fill ? fill : stroke);
        return true;
    }
    if (layer.shape == "lock") {
        Lock(canvas, at, r, layer.fill ? fill : stroke);
        return true;
    }
    return false;
}

}  // namespace zt::game
