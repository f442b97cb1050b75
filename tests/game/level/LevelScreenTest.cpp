// The level screen on the shipped rules: a solved path is applied to the
// player's progress and saved once, the attempt ends once (a later completion
// or failure changes nothing), the pause stops only the level's clock, and a
// failure is rescued by the quiz once per attempt (after its notice), then by
// the out-of popup while a coin or a boost is left; the boost button spends a
// boost (saved at once) or sells one with the game clock stopped, and never
// wakes before the boost lesson.

#include <gtest/gtest.h>

#include "LevelWidgetsKit.hpp"
#include "engine/ui/Button.hpp"
#include "game/cards/CardPicture.hpp"
#include "game/cards/CardPlaces.hpp"
#include "game/cards/PillPopup.hpp"
#include "game/cards/QuizCards.hpp"
#include "game/cards/QuizPopup.hpp"
#include "game/cards/QuizPopupBuilder.hpp"
#include "game/level/BoostPurchase.hpp"
#include "game/level/BoostUI.hpp"
#include "game/level/LevelEnding.hpp"
#include "game/level/LevelPopups.hpp"
#include "game/level/LevelRescue.hpp"
#include "game/level/LevelScreen.hpp"
#include "game/story/DialogueDirector.hpp"
#include "rules/board/LevelSearch.hpp"
#include "rules/play/LevelAttempt.hpp"
#include "rules/progress/RegionContents.hpp"

namespace zt::game::level_test {
namespace {

// The fixture sets the player's state first, then Enter() starts the level, so coins, boosts and
// lesson flags must be written before that call. The helpers then drive the screen from outside
// through taps, answers and button presses, and move time on with Frames(). One frame is an eighth
// of a second: the waits of 40 and 16 frames below are 5 s and 2 s.
class LevelScreenFixture : public ::testing::Test, public LevelWorld {
protected:
    void Enter(const std::string& id) {
        // What the save writes, looked at as it is written.
        context.save = [this] {
            // Both kinds of boost are summed, so the same list serves Moves and Time levels. The
            // entry is taken inside the save call and shows what was held at that very moment, not
            // what the player has later.
            savedBoosts.push_back(economy.GetBoostQuantity(ELimit::Moves) +
                                  economy.GetBoostQuantity(ELimit::Time));
            return true;
        };
        progression.FirstStart();
        // FirstStart() comes before the level, so the counter is zeroed after it and the tests
        // count only what the level itself saves.
        progressionSaves = 0;
        Play(id);
        play = PlayCurrentLevel(*canvasNode, context);
        ASSERT_NE(play.board, nullptr);
        screen = &canvasNode->AddComponent<LevelScreen>();
        quiz = &BuildQuizPopup(*canvasNode, context);
        screen->Host(play, context, quiz);
        Frames(1);
    }
    // Turns the pieces one by one into the orientations found by the search for the fewest taps.
    // Four taps per cell is the limit, so a piece that never reaches its orientation cannot keep
    // the loop going.
    void Solve(const LevelData& level) {
        const auto best = FindMinimumTaps(level);
        ASSERT_TRUE(best.solvable);
        for (const auto& [cell, orientation] : best.solution) {
            for (int i = 0;
                 i < 4 && play.attempt->CurrentTiles().At(cell).orientation != orientation; ++i) {
                ASSERT_TRUE(play.board->TapCell(cell));
                // Half a second between taps lets the piece finish turning; the board refuses a
                // tap on a piece that still turns, and the assertion above would then fail.
                Frames(4);
            }
        }
        Frames(4);
    }
    // Finds the player's saved record of a level by its id. A fatal gtest assertion needs a void
    // function, so this helper, like the others that return a value, marks the test failed with
    // ADD_FAILURE and still returns something usable.
    const LockableContent& Record(const LevelData& level) {
        for (const auto& s : saves.levelSaves.levelSaves) {
            if (s.lockContent.Id() == level.id) return s.lockContent;
        }
        ADD_FAILURE() << level.id;
        return saves.levelSaves.levelSaves.front().lockContent;
    }

    // A failure, and the quiz's notice waited out (2 s).
    void FailPastTheNotice() {
        screen->Fail();
        // 20 frames are 2.5 s, half a second more than the notice lasts.
        Frames(20);
    }

