#pragma once
// The two material effects the game's scenery uses, drawn from primitives: a
// shape dissolving through a noise threshold with a glowing front, and a shape
// cut out by up to four boxes with a ragged, noisy edge. Both read their
// material every call, so tweening a property animates them.
//
// Properties read (see Material.hpp):
//   dissolve: _Dissolve (0..1), _EdgeWidth (default 0.06), _Color, _EdgeColor
//   cut-out:  the material's boxes, _Invert (keep inside instead), _Noise (0..1), _Color
// The shape is a convex outline in the canvas's current space; the noise cells
// cover its bounding box.

#include <span>
#include <vector>

#include "engine/effects/Material.hpp"
#include "engine/effects/NoiseField.hpp"
#include "engine/render/Geometry.hpp"
#include "engine/render/Quality.hpp"

namespace zt::engine {

class Canvas;

std::vector<PointF> CircleOutline(PointF centre, float radius, int segments = 48);
std::vector<PointF> RoundedRectOutline(const RectF& rect, float radius, int segmentsPerCorner = 6);

struct EffectStats {
    int cells = 0;    // noise cells drawn
    int clipped = 0;  // of those, cut to the outline
};

// At low quality the noise is read every second cell, in cells twice the size.
EffectStats DrawDissolved(Canvas& canvas, std::span<const PointF> convexOutline,
                          const Material& material, const NoiseField& noise,
                          Quality quality = Quality::High);
EffectStats DrawCutOut(Canvas& canvas, std::span<const PointF> convexOutline,
                       const Material& material, const NoiseField& noise,
                       Quality quality = Quality::High);

}  // namespace zt::engine
