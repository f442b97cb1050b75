// zentaro-tool generate: makes the whole level source from a seed, the same
// bytes on every run. With --data DIR the seed comes from DIR/levels-generation.json
// and the unlock order from DIR/Regions.json, which regenerates the shipped file.

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>

#include "ToolCommand.hpp"
#include "rules/board/LevelGenerator.hpp"
#include "rules/content/RegionsLoader.hpp"

namespace {

using zt::ContentErrors;
using zt::game::ERegionType;

void Print(const ContentErrors& errors) {
    for (const auto& e : errors) std::cerr << e.ToString() << "\n";
}

// Regions of a Regions.json in unlock order.
bool ReadOrder(const std::string& file, std::vector<ERegionType>& order) {
    // Fills order only after the file has been read and parsed; on false the reason has been
    // printed and the caller just returns its exit code.
    std::string text;
    if (!zt::tool::ReadFile(file, text)) return false;
    std::vector<zt::game::RegionSettingsEntry> entries;
    ContentErrors errors;
    if (!zt::game::ParseRegionsFile(text, file, entries, errors)) {
        Print(errors);
        return false;
    }
    // Stable, so regions with the same sortOrder keep their order in the file and the result does
    // not vary between runs.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return a.sortOrder < b.sortOrder; });
    order.clear();
    for (const auto& e : entries) order.push_back(e.region);
    if (order.empty()) {
        std::cerr << file << ": no regions\n";
        return false;
    }
    return true;
}

int RunGenerate(const zt::tool::Args& args) {
    // Optional, because 0 is a valid seed and must differ from no seed given.
    std::optional<std::uint64_t> seed;
    std::string regionsFile, dataDir, outFile;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Each option takes a value, so a last argument standing alone is a usage error, whatever
        // its name.
        if (i + 1 >= args.size()) return zt::tool::UsageError("generate");
        const std::string& value = args[++i];
        if (a == "--seed") {
            std::uint64_t n = 0;
            // For an unsigned type from_chars takes no sign and no leading space, so "-1" fails.
            // "12x" stops after 12 and fails the end test, and a number above 64 bits gives an
            // error code.
            const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
            if (ec != std::errc() || end != value.data() + value.size()) {
                std::cerr << "generate: --seed wants a non-negative integer, not \"" << value
                          << "\"\n";
                return 2;
            }
            seed = n;
        } else if (a == "--regions") {
            regionsFile = value;
        } else if (a == "--data") {
            dataDir = value;
        } else if (a == "--out") {
            outFile = value;
        } else {
            return zt::tool::UsageError("generate");
        }
    }
    if (!dataDir.empty()) {
        // --data supplies both the seed and the order, so giving either one as well would be
        // ambiguous and is refused.
        if (seed || !regionsFile.empty()) return zt::tool::UsageError("generate");
        const std::string configFile = dataDir + "/levels-generation.json";
        std::string text;
        if (!zt::tool::ReadFile(configFile, text)) return 2;
        zt::game::LevelGenerationConfig config;
        ContentErrors errors;
        if (!zt::game::ParseGenerationConfig(text, configFile, config, errors)) {
            Print(errors);
            return 2;
        }
        seed = config.seed;
        regionsFile = dataDir + "/Regions.json";
    }
    // Checked after --data had its chance to set the seed.
    if (!seed) return zt::tool::UsageError("generate");

    std::vector<ERegionType> order;
    if (regionsFile.empty()) {
        // Without a regions file the order is that of the enum.
        for (const ERegionType r : zt::game::AllValues<ERegionType>()) order.push_back(r);
    } else if (!ReadOrder(regionsFile, order)) {
        return 2;
    }

    // The order is an input next to the seed: the same seed with another order is a different call
    // and may give other levels.
    const auto levels = zt::game::GenerateAllLevels(*seed, order);
    const std::string text = zt::game::WriteLevelSource(zt::game::ToLevelSource(levels));
    if (outFile.empty()) {
        std::cout << text;
        return 0;
    }
    // Binary mode stops Windows from turning \n into \r\n, which would make the bytes depend on
    // the platform.
    std::ofstream out(outFile, std::ios::binary | std::ios::trunc);
    out << text;
    // Flushed before the test, so a failed write of buffered text shows in the stream state. The
    // same test catches a file that could not be opened.
    out.flush();
    if (!out) {
        std::cerr << outFile << ": cannot write\n";
        return 2;
    }
    return 0;
}

}  // namespace

ZT_TOOL_COMMAND("generate",
                "generate (--seed N [--regions REGIONS.json] | --data DIR) [--out FILE]",
                "make every level from a seed (same seed, same file) and prove each one",
                RunGenerate);
