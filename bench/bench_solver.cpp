// Path solver and minimum-tap search on real and worst-case grids.
// Goals: IsSolved within 5 us on a 6x8 level; FindMinimumTaps well under 10 ms.

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "rules/board/LevelSearch.hpp"
#include "rules/board/LevelSolver.hpp"
#include "rules/board/LevelSource.hpp"

using namespace zt;
using namespace zt::game;

namespace {

// The shipped level with the most active cells (the largest board a player sees).
const LevelData& LargestShippedLevel() {
    static const LevelData level = [] {
        const std::string path = std::string(ZT_SOURCE_DIR) + "/data/Levels.json";
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        std::vector<LevelSourceRegion> regions;
        ContentErrors errors;
        ParseLevelSource(text.str(), path, regions, errors);
        LevelData best;
        std::int32_t bestCells = -1;
        for (const auto& region : regions) {
            for (const auto& l : region.levels) {
                const std::int32_t cells = l.activeDimensions.x * l.activeDimensions.y;
                if (cells > bestCells) {
                    best = l;
                    bestCells = cells;
                }
            }
        }
        return best;
    }();
    return level;
}

// Every cell a Cross: the search can go everywhere, the most work per call.
TileGrid AllCross(std::int32_t side) {
    TileGrid grid(side, side);
    for (std::int32_t x = 0; x < side; ++x) {
        for (std::int32_t y = 0; y < side; ++y) grid(x, y) = {ETile::Cross, EOrientation::North};
    }
    grid(0, 0) = {ETile::Start, EOrientation::North};
    grid(side - 1, side - 1) = {ETile::PrimaryEnd, EOrientation::North};
    return grid;
}

void BM_IsSolvedLargestLevel(benchmark::State& state) {
    const LevelData& level = LargestShippedLevel();
    if (level.Tiles().Empty()) {
        state.SkipWithError("no shipped levels");
        return;
    }
    // Solved, so both searches run to the end, as on the completing move.
    TileGrid grid = level.Tiles();
    for (const auto& [cell, orientation] : FindMinimumTaps(level).solution) {
        grid.At(cell).orientation = orientation;
    }
    LevelSolver::Path primary, secondary;
    for (auto _ : state) {
        benchmark::DoNotOptimize(LevelSolver::IsSolved(grid, primary, secondary));
    }
    state.SetLabel(level.id);
}
BENCHMARK(BM_IsSolvedLargestLevel);

void BM_IsSolvedLargestLevelUnsolved(benchmark::State& state) {
    const LevelData& level = LargestShippedLevel();
    LevelSolver::Path primary, secondary;
    for (auto _ : state) {
        benchmark::DoNotOptimize(LevelSolver::IsSolved(level.Tiles(), primary, secondary));
    }
    state.SetLabel(level.id);
}
BENCHMARK(BM_IsSolvedLargestLevelUnsolved);

void BM_IsSolvedAllCross12(benchmark::State& state) {
    const TileGrid grid = AllCross(12);
    LevelSolver::Path primary, secondary;
    for (auto _ : state) {
        benchmark::DoNotOptimize(LevelSolver::IsSolved(grid, primary, secondary));
    }
}
BENCHMARK(BM_IsSolvedAllCross12);

void BM_FindMinimumTapsLargestLevel(benchmark::State& state) {
    const LevelData& level = LargestShippedLevel();
    for (auto _ : state) {
        benchmark::DoNotOptimize(FindMinimumTaps(level));
    }
    state.SetLabel(level.id);
}
BENCHMARK(BM_FindMinimumTapsLargestLevel)->Unit(benchmark::kMicrosecond);

}  // namespace
