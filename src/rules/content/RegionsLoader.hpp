#pragma once
// The regions table: the level source's region records in sort order, with the
// hand-authored values of data/Regions.json applied. Regions.json is an array of
//   {"Region": "Veneto", "SortOrder": 0, "LastLevelStarsNeeded": 10, "EndRegionDialogue": "R00"}
// (an empty EndRegionDialogue means none).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/ContentError.hpp"
#include "rules/board/LevelSource.hpp"
#include "rules/content/ContentTables.hpp"

namespace zt::game {

struct RegionSettingsEntry {
    ERegionType region = ERegionType::Veneto;
    std::int32_t sortOrder = 0;
    std::int32_t lastLevelStarsNeeded = 10;
    std::string endRegionDialogue;
    int line = 0;
};

// Reads Regions.json. Entries with problems are left out; true when none had any.
bool ParseRegionsFile(std::string_view text, const std::string& file,
                      std::vector<RegionSettingsEntry>& out, ContentErrors& errors);

// One record per region of `ordered` (already in sort order) made with the
// RegionData constructor, then the matching entry's stars needed and dialogue.
// A region listed twice in the level source replaces the earlier record in its
// place. Errors: a region twice in either file, a region in one file only, and an
// entry whose SortOrder differs from the level source.
bool BuildRegionsTable(const std::vector<LevelSourceRegion>& ordered, const std::string& levelsFile,
                       const std::vector<RegionSettingsEntry>& entries,
                       const std::string& regionsFile, RegionsTable& out, ContentErrors& errors);

}  // namespace zt::game
