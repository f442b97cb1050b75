#pragma once
// One region's content bundle: its cards, their pictures and the level previews.
// Pictures are drawn from data by the renderer, so the bundle holds only their names.

#include <map>
#include <string>
#include <vector>

#include "rules/content/ContentTables.hpp"
#include "rules/core/Enums.hpp"
#include "rules/core/GeneralSettings.hpp"
#include "rules/core/PillData.hpp"

namespace zt::game {

struct LevelPreview {
    ERegionType region = ERegionType::Veneto;
    EGuardian guardian = EGuardian::Art;
    ImageRef levelPreview;
};

struct RegionContents {
    ERegionType region = ERegionType::Veneto;
    std::vector<LevelPreview> levelPreviews;
    std::vector<PillData> pills;
    std::map<std::string, ImageRef> pillImages;
    ImageRef pillImageNotFound = "pill:notfound";
};

// pills: the region's cards in card-table order; pillImages: "pill:<id>" for each
// (the first card of an id wins); levelPreviews: "preview:<level id>" for each of
// the region's levels in level-table order.
RegionContents BuildRegionContents(const GameContent& content, ERegionType region);

}  // namespace zt::game
