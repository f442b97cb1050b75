// Making and proving every shipped level. Goal: the whole game (100 levels, each
// drawn until its proven minimum fits the ramp) in well under a second.

#include <benchmark/benchmark.h>

#include "rules/board/LevelGenerator.hpp"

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
    for (auto _ : state) {
        const auto levels = GenerateAllLevels(seed, order);
        for (const auto& l : levels) attempts += l.attempts;
        benchmark::DoNotOptimize(levels.data());
    }
    state.counters["boards/run"] =
        benchmark::Counter(static_cast<double>(attempts), benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * 100);
}
// 2026 is the shipped seed; the others show it is not a lucky one.
BENCHMARK(BM_GenerateAllLevels)->Arg(2026)->Arg(1)->Arg(99)->Unit(benchmark::kMillisecond);

// The hardest single level of the game: the last region's branching level.
void BM_GenerateLastLevel(benchmark::State& state) {
    const LevelPlan plan = PlanLevel(19, 4);
    const TapBand band{plan.targetTaps - 1, plan.targetTaps + 1};
    std::uint64_t seed = 1;
    for (auto _ : state) benchmark::DoNotOptimize(GenerateLevel(seed++, plan, band).minimumTaps);
}
BENCHMARK(BM_GenerateLastLevel)->Unit(benchmark::kMillisecond);

}  // namespace
