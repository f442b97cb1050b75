// Start-up cost of the content: the whole data folder, and the CSV reader alone
// on the largest table.

#include <benchmark/benchmark.h>

#include <string>

#include "base/CsvReader.hpp"
#include "base/TextFile.hpp"
#include "rules/content/ContentLoader.hpp"

#include "BenchMain.hpp"

namespace {

const std::string kDataDir = ZT_SOURCE_DIR "/data";

// Content and errors are built anew in each pass, so every load starts from empty tables; building
// and freeing them is part of the measured time.
void BM_LoadContent(benchmark::State& state) {
    // The counts sit outside the loop because the content dies with each pass; the counters show
    // the last good load.
    std::size_t levels = 0;
    std::size_t cards = 0;
    for (auto _ : state) {
        zt::game::GameContent content;
        zt::ContentErrors errors;
        const bool ok = zt::game::LoadContent(kDataDir, content, errors);
        benchmark::DoNotOptimize(ok);
        // A load that succeeds with no levels also fails the run. The error list can be empty in
        // that case, so its first entry is read only when there is one.
        if (!ok || content.levels.levelsList.empty()) {
            state.SkipWithError(errors.empty() ? "no levels loaded" : errors[0].ToString().c_str());
            break;
        }
        levels = content.levels.levelsList.size();
        cards = content.pills.pills.size();
    }
    state.counters["levels loaded"] = static_cast<double>(levels);
    state.counters["cards loaded"] = static_cast<double>(cards);
}
BENCHMARK(BM_LoadContent)->Unit(benchmark::kMillisecond);

// The file is read once before the loop, so the disk stays out of the figure.
void BM_CsvReadPills(benchmark::State& state) {
    const std::string path = kDataDir + "/Pills.csv";
    std::string text;
    zt::ContentErrors errors;
    if (!zt::ReadTextFile(path, text, errors)) {
        state.SkipWithError(errors[0].ToString().c_str());
        return;
    }
    std::size_t rows = 0;
    for (auto _ : state) {
        zt::CsvRows read = zt::CSVReader::Read(text);
        rows = read.size();
        benchmark::DoNotOptimize(read.data());
    }
    if (rows == 0) state.SkipWithError((path + ": no rows read").c_str());
    state.counters["rows"] = static_cast<double>(rows);
    // Total bytes parsed, from which the library derives a throughput: 1,000 passes over a
    // 50,000-byte text count as 50,000,000.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_CsvReadPills)->Unit(benchmark::kMicrosecond);

}  // namespace
