/*
 * Turns lists of strings into TileGrid and LevelData values for tests, and turns grids and paths
 * back into text for expectations and failure messages. Grid splits each row into cells and hands
 * their letters to KindOf and OrientationOf. Draw goes the other way with the same letters and the
 * same top-down order, so a printed board can be compared by eye with the rows that built it. The
 * Level helpers wrap a grid in a level whose id, region and difficulty are fixed.
 */
#pragma once
// Grids drawn as text for board tests: rows from the top (largest y) down, one
// two-letter cell each, separated by spaces. The first letter is the kind
// (. empty, S Start, P PrimaryEnd, E SecondaryEnd, C Cross, L Curve, I Straight,
// T TJunction), the second the orientation (N E S W).

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "rules/core/LevelData.hpp"
#include "rules/core/TileGrid.hpp"

namespace zt::game::test {

// An unknown letter becomes an empty cell, just as '.' does, so a mistyped kind changes the board
// without a failure here.
inline ETile KindOf(char c) {
    switch (c) {
        case 'S':
            return ETile::Start;
        case 'P':
            return ETile::PrimaryEnd;
        case 'E':
            return ETile::SecondaryEnd;
        case 'C':
            return ETile::Cross;
        case 'L':
            return ETile::Curve;
        case 'I':
            return ETile::Straight;
        case 'T':
            return ETile::TJunction;
        default:
            return ETile::None;
    }
}

// Letters other than E, S and W, including 'N' itself, mean North.
inline EOrientation OrientationOf(char c) {
    switch (c) {
        case 'E':
            return EOrientation::East;
        case 'S':
            return EOrientation::South;
        case 'W':
            return EOrientation::West;
        default:
            return EOrientation::North;
    }
}

inline TileGrid Grid(const std::vector<std::string>& rows) {
    std::vector<std::vector<std::string>> cells;
    for (const auto& row : rows) {
        std::istringstream in(row);
        std::vector<std::string> line;
        for (std::string cell; in >> cell;) line.push_back(cell);
        cells.push_back(line);
    }
    const auto height = static_cast<std::int32_t>(cells.size());
    const auto width = height > 0 ? static_cast<std::int32_t>(cells[0].size()) : 0;
    TileGrid grid(width, height);
    for (std::int32_t r = 0; r < height; ++r) {
        const auto& line = cells[static_cast<std::size_t>(r)];
        // The first row sets the width. A ragged row is reported, but EXPECT_EQ lets the function
        // go on, so the loop below also stops at the row's own length.
        EXPECT_EQ(static_cast<std::int32_t>(line.size()), width) << "row " << r;
        for (std::int32_t x = 0; x < width && x < static_cast<std::int32_t>(line.size()); ++x) {
            const std::string& c = line[static_cast<std::size_t>(x)];
            // Rows come top first while y grows upwards: of three rows, row 0 lands at y 2 and row
            // 2 at y 0. A cell of one letter gets North.
            grid(x, height - 1 - r) = {KindOf(c[0]), OrientationOf(c.size() > 1 ? c[1] : 'N')};
        }
    }
    return grid;
}

inline std::string Draw(const TileGrid& grid) {
    // Both strings are indexed by the numeric enum value, so their order must follow ETile and
    // EOrientation.
    static const char* kinds = ".SPECLIT";
    static const char* sides = "NESW";
    std::string out;
    for (std::int32_t y = grid.Height() - 1; y >= 0; --y) {
        for (std::int32_t x = 0; x < grid.Width(); ++x) {
            const TileData t = grid(x, y);
            const auto k = static_cast<int>(t.tile);
            out.push_back(k >= 0 && k < 8 ? kinds[k] : '?');
            out.push_back(sides[static_cast<int>(t.orientation) & 3]);
            out.push_back(' ');
        }
        out.push_back('\n');
    }
    return out;
}

inline LevelData Level(const TileGrid& grid, Int2 active, ELimit limit = ELimit::Moves,
                       std::int32_t limitValue = 10) {
    return LevelData("Level_Test", 0, EDifficulty::Easy, ERegionType::Veneto, EGuardian::Art, limit,
                     limitValue, grid.Size(), active, grid);
}

inline LevelData Level(const TileGrid& grid, ELimit limit = ELimit::Moves,
                       std::int32_t limitValue = 10) {
    return Level(grid, grid.Size(), limit, limitValue);
}

inline std::string Cells(const std::vector<Int2>& path) {
    std::string out;
    for (const Int2& p : path) {
        // Appended piece by piece: GCC 12 warns falsely on "(" + std::to_string(...).
        out += '(';
        out += std::to_string(p.x);
        out += ',';
        out += std::to_string(p.y);
        out += ')';
    }
    return out;
}

}  // namespace zt::game::test
