#pragma once
// The authored save tables, built from the content at start-up instead of being
// kept as separate files: the records, their ids and their order are the same.

#include "rules/content/ContentTables.hpp"
#include "rules/save/SaveRecords.hpp"

namespace zt::game {

struct SaveTables {
    RegionSaves regionSaves;
    LevelSaves levelSaves;
};

// One RegionSave per region in ascending sort order (equal orders keep table order;
// a region listed twice gets one record, the first), keyed by the region and named
// with RegionData::id; one LevelSave per level in levelsList order, named with
// LevelData::id.
SaveTables BuildSaveTables(const GameContent& content);

}  // namespace zt::game
