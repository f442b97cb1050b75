#pragma once
// Navigation facts shared by the screens; the rule classes read and write them
// instead of reaching into the controller.

#include <string>
#include <vector>

#include "rules/core/Enums.hpp"
#include "rules/core/LevelData.hpp"

namespace zt::game {

struct GameSession {
    ERegionType currentRegion = ERegionType::Veneto;
    // Points into the level table (never a copy: final-level checks compare identity).
    const LevelData* currentLevel = nullptr;
    // The world map must open the album on arrival.
    bool mustOpenAlbum = false;
    // Levels whose opening has been announced on the region map this run (ids).
    std::vector<std::string> announcedLevels;
};

}  // namespace zt::game
