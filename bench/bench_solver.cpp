// Path solver and minimum-tap search on real and worst-case grids.
// Goals: IsSolved within 5 us on a 6x8 level; FindMinimumTaps well under 10 ms.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "base/TextFile.hpp"

#include "rules/board/LevelSearch.hpp"
#include "rules/board/LevelSolver.hpp"
#include "rules/board/LevelSource.hpp"

#include "BenchMain.hpp"

using namespace zt;
using namespace zt::game;

namespace {

// The shipped level with the most active cells (the largest board a player sees), or
// why there is none: a benchmark of an empty grid would measure nothing.
struct Largest {
    LevelData level;
    std::string problem;
};

const Largest& LargestShippedLevel() {
    static const Largest largest = [] {
        Largest out;
        const std::string path = std::string(ZT_SOURCE_DIR) + "/data/Levels.json";
        std::string text;
        ContentErrors errors;
        std::vector<LevelSourceRegion> regions;
        if (!ReadTextFile(path, text, errors) || !ParseLevelSource(text, path, regions, errors)) {
            out.problem = errors.empty() ? path + ": did not load" : errors[0].ToString();
            return out;
        }
        std::int32_t bestCells = -1;
        for (const auto& region : regions) {
            for (const auto& l : region.levels) {
                const std::int32_t cells = l.activeDimensions.x * l.activeDimensions.y;
                if (cells > bestCells) {
                    out.level = l;
                    bestCells = cells;
                }
            }
        }
        std::string message;
        if (bestCells <= 0 || !LevelSolver::IsValid(out.level, message)) {
            out.problem = path + ": no playable level" + (message.empty() ? "" : ": " + message);
        }
        return out;
    }();
    return largest;
}

// The largest level, or nothing after failing the benchmark loudly.
const LevelData* LargestOrSkip(benchmark::State& state) {
    const Largest& largest = LargestShippedLevel();
    if (!largest.problem.empty()) {
        state.SkipWithError(largest.problem.c_str());
        return nullptr;
    }
    state.SetLabel(largest.level.id);
    state.counters["cells"] = static_cast<double>(largest.level.Tiles().Cells().size());
    return &largest.level;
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
    const LevelData* level = LargestOrSkip(state);
    if (level == nullptr) return;
    // Solved, so both searches run to the end, as on the completing move.
    TileGrid grid = level->Tiles();
    for (const auto& [cell, orientation] : FindMinimumTaps(*level).solution) {
        grid.At(cell).orientation = orientation;
    }
    LevelSolver::Path primary, secondary;
    if (!LevelSolver::IsSolved(grid, primary, secondary)) {
        state.SkipWithError("the proven solution does not solve the level");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(LevelSolver::IsSolved(grid, primary, secondary));
    }
    state.counters["path cells"] = static_cast<double>(primary.size() + secondary.size());
}
BENCHMARK(BM_IsSolvedLargestLevel);

void BM_IsSolvedLargestLevelUnsolved(benchmark::State& state) {
    const LevelData* level = LargestOrSkip(state);
    if (level == nullptr) return;
    LevelSolver::Path primary, secondary;
    for (auto _ : state) {
        benchmark::DoNotOptimize(LevelSolver::IsSolved(level->Tiles(), primary, secondary));
    }
}
BENCHMARK(BM_IsSolvedLargestLevelUnsolved);

void BM_IsSolvedAllCross12(benchmark::State& state) {
    const TileGrid grid = AllCross(12);
    LevelSolver::Path primary, secondary;
    state.counters["cells"] = static_cast<double>(grid.Cells().size());
    for (auto _ : state) {
        benchmark::DoNotOptimize(LevelSolver::IsSolved(grid, primary, secondary));
    }
}
BENCHMARK(BM_IsSolvedAllCross12);

void BM_FindMinimumTapsLargestLevel(benchmark::State& state) {
    const LevelData* level = LargestOrSkip(state);
    if (level == nullptr) return;
    const LevelSearchResult result = FindMinimumTaps(*level);
    if (!result.solvable) {
        state.SkipWithError("the largest shipped level has no solution");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(FindMinimumTaps(*level));
    }
    state.counters["minimum taps"] = static_cast<double>(result.minimumTaps);
}
BENCHMARK(BM_FindMinimumTapsLargestLevel)->Unit(benchmark::kMicrosecond);

}  // namespace
