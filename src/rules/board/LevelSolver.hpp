#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/Int2.hpp"
#include "rules/core/Enums.hpp"
#include "rules/core/LevelData.hpp"
#include "rules/core/TileGrid.hpp"

namespace zt::game {

// The sides a piece opens, in the order the solver explores them.
struct OpenSideList {
    std::array<EOrientation, 4> sides{};
    std::int32_t count = 0;

    const EOrientation* begin() const { return sides.data(); }
    const EOrientation* end() const { return sides.data() + count; }
    bool Contains(EOrientation side) const {
        for (std::int32_t i = 0; i < count; ++i) {
            if (sides[static_cast<std::size_t>(i)] == side) return true;
        }
        return false;
    }
    // Bit (1 << side) for every open side.
    std::uint32_t Mask() const {
        std::uint32_t mask = 0;
        for (std::int32_t i = 0; i < count; ++i) {
            mask |= 1u << static_cast<std::uint32_t>(sides[static_cast<std::size_t>(i)]);
        }
        return mask;
    }
};

// Decides whether a grid links its terminals, and which chains of cells do it.
// Stateless; every call starts from scratch on the grid it is given.
class LevelSolver {
public:
    using Path = std::vector<Int2>;

    // Open sides of each kind at North, indexed by ETile. None opens nothing
    // (count 0 stands for "no entry").
    static constexpr std::array<OpenSideList, 8> connections = {{
        {{}, 0},                     // None
        {{EOrientation::North}, 1},  // Start
        {{EOrientation::South}, 1},  // PrimaryEnd
        {{EOrientation::South}, 1},  // SecondaryEnd
        {{EOrientation::North, EOrientation::East, EOrientation::South, EOrientation::West}, 4},
        {{EOrientation::North, EOrientation::East}, 2},                      // Curve
        {{EOrientation::North, EOrientation::South}, 2},                     // Straight
        {{EOrientation::East, EOrientation::South, EOrientation::West}, 3},  // TJunction
    }};

    // Unit offset of each direction, indexed by EOrientation.
    static constexpr std::array<Int2, 4> deltas = {{{0, 1}, {1, 0}, {0, -1}, {-1, 0}}};

    // Whether the kind has a connections entry (None and unknown numbers do not).
    static constexpr bool HasConnections(ETile tile) {
        return IsDefined(tile) && connections[static_cast<std::size_t>(tile)].count > 0;
    }

    // The sides the cell opens in its orientation, in exploration order.
    static OpenSideList OpenSides(TileData cell);

    // First cell of the kind, x outer and y inner; false and (-1, -1) when none.
    static bool TryFindPosition(const TileGrid& grid, ETile kind, Int2& position);

    // Depth-first search for a chain of mutually open pieces from `current` to a
    // cell of kind `goal`. Either list may be null. On success `path` ends with
    // the successful branch in walking order; the visited list is only added to.
    static bool AreConnected(const TileGrid& grid, Int2 current, ETile goal, Path* path,
                             Path* visited);

    // True when the terminals are linked. Both paths are rewritten on every call:
    // secondaryPath runs Start -> SecondaryEnd, primaryPath runs from Start (or the
    // SecondaryEnd, when there is one) to the PrimaryEnd.
    static bool IsSolved(const TileGrid& grid, Path& primaryPath, Path& secondaryPath);

    // One Start, one PrimaryEnd and at most one SecondaryEnd; otherwise false and
    // the first problem found. A null level is false with an empty message.
    static bool IsValid(const LevelData* level, std::string& message);
    static bool IsValid(const LevelData& level, std::string& message) {
        return IsValid(&level, message);
    }
};

}  // namespace zt::game
