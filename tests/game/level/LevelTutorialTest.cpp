// The level's tutorial on the real board and widgets (its dialogues end at
// once here: no dialogue layer): a tile step lets only its cell turn and a
// quick second tap on a turning piece does not use up the next step, lock
// marks wait while a tile is asked for, the boost lesson reached with neither
// a boost nor a coin gives the lesson's boost, and each lesson is saved done.

#include <gtest/gtest.h>

#include "LevelWidgetsKit.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/cards/HandPointer.hpp"
#include "game/level/BoostUI.hpp"
#include "game/level/LevelScreen.hpp"
#include "game/level/LevelTutorial.hpp"
#include "game/level/LimitBar.hpp"
#include "game/level/TutorialMarks.hpp"
#include "rules/board/LevelSolver.hpp"
#include "rules/play/LevelAttempt.hpp"

namespace zt::game::level_test {
namespace {

class LevelTutorialFixture : public ::testing::Test, public LevelWorld {
protected:
    void Enter(const std::string& id) {
        context.save = [this] {
            ++saves;
            return true;
        };
        Play(id);
        play = PlayCurrentLevel(*canvasNode, context);
        ASSERT_NE(play.board, nullptr);
        screen = &canvasNode->AddComponent<LevelScreen>();
        screen->Host(play, context);
        tutorial = &LevelTutorial::Attach(*canvasNode, *screen, context);
        // No banner here: the board is the player's at once.
        screen->BeginPlay();
        Frames(2);
    }
    const TutorialStep* Step() const {
        return tutorial->Run() != nullptr ? tutorial->Run()->CurrentStep() : nullptr;
    }

