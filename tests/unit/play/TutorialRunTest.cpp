// The tutorial's step machine on a recording stage: which tutorial a level
// starts with, tile steps refusing every other cell, waits latching events
// that came early, the delayed hand, and the steps after the completion held
// for the ending when the tutorial ends the level.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "rules/play/TutorialRun.hpp"
#include "rules/save/SaveRecords.hpp"

namespace {

using namespace zt::game;
using zt::Int2;

// Stands in for the screen: it notes what the run asks for and keeps the onEnd callbacks, so the
// test decides when a dialogue or a camera shot is over. One slot is enough for each, because a
// step has at most one dialogue and one shot.
class RecordingStage final : public TutorialStage {
public:
    void PlayDialogue(const std::string& tree, std::function<void()> onEnd) override {
        played.push_back(tree);
        dialogueEnd = std::move(onEnd);
    }
    void ZoomIn(std::function<void()> onEnd) override { zoomEnd = std::move(onEnd); }
    void ShowHand(const TutorialStep& step) override {
        handShown = true;
        handTile = step.tile;
    }
    void HideHand() override { handShown = false; }
    void TutorialCompleted() override { ++completed; }

    // Ends the dialogue on screen, as the player's last tap does.
    void EndDialogue() {
        // The callback is moved out and the slot cleared before the call, because ending a
        // dialogue can start the next step, which stores a new callback in the same slot. Clearing
        // it afterwards would wipe out that new one.
        auto end = std::move(dialogueEnd);
        dialogueEnd = nullptr;
        if (end) end();
    }

