/*
 * Derives a piece's arms and the set of linked cells from the grid, both through
 * LevelSolver::OpenSides. FindLinked floods outwards from the start with the caller's `scratch` as
 * its stack, so repeated calls can reuse the memory.
 */
#include "game/level/BoardPieces.hpp"

#include "rules/board/LevelSolver.hpp"
#include "rules/core/Utils.hpp"

namespace zt::game {

PieceArms ArmsOf(const BoardGeometry& geometry, Int2 cell, TileData tile) {
    PieceArms out;
    const engine::Vec3 centre = geometry.CellCenter(cell);
    for (EOrientation side : LevelSolver::OpenSides(tile)) {
        out.arms[static_cast<std::size_t>(out.count++)] = {side, centre,
                                                           geometry.SideMiddle(cell, side)};
    }
    return out;
}

void FindLinked(const TileGrid& grid, std::vector<bool>& linked, std::vector<Int2>& scratch) {
    linked.assign(grid.Cells().size(), false);
    scratch.clear();
    Int2 start;
    if (!LevelSolver::TryFindPosition(grid, ETile::Start, start)) return;
    // Column after column: on a grid 5 high, cell (2, 3) is 2 * 5 + 3 = 13.
    auto index = [&grid](Int2 p) {
        return static_cast<std::size_t>(p.x) * static_cast<std::size_t>(grid.Height()) +
               static_cast<std::size_t>(p.y);
    };
    linked[index(start)] = true;
    scratch.push_back(start);
    while (!scratch.empty()) {
        const Int2 at = scratch.back();
        scratch.pop_back();
        for (EOrientation side : LevelSolver::OpenSides(grid.At(at))) {
            const Int2 d = LevelSolver::deltas[static_cast<std::size_t>(side)];
            const Int2 next{at.x + d.x, at.y + d.y};
            if (!grid.Contains(next) || linked[index(next)]) continue;
            // Two quarter turns from `side` is the opposite side, so the neighbour must open back
            // towards this cell.
            if (!LevelSolver::OpenSides(grid.At(next)).Contains(Utils::Next(side, 2))) continue;
            // Marked when pushed, not when popped, so no cell enters the stack twice and loops
            // end.
            linked[index(next)] = true;
            scratch.push_back(next);
        }
    }
}

}  // namespace zt::game
