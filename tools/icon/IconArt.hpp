#pragma once
// The game's icon as a few shapes in a unit square (y down): a night-blue tile,
// a faint 3 x 3 board, a golden path winding from a white start to a crystal.
// One description feeds both the PNG renderer and the SVG writer, so the sizes
// and the vector file never drift apart.

#include <string>
#include <vector>

#include "engine/render/Color.hpp"
#include "engine/render/Geometry.hpp"

namespace zt::icon {

struct IconShape {
    enum class Kind { RoundedRect, Polyline, Polygon, Circle };
    Kind kind = Kind::Polygon;
    std::vector<engine::PointF> points;  // RoundedRect: top-left, size; Circle: centre
    float radius = 0;                    // corner or circle radius
    float width = 0;                     // polyline stroke
    engine::Color color;
};

std::vector<IconShape> IconArt();
std::string IconSvg(const std::vector<IconShape>& art);
// Straight-alpha RGBA, `size` square.
std::vector<std::uint8_t> IconPixels(const std::vector<IconShape>& art, int size);

}  // namespace zt::icon
