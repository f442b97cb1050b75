#pragma once
#include <string>
#include <utility>

#include "game/core/Enums.hpp"
#include "game/core/TileGrid.hpp"

namespace zt::game {

// One puzzle level. Region and guardian together identify it; `id` names its
// saved lock record.
class LevelData {
public:
    LevelData() = default;
    LevelData(std::string lockId, std::int32_t sortOrder, EDifficulty difficulty,
              ERegionType region, EGuardian guardian, ELimit limit, std::int32_t limitValue,
              Int2 totalDimensions, Int2 activeDimensions, TileGrid tiles)
        : sortOrder(sortOrder),
          difficulty(difficulty),
          region(region),
          guardian(guardian),
          limit(limit),
          limitValue(limitValue),
          totalDimensions(totalDimensions),
          activeDimensions(activeDimensions),
          tiles(std::move(tiles)),
          id(std::move(lockId)) {}

    // Reading gives the stored grid itself; writing stores a copy, so a caller
    // that keeps changing the grid it passed in does not change the level.
    const TileGrid& Tiles() const { return tiles; }
    TileGrid& Tiles() { return tiles; }
    void SetTiles(const TileGrid& grid) { tiles = grid; }

    std::int32_t sortOrder = 0;
    EDifficulty difficulty = EDifficulty::Easy;
    ERegionType region = ERegionType::Veneto;
    EGuardian guardian = EGuardian::Art;
    ELimit limit = ELimit::Moves;
    std::int32_t limitValue = 0;
    Int2 totalDimensions;
    Int2 activeDimensions;
    TileGrid tiles;
    std::string id;
};

struct LevelName {
    ERegionType region = ERegionType::Veneto;
    EGuardian guardian = EGuardian::Art;
    std::string name;
};

}  // namespace zt::game
