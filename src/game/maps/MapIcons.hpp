#pragma once
// The world map's marks, drawn from primitives at a centre and a size (canvas
// units): the padlock of a locked region, the crystal of a completed one, the
// ring of the region to play next, and the sun and the moon.

#include "engine/render/Color.hpp"
#include "engine/render/Geometry.hpp"

namespace zt::engine {
class Canvas;
}

namespace zt::game {

inline constexpr engine::Color kNextRegionColor = engine::Color::Rgb(255, 196, 40);

void DrawPadlock(engine::Canvas& canvas, engine::PointF centre, float size, engine::Color keyhole);
void DrawCrystal(engine::Canvas& canvas, engine::PointF centre, float size);
// `pulse` 0..1 breathes the ring.
void DrawNextMark(engine::Canvas& canvas, engine::PointF centre, float size, float pulse);
void DrawSun(engine::Canvas& canvas, engine::PointF centre, float size);
// `sky` takes the bite out of the disc.
void DrawMoon(engine::Canvas& canvas, engine::PointF centre, float size, engine::Color sky);

}  // namespace zt::game