    // Presses the right or a wrong answer and waits out the feedback.
    void Answer(bool right) {
        // Takes the first answer whose correctness matches the one asked for. The quiz must
        // already be up.
        QuizAnswer* pick = nullptr;
        for (QuizAnswer* a : quiz->Answers()) {
            if (pick == nullptr && a->IsCorrect() == right) pick = a;
        }
        ASSERT_NE(pick, nullptr);
        pick->OnPressed();
        // 60 frames are 7.5 s, enough for both 3 s waits and the closing after them.
        Frames(60);  // feedback and congratulations, 3 s each
    }

    // The first Time level of the table.
    static const LevelData& TimedLevel() {
        for (const LevelData& l : Content().levels.levelsList) {
            if (l.limit == ELimit::Time) return l;
        }
        ADD_FAILURE() << "no Time level";
        return Content().levels.levelsList.front();
    }
    // Scans column by column and returns the first cell the attempt allows to turn, so tests need
    // not know the layout of the level.
    Int2 TurnableCell() const {
        const LevelAttempt& a = *play.attempt;
        for (std::int32_t x = 0; x < a.CurrentTiles().Size().x; ++x) {
            for (std::int32_t y = 0; y < a.CurrentTiles().Size().y; ++y) {
                if (a.CanRotate({x, y})) return {x, y};
            }
        }
        ADD_FAILURE() << "nothing to turn";
        return {0, 0};
    }
    // The boost button as a finger reaches it: only while it is pressable.
    bool PressBoost() {
        // The handlers are invoked directly, so the interactable check has to be made here. The
        // result tells a refused press from an accepted one, and tests assert both.
        engine::ui::Button* b = play.widgets.boost->Button();
        if (b == nullptr || !b->IsInteractable()) return false;
        b->onClick.Invoke();
        return true;
    }
    // How often a clip stands in the list of played sounds; each match adds one.
    int Count(const std::string& clip) const {
        int n = 0;
        for (const std::string& name : Played()) n += name == clip;
        return n;
    }

