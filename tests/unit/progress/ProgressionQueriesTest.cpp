/*
 * Checks what Progression answers about regions, levels, stars and guardians, starting from
 * records in which nothing is open. Where an answer depends on progress, a test first sets it with
 * single commands such as completing a level or setting its stars, not by playing. Other tests
 * edit the content or erase records in place to reach ties, gaps and unknown keys. The save
 * counter and coins then show that commands which can't find their target change nothing, and the
 * captured error list tells quiet answers from logged ones.
 */
#include <gtest/gtest.h>

#include "ProgressFixture.hpp"

namespace zt::game::testing {
namespace {

using R = ERegionType;

class ProgressionQueries : public ProgressFixture {};

// The table lists Lombardia, Veneto, Lazio with orders 1, 0, 2. Reading it by position would make
// Lombardia the first region, so the expected Veneto proves the sort.
TEST_F(ProgressionQueries, RegionOrderFollowsSortOrderNotTableOrder) {
    EXPECT_EQ(progression.GetFirstRegionType(), R::Veneto);
    EXPECT_TRUE(progression.IsFinalRegion(R::Lazio));
    EXPECT_TRUE(progression.IsLastRegion(R::Lazio));
    EXPECT_FALSE(progression.IsFinalRegion(R::Lombardia));
    EXPECT_FALSE(progression.IsFinalRegion(R::Veneto));
    EXPECT_EQ(progression.GetUnlockOrder(R::Lombardia), 1);
    // The argument is the current region's order, and the answer is the region after it: 0 gives
    // Lombardia, whose order is 1. The last order has no successor and gives an empty optional.
    EXPECT_EQ(progression.GetNextRegionType(0), R::Lombardia);
    EXPECT_EQ(progression.GetNextRegionType(1), R::Lazio);
    EXPECT_EQ(progression.GetNextRegionType(2), std::nullopt);
    EXPECT_EQ(progression.GetTotalRegions(), 3);
    ASSERT_NE(progression.GetRegionData(R::Lazio), nullptr);
    // Compares addresses, so the answer has to be the table's own entry and not an equal copy.
    EXPECT_EQ(progression.GetRegionData(R::Lazio), &content.regions.regionsList[2]);
    EXPECT_EQ(progression.GetLastLevelStarsNeeded(R::Veneto), 10);
}

// Sicilia is a valid enum value without an entry in this content. Queries must fall back to a
// neutral answer (null, -1, 0, false or empty) instead of failing.
TEST_F(ProgressionQueries, RegionOutsideTheContent) {
    EXPECT_EQ(progression.GetRegionData(R::Sicilia), nullptr);
    EXPECT_EQ(progression.GetUnlockOrder(R::Sicilia), -1);
    EXPECT_EQ(progression.GetLastLevelStarsNeeded(R::Sicilia), 0);
    EXPECT_FALSE(progression.IsRegionUnlocked(R::Sicilia));
    EXPECT_FALSE(progression.IsRegionCompleted(R::Sicilia));
    EXPECT_FALSE(progression.IsFinalRegion(R::Sicilia));
    EXPECT_TRUE(progression.GetRegionLevels(R::Sicilia).empty());
    EXPECT_EQ(progression.GetFinalLevelSortOrder(R::Sicilia), -1);
    EXPECT_FALSE(progression.CanUnlockLastLevel(R::Sicilia));
    EXPECT_FALSE(progression.IsLevelUnlocked(R::Sicilia, 0));
    // The largest 32-bit int: adding one to it to find the next order would overflow, yet the
    // answer must still be an empty optional.
    EXPECT_EQ(progression.GetNextRegionType(2147483647), std::nullopt);
    EXPECT_FALSE(log.errors.empty());

    // The commands get the same unknown region. No save, no coin and no flag means they stop
    // before any write.
    progression.UnlockRegion(R::Sicilia);
    progression.CompleteRegion(R::Sicilia);
    progression.UnlockRegionLevel(R::Sicilia, 0);
    progression.GainStars(R::Sicilia, 0, 3);
    progression.CompleteWholeRegion(R::Sicilia);
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(persistent.coins, 0);
    EXPECT_FALSE(persistent.hasCompletedRegion);
}

TEST_F(ProgressionQueries, EmptyRegionsTableHasNoFirstRegion) {
    // Only the content is emptied; the region records built from it earlier remain. Having records
    // is therefore not enough to find a first region.
    content.regions.regionsList.clear();
    EXPECT_EQ(progression.GetFirstRegionType(), std::nullopt);
    EXPECT_FALSE(progression.FirstStart());
    progression.UnlockFirstRegion();
    EXPECT_EQ(saves, 0);
}

TEST_F(ProgressionQueries, RegionLevelsAreSortedPointersIntoTheTable) {
    const auto levels = progression.GetRegionLevels(R::Lombardia);
    ASSERT_EQ(levels.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(levels[static_cast<std::size_t>(i)]->sortOrder, i);
        EXPECT_EQ(levels[static_cast<std::size_t>(i)]->region, R::Lombardia);
        // Each pointer must lie between the start and the end of the level list. Identity checks
        // such as IsFinalLevel depend on this, because pointers to copies would not compare equal.
        const auto* first = content.levels.levelsList.data();
        const auto* last = first + content.levels.levelsList.size();
        EXPECT_TRUE(levels[static_cast<std::size_t>(i)] >= first &&
                    levels[static_cast<std::size_t>(i)] < last);
    }
    EXPECT_EQ(progression.GetLevelData(R::Lombardia, 3)->id, "Lombardia_3");
    // Five levels end at order 4, so 5 and -1 are the nearest values outside the range on either
    // side.
    EXPECT_EQ(progression.GetLevelData(R::Lombardia, 5), nullptr);
    EXPECT_EQ(progression.GetLevelData(R::Lombardia, -1), nullptr);
    EXPECT_EQ(progression.GetFinalLevelSortOrder(R::Lombardia), 4);
}

TEST_F(ProgressionQueries, EqualSortOrdersKeepTableOrder) {
    // Two regions with order 0: the first listed is the first region; the final
    // one is the last of the stable order.
    content.regions.regionsList[0].sortOrder = 0;  // Lombardia, listed before Veneto
    content.regions.regionsList[2].sortOrder = 0;  // Lazio
    // Veneto already had order 0, so all three regions tie now and the table order Lombardia,
    // Veneto, Lazio stands. An unstable sort could return another first or final region.
    EXPECT_EQ(progression.GetFirstRegionType(), R::Lombardia);
    EXPECT_TRUE(progression.IsFinalRegion(R::Lazio));
    // Levels with equal sort orders: table order decides, first match wins.
    for (auto& level : content.levels.levelsList) {
        // All five Veneto levels now tie at 7. Their table order is 2, 0, 4, 1, 3, which makes
        // Veneto_2 the first and Veneto_3 the last, although the ids suggest 0 and 4.
        if (level.region == R::Veneto) level.sortOrder = 7;
    }
    const auto levels = progression.GetRegionLevels(R::Veneto);
    EXPECT_EQ(levels.front()->id, "Veneto_2");
    EXPECT_EQ(levels.back()->id, "Veneto_3");
    EXPECT_EQ(progression.GetLevelData(R::Veneto, 7)->id, "Veneto_2");
}

TEST_F(ProgressionQueries, IsFinalLevelComparesIdentity) {
    const LevelData& final = Level(R::Veneto, 4);
    EXPECT_TRUE(progression.IsFinalLevel(R::Veneto, final));
    // Equal in every field but at another address, so it doesn't count as the final level. Callers
    // have to pass a level taken from the table.
    const LevelData copy = final;
    EXPECT_FALSE(progression.IsFinalLevel(R::Veneto, copy));
    EXPECT_FALSE(progression.IsFinalLevel(R::Veneto, Level(R::Veneto, 3)));
    EXPECT_FALSE(progression.IsFinalLevel(R::Lombardia, final));
}

TEST_F(ProgressionQueries, LevelWithoutRecordAnswersFalseQuietly) {
    // Keeps Veneto's region and sort order 0 but has an id without a record. That shows the record
    // is looked up by id, since the region and order would have found Veneto_0.
    LevelData stray = Level(R::Veneto, 0);
    stray.id = "no_such_record";
    EXPECT_FALSE(progression.IsLevelUnlocked(stray));
    EXPECT_FALSE(progression.IsLevelCompleted(stray));
    // The two yes-or-no queries log nothing for a missing record, while asking for its stars does.
    // The order matters here: the star query has to come after this check.
    EXPECT_TRUE(log.errors.empty());
    EXPECT_EQ(progression.GetLevelStars(stray), 0);
    EXPECT_FALSE(log.errors.empty());

    log.Clear();
    progression.UnlockLevel(stray);
    progression.CompleteLevel(stray);
    progression.AutoCompleteLevel(stray);
    progression.SetLevelStars(stray, 3);
    progression.OnLevelCompleted(stray, 3);
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(persistent.coins, 0);
    EXPECT_FALSE(persistent.newPillUnlocked);
    // Five commands were given since the log was cleared, so at least five lines are expected, one
    // for each refusal.
    EXPECT_GE(log.errors.size(), 5u);
}

TEST_F(ProgressionQueries, MissingLevelRecordInsideARegion) {
    // Veneto's first level loses its record: unlocking the region logs and opens nothing else.
    auto& saves_ = tables.levelSaves.levelSaves;
    saves_.erase(std::remove_if(saves_.begin(), saves_.end(),
                                [](const LevelSave& s) { return s.id == "Veneto_0"; }),
                 saves_.end());
    // The region's own record is still there, so it opens and saves once. With the level record
    // present there would be a second save for Veneto's first level.
    progression.UnlockRegion(R::Veneto);
    EXPECT_TRUE(progression.IsRegionUnlocked(R::Veneto));
    EXPECT_EQ(saves, 1);
    EXPECT_FALSE(log.HasDebug("- New level unlocked: Veneto level 0"));
    EXPECT_FALSE(log.errors.empty());
    EXPECT_EQ(progression.GetGainedStars(R::Veneto), 0);
}

TEST_F(ProgressionQueries, RegionRecordMissing) {
    auto& entries = tables.regionSaves.regionSaves;
    entries.erase(entries.begin());  // Veneto's
    EXPECT_FALSE(progression.IsRegionUnlocked(R::Veneto));
    // Without a region record the command stops before the first level, whose own record is intact
    // but stays locked.
    progression.UnlockFirstRegion();
    EXPECT_EQ(saves, 0);
    EXPECT_FALSE(progression.IsLevelUnlocked(Level(R::Veneto, 0)));
    EXPECT_FALSE(log.errors.empty());
}

TEST_F(ProgressionQueries, StarsAndCounts) {
    progression.SetLevelStars(Level(R::Veneto, 0), 3);
    progression.SetLevelStars(Level(R::Veneto, 4), 1);
    progression.SetLevelStars(Level(R::Lazio, 2), 2);
    progression.CompleteLevel(Level(R::Veneto, 0));
    progression.CompleteLevel(Level(R::Veneto, 1));
    progression.CompleteLevel(Level(R::Lazio, 1));
    // Three star changes and three completions, each saved on its own.
    EXPECT_EQ(saves, 6);

    EXPECT_EQ(progression.GetLevelStars(Level(R::Veneto, 4)), 1);
    EXPECT_EQ(progression.GetGainedStars(), 6);
    EXPECT_EQ(progression.GetGainedStars(R::Veneto), 4);
    EXPECT_EQ(progression.GetGainedStars(R::Lombardia), 0);
    // The maximum comes from the content, not from progress: 3 regions with 5 levels of 3 stars
    // make 45, and one region makes 15.
    EXPECT_EQ(progression.GetTotalStars(), 45);
    EXPECT_EQ(progression.GetTotalStars(R::Lazio), 15);
    EXPECT_EQ(progression.GetRegionCompletedLevels(R::Veneto), 2);
    EXPECT_EQ(progression.GetRegionCompletedLevels(R::Lazio), 1);
    EXPECT_EQ(progression.GetRegionCompletedLevels(R::Lombardia), 0);
    EXPECT_TRUE(progression.IsLevelCompleted(Level(R::Veneto, 1)));
    // Completion and unlocking are separate flags. CompleteLevel sets only the first, so a
    // completed level can still be locked.
    EXPECT_FALSE(progression.IsLevelUnlocked(Level(R::Veneto, 1)));

    content.settings.maxStarsPerLevel = 4;
    // The limit is read again at each call: 15 levels with 4 stars make 60.
    EXPECT_EQ(progression.GetTotalStars(), 60);
}

TEST_F(ProgressionQueries, IsRegionLevelSaveMatchesById) {
    const auto levels = progression.GetRegionLevels(R::Veneto);
    EXPECT_TRUE(Progression::IsRegionLevelSave(LevelSave("Veneto_3"), levels));
    EXPECT_FALSE(Progression::IsRegionLevelSave(LevelSave("Lazio_3"), levels));
    // The list passed in decides the answer, so an empty one matches nothing even for an id that
    // exists.
    EXPECT_FALSE(Progression::IsRegionLevelSave(LevelSave("Veneto_3"), {}));
}

TEST_F(ProgressionQueries, RegionCounts) {
    EXPECT_EQ(progression.GetLastUnlockedRegion(), std::nullopt);
    EXPECT_EQ(progression.GetLastCompletedRegion(), std::nullopt);
    EXPECT_EQ(progression.GetTotalCompletedRegions(), 0);
    EXPECT_FALSE(progression.IsGameCompleted());

    progression.UnlockRegion(R::Veneto);
    progression.UnlockRegion(R::Lombardia);
    progression.CompleteRegion(R::Veneto);
    // Unlocked and completed are tracked apart, so the two answers can name different regions at
    // the same time.
    EXPECT_EQ(progression.GetLastUnlockedRegion(), R::Lombardia);
    EXPECT_EQ(progression.GetLastCompletedRegion(), R::Veneto);
    EXPECT_EQ(progression.GetTotalCompletedRegions(), 1);

    progression.CompleteRegion(R::Lombardia);
    // Lazio is completed without having been opened by this test first. CompleteRegion does not
    // insist on that order.
    progression.CompleteRegion(R::Lazio);
    EXPECT_TRUE(progression.IsGameCompleted());
    EXPECT_EQ(progression.GetLastCompletedRegion(), R::Lazio);
}

TEST_F(ProgressionQueries, CanUnlockLevelOnlyGatesTheFinalLevel) {
    const LevelData& final = Level(R::Veneto, 4);
    // Levels before the final one pass with no stars at all and without the level before them
    // being completed.
    EXPECT_TRUE(progression.CanUnlockLevel(R::Veneto, Level(R::Veneto, 1)));
    EXPECT_FALSE(progression.CanUnlockLevel(R::Veneto, final));
    // A copy of the final level is still the final level here.
    const LevelData copy = final;
    // Differs from IsFinalLevel, which rejects the same copy because it compares addresses.
    EXPECT_FALSE(progression.CanUnlockLevel(R::Veneto, copy));

    progression.SetLevelStars(Level(R::Veneto, 0), 3);
    progression.SetLevelStars(Level(R::Veneto, 1), 3);
    progression.SetLevelStars(Level(R::Veneto, 2), 3);
    EXPECT_FALSE(progression.CanUnlockLevel(R::Veneto, final));  // 9 < 10
    progression.SetLevelStars(Level(R::Veneto, 3), 1);
    EXPECT_TRUE(progression.CanUnlockLevel(R::Veneto, final));  // 10

    // The threshold alone is not enough for CanUnlockLastLevel.
    EXPECT_FALSE(progression.CanUnlockLastLevel(R::Veneto));
    progression.CompleteLevel(Level(R::Veneto, 3));
    EXPECT_TRUE(progression.CanUnlockLastLevel(R::Veneto));
    // ... and completion alone is not either.
    progression.SetLevelStars(Level(R::Veneto, 3), 0);
    EXPECT_FALSE(progression.CanUnlockLastLevel(R::Veneto));
}

// The last unlocked region is asked first. If it has no completed level, the last completed region
// is asked, and if that gives nothing either the answer is Art.
TEST_F(ProgressionQueries, GetLastCompletedGuardian) {
    // Nothing completed anywhere: Art.
    EXPECT_EQ(progression.GetLastCompletedGuardian(), EGuardian::Art);
    progression.UnlockRegion(R::Veneto);
    EXPECT_EQ(progression.GetLastCompletedGuardian(), EGuardian::Art);

    // The last completed level in level order, not the last completed in time.
    progression.CompleteLevel(Level(R::Veneto, 3));
    progression.CompleteLevel(Level(R::Veneto, 1));
    // Level 3 was completed before level 1 but has the higher sort order, so its guardian Food
    // wins over Design.
    EXPECT_EQ(progression.GetLastCompletedGuardian(), EGuardian::Food);

    // Lombardia opened with nothing done in it and no region completed yet: Art.
    progression.UnlockRegion(R::Lombardia);
    // Veneto still has two completed levels, but it is neither the last unlocked region nor a
    // completed one, so they aren't considered.
    EXPECT_EQ(progression.GetLastCompletedGuardian(), EGuardian::Art);

    // Veneto completed: the fallback to the last completed region applies.
    progression.CompleteLevel(Level(R::Veneto, 4));
    progression.CompleteRegion(R::Veneto);
    EXPECT_EQ(progression.GetLastCompletedGuardian(), EGuardian::Nature);

    // Once Lombardia has a completed level, it is the one asked.
    progression.CompleteLevel(Level(R::Lombardia, 1));
    EXPECT_EQ(progression.GetLastCompletedGuardian(), EGuardian::Design);
}

TEST_F(ProgressionQueries, GetLastCompletedGuardianWhenFallbackRegionHasNoCompletedLevel) {
    progression.UnlockRegion(R::Veneto);
    progression.UnlockRegion(R::Lombardia);
    // The fallback finds Veneto as a completed region but no completed level in it, so the search
    // ends at the default.
    progression.CompleteRegion(R::Veneto);  // region flag only, no level record completed
    EXPECT_EQ(progression.GetLastCompletedGuardian(), EGuardian::Art);
}

}  // namespace
}  // namespace zt::game::testing
