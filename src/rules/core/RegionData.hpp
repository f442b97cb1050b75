/*
 * Holds one region's levels as plain data, together with its sort order, lock id and closing
 * dialogue.
 */
#pragma once
#include <string>
#include <vector>

#include "rules/core/Enums.hpp"
#include "rules/core/LevelData.hpp"

namespace zt::game {

struct RegionData {
    RegionData() = default;
    // lastLevelStarsNeeded and endRegionDialogue are not parameters, so they keep 10 and empty
    // until assigned afterwards.
    RegionData(std::string lockId, ERegionType regionType, std::int32_t regionSortOrder,
               std::vector<LevelData> regionLevels)
        : region(regionType),
          sortOrder(regionSortOrder),
          id(std::move(lockId)),
          levels(std::move(regionLevels)) {}

    ERegionType region = ERegionType::Veneto;
    std::int32_t sortOrder = 0;
    std::int32_t lastLevelStarsNeeded = 10;
    std::string endRegionDialogue;  // dialogue id; empty = none
    std::string id;
    std::vector<LevelData> levels;
};

}  // namespace zt::game
