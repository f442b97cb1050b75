#pragma once
// A region's outline made ready to draw once (rings cut into triangles) and
// drawn through an orthographic framing on a canvas: the world map and the
// region map share it.

#include <cstdint>
#include <vector>

#include "engine/math/Rect.hpp"
#include "engine/render/Color.hpp"
#include "engine/render/Geometry.hpp"
#include "rules/content/WorldMap.hpp"

namespace zt::engine {
class Canvas;
}

namespace zt::game {

struct MapShape {
    struct Ring {
        std::vector<engine::PointF> points;  // world units, closing point dropped
        std::vector<std::int32_t> triangles;
        bool hole = false;
    };
    std::vector<Ring> rings;  // rings under three points are left out

    static MapShape FromRegion(const MapRegion& region);
};

// What a view of `size` world units half height around `centre` puts in `view`
// (canvas units): y north in the world, down on the canvas.
struct MapFrame {
    Vec2 centre;
    float size = 1;
    engine::Rect view;

    float Scale() const;  // canvas units per world unit
    engine::PointF ToCanvas(Vec2 world) const;
    Vec2 ToWorld(engine::PointF canvas) const;
    // Whether any of the box lies in the view.
    bool Shows(const MapBounds& bounds) const;
};

// Outer rings in `fill`, then the holes in `hole`. `scratch` saves allocations.
void FillShape(engine::Canvas& canvas, const MapShape& shape, const MapFrame& frame,
               engine::Color fill, engine::Color hole, std::vector<engine::PointF>& scratch);
// Every ring's border, no finer than a pixel and a half.
void OutlineShape(engine::Canvas& canvas, const MapShape& shape, const MapFrame& frame, float width,
                  engine::Color color, std::vector<engine::PointF>& scratch);

}  // namespace zt::game