    std::vector<std::string> played;
    std::function<void()> dialogueEnd, zoomEnd;
    bool handShown = false;
    Int2 handTile{-1, -1};
    int completed = 0;
};

// Sets no wait, so the step is over when its dialogue ends.
TutorialStep Dialogue(const char* tree) {
    TutorialStep s;
    s.dialogue = tree;
    return s;
}
// The hand is on by default and points at the one cell the step accepts.
TutorialStep Tile(Int2 cell, ETutorialHandStatus hand = ETutorialHandStatus::Enabled) {
    TutorialStep s;
    s.wait = ETutorialWait::Tile;
    s.tile = cell;
    s.hand = hand;
    return s;
}
TutorialStep Wait(ETutorialWait wait, ETutorialHandStatus hand = ETutorialHandStatus::Disabled) {
    TutorialStep s;
    s.wait = wait;
    s.hand = hand;
    return s;
}
// With endLevel set, the steps behind the level's completion are held until OnEndingFinished.
TutorialScript Script(std::vector<TutorialStep> steps, bool endLevel = false) {
    TutorialScript script;
    script.steps = std::move(steps);
    script.endLevelWithTutorial = endLevel;
    return script;
}

TEST(TutorialRun, TheSavedFlagsAndTheSortOrderChooseTheTutorial) {
    struct Case {
        const char* name;
        std::function<void(PersistentData&)> flags;
        std::int32_t sortOrder;
        std::optional<ETutorialKind> kind;
    };
    const auto none = [](PersistentData&) {};
    const auto firstDone = [](PersistentData& p) { p.tutorialFirstLevelCompleted = true; };
    // Sets both the level lessons and the map's boost lesson, which together leave the boost
    // lesson inside a level as the next one due, whatever the sort order.
    const auto boostTaught = [](PersistentData& p) {
        p.tutorialFirstLevelCompleted = p.tutorialSecondLevelCompleted = true;
        p.tutorialLastLevelCompleted = p.tutorialRegionMapBoostCompleted = true;
    };
    const auto boostDone = [&](PersistentData& p) {
        boostTaught(p);
        p.tutorialBoostCompleted = true;
    };
    const Case cases[] = {
        {"fresh save, first level", none, 0, ETutorialKind::FirstLevel},
        {"fresh save, second level", none, 1, ETutorialKind::SecondLevel},
        {"fresh save, third level", none, 2, std::nullopt},
        {"fresh save, last level", none, 4, ETutorialKind::LastLevel},
        {"first done, first level again", firstDone, 0, std::nullopt},
        {"boosts not taught on the map yet", firstDone, 3, std::nullopt},
        {"boosts taught on the map, any level", boostTaught, 2, ETutorialKind::Boost},
        {"boosts taught, first level of a new region", boostTaught, 0, ETutorialKind::Boost},
        {"every lesson done", boostDone, 4, std::nullopt},
    };
    for (const Case& c : cases) {
        // A new save for each case, so that flags set by one row cannot leak into the next.
        PersistentData p("PersistentData", "English");
        c.flags(p);
        EXPECT_EQ(ChooseLevelTutorial(p, c.sortOrder), c.kind) << c.name;
    }
}

TEST(TutorialRun, ATileStepTakesOnlyItsCellThenTheNextStepRuns) {
    RecordingStage stage;
    // The steps are numbered from 0: T08, tile, T08b, tile, wait. The StepIndex checks below use
    // these numbers.
    TutorialRun run(Script({Dialogue("T08"), Tile({1, 1}), Dialogue("T08b"), Tile({1, 1}),
                            Wait(ETutorialWait::LevelComplete)}),
                    stage, 1.0f);
    run.Start();
    EXPECT_EQ(stage.played, std::vector<std::string>{"T08"});
    // Under the dialogue nothing turns.
    EXPECT_FALSE(run.OnTileInteraction({1, 1}));
    stage.EndDialogue();
    EXPECT_TRUE(stage.handShown);
    EXPECT_EQ(stage.handTile, (Int2{1, 1}));
    // A refused cell leaves the step as it is: the index stays at 1 and the hand stays up for the
    // right cell.
    EXPECT_FALSE(run.OnTileInteraction({0, 1}));
    EXPECT_FALSE(run.OnTileInteraction({2, 2}));
    EXPECT_EQ(run.StepIndex(), 1u);
    // Accepting the cell ends step 1, hides the hand and starts T08b, all inside this call.
    EXPECT_TRUE(run.OnTileInteraction({1, 1}));
    EXPECT_FALSE(stage.handShown);
    EXPECT_EQ(stage.played.back(), "T08b");
    stage.EndDialogue();
    // The same cell again is the next step.
    EXPECT_TRUE(run.OnTileInteraction({1, 1}));
    EXPECT_EQ(run.StepIndex(), 4u);
    // Free play while the path is to be completed.
    EXPECT_TRUE(run.OnTileInteraction({0, 2}));
    // The last wait ends here and the run with it, so the stage hears of the completion without a
    // further Tick.
    run.OnLevelCompleted();
    EXPECT_EQ(stage.completed, 1);
    EXPECT_FALSE(run.Running());
    // After the last step nothing is restricted.
    EXPECT_TRUE(run.OnTileInteraction({2, 2}));
}

TEST(TutorialRun, WaitsCompleteAtOnceForEventsThatCameEarly) {
    struct Case {
        const char* name;
        ETutorialWait wait;
        // A pointer to the member function that reports the event, so one test body serves all
        // four waits.
        void (TutorialRun::*happen)();
    };
    const Case cases[] = {
        {"level completed", ETutorialWait::LevelComplete, &TutorialRun::OnLevelCompleted},
        {"crystal caught", ETutorialWait::CrystalCatch, &TutorialRun::OnCrystalCaught},
        {"boost selected", ETutorialWait::BoostSelection, &TutorialRun::OnBoostSelected},
        {"boost purchased", ETutorialWait::BoostPurchasing, &TutorialRun::OnBoostPurchased},
    };
    for (const Case& c : cases) {
        RecordingStage stage;
        TutorialRun run(Script({Dialogue("T10b"), Wait(c.wait), Dialogue("T10c")}), stage, 1.0f);
        run.Start();
        // The event while the dialogue before the wait is still up.
        (run.*c.happen)();
        // An early event does not cut the dialogue short: the run stays on step 0 and only
        // remembers it.
        EXPECT_EQ(run.StepIndex(), 0u) << c.name;
        stage.EndDialogue();
        // Ending the dialogue enters the wait at step 1, which the remembered event completes at
        // once, so the run is already on step 2. Without that memory it would hang, as the event
        // does not come twice.
        EXPECT_EQ(run.StepIndex(), 2u) << c.name;
        EXPECT_EQ(stage.played.back(), "T10c") << c.name;
        stage.EndDialogue();
        EXPECT_EQ(stage.completed, 1) << c.name;
    }
}

TEST(TutorialRun, ADelayedHandAppearsAfterTheDelayUnlessTheStepEndedFirst) {
    RecordingStage stage;
    // Both steps delay their hand by the 1.0 s passed to the run.
    TutorialRun run(Script({Wait(ETutorialWait::BoostSelection, ETutorialHandStatus::Delayed),
                            Wait(ETutorialWait::BoostPurchasing, ETutorialHandStatus::Delayed)}),
                    stage, 1.0f);
    run.Start();
    run.Tick(0.6f);
    EXPECT_FALSE(stage.handShown);
    // 0.6 + 0.6 = 1.2 s, past the delay of 1.0 s. The time adds up over several frames.
    run.Tick(0.6f);
    EXPECT_TRUE(stage.handShown);
    run.OnBoostSelected();
    EXPECT_FALSE(stage.handShown);
    // Half the second step's delay passes and then the step ends, so its hand must not turn up in
    // the long Tick that follows.
    run.Tick(0.5f);
    run.OnBoostPurchased();
    run.Tick(2.0f);
    EXPECT_FALSE(stage.handShown);
    EXPECT_EQ(stage.completed, 1);
}

TEST(TutorialRun, EndingTheLevelTheStepsAfterTheCompletionWaitForTheEnding) {
    RecordingStage stage;
    TutorialRun run(Script({Dialogue("T10"), Wait(ETutorialWait::LevelComplete),
                            Wait(ETutorialWait::CrystalCatch), Dialogue("T10c"), Dialogue("T10d")},
                           true),
                    stage, 1.0f);
    run.Start();
    stage.EndDialogue();
    run.OnLevelCompleted();
    // The crystal is caught while the steps are held. The catch must not be lost, since the step
    // after the completion waits for it.
    run.OnCrystalCaught();
    EXPECT_TRUE(run.Deferred());
    // Only T10 has played: neither event may bring up T10c over the ending.
    EXPECT_EQ(stage.played.size(), 1u);
    // Releases the held steps. The crystal wait is already satisfied, so T10c comes up directly.
    run.OnEndingFinished();
    EXPECT_EQ(stage.played.back(), "T10c");
    stage.EndDialogue();
    EXPECT_EQ(stage.played.back(), "T10d");
    stage.EndDialogue();
    EXPECT_EQ(stage.completed, 1);
}

TEST(TutorialRun, AStepWithADialogueAndAShotEndsOnceBothHaveEnded) {
    RecordingStage stage;
    TutorialStep both = Dialogue("T09");
    both.zoomIn = true;
    TutorialRun run(Script({both, Dialogue("T09a")}), stage, 1.0f);
    run.Start();
    // Calling an empty std::function throws, so the test stops here if the step never asked for
    // the shot.
    ASSERT_TRUE(stage.zoomEnd);
    stage.EndDialogue();
    EXPECT_EQ(run.StepIndex(), 0u);
    // The dialogue is over but the shot is not, so the step still counts as presenting.
    EXPECT_TRUE(run.Presenting());
    stage.zoomEnd();
    EXPECT_EQ(run.StepIndex(), 1u);
    // A second call of a finished part changes nothing.
    stage.zoomEnd();
    EXPECT_EQ(run.StepIndex(), 1u);
}

TEST(TutorialRun, ADialogueThatEndsAtOnceStillMovesOnOnce) {
    // Calls onEnd from inside PlayDialogue, so the run is re-entered before its own call to the
    // stage has returned. Both steps and the completion then unfold within Start, and a run that
    // also moved on after the call returned would skip a step or finish twice.
    class InstantStage final : public TutorialStage {
    public:
        void PlayDialogue(const std::string&, std::function<void()> onEnd) override {
            ++dialogues;
            onEnd();
        }
        void ZoomIn(std::function<void()> onEnd) override { onEnd(); }
        void ShowHand(const TutorialStep&) override {}
        void HideHand() override {}
        void TutorialCompleted() override { ++completed; }
        int dialogues = 0, completed = 0;
    } stage;
    TutorialRun run(Script({Dialogue("T09"), Dialogue("T09a")}), stage, 1.0f);
    run.Start();
    EXPECT_EQ(stage.dialogues, 2);
    EXPECT_EQ(stage.completed, 1);
    EXPECT_TRUE(run.Finished());
}

}  // namespace

namespace zt::game {
namespace {

TEST(TutorialRun, ALevelsLessonOpensTheRegionMapsNextLessonInTurn) {
    PersistentData p(std::string(SaveLoadId::PersistentDataId), "English");
    // Reads the flags again on each call, in the order in which the lessons open.
    const auto flags = [&p] {
        return std::vector<bool>{p.tutorialRegionMapFirstCompleted,
                                 p.tutorialRegionMapSecondCompleted,
                                 p.tutorialRegionMapLastCompleted};
    };
    // Each call sets the first flag that is still unset, so the number of calls decides how far
    // the map has opened, not which level was played.
    CompleteRegionMapTutorial(p);
    EXPECT_EQ(flags(), (std::vector<bool>{true, false, false}));
    CompleteRegionMapTutorial(p);
    EXPECT_EQ(flags(), (std::vector<bool>{true, true, false}));
    CompleteRegionMapTutorial(p);
    CompleteRegionMapTutorial(p);
    EXPECT_EQ(flags(), (std::vector<bool>{true, true, true})) << "all set: nothing more changes";
    // The boost lesson is the region map's own.
    EXPECT_FALSE(p.tutorialRegionMapBoostCompleted);
}

}  // namespace
}  // namespace zt::game
