// The level screen on the shipped rules: a solved path is applied to the
// player's progress and saved once, the attempt ends once (a later completion
// or failure changes nothing), and the pause stops only the level's clock.

#include <gtest/gtest.h>

#include "LevelWidgetsKit.hpp"
#include "game/level/LevelPopups.hpp"
#include "game/level/LevelScreen.hpp"
#include "rules/board/LevelSearch.hpp"
#include "rules/play/LevelAttempt.hpp"

namespace zt::game::level_test {
namespace {

class LevelScreenFixture : public ::testing::Test, public LevelWorld {
protected:
    void Enter(const std::string& id) {
        progression.FirstStart();
        progressionSaves = 0;
        Play(id);
        play = PlayCurrentLevel(*canvasNode, context);
        ASSERT_NE(play.board, nullptr);
        screen = &canvasNode->AddComponent<LevelScreen>();
        screen->Host(play, context);
        Frames(1);
    }
    void Solve(const LevelData& level) {
        const auto best = FindMinimumTaps(level);
        ASSERT_TRUE(best.solvable);
        for (const auto& [cell, orientation] : best.solution) {
            for (int i = 0;
                 i < 4 && play.attempt->CurrentTiles().At(cell).orientation != orientation; ++i) {
                ASSERT_TRUE(play.board->TapCell(cell));
                Frames(4);
            }
        }
        Frames(4);
    }
    const LockableContent& Record(const LevelData& level) {
        for (const auto& s : saves.levelSaves.levelSaves) {
            if (s.lockContent.Id() == level.id) return s.lockContent;
        }
        ADD_FAILURE() << level.id;
        return saves.levelSaves.levelSaves.front().lockContent;
    }

    LevelPlay play;
    LevelScreen* screen = nullptr;
};

TEST_F(LevelScreenFixture, ASolvedPathIsAppliedAndSavedOnceAndTheAttemptEndsOnce) {
    Enter("Level_Veneto_Art");
    const LevelData& level = FindLevel("Level_Veneto_Art");
    Solve(level);
    ASSERT_TRUE(screen->Completed());
    const int stars = play.attempt->CurrentStars();
    EXPECT_GE(stars, 1);
    EXPECT_TRUE(Record(level).completed);
    EXPECT_EQ(Record(level).stars, stars);
    EXPECT_EQ(player.coins, stars);
    EXPECT_TRUE(progression.IsLevelUnlocked(level.region, level.sortOrder + 1));
    EXPECT_TRUE(player.newPillUnlocked);
    EXPECT_EQ(progressionSaves, 1);
    EXPECT_TRUE(play.widgets.completed->IsVisible());
    EXPECT_FALSE(play.board->InputEnabled());

    // A second end of the same attempt (a debug command, a late event): ignored.
    player.newPillUnlocked = false;
    screen->Complete();
    screen->Fail();
    screen->Pause();
    Frames(4);
    EXPECT_EQ(progressionSaves, 1);
    EXPECT_EQ(player.coins, stars);
    EXPECT_FALSE(player.newPillUnlocked);
    EXPECT_FALSE(screen->Failed());
    EXPECT_FALSE(screen->Paused());
    EXPECT_FALSE(play.widgets.gameOver->IsVisible());
    EXPECT_FALSE(play.widgets.pause->IsVisible());
    EXPECT_EQ(screen->Summary()["completed"], true);
    EXPECT_EQ(screen->Summary()["coins"], stars);
}

TEST_F(LevelScreenFixture, AFailureShowsGameOverAndACompletionAfterItChangesNothing) {
    Enter("Level_Veneto_Art");
    const LevelData& level = FindLevel("Level_Veneto_Art");
    screen->Fail();
    Frames(4);
    EXPECT_TRUE(screen->Failed());
    EXPECT_TRUE(play.widgets.gameOver->IsVisible());
    EXPECT_FALSE(play.board->InputEnabled());
    screen->Complete();
    EXPECT_FALSE(screen->Completed());
    EXPECT_FALSE(Record(level).completed);
    EXPECT_EQ(progressionSaves, 0);
    EXPECT_FALSE(play.widgets.completed->IsVisible());
}

TEST_F(LevelScreenFixture, ThePauseStopsOnlyTheLevelClockAndTheBoard) {
    const LevelData* timed = nullptr;
    for (const LevelData& l : Content().levels.levelsList) {
        if (timed == nullptr && l.limit == ELimit::Time) timed = &l;
    }
    ASSERT_NE(timed, nullptr);
    Enter(timed->id);
    Int2 cell{-1, -1};
    for (std::int32_t x = 0; x < timed->activeDimensions.x && cell.x < 0; ++x) {
        for (std::int32_t y = 0; y < timed->activeDimensions.y && cell.x < 0; ++y) {
            if (play.attempt->CanRotate({x, y})) cell = {x, y};
        }
    }
    ASSERT_TRUE(play.board->TapCell(cell));  // the clock starts
    Frames(10);
    const std::int32_t used = play.attempt->CurrentLimitValue();
    screen->Pause();
    EXPECT_TRUE(screen->Paused());
    EXPECT_TRUE(play.widgets.pause->IsVisible());
    EXPECT_FALSE(play.board->InputEnabled());
    EXPECT_FALSE(play.board->TapCell(cell));
    const double gameTime = engine.GetTime().TimeSinceStart();
    Frames(40);  // 5 s
    EXPECT_EQ(play.attempt->CurrentLimitValue(), used);
    EXPECT_GT(engine.GetTime().TimeSinceStart(), gameTime);  // the game clock runs on
    EXPECT_EQ(screen->Summary()["paused"], true);

    // Resumed by the popup's own button.
    play.widgets.pause->CloseButtonPressed();
    Frames(20);
    EXPECT_FALSE(screen->Paused());
    EXPECT_TRUE(play.board->InputEnabled());
    EXPECT_GT(play.attempt->CurrentLimitValue(), used);
}

}  // namespace
}  // namespace zt::game::level_test