    LevelPlay play;
    // Set by Enter() and owned by canvasNode as its component, so it must not be used once a test
    // has destroyed that node.
    LevelScreen* screen = nullptr;
    QuizPopup* quiz = nullptr;
    std::vector<int> savedBoosts;  // boosts held at each save of the screen
};

// Follows one completion from the last tap through the player's record, coins and unlocks to the
// completed popup, then tries to end the same attempt again.
TEST_F(LevelScreenFixture, ASolvedPathIsAppliedAndSavedOnceAndTheAttemptEndsOnce) {
    Enter("Level_Veneto_Art");
    const LevelData& level = FindLevel("Level_Veneto_Art");
    Solve(level);
    ASSERT_TRUE(screen->Completed());
    const int stars = play.attempt->CurrentStars();
    EXPECT_GE(stars, 1);
    EXPECT_TRUE(Record(level).completed);
    EXPECT_EQ(Record(level).stars, stars);
    // One coin is earned per star: a path solved with 3 stars gives 3 coins to a player who had
    // none.
    EXPECT_EQ(player.coins, stars);
    EXPECT_TRUE(progression.IsLevelUnlocked(level.region, level.sortOrder + 1));
    EXPECT_TRUE(player.newPillUnlocked);
    EXPECT_EQ(progressionSaves, 1);
    EXPECT_FALSE(play.board->InputEnabled());
    // The completed popup ends the level's ending, once its card is read.
    EXPECT_FALSE(play.widgets.completed->IsVisible());
    // The ending goes through several steps of its own, so the loop polls for up to 400 frames (50
    // s) instead of relying on a fixed wait. The card halts the ending until it is closed, and it
    // is closed only after its animation has stopped.
    for (int i = 0; i < 400 && !play.widgets.completed->IsVisible(); ++i) {
        Frames(1);
        if (screen->Ending()->Current() == LevelEnding::Step::Card) {
            std::vector<PillPopup*> card;
            canvasNode->GetComponentsInChildren(card);
            if (!card.empty() && !card.front()->IsAnimating()) card.front()->CloseButtonPressed();
        }
    }
    EXPECT_TRUE(play.widgets.completed->IsVisible());
    // Still one save: neither the ending's steps nor the closing of the card saves the progress
    // again.
    EXPECT_EQ(progressionSaves, 1);

    // A second end of the same attempt (a debug command, a late event): ignored.
    player.newPillUnlocked = false;
    // The flag cleared above would be set again, and the coins would grow by the stars once more,
    // if this call applied the progress a second time.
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

TEST_F(LevelScreenFixture, ACompletionDuringAFailureOrAfterGameOverChangesNothing) {
    Enter("Level_Veneto_Art");
    const LevelData& level = FindLevel("Level_Veneto_Art");
    // Two failures of one attempt. The first brings up the quiz; the second finds the quiz used
    // and neither coin nor boost left, so it is game over. Complete() must be ignored in both
    // states.
    for (bool quizUp : {true, false}) {
        FailPastTheNotice();
        Frames(4);
        if (quizUp) {
            ASSERT_TRUE(quiz->IsVisible());
        } else {
            EXPECT_TRUE(play.widgets.gameOver->IsVisible());
        }
        EXPECT_TRUE(screen->Failed());
        EXPECT_FALSE(play.board->InputEnabled());
        screen->Complete();
        EXPECT_FALSE(screen->Completed());
        EXPECT_FALSE(Record(level).completed);
        EXPECT_EQ(progressionSaves, 0);
        EXPECT_FALSE(play.widgets.completed->IsVisible());
        // The right answer rescues the attempt. Without it the screen would still be in its first
        // failure and the second pass could not reach game over.
        if (quizUp) Answer(true);
    }
}

TEST_F(LevelScreenFixture, ThePauseStopsOnlyTheLevelClockAndTheBoard) {
    const LevelData* timed = nullptr;
    for (const LevelData& l : Content().levels.levelsList) {
        if (timed == nullptr && l.limit == ELimit::Time) timed = &l;
    }
    ASSERT_NE(timed, nullptr);
    Enter(timed->id);
    // A negative x means that no cell is found yet; both loops test it, so the first turnable cell
    // ends the two of them.
    Int2 cell{-1, -1};
    for (std::int32_t x = 0; x < timed->activeDimensions.x && cell.x < 0; ++x) {
        for (std::int32_t y = 0; y < timed->activeDimensions.y && cell.x < 0; ++y) {
            if (play.attempt->CanRotate({x, y})) cell = {x, y};
        }
    }
    ASSERT_TRUE(play.board->TapCell(cell));  // the clock starts
    Frames(10);
    // The value counts what has been used, not what is left, so a running clock makes it grow and
    // a stopped one keeps it equal.
    const std::int32_t used = play.attempt->CurrentLimitValue();
    screen->Pause();
    EXPECT_TRUE(screen->Paused());
    EXPECT_TRUE(play.widgets.pause->IsVisible());
    EXPECT_FALSE(play.board->InputEnabled());
    // The cell was turnable before the pause, so the refusal comes from the pause and not from the
    // piece.
    EXPECT_FALSE(play.board->TapCell(cell));
    const double gameTime = engine.GetTime().TimeSinceStart();
    Frames(40);  // 5 s
    EXPECT_EQ(play.attempt->CurrentLimitValue(), used);
    EXPECT_GT(engine.GetTime().TimeSinceStart(), gameTime);  // the game clock runs on
    EXPECT_EQ(screen->Summary()["paused"], true);

    // Resumed by the popup's own button.
    play.widgets.pause->CloseButtonPressed();
    // The value is a whole number, so the wait must cover the closing of the popup and also be
    // long enough for the count to step up.
    Frames(20);
    EXPECT_FALSE(screen->Paused());
    EXPECT_TRUE(play.board->InputEnabled());
    EXPECT_GT(play.attempt->CurrentLimitValue(), used);

    // A failure pauses nothing; a rescued Time level's clock runs again.
    FailPastTheNotice();
    ASSERT_TRUE(quiz->IsVisible());
    EXPECT_FALSE(play.attempt->IsTimerRunning());
    // A pause asked for during the failure is refused; the rescue alone decides when the level
    // goes on.
    screen->Pause();
    EXPECT_FALSE(screen->Paused());
    Answer(true);
    EXPECT_TRUE(play.attempt->IsTimerRunning());
    EXPECT_TRUE(play.board->InputEnabled());
}

TEST_F(LevelScreenFixture, TheFirstFailureAsksTheQuizAndARightAnswerSpendsItsFreeBoost) {
    Enter("Level_Veneto_Art");
    ASSERT_TRUE(screen->HasQuiz());
    const ELimit limit = play.attempt->Limit();
    // These taps follow each other without frames between them, and a turning piece refuses a tap.
    // The moves really counted are therefore read from the attempt below and not taken to be 3.
    for (int i = 0; i < 3; ++i) play.board->TapCell({1, 0});
    Frames(4);
    const std::int32_t used = play.attempt->CurrentLimitValue();
    FailPastTheNotice();
    Frames(4);
    EXPECT_TRUE(screen->Failed());
    EXPECT_TRUE(screen->QuizShown());
    EXPECT_TRUE(quiz->IsVisible());
    EXPECT_FALSE(play.widgets.gameOver->IsVisible());
    EXPECT_FALSE(play.board->InputEnabled());
    // Ignored, because the attempt has already failed: the answer below must still rescue it.
    screen->Fail();  // while the quiz is up: nothing more
    Answer(true);
    EXPECT_FALSE(quiz->IsVisible());
    EXPECT_FALSE(screen->Failed());
    EXPECT_TRUE(play.board->InputEnabled());
    EXPECT_EQ(economy.GetBoostQuantity(limit), 0);  // won and spent
    ASSERT_FALSE(savedBoosts.empty());
    EXPECT_EQ(savedBoosts.back(), 0);              // the spending is on disk too
    EXPECT_FALSE(play.attempt->IsTimerRunning());  // a Moves level has no clock
    // A boost lowers the used count instead of raising the limit, so the new value is the old one
    // minus the worth of the boost.
    EXPECT_EQ(play.attempt->CurrentLimitValue(), used - economy.GetBoostValue(limit));
    EXPECT_TRUE(player.tutorialQuizCompleted);

    // The second failure of the attempt: no quiz; with nothing left, game over.
    screen->Fail();
    // Half a second is enough here, since no notice comes before game over.
    Frames(4);
    EXPECT_FALSE(quiz->IsVisible());
    EXPECT_TRUE(play.widgets.gameOver->IsVisible());
    EXPECT_TRUE(screen->Ended());
}

TEST_F(LevelScreenFixture, AWrongAnswerLeadsToTheOutOfPopupWhoseBoostACoinBuys) {
    player.tutorialQuizCompleted = true;  // every answer can be pressed
    // One coin buys exactly one boost, so the first failure can reach the popup and the last one
    // finds nothing left.
    player.coins = 1;
    Enter("Level_Veneto_Art");
    const ELimit limit = play.attempt->Limit();
    FailPastTheNotice();
    Frames(4);
    ASSERT_TRUE(quiz->IsVisible());
    Answer(false);
    EXPECT_FALSE(quiz->IsVisible());
    ASSERT_TRUE(play.widgets.outOf->IsVisible());
    // A wrong answer wins no boost, so the one spent below can only come from the coin.
    EXPECT_EQ(economy.GetBoostQuantity(limit), 0);
    // Confirming buys and spends in one go: the coin goes from 1 to 0, the boost count ends at 0
    // again and the level continues.
    play.widgets.outOf->ConfirmButtonPressed();
    Frames(4);
    EXPECT_EQ(player.coins, 0);
    EXPECT_EQ(economy.GetBoostQuantity(limit), 0);
    EXPECT_FALSE(screen->Failed());
    EXPECT_TRUE(play.board->InputEnabled());
    // Again, with neither coin nor boost: straight to game over.
    screen->Fail();
    Frames(4);
    EXPECT_FALSE(play.widgets.outOf->IsVisible());
    EXPECT_TRUE(play.widgets.gameOver->IsVisible());
}

// Steps that wait for an animation to end must also go on when motion is reduced. The test
// therefore walks through the pause, the quiz and the out-of popup in one attempt and checks that
// each closes and none is left animating.
TEST_F(LevelScreenFixture, WithReduceMotionEveryStepOfTheRescueStillEnds) {
    engine.GetTime().SetReduceMotion(true);
    player.coins = 1;
    Enter("Level_Veneto_Art");
    screen->Pause();
    Frames(8);
    play.widgets.pause->CloseButtonPressed();
    Frames(8);
    EXPECT_FALSE(play.widgets.pause->IsVisible());
    FailPastTheNotice();
    Frames(8);
    ASSERT_TRUE(quiz->IsVisible());
    // The quiz's own boost pays for this rescue, so the coin is still there for the second failure
    // and its popup.
    Answer(true);
    EXPECT_FALSE(quiz->IsVisible());
    EXPECT_FALSE(quiz->IsAnimating());
    EXPECT_TRUE(play.board->InputEnabled());
    screen->Fail();
    Frames(8);
    ASSERT_TRUE(play.widgets.outOf->IsVisible());
    EXPECT_FALSE(play.widgets.outOf->IsAnimating());
    play.widgets.outOf->ConfirmButtonPressed();
    Frames(8);
    EXPECT_FALSE(play.widgets.outOf->IsVisible());
    EXPECT_FALSE(play.widgets.outOf->IsAnimating());
    EXPECT_FALSE(screen->Failed());
}

TEST_F(LevelScreenFixture, ClosingTheOutOfPopupIsGameOver) {
    player.coins = 2;
    Enter("Level_Veneto_Art");
    FailPastTheNotice();
    // Uses up the one quiz of the attempt, so the next failure goes to the out-of popup.
    Answer(true);
    screen->Fail();
    Frames(4);
    ASSERT_TRUE(play.widgets.outOf->IsVisible());
    play.widgets.outOf->CloseButtonPressed();
    Frames(4);
    EXPECT_TRUE(play.widgets.gameOver->IsVisible());
    // Closing the popup declines the offer, so no coin is taken.
    EXPECT_EQ(player.coins, 2);
}

// Needs no screen: the cards are chosen from the region's contents and the table of cards alone,
// so Enter() is not called.
TEST_F(LevelScreenFixture, OnlyACardWithThreeSimilarOnesIsAskedAbout) {
    Play("Level_Veneto_Art");
    queries.Attach(std::make_shared<const RegionContents>(
        BuildRegionContents(Content(), ERegionType::Veneto)));
    const auto cards = ChooseQuizCards(queries, Content().pills);
    ASSERT_TRUE(cards.has_value());
    // Three wrong cards and the right one make the four answers of a quiz.
    EXPECT_EQ(cards->wrong.size(), 3u);
    // A pool without three others of its kind: no quiz at all, never a lone answer.
    PillsTable lone;
    lone.pills.push_back(cards->correct);
    // The second card is known to be similar to the right one, as it was chosen as a wrong answer
    // above. The table then falls short by number only: one similar card where three are needed.
    lone.pills.push_back(cards->wrong.front());
    EXPECT_FALSE(ChooseQuizCards(queries, lone).has_value());
}

TEST_F(LevelScreenFixture, TheQuizOpensWithItsSoundAndNoticeAndGameOverHasItsSound) {
    player.tutorialQuizCompleted = true;
    Enter("Level_Veneto_Art");
    LevelRescue* rescue = screen->Rescue();
    ASSERT_NE(rescue, nullptr);
    screen->Fail();
    Frames(4);
    // The sound belongs to the start of the notice: it has played while the quiz itself is still
    // hidden, and the count at the end shows that the quiz's opening does not repeat it.
    EXPECT_EQ(Count("QUIZ_OPEN"), 1);
    EXPECT_TRUE(rescue->PrePopupShown());
    EXPECT_NE(rescue->Activity(), nullptr);  // the player waits for it
    EXPECT_FALSE(quiz->IsVisible());
    Frames(16);  // the settings' 2 s
    EXPECT_FALSE(rescue->PrePopupShown());
    EXPECT_TRUE(quiz->IsVisible());
    EXPECT_EQ(Count("GAME_OVER"), 0);
    Answer(false);
    EXPECT_TRUE(play.widgets.gameOver->IsVisible());  // no coin, no boost
    EXPECT_EQ(Count("GAME_OVER"), 1);
    EXPECT_EQ(Count("QUIZ_OPEN"), 1);
}

TEST_F(LevelScreenFixture, TheBoostButtonSpendsAnOwnedBoostAndTheSpendingIsSavedAtOnce) {
    // Without this flag the boost button stays disabled and the press below would be refused.
    player.tutorialRegionMapBoostCompleted = true;
    player.moveBoosts = 2;
    Enter("Level_Veneto_Art");
    ASSERT_EQ(play.attempt->Limit(), ELimit::Moves);
    const Int2 cell = TurnableCell();
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(play.board->TapCell(cell));
        Frames(4);
    }
    const std::int32_t used = play.attempt->CurrentLimitValue();
    int selected = 0;
    screen->OnBoostSelected.SubscribeForever([&selected] { ++selected; });
    // Drops the saves made so far, so the size checked below counts only those caused by the
    // press.
    savedBoosts.clear();
    ASSERT_TRUE(PressBoost());
    Frames(2);
    EXPECT_EQ(economy.GetBoostQuantity(ELimit::Moves), 1);
    ASSERT_EQ(savedBoosts.size(), 1u);  // a kill now keeps the boost spent
    EXPECT_EQ(savedBoosts.back(), 1);
    // The boost takes its worth off the moves already used, the same rule as in a rescue.
    EXPECT_EQ(play.attempt->CurrentLimitValue(), used - Content().settings.moveBoostValue);
    EXPECT_EQ(Count("BOOST_ACTIVATED"), 1);
    EXPECT_EQ(selected, 1);
    EXPECT_FALSE(play.widgets.buyBoost->IsVisible());
    // B does the same.
    EXPECT_TRUE(play.board->OnKey("B"));
    // No frames pass between the key and these checks, so spending and saving both happen inside
    // OnKey(). The two boosts have now gone from 2 to 1 to 0.
    EXPECT_EQ(economy.GetBoostQuantity(ELimit::Moves), 0);
    EXPECT_EQ(savedBoosts.back(), 0);
    EXPECT_EQ(screen->Summary()["boosts"], 0);
}

TEST_F(LevelScreenFixture, BeforeTheBoostLessonNoInputSwitchWakesTheBoostButton) {
    // With both a boost and a coin in hand, a button that woke up would have something to spend,
    // so only the missing lesson can explain why nothing happens.
    player.moveBoosts = 1;
    player.coins = 1;
    Enter("Level_Veneto_Art");
    BoostUI& boost = *play.widgets.boost;
    EXPECT_TRUE(boost.IsDisabled());
    // Every way the level turns input on: the switch itself (twice), the
    // pause and resume, a rescue.
    play.board->SetInputEnabled(false);
    play.board->SetInputEnabled(true);
    play.board->SetInputEnabled(true);
    screen->Pause();
    play.widgets.pause->CloseButtonPressed();
    Frames(8);
    FailPastTheNotice();
    Answer(true);
    // The board must have its input back here; otherwise the disabled button would prove nothing
    // about the lesson.
    ASSERT_TRUE(play.board->InputEnabled());
    EXPECT_FALSE(boost.Button()->IsInteractable());
    EXPECT_FALSE(PressBoost());
    play.board->OnKey("B");
    Frames(2);
    // The rescue won and spent a boost of its own, so the player's one boost is untouched.
    EXPECT_EQ(economy.GetBoostQuantity(ELimit::Moves), 1);
    EXPECT_EQ(player.coins, 1);
    EXPECT_FALSE(play.widgets.buyBoost->IsVisible());
}

TEST_F(LevelScreenFixture, TheBoostButtonFollowsTheBoardOnceTheLessonIsDone) {
    player.tutorialRegionMapBoostCompleted = true;
    player.moveBoosts = 1;
    Enter("Level_Veneto_Art");
    engine::ui::Button& button = *play.widgets.boost->Button();
    EXPECT_TRUE(button.IsInteractable());
    // The button is checked with no frame in between: it must go dead in the same call that pauses
    // or fails the level, leaving no moment for a late press.
    screen->Pause();
    EXPECT_FALSE(button.IsInteractable());
    play.widgets.pause->CloseButtonPressed();
    Frames(8);
    EXPECT_TRUE(button.IsInteractable());
    screen->Fail();
    EXPECT_FALSE(button.IsInteractable());
    // The key obeys the same rule as the button: it is refused during a failure and the owned
    // boost stays.
    EXPECT_FALSE(play.board->OnKey("B"));
    EXPECT_EQ(economy.GetBoostQuantity(ELimit::Moves), 1);
}

// One run of the purchase test. With 0 coins the buying is refused, with 1 it succeeds and leaves
// nothing.
struct BuyCase {
    int coins;
    bool closeFirst;  // closed once before buying
};

// Adds a parameter to the level fixture, which TEST_P needs, so each case gets a freshly built
// world.
class BuyBoostFixture : public LevelScreenFixture, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(BuyBoostFixture, WithoutABoostTheBuyPopupStopsTheClockUntilClosedOrACoinBuysOne) {
    const BuyCase c = GetParam();
    player.tutorialRegionMapBoostCompleted = true;
    player.coins = c.coins;
    Enter(TimedLevel().id);
    const Int2 cell = TurnableCell();
    ASSERT_TRUE(play.board->TapCell(cell));  // the clock starts
    Frames(12);
    BuyBoostPopup& popup = *play.widgets.buyBoost;
    // Opens and closes the popup once before the real purchase, to show that closing restores the
    // time scale and the input and that the popup can be opened again.
    if (c.closeFirst) {
        ASSERT_TRUE(PressBoost());
        Frames(8);
        popup.CloseButtonPressed();
        Frames(8);
        EXPECT_FALSE(popup.IsVisible());
        EXPECT_EQ(engine.GetTime().TimeScale(), 1.0f);
        EXPECT_TRUE(play.board->InputEnabled());
    }
    ASSERT_TRUE(PressBoost());
    // Read after the last press, because the level's clock ran on between the two openings when
    // the popup was closed first.
    const std::int32_t used = play.attempt->CurrentLimitValue();
    Frames(16);  // 2 s
    // The popup opened in full on a stopped clock; the level's clock stood still.
    EXPECT_EQ(engine.GetTime().TimeScale(), 0.0f);
    EXPECT_TRUE(popup.IsVisible());
    // With a time scale of 0, an animation driven by scaled game time would never finish, so the
    // popup has to open on time that is not scaled.
    EXPECT_FALSE(popup.IsAnimating());
    EXPECT_EQ(play.attempt->CurrentLimitValue(), used);
    EXPECT_FALSE(play.board->InputEnabled());
    EXPECT_FALSE(play.board->TapCell(cell));
    // The purchase already holds the level, so a pause on top of it is refused.
    screen->Pause();
    EXPECT_FALSE(screen->Paused());
    savedBoosts.clear();
    popup.ConfirmButtonPressed();
    Frames(8);
    // Without a coin the popup stays open under its notice and the clock stays stopped until the
    // player closes it; nothing was bought, so nothing is saved.
    if (c.coins == 0) {
        UIObject* notice = popup.NotEnoughPopup();
        ASSERT_NE(notice, nullptr);
        EXPECT_TRUE(notice->IsVisible());
        EXPECT_FALSE(notice->IsAnimating());
        EXPECT_TRUE(popup.IsVisible());
        EXPECT_EQ(engine.GetTime().TimeScale(), 0.0f);
        popup.CloseButtonPressed();
        Frames(8);
        EXPECT_FALSE(popup.IsVisible());
        EXPECT_EQ(engine.GetTime().TimeScale(), 1.0f);
        EXPECT_EQ(economy.GetBoostQuantity(ELimit::Time), 0);
        EXPECT_TRUE(savedBoosts.empty());
    } else {
        EXPECT_FALSE(popup.IsVisible());
        EXPECT_EQ(engine.GetTime().TimeScale(), 1.0f);
        EXPECT_EQ(player.coins, 0);
        EXPECT_EQ(economy.GetBoostQuantity(ELimit::Time), 0);  // bought and spent
        ASSERT_FALSE(savedBoosts.empty());
        // Only the last save matters: whatever was written on the way, the final state must show
        // the bought boost as spent.
        EXPECT_EQ(savedBoosts.back(), 0);
        // The clock may have run again for part of the last 8 frames (1 s), yet the boost must
        // leave the used time below its earlier value.
        EXPECT_LT(play.attempt->CurrentLimitValue(), used);
        EXPECT_EQ(Count("BOOST_ACTIVATED"), 1);
    }
    EXPECT_TRUE(play.board->InputEnabled());
}

// The cases are a refusal for lack of coins, a direct purchase, and a purchase after the popup was
// closed once.
INSTANTIATE_TEST_SUITE_P(Coins, BuyBoostFixture,
                         ::testing::Values(BuyCase{0, false}, BuyCase{1, false}, BuyCase{1, true}));

// The time scale belongs to the engine and outlives the level. If the level went away without
// restoring it, everything after it would stand still.
TEST_F(LevelScreenFixture, LeavingWhileBuyingGivesTheClockBack) {
    player.tutorialRegionMapBoostCompleted = true;
    Enter("Level_Veneto_Art");
    // The player owns no boost here, so the press opens the buy popup instead of spending.
    ASSERT_TRUE(PressBoost());
    Frames(2);
    ASSERT_EQ(engine.GetTime().TimeScale(), 0.0f);
    canvasNode->Destroy();
    Frames(2);
    EXPECT_EQ(engine.GetTime().TimeScale(), 1.0f);
}

TEST_F(LevelScreenFixture, TheQuizPicturesPinTheirCardsPlacesFromTheContext) {
    CardPlaces places;
    ContentErrors errors;
    ASSERT_TRUE(CardPlaces::Load(std::string(ZT_SOURCE_DIR) + "/data/Pills.csv", places, errors));
    // Set before Enter(), which builds the quiz from this context.
    context.cardPlaces = &places;
    player.tutorialQuizCompleted = true;
    Enter("Level_Veneto_Art");
    FailPastTheNotice();
    ASSERT_TRUE(quiz->IsVisible());
    std::vector<const CardPicture*> pictures;
    // The quiz may show pictures as its answers or a single picture with its question. Both forms
    // are gathered into one list, so the checks below hold whichever was drawn.
    for (QuizAnswer* a : quiz->Answers()) {
        if (a->kind == QuizAnswerKind::Picture) pictures.push_back(a->picture.Get());
    }
    if (pictures.empty()) pictures.push_back(quiz->questionPicture.Get());  // a text quiz
    for (const CardPicture* picture : pictures) {
        ASSERT_NE(picture, nullptr);
        EXPECT_TRUE(picture->HasPicture());
        EXPECT_TRUE(picture->PinPoint({0, 0, 400, 400}).has_value());
    }
}

// Runs with a real dialogue director and no layer to show its lines, so the first line never ends
// and the rescue stays held before its notice.
TEST_F(LevelScreenFixture, TheFirstQuizWaitsForItsLinesAndALevelLeftMidLineTakesItsLineAlong) {
    DialogueLibrary library;
    ContentErrors errors;
    ASSERT_TRUE(library.LoadFolder(std::string(ZT_SOURCE_DIR) + "/data/dialogues", errors));
    DialogueServices services;
    services.content = &Content();
    services.session = &session;
    services.localization = &localization;
    DialogueDirector director(services, nullptr, std::move(library));  // lines wait for ever
    context.dialogues = &director;
    Enter("Level_Veneto_Art");
    screen->Fail();
    // 5 s is far more than the 2 s notice needs, so a missing quiz means that it is being held
    // back, not that it is late.
    Frames(40);
    // T04 is up: no notice, no quiz, no sound yet.
    EXPECT_TRUE(director.IsRunning());
    EXPECT_FALSE(quiz->IsVisible());
    EXPECT_FALSE(screen->Rescue()->PrePopupShown());
    EXPECT_EQ(Count("QUIZ_OPEN"), 0);
    // The director is a local of this test and outlives the level, so the line stops only if the
    // level ends it while being destroyed.
    canvasNode->Destroy();
    Frames(2);
    EXPECT_FALSE(director.IsRunning());
    // The lesson was cut short, so it does not count as done.
    EXPECT_FALSE(player.tutorialQuizCompleted);
}

}  // namespace
}  // namespace zt::game::level_test
