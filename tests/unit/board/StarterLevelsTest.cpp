// The shipped levels: the shape the rest of the game relies on, and fairness.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "rules/board/LevelGenerator.hpp"
#include "rules/board/LevelSearch.hpp"
#include "rules/board/LevelSolver.hpp"
#include "rules/board/LevelSource.hpp"

using namespace zt;
using namespace zt::game;

namespace {

// The checks in here are EXPECT and ADD_FAILURE because an ASSERT needs a function that returns
// void. A failed parse therefore marks the test as failed, with one failure for each content
// error, but the caller still gets a list back and goes on with it.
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

// Branching pieces the solution's paths go through.
int BranchesOnSolution(const LevelData& level, const LevelSearchResult& best) {
    // Turns the cells of the best solution on a grid of its own, then lets IsSolved trace both
    // paths through it. A solution that does not solve the grid gives -1, which fails the caller's
    // check for at least 1. Branching pieces met only on the secondary path are not counted.
    TileGrid grid = level.Tiles();
    for (const auto& [cell, orientation] : best.solution) grid.At(cell).orientation = orientation;
    LevelSolver::Path primary, secondary;
    if (!LevelSolver::IsSolved(grid, primary, secondary)) return -1;
    int branches = 0;
    for (const Int2 cell : primary) {
        const ETile t = grid.At(cell).tile;
        branches += t == ETile::TJunction || t == ETile::Cross ? 1 : 0;
    }
    return branches;
}

}  // namespace

TEST(StarterLevels, TwentyRegionsOfFiveLevelsOnePerGuardian) {
    const auto regions = LoadShipped();
    ASSERT_EQ(regions.size(), 20u);
    for (std::size_t r = 0; r < regions.size(); ++r) {
        const LevelSourceRegion& region = regions[r];
        const std::string name(ToString(region.region));
        EXPECT_EQ(region.id, "Region_" + name);
        // The list is already sorted by this value, so equality with the index proves that the
        // orders run from 0 to 19 without a gap or a duplicate.
        EXPECT_EQ(region.sortOrder, static_cast<std::int32_t>(r));
        // Stops the test before levels[i] can run past a short list. The index serves as guardian
        // value and as sortOrder, so levels must stand in enum order: index 4 of
        // FriuliVeneziaGiulia has to be Level_FriuliVeneziaGiulia_Nature.
        ASSERT_EQ(region.levels.size(), 5u) << name;
        for (std::size_t i = 0; i < 5; ++i) {
            const LevelData& level = region.levels[i];
            const auto guardian = static_cast<EGuardian>(i);
            EXPECT_EQ(level.guardian, guardian);
            EXPECT_EQ(level.sortOrder, static_cast<std::int32_t>(i));
            EXPECT_EQ(level.region, region.region);
            EXPECT_EQ(level.id, "Level_" + name + "_" + std::string(ToString(guardian)));
        }
    }
    // The journey starts in the north-east, as the story does.
    EXPECT_EQ(regions[0].region, ERegionType::Veneto);
    EXPECT_EQ(regions[1].region, ERegionType::FriuliVeneziaGiulia);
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
            // Ends the whole test, since the checks below are all built on the minimum or the
            // solution found here.
            ASSERT_TRUE(best.solvable);
            EXPECT_GE(best.minimumTaps, 2);
            EXPECT_EQ(level.difficulty, DifficultyForTaps(best.minimumTaps));
            const std::int32_t slack = ParSlack(level.difficulty);
            EXPECT_GE(slack, 1);
            EXPECT_LE(slack, 3);
            if (level.limit == ELimit::Moves) {
                ++counted;
                // The limit is derived from the search: a minimum of 5 taps with a slack of 2
                // needs 7 moves, or 7 * kSecondsPerTap on a timed level. A change to ParSlack or
                // kSecondsPerTap therefore needs new values in Levels.json too.
                EXPECT_EQ(level.limitValue, best.minimumTaps + slack);
            } else {
                ++timed;
                EXPECT_EQ(level.limitValue, kSecondsPerTap * (best.minimumTaps + slack));
            }

            Int2 secondaryEnd;
            const bool branching =
                LevelSolver::TryFindPosition(level.Tiles(), ETile::SecondaryEnd, secondaryEnd);
            EXPECT_EQ(branching, level.sortOrder == 4) << "the last level of a region branches";
            if (branching) {
                // A SecondaryEnd tile somewhere on the board is not enough; the primary path
                // itself has to run through a branching piece.
                EXPECT_GE(BranchesOnSolution(level, best), 1);
            }
            if (region.region == ERegionType::Veneto && level.sortOrder < 2) {
                EXPECT_LE(level.activeDimensions.x, 4);
                EXPECT_LE(level.activeDimensions.y, 4);
                EXPECT_LE(best.minimumTaps, 5);
            }
        }
    }
    // These floors also catch an empty load, where the loop above would check nothing.
    EXPECT_GE(timed, 20);
    EXPECT_GE(counted, 50);
}

// Harder inside a region from sortOrder 0 to 4, and never easier than the same
// level of the region before; sizes never shrink along either way either.
TEST(StarterLevels, DifficultyRampsAcrossTheGame) {
    const auto regions = LoadShipped();
    // One search per level, kept as taps[region][level], so both comparisons below reuse the same
    // counts.
    std::vector<std::vector<std::int32_t>> taps;
    for (const LevelSourceRegion& region : regions) {
        taps.emplace_back();
        for (const LevelData& level : region.levels) {
            taps.back().push_back(FindMinimumTaps(level).minimumTaps);
        }
    }
    for (std::size_t r = 0; r < regions.size(); ++r) {
        for (std::size_t s = 0; s < regions[r].levels.size(); ++s) {
            SCOPED_TRACE(regions[r].levels[s].id);
            const Int2 size = regions[r].levels[s].activeDimensions;
            if (s > 0) {
                EXPECT_GT(taps[r][s], taps[r][s - 1]);
                const Int2 before = regions[r].levels[s - 1].activeDimensions;
                // Size means area, so one side may shrink: 3x6 after 4x4 passes with 18 cells
                // against 16.
                EXPECT_GE(size.x * size.y, before.x * before.y);
            }
            if (r > 0) {
                EXPECT_GE(taps[r][s], taps[r - 1][s]);
                const Int2 before = regions[r - 1].levels[s].activeDimensions;
                EXPECT_GE(size.x * size.y, before.x * before.y);
            }
        }
    }
    // The end of the game is clearly harder than its start.
    EXPECT_GE(taps.back().front(), 3 * taps.front().front());
}
