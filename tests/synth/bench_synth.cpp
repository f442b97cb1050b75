// What the sounds cost at start-up: every clip of the default table, and each
// recipe on its own (to find the expensive ones). Goal: all clips under 100 ms
// on one core in a Release build.

#include <benchmark/benchmark.h>

#include <string>

#include <stdlib.h>

#include <filesystem>

#include "game/audio/synth/AudioTable.hpp"
#include "game/audio/synth/SynthCache.hpp"
#include "game/audio/synth/SynthRecipes.hpp"

namespace {

void BM_SynthesizeAllClips(benchmark::State& state) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        zt::game::AudioTable table = zt::game::DefaultAudioTable();
        zt::game::SynthesizeAudioTable(table);
        bytes = zt::game::AudioTableBytes(table);
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["pcm_MiB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
}
BENCHMARK(BM_SynthesizeAllClips)->Unit(benchmark::kMillisecond);

// Start-ups after the first: every clip read back from the cache file.
void BM_LoadAllClipsFromCache(benchmark::State& state) {
    char pattern[] = "/tmp/zt_bench_synth_XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        state.SkipWithError("no temp dir");
        return;
    }
    const std::string path = std::string(pattern) + "/sounds.cache";
    zt::game::AudioTable rendered = zt::game::DefaultAudioTable();
    zt::game::SynthesizeAudioTableCached(rendered, path);
    for (auto _ : state) {
        zt::game::AudioTable table = zt::game::DefaultAudioTable();
        const bool hit = zt::game::LoadSynthCache(path, table);
        benchmark::DoNotOptimize(hit);
        if (!hit) state.SkipWithError("cache missed");
    }
    std::filesystem::remove_all(pattern);
}
BENCHMARK(BM_LoadAllClipsFromCache)->Unit(benchmark::kMillisecond);

void BM_Recipe(benchmark::State& state, std::string recipe) {
    for (auto _ : state) {
        auto clip = zt::game::SynthesizeRecipe(recipe, recipe);
        benchmark::DoNotOptimize(clip);
    }
}

const bool kRegistered = [] {
    for (const std::string_view name : zt::game::SynthRecipeNames()) {
        benchmark::RegisterBenchmark(("BM_Recipe/" + std::string(name)).c_str(), BM_Recipe,
                                     std::string(name))
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace
