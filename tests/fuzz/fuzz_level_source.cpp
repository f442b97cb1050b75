// libFuzzer target: the level source and single level records, then the solver
// on whatever parsed. Nothing may crash, hang or allocate without bound.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "rules/board/LevelSolver.hpp"
#include "rules/board/LevelSource.hpp"

namespace {

void Exercise(const zt::game::LevelData& level) {
    std::string message;
    zt::game::LevelSolver::IsValid(level, message);
    zt::game::LevelSolver::Path primary, secondary;
    zt::game::LevelSolver::IsSolved(level.Tiles(), primary, secondary);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    zt::ContentErrors errors;
    std::vector<zt::game::LevelSourceRegion> regions;
    zt::game::ParseLevelSource(text, "fuzz.json", regions, errors);
    for (const auto& region : zt::game::OrderBySortOrder(std::move(regions))) {
        for (const auto& level : region.levels) Exercise(level);
    }
    zt::game::LevelData level;
    if (zt::game::ParseLevelRecord(text, "fuzz.json", level, errors)) Exercise(level);
    for (const auto& e : errors) {
        // Every error must name its file; lines are never negative.
        if (e.file.empty() || e.line < 0) __builtin_trap();
    }
    return 0;
}
