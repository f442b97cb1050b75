// Start-up cost of the content: the whole data folder, and the CSV reader alone
// on the largest table.

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "base/CsvReader.hpp"
#include "rules/content/ContentLoader.hpp"

namespace {

const std::string kDataDir = ZT_SOURCE_DIR "/data";

void BM_LoadContent(benchmark::State& state) {
    for (auto _ : state) {
        zt::game::GameContent content;
        zt::ContentErrors errors;
        const bool ok = zt::game::LoadContent(kDataDir, content, errors);
        benchmark::DoNotOptimize(ok);
        if (!ok) {
            state.SkipWithError(errors.empty() ? "load failed" : errors[0].ToString().c_str());
            break;
        }
    }
}
BENCHMARK(BM_LoadContent)->Unit(benchmark::kMillisecond);

void BM_CsvReadPills(benchmark::State& state) {
    std::ifstream in(kDataDir + "/Pills.csv", std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    const std::string text = ss.str();
    for (auto _ : state) {
        zt::CsvRows rows = zt::CSVReader::Read(text);
        benchmark::DoNotOptimize(rows.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_CsvReadPills)->Unit(benchmark::kMicrosecond);

}  // namespace
