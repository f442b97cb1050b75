#pragma once
#include <optional>
#include <string>
#include <utility>

#include "rules/core/Enums.hpp"
#include "rules/core/TileGrid.hpp"

namespace zt::game {

// One puzzle level. Region and guardian together identify it; `id` names its
// saved lock record.
class LevelData {
public:
    LevelData() = default;
    LevelData(std::string lockId, std::int32_t sortOrder_, EDifficulty difficulty_,
              ERegionType region_, EGuardian guardian_, ELimit limit_, std::int32_t limitValue_,
              Int2 totalDimensions_, Int2 activeDimensions_, TileGrid tiles_)
        : sortOrder(sortOrder_),
          difficulty(difficulty_),
          region(region_),
          guardian(guardian_),
          limit(limit_),
          limitValue(limitValue_),
          totalDimensions(totalDimensions_),
          activeDimensions(activeDimensions_),
          tiles(std::move(tiles_)),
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
    // The surroundings its scenery stands for; none read: the validator says so.
    std::optional<EEnvironmentCategory> environment;
};

struct LevelName {
    ERegionType region = ERegionType::Veneto;
    EGuardian guardian = EGuardian::Art;
    std::string name;
};

}  // namespace zt::game
