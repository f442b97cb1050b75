/*
 * Builds fresh save tables from the content: one record per distinct region in sort order, then
 * one per level in table order.
 */
#include "rules/progress/SaveTables.hpp"

#include <algorithm>
#include <string>

#include "base/Log.hpp"

namespace zt::game {

SaveTables BuildSaveTables(const GameContent& content) {
    std::vector<const RegionData*> regions;
    regions.reserve(content.regions.regionsList.size());
    for (const auto& r : content.regions.regionsList) regions.push_back(&r);
    // Sorting pointers leaves the content untouched; sort orders 2, 1, 1 give second, third,
    // first.
    std::stable_sort(regions.begin(), regions.end(), [](const RegionData* a, const RegionData* b) {
        return a->sortOrder < b->sortOrder;
    });

    SaveTables tables;
    auto& regionSaves = tables.regionSaves.regionSaves;
    regionSaves.reserve(regions.size());
    for (const RegionData* r : regions) {
        // Checks the records already built, so of two entries for a region the one sorted first
        // supplies the id.
        const bool seen = std::any_of(regionSaves.begin(), regionSaves.end(),
                                      [r](const auto& entry) { return entry.first == r->region; });
        if (seen) {
            Log::Warning("Region listed twice, one save record kept: " +
                         std::string(ToString(r->region)));
            continue;
        }
        regionSaves.emplace_back(r->region, RegionSave(r->id));
    }

    auto& levelSaves = tables.levelSaves.levelSaves;
    levelSaves.reserve(content.levels.levelsList.size());
    // Repeated level ids each get a record; Progression's lookups use the first match.
    for (const auto& level : content.levels.levelsList) levelSaves.emplace_back(level.id);
    return tables;
}

}  // namespace zt::game
