#pragma once
// The maker of the shipped levels. Seeded and reproducible on every platform (its
// own random source, no library distributions); every level it keeps has been
// proven with the exact minimum-tap search, and its par comes from that minimum.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/ContentError.hpp"
#include "base/Int2.hpp"
#include "rules/board/LevelSource.hpp"
#include "rules/core/Enums.hpp"
#include "rules/core/LevelData.hpp"

namespace zt::game {

// A timed level gives this many seconds for every tap of its par; fewer seconds
// than this per tap of the proven minimum is unfair.
inline constexpr std::int32_t kSecondsPerTap = 3;

// Largest playable area: a portrait phone fits six columns of eight rows.
inline constexpr Int2 kMaxActiveArea = {6, 8};

// Difficulty shown to the player, from the shortest solution.
EDifficulty DifficultyForTaps(std::int32_t minimumTaps);

// Taps of room above the minimum before the third star is lost: more on easy
// levels, less on hard ones.
std::int32_t ParSlack(EDifficulty difficulty);

// The par: moves = minimum + slack; seconds = kSecondsPerTap x (minimum + slack).
std::int32_t ParFor(ELimit limit, std::int32_t minimumTaps, EDifficulty difficulty);

// Fewest seconds a timed level may give for a solution of `minimumTaps`.
constexpr std::int32_t MinimumTimePar(std::int32_t minimumTaps) {
    return kSecondsPerTap * minimumTaps;
}

// What one level of the ramp should look like, by its place in the game.
struct LevelPlan {
    Int2 active;
    bool secondaryEnd = false;
    ELimit limit = ELimit::Moves;
    std::int32_t targetTaps = 0;  // centre of the accepted band of minimum taps
};

LevelPlan PlanLevel(std::int32_t regionOrder, std::int32_t sortOrder);

// One generated level and what the search proved about it.
struct GeneratedLevel {
    LevelData level;
    std::int32_t minimumTaps = 0;
    std::int32_t attempts = 0;  // boards drawn before one fitted the plan
};

// Accepted minimum taps for a level: lo..hi inclusive.
struct TapBand {
    std::int32_t lo = 0;
    std::int32_t hi = 0;
};

// Draws boards from `seed` until one is solvable, not solved at the start and
// has its proven minimum inside `band`; the closest board when none fits.
GeneratedLevel GenerateLevel(std::uint64_t seed, const LevelPlan& plan, TapBand band);

// Every region of `order` (the unlock order) with five levels, one per guardian.
// The minimum of a level never falls below the same slot of the region before,
// and rises inside a region from sortOrder 0 to 4.
std::vector<GeneratedLevel> GenerateAllLevels(std::uint64_t seed,
                                              const std::vector<ERegionType>& order);

// The level source records of generated levels (five per region, in order).
std::vector<LevelSourceRegion> ToLevelSource(const std::vector<GeneratedLevel>& levels);

// The level source text, written the same way every time.
std::string WriteLevelSource(const std::vector<LevelSourceRegion>& regions);

// How the shipped levels were made (data/levels-generation.json).
struct LevelGenerationConfig {
    std::uint64_t seed = 0;
    std::vector<std::string> handEdited;  // ids of levels changed by hand after generating
};

bool ParseGenerationConfig(std::string_view text, const std::string& file,
                           LevelGenerationConfig& out, ContentErrors& errors);

}  // namespace zt::game
