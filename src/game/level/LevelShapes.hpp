#pragma once
// The shapes of the level's interface that are more than one outline: the
// moves arrow (a turning arrow, as a piece turns), the clock and the padlock of
// what is not open yet, drawn in the layer's fill colour (its stroke colour
// without a fill).

#include "engine/render/Canvas.hpp"
#include "engine/render/Geometry.hpp"
#include "rules/core/GeneralSettings.hpp"

namespace zt::game {

// False when the layer's shape is none of these (the caller draws it).
// `at` is the shape's centre and `r` its radius, in the canvas's space.
bool DrawLevelShape(engine::Canvas& canvas, const DrawingLayer& layer, engine::PointF at, float r,
                    engine::Color fill, engine::Color stroke);

}  // namespace zt::game
