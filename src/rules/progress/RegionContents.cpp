/*
 * Filters the card and level tables down to one region, copying what it keeps so the bundle holds
 * no pointers into the content.
 */
#include "rules/progress/RegionContents.hpp"

namespace zt::game {

RegionContents BuildRegionContents(const GameContent& content, ERegionType region) {
    RegionContents bundle;
    bundle.region = region;
    for (const auto& pill : content.pills.pills) {
        if (pill.region != region) continue;
        bundle.pills.push_back(pill);
        // emplace keeps an existing key, so a repeated id adds another card but no picture.
        bundle.pillImages.emplace(pill.id, "pill:" + pill.id);
    }
    for (const auto& level : content.levels.levelsList) {
        if (level.region != region) continue;
        bundle.levelPreviews.push_back({level.region, level.guardian, "preview:" + level.id});
    }
    return bundle;
}

}  // namespace zt::game
