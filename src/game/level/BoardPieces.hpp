#pragma once
// What a board piece shows, worked out from the grid alone: the arms it draws
// (from its centre to the middle of each open side, in the world) and which
// cells the path from the start reaches. The board draws exactly these, so a
// test can hold them against the solver.

#include <array>
#include <cstdint>
#include <vector>

#include "base/Int2.hpp"
#include "engine/math/Vec3.hpp"
#include "game/level/BoardGeometry.hpp"
#include "rules/core/TileGrid.hpp"

namespace zt::game {

struct PieceArm {
    EOrientation side = EOrientation::North;
    engine::Vec3 from, to;  // the cell's centre, the middle of the open side
};

struct PieceArms {
    std::array<PieceArm, 4> arms{};
    std::int32_t count = 0;
    const PieceArm* begin() const { return arms.data(); }
    const PieceArm* end() const { return arms.data() + count; }
};

// The arms of the piece in `cell` as it stands in `tile`; none for an empty cell.
PieceArms ArmsOf(const BoardGeometry& geometry, Int2 cell, TileData tile);

// Cells linked to the start through openings that face each other, indexed
// like the grid (x-major). Everything false when there is no start.
void FindLinked(const TileGrid& grid, std::vector<bool>& linked, std::vector<Int2>& scratch);

}  // namespace zt::game
