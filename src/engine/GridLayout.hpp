#pragma once
// Cells of a regular grid on its node: cell (x, y) has its lower corner at
// origin + (x * (cell + gap), y * (cell + gap)) in the grid's plane (on the
// ground x-z by default, so y of a cell runs along +z, north).

#include "base/Int2.hpp"
#include "engine/Component.hpp"
#include "engine/math/Plane.hpp"
#include "engine/math/Vec2.hpp"
#include "engine/math/Vec3.hpp"

namespace zt::engine {

class GridLayout : public Component {
public:
    Vec2 cellSize{1, 1};
    Vec2 cellGap{0, 0};
    Vec3 origin;
    Plane plane = Plane::XZ;

    Vec3 CellToLocal(zt::Int2 cell) const;
    Vec3 CellCenterToLocal(zt::Int2 cell) const;
    Vec3 CellToWorld(zt::Int2 cell) const;
    Vec3 CellCenterToWorld(zt::Int2 cell) const;
    // The cell whose area (gap included) holds the point.
    zt::Int2 LocalToCell(Vec3 local) const;
    zt::Int2 WorldToCell(Vec3 world) const;
};

}  // namespace zt::engine
