#pragma once
// The authored tables the game reads at run time, filled from data/ at start-up.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "rules/content/Credits.hpp"
#include "rules/content/RegionLayout.hpp"
#include "rules/content/TutorialSteps.hpp"
#include "rules/content/WorldMap.hpp"
#include "rules/core/GeneralSettings.hpp"
#include "rules/core/LevelData.hpp"
#include "rules/core/PillData.hpp"
#include "rules/core/RegionData.hpp"

namespace zt::game {

// Every level, grouped by region in region sort order and in source order inside a
// region; and the display name of each (region, guardian) pair.
struct LevelsTable {
    std::vector<LevelData> levelsList;
    std::vector<LevelName> levelNamesList;
};

// One record per region, in ascending sort order (insertion order of the import).
struct RegionsTable {
    std::vector<RegionData> regionsList;

    const RegionData* Find(ERegionType region) const {
        for (const auto& r : regionsList) {
            if (r.region == region) return &r;
        }
        return nullptr;
    }
};

struct TypesTable {
    std::vector<TypeData> types;
};

// All cards, in source row order; the credits list pairs with it by position.
struct PillsTable {
    std::vector<PillData> pills;
};

struct PillsSource {
    std::vector<PillSource> sources;
};

struct GameContent {
    LevelsTable levels;
    RegionsTable regions;
    TypesTable types;
    PillsTable pills;
    PillsSource sources;
    GeneralSettings settings;
    std::optional<WorldMap> worldMap;         // map/italy.json
    std::vector<RegionLayout> regionLayouts;  // regions/<Region>.json, in ERegionType order
    std::optional<Credits> credits;           // credits.json, when the folder has one
    std::vector<TutorialScript> tutorials;    // tutorials/<Kind>.json, in ETutorialKind order
};

}  // namespace zt::game