    LevelPlay play;
    LevelScreen* screen = nullptr;
    LevelTutorial* tutorial = nullptr;
    int saves = 0;
};

TEST_F(LevelTutorialFixture, TheFirstLessonTakesOnlyItsTilesAndADoubleTapUsesOneStep) {
    Enter("Level_Veneto_Art");
    ASSERT_EQ(tutorial->Kind(), ETutorialKind::FirstLevel);
    const TutorialStep* step = Step();
    ASSERT_NE(step, nullptr);
    ASSERT_EQ(step->wait, ETutorialWait::Tile);
    const Int2 cell = step->tile;
    HandPointer* hand = tutorial->Hand();
    ASSERT_NE(hand, nullptr);
    EXPECT_TRUE(hand->GetNode().ActiveSelf());
    EXPECT_EQ(hand->target, "tile:" + std::to_string(cell.x) + "," + std::to_string(cell.y));

    // Another piece refuses, and no lock can be set on the way.
    const Int2 other{2, 2};
    ASSERT_TRUE(play.board->IsTurnable(other));
    EXPECT_FALSE(play.board->TapCell(other));
    EXPECT_FALSE(play.board->ToggleLock(cell));
    EXPECT_EQ(play.attempt->CurrentLimitValue(), 0);

    // The lesson turns the same piece twice: a quick second tap lands on the
    // turning piece, is refused by the board, and leaves the next step waiting.
    const std::size_t before = tutorial->Run()->StepIndex();
    ASSERT_TRUE(play.board->TapCell(cell));
    const std::size_t after = tutorial->Run()->StepIndex();
    EXPECT_GT(after, before);
    ASSERT_NE(Step(), nullptr);
    ASSERT_EQ(Step()->wait, ETutorialWait::Tile);
    EXPECT_FALSE(play.board->TapCell(cell));
    EXPECT_EQ(tutorial->Run()->StepIndex(), after);
    Frames(10);
    ASSERT_TRUE(play.board->TapCell(cell));
    Frames(10);
    EXPECT_TRUE(screen->Completed());
    EXPECT_FALSE(tutorial->Running());
    EXPECT_FALSE(hand->GetNode().ActiveSelf());
    EXPECT_TRUE(player.tutorialFirstLevelCompleted);
    EXPECT_GE(saves, 1);
    // Marks are allowed again.
    EXPECT_TRUE(play.board->lockMarksEnabled);
}

TEST_F(LevelTutorialFixture, TheBoostLessonWithNoBoostAndNoCoinGivesTheLessonsBoost) {
    player.tutorialFirstLevelCompleted = player.tutorialSecondLevelCompleted = true;
    player.tutorialLastLevelCompleted = player.tutorialRegionMapBoostCompleted = true;
    player.coins = 0;
    player.moveBoosts = 0;
    player.timeBoosts = 0;
    Enter("Level_Veneto_Drama");
    ASSERT_EQ(tutorial->Kind(), ETutorialKind::Boost);
    ASSERT_NE(Step(), nullptr);
    EXPECT_EQ(Step()->wait, ETutorialWait::BoostSelection);
    EXPECT_EQ(economy.GetBoostQuantity(ELimit::Moves), 1);
    EXPECT_GE(saves, 1);
    ASSERT_NE(tutorial->Hand(), nullptr);
    EXPECT_TRUE(tutorial->Hand()->GetNode().ActiveSelf());
    ASSERT_NE(play.widgets.boost, nullptr);
    // The id the driver lists the boost button by (its text's key).
    EXPECT_EQ(tutorial->Hand()->target, "button:UI/Hud/Boost");
    // Pressing the boost passes the step, and the lesson counts as done from here.
    play.widgets.boost->Button()->onClick.Invoke();
    Frames(2);
    EXPECT_TRUE(player.tutorialBoostCompleted);
    // With a boost still in hand (or no coin) there is nothing to buy: the
    // purchase step passes and the board is free to play.
    ASSERT_NE(Step(), nullptr);
    EXPECT_EQ(Step()->wait, ETutorialWait::LevelComplete);
    EXPECT_TRUE(play.board->TapCell({0, 1}));
}

TEST_F(LevelTutorialFixture, ALevelWithItsLessonsDoneRunsNoTutorial) {
    player.tutorialFirstLevelCompleted = true;
    Enter("Level_Veneto_Art");
    EXPECT_EQ(tutorial->Run(), nullptr);
    EXPECT_TRUE(play.board->TapCell({2, 2}));
}

TEST_F(LevelTutorialFixture, TheDialogueActionsMarkTheBoardHideItsInterfaceAndZoom) {
    player.tutorialFirstLevelCompleted = player.tutorialSecondLevelCompleted = true;
    Enter("Level_Veneto_Nature");
    const TileGrid& grid = play.attempt->CurrentTiles();
    Int2 primary, secondary;
    ASSERT_TRUE(LevelSolver::TryFindPosition(grid, ETile::PrimaryEnd, primary));
    ASSERT_TRUE(LevelSolver::TryFindPosition(grid, ETile::SecondaryEnd, secondary));
    TutorialMarks* marks = tutorial->Marks();
    ASSERT_NE(marks, nullptr);
    marks->Clear();
    tutorial->Highlight(TutorialHighlight::BothEnds);
    EXPECT_EQ(marks->Cells(), (std::vector<Int2>{primary, secondary}));
    tutorial->RemoveTutorialVfx("Left");
    EXPECT_TRUE(marks->Cells().empty());

    tutorial->SetGameUIEnabled(false);
    EXPECT_FALSE(play.widgets.limitBar->GetNode().ActiveSelf());
    EXPECT_FALSE(play.widgets.boost->GetNode().ActiveSelf());
    tutorial->SetGameUIEnabled(true);
    EXPECT_TRUE(play.widgets.limitBar->GetNode().ActiveSelf());

    bool ended = false;
    ASSERT_TRUE(tutorial->Zoom(DialogueZoom::Crystal, [&] { ended = true; }));
    Frames(90);
    EXPECT_TRUE(ended);
    // The crystal's piece ends up in the middle of the board's view.
    engine::Vec2 at;
    ASSERT_TRUE(play.board->CellCanvasPoint(primary, at));
    const engine::Rect view = play.board->GetRectTransform().CanvasBounds();
    EXPECT_NEAR(at.x, view.x + view.w * 0.5f, 2.0f);
    EXPECT_NEAR(at.y, view.y + view.h * 0.5f, 2.0f);
}

}  // namespace
}  // namespace zt::game::level_test
