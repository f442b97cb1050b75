#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "base/Int2.hpp"
#include "rules/core/Enums.hpp"
#include "rules/core/LevelData.hpp"
#include "rules/core/TileGrid.hpp"

namespace zt::game {

struct LevelSearchResult {
    bool solvable = false;
    std::int32_t minimumTaps = -1;
    // Cells to turn and the orientation each must reach, ordered by x then y.
    std::vector<std::pair<Int2, EOrientation>> solution;
};

// The fewest taps (quarter turns clockwise on turnable pieces inside the active
// area) after which LevelSolver::IsSolved holds. Exact. A level that does not
// have exactly one Start, one PrimaryEnd and at most one SecondaryEnd is
// reported unsolvable.
LevelSearchResult FindMinimumTaps(const LevelData& level);
LevelSearchResult FindMinimumTaps(const TileGrid& grid, Int2 activeDimensions);

}  // namespace zt::game
