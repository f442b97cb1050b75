// The shipped levels: the shape the rest of the game relies on, and fairness.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "game/board/LevelSearch.hpp"
#include "game/board/LevelSolver.hpp"
#include "game/board/LevelSource.hpp"

using namespace zt::game;

namespace {

std::vector<LevelSourceRegion> LoadShipped() {
    const std::string path = std::string(ZT_SOURCE_DIR) + "/data/Levels.json";
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    std::vector<LevelSourceRegion> regions;
    ContentErrors errors;
    EXPECT_TRUE(ParseLevelSource(text.str(), path, regions, errors));
    for (const auto& e : errors) ADD_FAILURE() << e.ToString();
    return OrderBySortOrder(std::move(regions));
}

}  // namespace

TEST(StarterLevels, TwoRegionsOfFiveLevelsOnePerGuardian) {
    const auto regions = LoadShipped();
    ASSERT_EQ(regions.size(), 2u);
    const ERegionType order[] = {ERegionType::Veneto, ERegionType::FriuliVeneziaGiulia};
    for (std::size_t r = 0; r < regions.size(); ++r) {
        const LevelSourceRegion& region = regions[r];
        const std::string name(ToString(order[r]));
        EXPECT_EQ(region.region, order[r]);
        EXPECT_EQ(region.id, "Region_" + name);
        EXPECT_EQ(region.sortOrder, static_cast<std::int32_t>(r));
        ASSERT_EQ(region.levels.size(), 5u) << name;
        for (std::size_t i = 0; i < 5; ++i) {
            const LevelData& level = region.levels[i];
            const auto guardian = static_cast<EGuardian>(i);
            EXPECT_EQ(level.guardian, guardian);
            EXPECT_EQ(level.sortOrder, static_cast<std::int32_t>(i));
            EXPECT_EQ(level.region, order[r]);
            EXPECT_EQ(level.id, "Level_" + name + "_" + std::string(ToString(guardian)));
        }
    }
}

TEST(StarterLevels, EveryLevelIsFairAndSolvable) {
    int timed = 0;
    int counted = 0;
    for (const LevelSourceRegion& region : LoadShipped()) {
        for (const LevelData& level : region.levels) {
            SCOPED_TRACE(level.id);
            std::string message;
            EXPECT_TRUE(LevelSolver::IsValid(level, message)) << message;
            LevelSolver::Path primary, secondary;
            EXPECT_FALSE(LevelSolver::IsSolved(level.Tiles(), primary, secondary));
            EXPECT_LE(level.activeDimensions.x, 6);
            EXPECT_LE(level.activeDimensions.y, 8);

            const LevelSearchResult best = FindMinimumTaps(level);
            ASSERT_TRUE(best.solvable);
            EXPECT_GE(best.minimumTaps, 2);
            if (level.limit == ELimit::Moves) {
                ++counted;
                EXPECT_GT(level.limitValue, best.minimumTaps);
                EXPECT_LE(level.limitValue, best.minimumTaps + 3);
            } else {
                ++timed;
                EXPECT_EQ(level.limitValue, 2 * best.minimumTaps + 10);
            }

            Int2 secondaryEnd;
            const bool branching =
                LevelSolver::TryFindPosition(level.Tiles(), ETile::SecondaryEnd, secondaryEnd);
            EXPECT_EQ(branching, level.sortOrder == 4) << "the last level of a region branches";
            if (region.region == ERegionType::Veneto && level.sortOrder < 2) {
                EXPECT_LE(level.activeDimensions.x, 4);
                EXPECT_LE(level.activeDimensions.y, 4);
            }
        }
    }
    EXPECT_GE(timed, 3);
    EXPECT_GE(counted, 3);
}
