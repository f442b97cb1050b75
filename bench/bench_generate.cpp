// Making and proving every shipped level. Goal: the whole game (100 levels, each
// drawn until its proven minimum fits the ramp) in well under a second.

#include <benchmark/benchmark.h>

#include "rules/board/LevelGenerator.hpp"

#include "BenchMain.hpp"

using namespace zt;
using namespace zt::game;

namespace {

std::vector<ERegionType> EnumOrder() {
    const auto all = AllValues<ERegionType>();
    return {all.begin(), all.end()};
}

void BM_GenerateAllLevels(benchmark::State& state) {
    const std::vector<ERegionType> order = EnumOrder();
    const auto seed = static_cast<std::uint64_t>(state.range(0));
    std::int64_t attempts = 0;
    std::size_t made = 0;
    for (auto _ : state) {
        const auto levels = GenerateAllLevels(seed, order);
        for (const auto& l : levels) attempts += l.attempts;
        made = levels.size();
        benchmark::DoNotOptimize(levels.data());
    }
    if (made != order.size() * 5) {
        state.SkipWithError(
            ("made " + std::to_string(made) + " levels, not " + std::to_string(order.size() * 5))
                .c_str());
        return;
    }
    // Boards drawn per run until every level fitted its plan, the kept ones included.
    state.counters["boards drawn"] =
        benchmark::Counter(static_cast<double>(attempts), benchmark::Counter::kAvgIterations);
    state.counters["levels made"] = static_cast<double>(made);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(made));
}
// 2026 is the shipped seed; the others show it is not a lucky one.
BENCHMARK(BM_GenerateAllLevels)->Arg(2026)->Arg(1)->Arg(99)->Unit(benchmark::kMillisecond);

// The hardest single level of the game: the last region's branching level.
void BM_GenerateLastLevel(benchmark::State& state) {
    const LevelPlan plan = PlanLevel(19, 4);
    const TapBand band{plan.targetTaps - 1, plan.targetTaps + 1};
    std::uint64_t seed = 1;
    std::int64_t missed = 0;
    std::int64_t drawn = 0;
    for (auto _ : state) {
        const auto level = GenerateLevel(seed++, plan, band);
        missed += level.minimumTaps < band.lo || level.minimumTaps > band.hi ? 1 : 0;
        drawn += level.attempts;
        benchmark::DoNotOptimize(level.minimumTaps);
    }
    // A level that misses its band is the closest board found, kept by design.
    state.counters["levels outside the band"] = static_cast<double>(missed);
    state.counters["boards drawn per level"] =
        benchmark::Counter(static_cast<double>(drawn), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_GenerateLastLevel)->Unit(benchmark::kMillisecond);

}  // namespace
