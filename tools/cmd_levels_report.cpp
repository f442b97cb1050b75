// zentaro-tool levels-report PATH: every level of a level source (a Levels.json or
// the folder holding it) with what the exact search proves about it, as a
// Markdown table, then how the difficulty climbs across the game.

#include <algorithm>
#include <array>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <string>

#include "ToolCommand.hpp"
#include "rules/board/LevelGenerator.hpp"
#include "rules/board/LevelSearch.hpp"
#include "rules/board/LevelSource.hpp"
#include "rules/core/Utils.hpp"

namespace {

using namespace zt;
using namespace zt::game;

std::string Size(Int2 p) {
    return std::to_string(p.x) + "x" + std::to_string(p.y);
}

// Walks the whole grid but counts a tile only if it can be turned and also lies in the active
// area, so turnable tiles in the surrounding part of a larger grid do not inflate the figure.
std::int32_t Pieces(const LevelData& level) {
    std::int32_t n = 0;
    const TileGrid& grid = level.Tiles();
    for (std::int32_t x = 0; x < grid.Width(); ++x) {
        for (std::int32_t y = 0; y < grid.Height(); ++y) {
            n += Utils::IsTurnable(grid(x, y).tile) &&
                         Utils::IsBetween({x, y}, {0, 0}, level.activeDimensions)
                     ? 1
                     : 0;
        }
    }
    return n;
}

// Reads and orders the regions, then makes two passes: the first searches each level and prints
// its row, the second works from the stored results. Returns 2 when the source cannot be read or
// parsed, 1 when some level has no solution and 0 otherwise.
int RunReport(const zt::tool::Args& args) {
    if (args.size() != 1) return zt::tool::UsageError("levels-report");
    std::string file = args[0];
    std::error_code ec;
    // The error_code overload does not throw, so a missing path counts as no directory and is left
    // for ReadFile to reject.
    if (std::filesystem::is_directory(file, ec)) file += "/Levels.json";
    std::string text;
    if (!zt::tool::ReadFile(file, text)) return 2;
    std::vector<LevelSourceRegion> regions;
    ContentErrors errors;
    if (!ParseLevelSource(text, file, regions, errors)) {
        for (const auto& e : errors) std::cerr << e.ToString() << "\n";
        return 2;
    }
    regions = OrderBySortOrder(std::move(regions));

    std::cout << "| Region | Guardian | Size | Pieces | Min taps | Par | Limit | Difficulty |\n"
              << "|---|---|---|---:|---:|---:|---|---|\n";
    // Holds what the second table and the totals need, so the search runs once per level.
    struct Row {
        std::int32_t taps;
        ELimit limit;
        EDifficulty difficulty;
    };
    std::vector<std::vector<Row>> rows;
    bool allSolvable = true;
    for (const LevelSourceRegion& region : regions) {
        // Added even for a region without levels, because rows[r] and regions[r] must stay in step
        // for the second table.
        rows.emplace_back();
        for (const LevelData& level : region.levels) {
            const LevelSearchResult search = FindMinimumTaps(level);
            // One unsolvable level settles the exit code, but the loop goes on so that the table
            // stays complete.
            allSolvable = allSolvable && search.solvable;
            std::string size = Size(level.activeDimensions);
            // A 5x5 active area in a 7x7 grid prints as "5x5 in 7x7"; equal sizes print once.
            if (!(level.totalDimensions == level.activeDimensions))
                size += " in " + Size(level.totalDimensions);
            std::cout << "| " << ToString(region.region) << " | " << ToString(level.guardian)
                      << " | " << size << " | " << Pieces(level) << " | "
                      << (search.solvable ? std::to_string(search.minimumTaps) : "unsolvable")
                      << " | " << level.limitValue << (level.limit == ELimit::Time ? " s" : "")
                      << " | " << ToString(level.limit) << " | " << ToString(level.difficulty)
                      << " |\n";
            rows.back().push_back({search.minimumTaps, level.limit, level.difficulty});
        }
    }

    std::cout << "\n| Region | Min taps by sortOrder | Mean |\n|---|---|---:|\n";
    std::array<int, 3> byDifficulty{};
    int timed = 0, total = 0;
    bool risesInRegion = true, neverBelowPrevious = true;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        std::ostringstream taps;
        double sum = 0;
        for (std::size_t s = 0; s < rows[r].size(); ++s) {
            const Row& row = rows[r][s];
            taps << (s ? " " : "") << row.taps;
            sum += row.taps;
            // The remainder keeps the index inside the three counters. The totals line below
            // relies on the values 0, 1 and 2 meaning Easy, Medium and Hard.
            ++byDifficulty[static_cast<std::size_t>(row.difficulty) % 3];
            timed += row.limit == ELimit::Time ? 1 : 0;
            ++total;
            // Equal neighbours also break the rise: 4 5 5 gives "no".
            if (s > 0 && row.taps <= rows[r][s - 1].taps) risesInRegion = false;
            // Compares by position and accepts a tie. After 4 6 9, a region with 5 6 8 fails on
            // its third level; positions the previous region lacks are skipped.
            if (r > 0 && s < rows[r - 1].size() && row.taps < rows[r - 1][s].taps)
                neverBelowPrevious = false;
        }
        // An empty region gets 0.0 instead of a division by zero.
        const double mean = rows[r].empty() ? 0.0 : sum / static_cast<double>(rows[r].size());
        std::cout << "| " << ToString(regions[r].region) << " | " << taps.str() << " | "
                  << std::fixed << std::setprecision(1) << mean << " |\n";
    }
    std::cout << "\n"
              << total << " levels: " << byDifficulty[0] << " Easy, " << byDifficulty[1]
              << " Medium, " << byDifficulty[2] << " Hard; " << timed << " Time, " << total - timed
              << " Moves.\n"
              << "Minimum taps rise inside every region: " << (risesInRegion ? "yes" : "no")
              << ". No level needs fewer taps than the same level of the region before: "
              << (neverBelowPrevious ? "yes" : "no") << ".\n";
    return allSolvable ? 0 : 1;
}

}  // namespace

ZT_TOOL_COMMAND("levels-report", "levels-report LEVELS.json|DIR",
                "table of every level (size, pieces, proven minimum, par) and the difficulty curve",
                RunReport);
