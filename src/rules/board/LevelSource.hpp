#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/ContentError.hpp"
#include "rules/core/Enums.hpp"
#include "rules/core/LevelData.hpp"

namespace zt::game {

// One region record of the level source (data/Levels.json), its levels in
// source order, each already filed under this region.
struct LevelSourceRegion {
    std::string id;
    ERegionType region = ERegionType::Veneto;
    std::int32_t sortOrder = 0;
    std::vector<LevelData> levels;
    std::vector<int> levelLines;  // where each of `levels` starts in the source
    int line = 0;                 // where the record starts in the source
};

// Largest grid side the source may declare.
inline constexpr std::int32_t kMaxLevelSide = 64;

// Reads the whole level source: a JSON array of region records. Keys match
// without regard to case; enumerations are given by number or name. Every
// problem is appended to `errors` with file and line; records with problems are
// left out of `out`. True when no error was found.
bool ParseLevelSource(std::string_view text, const std::string& fileName,
                      std::vector<LevelSourceRegion>& out, ContentErrors& errors);

// Regions by SortOrder; equal sort orders keep source order.
std::vector<LevelSourceRegion> OrderBySortOrder(std::vector<LevelSourceRegion> regions);

// One level record on its own; its region comes from its own Region key
// (Veneto when the key is absent).
bool ParseLevelRecord(std::string_view text, const std::string& fileName, LevelData& out,
                      ContentErrors& errors);

}  // namespace zt::game
