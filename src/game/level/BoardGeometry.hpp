#pragma once
// Where the board's cells sit in the world. The board lies on the ground (the
// x–z plane, y up) centred on the origin, one world unit a cell; a cell's y
// grows to the north (+z), as the solver and the level data count it. The
// board view, the orb, the creature and the camera shots all place things
// through this one mapping, so their openings and paths meet.

#include <cstdint>

#include "base/Int2.hpp"
#include "engine/math/Vec3.hpp"
#include "rules/core/Enums.hpp"

namespace zt::game {

struct BoardGeometry {
    Int2 size{0, 0};        // the grid's width and height in cells
    float cellSize = 1.0f;  // world units

    engine::Vec3 CellCenter(Int2 cell) const {
        return {
            (static_cast<float>(cell.x) - (static_cast<float>(size.x) - 1.0f) * 0.5f) * cellSize,
            0.0f,
            (static_cast<float>(cell.y) - (static_cast<float>(size.y) - 1.0f) * 0.5f) * cellSize};
    }
    // The middle of a cell's side: where its opening meets the neighbour's.
    engine::Vec3 SideMiddle(Int2 cell, EOrientation side) const {
        engine::Vec3 c = CellCenter(cell);
        const float h = cellSize * 0.5f;
        switch (side) {
            case EOrientation::North:
                c.z += h;
                break;
            case EOrientation::East:
                c.x += h;
                break;
            case EOrientation::South:
                c.z -= h;
                break;
            case EOrientation::West:
                c.x -= h;
                break;
        }
        return c;
    }
    // The board's extent on the ground: half its width (x) and half its depth (z).
    float HalfWidth() const { return static_cast<float>(size.x) * cellSize * 0.5f; }
    float HalfDepth() const { return static_cast<float>(size.y) * cellSize * 0.5f; }
};

}  // namespace zt::game
