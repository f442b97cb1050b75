/*
 * Drives Progression through whole sequences of play and checks the order and the combined result
 * of its steps. Most tests go through Play, which sets the session and reports a completed level;
 * others call the single steps, the bulk unlocks, the repair or the reset. Results are read from
 * the region and level records, the persistent record, the save counter and the captured log,
 * whose line order shows the order of the steps. The counts depend on starting clean, so tests
 * zero saves or clear the log just before the part they measure.
 */
#include <gtest/gtest.h>

#include "ProgressFixture.hpp"

namespace zt::game::testing {
namespace {

using R = ERegionType;

// Starts each test just after a first start: Veneto and its level 0 are open and the rest is
// locked.
class ProgressionSequence : public ProgressFixture {
protected:
    void SetUp() override {
        // A fatal failure here keeps the test body from running on a game that never opened.
        ASSERT_TRUE(progression.FirstStart());
        // FirstStart has already saved three times, logged two lines and raised
        // hasCompletedRegion; clearing these lets a test see only its own effects.
        saves = 0;
        log.Clear();
        persistent.hasCompletedRegion = false;
    }
    // Plays the region's levels 0..3 in order with the given stars.
    void PlayFirstFour(R region, const int (&stars)[4]) {
        // Order matters: completing a level opens the next one. The final level 4 also needs ten
        // stars in the region, so the four values decide whether it opens.
        for (int i = 0; i < 4; ++i) Play(region, i, stars[i]);
    }
};

// Has no SetUp of its own, so FirstStart is still to be called when the test begins.
class ProgressionFirstStart : public ProgressFixture {};

TEST_F(ProgressionFirstStart, OpensTheFirstRegionOnce) {
    EXPECT_TRUE(progression.FirstStart());
    EXPECT_TRUE(RegionRecord(R::Veneto).unlocked);
    EXPECT_TRUE(Record(R::Veneto, 0).unlocked);
    EXPECT_FALSE(Record(R::Veneto, 1).unlocked);
    EXPECT_FALSE(RegionRecord(R::Lombardia).unlocked);
    EXPECT_TRUE(persistent.hasCompletedRegion);
    // Region unlock, level unlock, the flag.
    EXPECT_EQ(saves, 3);
    EXPECT_EQ(log.debug, (std::vector<std::string>{
                             "- New region unlocked: Veneto",
                             "- New level unlocked: Veneto level 0",
                         }));

    // Lowered by hand to show that a second call leaves the flag alone as well as the records, and
    // makes no save.
    persistent.hasCompletedRegion = false;
    EXPECT_FALSE(progression.FirstStart());
    EXPECT_EQ(saves, 3);
    EXPECT_FALSE(persistent.hasCompletedRegion);
}

TEST_F(ProgressionSequence, FirstCompletionOpensNextLevelPaysAndFlagsTheCard) {
    // Raised beforehand so that the check below proves a first completion clears it.
    session.mustOpenAlbum = true;
    Play(R::Veneto, 0, 2);
    EXPECT_TRUE(Record(R::Veneto, 0).completed);
    EXPECT_EQ(Record(R::Veneto, 0).stars, 2);
    EXPECT_TRUE(Record(R::Veneto, 1).unlocked);
    EXPECT_FALSE(Record(R::Veneto, 2).unlocked);
    EXPECT_EQ(persistent.coins, 2);
    EXPECT_TRUE(persistent.newPillUnlocked);
    EXPECT_TRUE(persistent.newPillToSee);
    // A first completion lowers this request while raising the two card flags; a replay touches
    // none of the three.
    EXPECT_FALSE(session.mustOpenAlbum);
    // Written once, with every step in memory.
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(log.debug, (std::vector<std::string>{
                             "- Completed level: Veneto Art",
                             "- New level unlocked: Veneto level 1",
                             "2 unlocked for level 0. Earned 2 coins",
                         }));
}

TEST_F(ProgressionSequence, ReplayPaysOnlyTheImprovement) {
    Play(R::Veneto, 0, 2);
    // The first play raised both flags; they are lowered so that a replay raising them again would
    // show.
    persistent.newPillUnlocked = false;
    persistent.newPillToSee = false;
    session.mustOpenAlbum = true;
    saves = 0;

    Play(R::Veneto, 0, 1);  // fewer: nothing changes, nothing paid
    EXPECT_EQ(Record(R::Veneto, 0).stars, 2);
    EXPECT_EQ(persistent.coins, 2);
    // A completed play is saved once even when it changes no stars and pays no coins.
    EXPECT_EQ(saves, 1);

    Play(R::Veneto, 0, 2);  // equal: still nothing
    EXPECT_EQ(persistent.coins, 2);

    saves = 0;
    Play(R::Veneto, 0, 3);  // one more star: one coin
    EXPECT_EQ(Record(R::Veneto, 0).stars, 3);
    // Coins follow the rise in the stored best: 2 for the first play, then 3 - 2 = 1, so 3 in all.
    EXPECT_EQ(persistent.coins, 3);
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(log.HasDebug("3 unlocked for level 0. Earned 1 coins"));

    // A replay is not a first completion.
    EXPECT_FALSE(persistent.newPillUnlocked);
    EXPECT_FALSE(persistent.newPillToSee);
    EXPECT_TRUE(session.mustOpenAlbum);
}

TEST_F(ProgressionSequence, GainStarsNeverLowersAndLogsCurrentRegionNumber) {
    session.currentRegion = R::Lombardia;
    // Lombardia is still locked here; GainStars pays without asking whether the level is open.
    progression.GainStars(R::Lombardia, 2, 3);
    EXPECT_EQ(persistent.coins, 3);
    // Called on its own, a gain saves twice, whereas OnLevelCompleted folds the whole sequence
    // into one save.
    EXPECT_EQ(saves, 2);
    // Level numbers run on across regions: Lombardia has sort order 1 and five levels come before
    // it, so level 2 is 1 * 5 + 2 = 7.
    EXPECT_TRUE(log.HasDebug("3 unlocked for level 7. Earned 3 coins"));
    progression.GainStars(R::Lombardia, 2, 0);
    progression.GainStars(R::Lombardia, 2, -5);
    EXPECT_EQ(Record(R::Lombardia, 2).stars, 3);
    EXPECT_EQ(persistent.coins, 3);
    // Neither 0 nor -5 beats the stored 3, so nothing is paid and nothing is written.
    EXPECT_EQ(saves, 2);
    progression.GainStars(R::Lombardia, 9, 3);  // no such level
    EXPECT_EQ(saves, 2);

    // The number is read in the current region, whatever region is paid.
    session.currentRegion = R::Lazio;
    progression.GainStars(R::Lombardia, 1, 2);
    // Lazio has sort order 2, so the line says 2 * 5 + 1 = 11, although the stars went to
    // Lombardia's level 1.
    EXPECT_TRUE(log.HasDebug("2 unlocked for level 11. Earned 2 coins"));
}

TEST_F(ProgressionSequence, ThresholdOpensFinalLevelAtTheTenthStar) {
    // 3 + 3 + 2 + 1 = 9, one short of the ten the final level needs, so completing level 3 does
    // not open it.
    PlayFirstFour(R::Veneto, {3, 3, 2, 1});  // 9 stars, the level before the final done
    EXPECT_EQ(progression.GetGainedStars(R::Veneto), 9);
    EXPECT_FALSE(Record(R::Veneto, 4).unlocked);
    EXPECT_FALSE(log.HasDebug("- Unlocking last region level for Veneto"));

    saves = 0;
    log.Clear();
    // Level 2 rises from 2 to 3 stars, which makes ten. The final level can therefore be opened by
    // a replay of an earlier level, once level 3 is completed.
    Play(R::Veneto, 2, 3);  // replay: the tenth star
    EXPECT_TRUE(Record(R::Veneto, 4).unlocked);
    EXPECT_EQ(log.debug, (std::vector<std::string>{
                             "- Completed level: Veneto Drama",
                             "3 unlocked for level 2. Earned 1 coins",
                             "- Unlocking last region level for Veneto",
                             "- New level unlocked: Veneto level 4",
                         }));
    EXPECT_EQ(saves, 1);
}

// The final level needs both ten stars and level 3 completed, and the two can come in either
// order. Here the stars come first, so the completion opens it; the missing "Unlocking last region
// level" line tells this path from the one taken when a new star reaches the threshold.
TEST_F(ProgressionSequence, ThresholdBeforeTheLevelBeforeFinalWaitsForIt) {
    Play(R::Veneto, 0, 3);
    Play(R::Veneto, 1, 3);
    Play(R::Veneto, 2, 3);
    // 3 + 3 + 3 + 1 = 10. Setting stars directly neither marks the level completed nor opens the
    // final one.
    progression.SetLevelStars(Level(R::Veneto, 3), 1);  // 10 stars, level 3 not completed
    EXPECT_FALSE(Record(R::Veneto, 4).unlocked);
    log.Clear();
    Play(R::Veneto, 3, 1);  // no new star: step 2 opens it
    EXPECT_TRUE(Record(R::Veneto, 4).unlocked);
    EXPECT_TRUE(log.HasDebug("- New level unlocked: Veneto level 4"));
    EXPECT_FALSE(log.HasDebug("- Unlocking last region level for Veneto"));
}

TEST_F(ProgressionSequence, AttemptStarsCountTowardsTheThreshold) {
    // Level 3 counts as completed even with 0 stars, so from here only the tenth star is missing.
    PlayFirstFour(R::Veneto, {3, 3, 3, 0});  // 9 stars before the attempt on level 3
    // Level 3 completed with 0 stars: final still locked. Replay level 3 for one star.
    EXPECT_FALSE(Record(R::Veneto, 4).unlocked);
    log.Clear();
    // 9 + 1 = 10: the star won in this very attempt has to be counted when the threshold is
    // tested, or the final level would stay shut until another play.
    Play(R::Veneto, 3, 1);
    EXPECT_TRUE(Record(R::Veneto, 4).unlocked);
    EXPECT_TRUE(log.HasDebug("- Unlocking last region level for Veneto"));
}

TEST_F(ProgressionSequence, UnlockRegionLevelRefusesFinalBelowThreshold) {
    // The region has 0 stars, so the request is dropped without a save.
    progression.UnlockRegionLevel(R::Veneto, 4);
    EXPECT_FALSE(Record(R::Veneto, 4).unlocked);
    progression.UnlockRegionLevel(R::Veneto, 0);  // already open
    EXPECT_EQ(saves, 0);
    // Levels 1 and 2 are still locked: the star threshold guards the final level, and other levels
    // open on request whatever came before them.
    progression.UnlockRegionLevel(R::Veneto, 3);
    EXPECT_TRUE(Record(R::Veneto, 3).unlocked);
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(log.HasDebug("- New level unlocked: Veneto level 3"));
}

TEST_F(ProgressionSequence, FinalLevelOpensNextRegionAndCompletesThisOne) {
    PlayFirstFour(R::Veneto, {3, 3, 3, 3});
    ASSERT_TRUE(Record(R::Veneto, 4).unlocked);
    saves = 0;
    log.Clear();
    // The one save already holds the region completed and the next one open: a
    // kill after it cannot leave the region stuck.
    onSave = [this] {
        // Runs inside the save callback, so these checks see the records as they stand at the
        // moment of writing, not after the call has returned.
        EXPECT_TRUE(Record(R::Veneto, 4).completed);
        EXPECT_TRUE(RegionRecord(R::Veneto).completed);
        EXPECT_TRUE(RegionRecord(R::Lombardia).unlocked);
        EXPECT_TRUE(Record(R::Lombardia, 0).unlocked);
        EXPECT_EQ(Record(R::Veneto, 4).stars, 2);
        EXPECT_TRUE(persistent.newPillUnlocked);
    };
    Play(R::Veneto, 4, 2);
    // Removes the hook so that the replay further down is not held to these checks.
    onSave = {};
    EXPECT_TRUE(RegionRecord(R::Veneto).completed);
    EXPECT_TRUE(RegionRecord(R::Lombardia).unlocked);
    EXPECT_TRUE(Record(R::Lombardia, 0).unlocked);
    EXPECT_FALSE(RegionRecord(R::Lazio).unlocked);
    EXPECT_TRUE(persistent.hasCompletedRegion);
    // The next region opens before this one is marked completed, and the stars are paid last.
    EXPECT_EQ(log.debug, (std::vector<std::string>{
                             "- Completed level: Veneto Nature",
                             "- New region unlocked: Lombardia",
                             "- New level unlocked: Lombardia level 0",
                             "- Region completed: Veneto",
                             "2 unlocked for level 4. Earned 2 coins",
                         }));
    EXPECT_EQ(saves, 1);

    // Replaying a completed region's final level that is not the final region: nothing new.
    persistent.hasCompletedRegion = false;
    saves = 0;
    // One star is below the stored 2, and the flag stays down because Veneto is not the last
    // region; compare the replay in Lazio in the next test.
    Play(R::Veneto, 4, 1);
    EXPECT_FALSE(persistent.hasCompletedRegion);
    EXPECT_EQ(saves, 1);
}

TEST_F(ProgressionSequence, FinalRegionCompletesButUnlocksNothing) {
    // The first call opens Lombardia and the second opens Lazio, which gives the test an open
    // final region without playing ten levels.
    progression.CompleteWholeRegion(R::Veneto);
    progression.CompleteWholeRegion(R::Lombardia);
    ASSERT_TRUE(RegionRecord(R::Lazio).unlocked);
    PlayFirstFour(R::Lazio, {3, 3, 3, 3});
    persistent.hasCompletedRegion = false;
    log.Clear();
    saves = 0;

    // Called on the spot, so it holds the number of open levels before the final play and not a
    // function.
    const auto unlockedBefore = [&] {
        int n = 0;
        for (const auto& s : tables.levelSaves.levelSaves) n += s.lockContent.unlocked ? 1 : 0;
        return n;
    }();
    Play(R::Lazio, 4, 3);
    EXPECT_TRUE(RegionRecord(R::Lazio).completed);
    EXPECT_TRUE(persistent.hasCompletedRegion);
    EXPECT_TRUE(progression.IsGameCompleted());
    for (const auto& line : log.debug) {
        // Matches both "New region unlocked: " and "New level unlocked: ". The colon keeps the
        // star line "3 unlocked for level 4" from matching.
        EXPECT_EQ(line.find("unlocked: "), std::string::npos) << line;
    }
    int unlockedAfter = 0;
    for (const auto& s : tables.levelSaves.levelSaves) unlockedAfter += s.lockContent.unlocked;
    EXPECT_EQ(unlockedAfter, unlockedBefore);
    EXPECT_TRUE(log.errors.empty());

    // Again: the flag comes back, with its own save.
    persistent.hasCompletedRegion = false;
    saves = 0;
    Play(R::Lazio, 4, 3);
    // Unlike Veneto, the last region raises the flag on each completion of its final level.
    EXPECT_TRUE(persistent.hasCompletedRegion);
    EXPECT_EQ(saves, 1);
}

TEST_F(ProgressionSequence, ALoadRepairsARegionWhoseFinalLevelIsCompleted) {
    // What an older, step-by-step save could hold after a kill: the final level
    // completed, the region not, the next one locked.
    PlayFirstFour(R::Veneto, {3, 3, 3, 3});
    // CompleteLevel marks just the level record. Unlike a real play it neither completes the
    // region nor opens the next one, which builds the half-finished state the repair looks for.
    progression.CompleteLevel(Level(R::Veneto, 4));
    ASSERT_FALSE(RegionRecord(R::Veneto).completed);
    ASSERT_FALSE(RegionRecord(R::Lombardia).unlocked);
    saves = 0;
    EXPECT_TRUE(progression.RepairCompletedRegions());
    EXPECT_TRUE(RegionRecord(R::Veneto).completed);
    EXPECT_TRUE(RegionRecord(R::Lombardia).unlocked);
    EXPECT_TRUE(Record(R::Lombardia, 0).unlocked);
    // Completing the region, opening the next one and opening its first level share a single save.
    EXPECT_EQ(saves, 1);
    // A whole save needs nothing.
    saves = 0;
    EXPECT_FALSE(progression.RepairCompletedRegions());
    // Returning false goes with writing nothing, so the repair can be run again on a whole save at
    // no cost.
    EXPECT_EQ(saves, 0);
}

TEST_F(ProgressionSequence, CompleteWholeRegionAutoCompletesWithoutCoins) {
    log.Clear();
    progression.CompleteWholeRegion(R::Veneto);
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(Record(R::Veneto, i).unlocked);
        EXPECT_TRUE(Record(R::Veneto, i).completed);
        EXPECT_EQ(Record(R::Veneto, i).stars, 3);
    }
    // Stars are set to 3 directly on this path, without the payment that GainStars makes.
    EXPECT_EQ(persistent.coins, 0);
    EXPECT_TRUE(RegionRecord(R::Veneto).completed);
    EXPECT_TRUE(RegionRecord(R::Lombardia).unlocked);
    EXPECT_TRUE(Record(R::Lombardia, 0).unlocked);
    EXPECT_TRUE(persistent.hasCompletedRegion);
    // One save for each of the five levels, two for opening Lombardia and its level 0, and one for
    // marking Veneto completed.
    EXPECT_EQ(saves, 5 + 2 + 1);
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(ProgressionSequence, SkipTutorialLeavesTheCardTutorial) {
    progression.SkipTutorial();
    const auto& p = persistent;
    // The flags are copied into the list at this point, so it has to come after SkipTutorial.
    for (bool flag :
         {p.tutorialWorldMapCompleted, p.tutorialRegionMapFirstCompleted,
          p.tutorialRegionMapSecondCompleted, p.tutorialRegionMapLastCompleted,
          p.tutorialRegionMapBoostCompleted, p.tutorialFirstLevelCompleted,
          p.tutorialSecondLevelCompleted, p.tutorialThirdLevelCompleted,
          p.tutorialLastLevelCompleted, p.tutorialBoostCompleted, p.tutorialQuizCompleted}) {
        EXPECT_TRUE(flag);
    }
    // The card tutorial is the one flag left down; UnlockAll keeps to the same exception.
    EXPECT_FALSE(p.tutorialPillCompleted);
    EXPECT_EQ(saves, 1);
}

TEST_F(ProgressionSequence, UnlockAllCompletesEverythingWithoutCoins) {
    progression.UnlockAll();
    for (const auto& [region, save] : tables.regionSaves.regionSaves) {
        EXPECT_TRUE(save.lockContent.unlocked && save.lockContent.completed) << ToString(region);
    }
    for (const auto& s : tables.levelSaves.levelSaves) {
        EXPECT_TRUE(s.lockContent.unlocked && s.lockContent.completed) << s.id;
        EXPECT_EQ(s.lockContent.stars, 3) << s.id;
    }
    EXPECT_TRUE(persistent.tutorialQuizCompleted);
    EXPECT_FALSE(persistent.tutorialPillCompleted);
    EXPECT_EQ(persistent.coins, 0);
    EXPECT_TRUE(progression.IsGameCompleted());
    // The records are changed in memory and written together, unlike CompleteWholeRegion, which
    // saves step by step.
    EXPECT_EQ(saves, 2);  // the tutorial skip, then the whole
}

TEST_F(ProgressionSequence, UnlockExceptLastLevelLeavesFinalLevelsEmpty) {
    // A final level completed before keeps that flag, loses its stars.
    progression.AutoCompleteLevel(Level(R::Veneto, 4));
    saves = 0;
    progression.UnlockExceptLastLevel();
    for (R region : {R::Veneto, R::Lombardia, R::Lazio}) {
        EXPECT_TRUE(RegionRecord(region).unlocked);
        // Veneto stays uncompleted too, even though its final level keeps the completed flag.
        EXPECT_FALSE(RegionRecord(region).completed);
        for (int i = 0; i < 4; ++i) {
            EXPECT_TRUE(Record(region, i).unlocked && Record(region, i).completed);
            EXPECT_EQ(Record(region, i).stars, 3);
        }
        EXPECT_TRUE(Record(region, 4).unlocked);
        EXPECT_EQ(Record(region, 4).stars, 0);
    }
    EXPECT_TRUE(Record(R::Veneto, 4).completed);
    EXPECT_FALSE(Record(R::Lombardia, 4).completed);
    EXPECT_TRUE(persistent.tutorialWorldMapCompleted);
    EXPECT_EQ(persistent.coins, 0);
    EXPECT_EQ(saves, 2);

    // The final levels are now gated by nothing but their own play.
    EXPECT_TRUE(progression.CanUnlockLastLevel(R::Lazio));
}

// The single steps differ in when they save: those acting on one level write on every call, even
// with nothing to change, while those acting on a region check first and skip the write.
TEST_F(ProgressionSequence, ChangesSaveEachTime) {
    const LevelData& level = Level(R::Lazio, 2);
    progression.UnlockLevel(level);
    progression.UnlockLevel(level);  // already unlocked: still a write
    progression.CompleteLevel(level);
    progression.AutoCompleteLevel(level);
    progression.SetLevelStars(level, 1);
    // Five calls, five saves, including the repeated unlock.
    EXPECT_EQ(saves, 5);
    EXPECT_EQ(Record(R::Lazio, 2).stars, 1);

    saves = 0;
    progression.UnlockRegion(R::Veneto);  // already open, first level already open
    progression.UnlockFirstRegionLevel(R::Veneto);
    EXPECT_EQ(saves, 0);
    progression.CompleteRegion(R::Lombardia);
    progression.CompleteRegion(R::Lombardia);  // not the final region: nothing
    // The second call finds Lombardia already completed and stops before saving.
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(log.HasDebug("- Region completed: Lombardia"));
}

TEST_F(ProgressionSequence, ResetReturnsToFirstStart) {
    // Moves as much as possible away from the first-start values, so that anything Reset forgets
    // shows up below.
    progression.UnlockAll();
    persistent.coins = 12;
    persistent.moveBoosts = 3;
    persistent.timeBoosts = 4;
    persistent.sfxSettings = false;
    persistent.bgmSettings = false;
    persistent.qualitySettings = false;
    persistent.animationSettings = false;
    persistent.gameLanguage = "Italian";
    persistent.firstIntroSeen = true;
    persistent.newPillUnlocked = true;
    persistent.newPillToSee = true;
    persistent.tutorialPillCompleted = true;
    saves = 0;
    int disclaimerCleared = 0;
    // Starts at -1 so that a callback that never ran cannot pass for one that ran before the first
    // save.
    int savesWhenCleared = -1;

    progression.Reset("German", [&] {
        ++disclaimerCleared;
        savesWhenCleared = saves;
    });

    EXPECT_EQ(disclaimerCleared, 1);
    // The callback runs before Reset has saved anything.
    EXPECT_EQ(savesWhenCleared, 0);
    PersistentData firstStart(std::string(SaveLoadId::PersistentDataId), "German");
    // A reset ends with a first start, which raises this flag; a freshly built record alone would
    // not match.
    firstStart.hasCompletedRegion = true;
    EXPECT_EQ(persistent.ToJson(), firstStart.ToJson());
    EXPECT_TRUE(persistent.qualitySettings);
    EXPECT_TRUE(persistent.animationSettings);

    for (const auto& [region, save] : tables.regionSaves.regionSaves) {
        EXPECT_EQ(save.lockContent.unlocked, region == R::Veneto) << ToString(region);
        EXPECT_FALSE(save.lockContent.completed);
        EXPECT_EQ(save.lockContent.stars, 0);
    }
    for (const auto& s : tables.levelSaves.levelSaves) {
        // Exactly one level may be open again: the first level of the first region.
        EXPECT_EQ(s.lockContent.unlocked, s.id == "Veneto_0") << s.id;
        EXPECT_FALSE(s.lockContent.completed);
        EXPECT_EQ(s.lockContent.stars, 0);
    }
    // Cleared records, region, its first level, the flag.
    EXPECT_EQ(saves, 4);
    EXPECT_TRUE(log.HasDebug("- New region unlocked: Veneto"));
}

// Plays the game through normal completions alone, so it also proves that the unlock rules never
// leave the player stuck.
TEST_F(ProgressionSequence, PlayingTheWholeGameEarnsItsStars) {
    for (R region : {R::Veneto, R::Lombardia, R::Lazio}) {
        for (int i = 0; i < 5; ++i) {
            ASSERT_TRUE(progression.IsLevelUnlocked(region, i)) << ToString(region) << i;
            // Gives 1, 2, 3, 1, 2 stars over levels 0 to 4. At level 3 the region holds 9 stars
            // from the earlier levels plus 1 from this play, just enough for the final level.
            Play(region, i, 1 + i % 3);
            Play(region, i, 3);
        }
        EXPECT_TRUE(progression.IsRegionCompleted(region));
    }
    EXPECT_TRUE(progression.IsGameCompleted());
    // A level pays 3 coins in all however its stars are split over the two plays, so 15 levels
    // give 45.
    EXPECT_EQ(persistent.coins, progression.GetTotalStars());
    EXPECT_EQ(progression.GetGainedStars(), progression.GetTotalStars());
    EXPECT_TRUE(log.errors.empty());
}

}  // namespace
}  // namespace zt::game::testing
