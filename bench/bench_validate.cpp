// Loading and checking a content folder grows with the content: the shipped data with
// its levels repeated to 1,000, 4,000 and 20,000 (every other table as shipped).
// Goal: 20,000 levels in under 2 s, so time per level stays flat.
//
// The folders are made in a temporary folder and removed afterwards; with
// ZT_BENCH_CONTENT_DIR set they are made there and kept (levels-20000/ ...), for
// timing `zentaro-tool validate` on them.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "rules/content/ContentLoader.hpp"
#include "rules/content/ContentValidator.hpp"

#include "BenchMain.hpp"

namespace {

namespace fs = std::filesystem;

const std::string kDataDir = ZT_SOURCE_DIR "/data";

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The shipped data with `levels` levels spread over its regions, each a copy of one of
// the region's own levels under a new Id and SortOrder. Empty on failure.
std::string MakeContent(std::int64_t levels) {
    std::string root;
    if (const char* kept = std::getenv("ZT_BENCH_CONTENT_DIR")) {
        root = kept;
    } else {
        std::string pattern = (fs::temp_directory_path() / "zt-bench-content-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) return {};
        root = pattern;
    }
    const fs::path dir = fs::path(root) / ("levels-" + std::to_string(levels));
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::copy(kDataDir, dir, fs::copy_options::recursive, ec);
    if (ec) return {};

    nlohmann::json source =
        nlohmann::json::parse(ReadAll(kDataDir + "/Levels.json"), nullptr, false);
    if (!source.is_array() || source.empty()) return {};
    const auto regions = static_cast<std::int64_t>(source.size());
    for (std::int64_t r = 0; r < regions; ++r) {
        nlohmann::json& region = source[static_cast<std::size_t>(r)];
        const nlohmann::json shipped = region["Levels"];
        if (!shipped.is_array() || shipped.empty()) return {};
        const std::int64_t count = levels / regions + (r < levels % regions ? 1 : 0);
        nlohmann::json out = nlohmann::json::array();
        for (std::int64_t k = 0; k < count; ++k) {
            nlohmann::json level = shipped[static_cast<std::size_t>(k) % shipped.size()];
            level["Id"] = level["Id"].get<std::string>() + "_" + std::to_string(k);
            level["SortOrder"] = k;
            out.push_back(std::move(level));
        }
        region["Levels"] = std::move(out);
    }
    std::ofstream(dir / "Levels.json", std::ios::binary) << source.dump(1) << "\n";
    return dir.string();
}

void BM_ValidateContent(benchmark::State& state) {
    const std::int64_t levels = state.range(0);
    const std::string dir = MakeContent(levels);
    if (dir.empty()) {
        state.SkipWithError("could not make the content folder");
        return;
    }
    std::size_t problems = 0;
    for (auto _ : state) {
        zt::game::GameContent content;
        zt::ContentErrors errors;
        zt::game::ContentLocations where;
        zt::game::LoadContent(dir, content, errors, where);
        // The repeated levels share region and guardian, which the check reports for
        // each: those reports are part of the work.
        if (!where.loaded.levels ||
            static_cast<std::int64_t>(content.levels.levelsList.size()) != levels) {
            state.SkipWithError(("the levels did not load: " +
                                 (errors.empty() ? std::string("no error") : errors[0].ToString()))
                                    .c_str());
            break;
        }
        const zt::ContentErrors found = zt::game::ValidateContent(content, where);
        problems = errors.size() + found.size();
        benchmark::DoNotOptimize(problems);
    }
    state.counters["levels"] = static_cast<double>(levels);
    state.counters["problems reported"] = static_cast<double>(problems);
    state.counters["levels/s"] = benchmark::Counter(static_cast<double>(levels),
                                                    benchmark::Counter::kIsIterationInvariantRate);
    if (std::getenv("ZT_BENCH_CONTENT_DIR") == nullptr) {
        std::error_code ec;
        fs::remove_all(fs::path(dir).parent_path(), ec);
    }
}
BENCHMARK(BM_ValidateContent)->Arg(1000)->Arg(4000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
