#pragma once
// Draws a drawing description (the guardian icons of the general settings) into
// a square box: layers first to last, the box spanning -1..1 with y up.
// Shapes without an outline of their own here are drawn as circles.

#include "engine/render/Canvas.hpp"
#include "engine/render/Geometry.hpp"
#include "rules/core/GeneralSettings.hpp"

namespace zt::game {

engine::Color ToEngineColor(const Color& color);

// `box` is in the canvas's current space; the drawing keeps its aspect, centred.
void DrawEmblem(engine::Canvas& canvas, const Drawing& drawing, const engine::RectF& box,
                float opacity = 1.0f);

}  // namespace zt::game
