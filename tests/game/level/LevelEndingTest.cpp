// The sequence after a solved path, on the shipped rules and levels: its steps
// in order (walk, crystal on a region's final level, outro, card, album,
// completed popup), the outro's Skip and what it stops, the card and the
// completed popup once per attempt, browsing the level's cards, a level with
// no card, a replay, reduce motion, and the screen going away mid-sequence.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "BoardStandIn.hpp"
#include "LevelWidgetsKit.hpp"
#include "engine/Camera.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Label.hpp"
#include "game/cards/PillPopup.hpp"
#include "game/cards/PillPreviewButton.hpp"
#include "game/level/BoardBuilder.hpp"
#include "game/level/LevelEnding.hpp"
#include "game/level/LevelPopups.hpp"
#include "game/level/LevelScenery.hpp"
#include "game/level/LevelScreen.hpp"
#include "game/level/PathEndCreature.hpp"
#include "game/ui/UIObject.hpp"
#include "rules/core/LocalizationKey.hpp"
#include "rules/play/LevelAttempt.hpp"

namespace zt::game::level_test {
namespace {

using Step = LevelEnding::Step;

// Finds the region's level with the highest sort order; on a tie the earlier one in the list
// stays. The region needs at least one level, because the result is dereferenced without a check.
const LevelData& FinalLevelOf(ERegionType region) {
    const LevelData* last = nullptr;
    for (const LevelData& level : Content().levels.levelsList) {
        if (level.region == region && (last == nullptr || level.sortOrder > last->sortOrder))
            last = &level;
    }
    return *last;
}

// Builds the level as its screen does and then drives it frame by frame. A test calls Enter, Solve
// and then RunUntil or Finish, while the steps seen and the screen's signals gather in the two
// lists that it compares at the end.
class LevelEndingFixture : public ::testing::Test, public LevelWorld {
protected:
    void Enter(const LevelData& level) {
        progression.FirstStart();
        // Reset after the first start, so the counter holds just the saves made from here on.
        progressionSaves = 0;
        Play(level.id);
        // Under the board, as the level's screen builds it.
        if (withScenery)
            scenery = &BuildLevelScenery(*canvasNode, &Content(), &level, {0, 0, 1080, 1920});
        play = PlayCurrentLevel(*canvasNode, context);
        ASSERT_NE(play.board, nullptr);
        // The scenery exists before the board does, so it can be tied to the board only now.
        if (scenery != nullptr) scenery->Follow(*play.board);
        screen = &canvasNode->AddComponent<LevelScreen>();
        screen->Host(play, context);
        // The ending is fetched after Host, which is given the play and the context it works with.
        ending = screen->Ending();
        ASSERT_NE(ending, nullptr);
        caught = screen->OnCrystalCaught.Subscribe([this] { events.push_back("crystal"); });
        finished = screen->OnEndingFinished.Subscribe([this] { events.push_back("finished"); });
        Frames(1);
    }
    void Solve(const LevelData& level) {
        // Solves through the attempt itself and not by taps on the board, so no turns have to be
        // waited for.
        ASSERT_TRUE(SolveByMinimumTaps(*play.attempt, level));
        Frames(1);
        ASSERT_TRUE(screen->Completed());
    }
    // Frames until `done`, at most `seconds` of game time; each step seen is noted once.
    template <typename F>
    float RunUntil(F done, float seconds = 60) {
        // The condition is tested before each frame, so one that already holds runs nothing and
        // returns 0. Steps are sampled after a frame and noted when they differ from the last.
        // Running out of time is not reported, so callers have to check the state they waited for.
        float t = 0;
        while (!done() && t < seconds) {
            Frames(1);
            t += kDt;
            if (steps.empty() || steps.back() != ending->Current())
                steps.push_back(ending->Current());
        }
        return t;
    }
    // Waits for the opening animation as well, not just for the popup to be visible.
    bool CardUp() const { return CardPopup().IsVisible() && !CardPopup().IsAnimating(); }
    PillPopup& CardPopup() const { return *CardPopupOf(*canvasNode); }
    static PillPopup* CardPopupOf(engine::Node& node) {
        std::vector<PillPopup*> found;
        // Inactive nodes are searched too, because the popup is there from the start and hidden
        // until the ending opens it.
        node.GetComponentsInChildren(found, true);
        return found.empty() ? nullptr : found.front();
    }
    PillPreviewButton& Preview() const {
        std::vector<PillPreviewButton*> found;
        canvasNode->GetComponentsInChildren(found, true);
        return *found.front();
    }
    engine::ui::Button* Named(const char* name) const {
        std::vector<engine::ui::Button*> found;
        canvasNode->GetComponentsInChildren(found, true);
        for (engine::ui::Button* b : found) {
            if (b->GetNode().Name() == name) return b;
        }
        // Null when no button has that name, so callers check before use.
        return nullptr;
    }
    // The screen and its board's world are gone; a fresh canvas for the next.
    void Leave() {
        canvasNode->Destroy();
        // The board's world is not under the canvas. It is reached through the camera's parent and
        // removed separately.
        if (engine::Camera* camera = play.board->GetCamera()) camera->GetNode().Parent()->Destroy();
        Frames(1);
        canvasNode = &scene->CreateNode("Canvas");
        canvasNode->AddComponent<engine::ui::UiCanvas>().SetScreenSize(1080, 1920);
        // Both lists start empty for the next level, or its steps would be compared along with the
        // earlier ones.
        steps.clear();
        events.clear();
    }
    // Through the whole ending: the card closed as soon as it is up.
    float Finish() {
        // The returned time covers both waits, the one for the card and the one from closing it to
        // the end.
        const float t = RunUntil([this] { return CardUp(); });
        CardPopup().CloseButtonPressed();
        return t + RunUntil([this] { return ending->Current() == Step::Done; });
    }

    // Read by Enter, so a test sets it before calling that.
    bool withScenery = false;
    LevelScenery* scenery = nullptr;
    LevelPlay play;
    LevelScreen* screen = nullptr;
    LevelEnding* ending = nullptr;
    std::vector<Step> steps;
    std::vector<std::string> events;
    engine::Connection caught, finished;
};

TEST_F(LevelEndingFixture, AFirstCompletionWalksFleesOpensTheCardFliesItAndThenShowsTheStars) {
    const LevelData& level = FindLevel("Level_Veneto_Art");
    Enter(level);
    // Nothing of it before the path is complete.
    EXPECT_FALSE(CardPopup().GetNode().ActiveSelf());
    EXPECT_EQ(ending->Current(), Step::Idle);
    Solve(level);
    // Applied and saved at once; the stars wait for the end.
    EXPECT_EQ(progressionSaves, 1);
    EXPECT_FALSE(play.widgets.completed->IsVisible());
    ASSERT_FALSE(ending->Cards().empty());
    EXPECT_EQ(ending->Cards().front().id, queries.GetLevelPill(level.region, level.guardian)->id);
    Finish();
    // RunUntil noted these in the order they came, so a skipped, repeated or swapped step would
    // fail here.
    EXPECT_EQ(steps,
              (std::vector<Step>{Step::Walk, Step::Outro, Step::Card, Step::Album, Step::Done}));
    EXPECT_EQ(events, std::vector<std::string>{"finished"});
    const auto& creature = *ending->GetNode().GetScene().FindObjectOfType<PathEndCreature>();
    EXPECT_FALSE(creature.TwoEnded());
    EXPECT_EQ(creature.Phase(), CreaturePhase::Gone);
    EXPECT_TRUE(play.widgets.completed->IsVisible());
    EXPECT_EQ(CardPopup().GetPillData().id, ending->Cards().front().id);
    // Still one save: playing the ending through adds none.
    EXPECT_EQ(progressionSaves, 1);
    const std::vector<std::string> played = Played();
    // Checks that each clip was played at some point, not in which order.
    for (const char* clip : {"PATH_MOVE", "FIREWORKS", "PATH_COMPLETED", "PILL_POPUP"})
        EXPECT_NE(std::find(played.begin(), played.end(), clip), played.end()) << clip;
    EXPECT_EQ(std::find(played.begin(), played.end(), "CRYSTAL_CATCH"), played.end());
}

// The region's places come out on the scenery for the outro only, each label
// hanging off its place as the camera zooms out.
TEST_F(LevelEndingFixture, TheOutroShowsTheRegionsHotspotsOnTheirPlacesFollowingTheCamera) {
    const LevelData& level = FindLevel("Level_Veneto_Art");
    withScenery = true;
    Enter(level);
    ASSERT_NE(scenery, nullptr);
    const std::size_t count = scenery->HotspotCount();
    ASSERT_EQ(count,
              Content().regionLayouts[static_cast<std::size_t>(level.region)].hotspots.size());
    ASSERT_GT(count, 0u);
    // Looks at the whole chain of parents, so hotspots on a hidden layer count as hidden even if
    // they are active themselves.
    const auto anyShown = [&] {
        for (std::size_t i = 0; i < count; ++i) {
            if (scenery->HotspotAt(i)->GetNode().ActiveInHierarchy()) return true;
        }
        return false;
    };
    const LayoutHotspot& place =
        Content().regionLayouts[static_cast<std::size_t>(level.region)].hotspots.front();
    // The label's pointed corner is on its place (a few units off it).
    const auto offPlace = [&] {
        engine::PointF at;
        EXPECT_TRUE(scenery->CanvasPoint(place.position, at));
        const engine::Rect r = scenery->HotspotAt(0)->GetRectTransform().CanvasBounds();
        // The smallest distance from the place to one of the label's four corners, since the
        // pointed corner is not known here. For a corner at (160, 70) and a place at (158, 74) it
        // is about 4.5, within the limit of 10.
        float best = 1e9f;
        for (const float x : {r.x, r.x + r.w}) {
            for (const float y : {r.y, r.y + r.h})
                best = std::min(best, std::hypot(x - at.x, y - at.y));
        }
        return best;
    };
    EXPECT_FALSE(anyShown()) << "not during play";
    // On a layer built after the board: over its frame, not hidden under it.
    const engine::Node* layer = scenery->HotspotAt(0)->GetNode().Parent();
    ASSERT_NE(layer, nullptr);
    // The labels must hang on a layer of their own. The scenery's node was built before the board
    // and would be drawn under it.
    EXPECT_NE(layer, &scenery->GetNode());
    Solve(level);
    RunUntil([&] { return ending->Current() == Step::Walk; });
    // Ten frames into the walk, to catch labels that come out too soon and not just at its first
    // moment.
    Frames(10);
    EXPECT_FALSE(anyShown()) << "not during the walk";
    RunUntil([&] { return ending->Current() == Step::Outro; });
    Frames(1);
    ASSERT_TRUE(scenery->HotspotsShown());
    EXPECT_TRUE(anyShown());
    EXPECT_LT(offPlace(), 10.0f);
    // The bounds are kept as a value, to compare with those after the zoom has gone on.
    const engine::Rect early = scenery->HotspotAt(0)->GetRectTransform().CanvasBounds();
    RunUntil([&] { return ending->SkipArmed(); });
    Frames(20);
    const engine::Rect late = scenery->HotspotAt(0)->GetRectTransform().CanvasBounds();
    EXPECT_GT(std::hypot(late.x - early.x, late.y - early.y), 1.0f) << "it moved with the zoom";
    // Measured against the place's new canvas point: the label must have moved along with it, not
    // just moved.
    EXPECT_LT(offPlace(), 10.0f);
    RunUntil([this] { return ending->Current() == Step::Card; });
    EXPECT_FALSE(anyShown()) << "gone with the outro";
}

TEST_F(LevelEndingFixture, ARegionsFinalLevelCatchesTheCrystalIntoItsSlotBeforeTheOutro) {
    const LevelData& level = FinalLevelOf(ERegionType::Veneto);
    Enter(level);
    Solve(level);
    const auto& creature = *ending->GetNode().GetScene().FindObjectOfType<PathEndCreature>();
    ASSERT_TRUE(creature.TwoEnded());
    std::vector<std::string> counter;
    // The condition also does the recording: it runs before each frame and notes the counter's
    // text whenever it changes, until the outro begins.
    RunUntil([&] {
        const std::string& text = creature.Slots().CounterText();
        if (!text.empty() && (counter.empty() || counter.back() != text)) counter.push_back(text);
        return ending->Current() == Step::Outro;
    });
    // The 1st region completed of 20: the counter steps from 0 to 1 as the crystal lands.
    EXPECT_EQ(counter, (std::vector<std::string>{"0/20", "1/20"}));
    EXPECT_TRUE(creature.Slots().IsUnlocked(0));
    // The crystal is reported while the sequence is still under way; the finished signal must not
    // have come yet.
    EXPECT_EQ(events, std::vector<std::string>{"crystal"});
    Finish();
    // The list goes on from the first wait, which noted the walk and the catch, so it covers the
    // whole sequence.
    EXPECT_EQ(steps, (std::vector<Step>{Step::Walk, Step::Catch, Step::Outro, Step::Card,
                                        Step::Album, Step::Done}));
    EXPECT_EQ(events, (std::vector<std::string>{"crystal", "finished"}));
    const std::vector<std::string> played = Played();
    EXPECT_NE(std::find(played.begin(), played.end(), "CRYSTAL_CATCH"), played.end());
}

TEST_F(LevelEndingFixture, SkipIsRefusedEarlyThenStopsTheOutroAndTheCardOpensOnlyOnAPress) {
    const LevelData& level = FindLevel("Level_Veneto_Art");
    Enter(level);
    Solve(level);
    engine::ui::Button* skip = Named("SkipButton");
    ASSERT_NE(skip, nullptr);
    EXPECT_FALSE(skip->GetNode().ActiveInHierarchy());
    RunUntil([this] { return ending->Current() == Step::Outro; });
    ASSERT_TRUE(skip->GetNode().ActiveInHierarchy());
    // Called directly, since the point is that the ending itself refuses a skip that comes too
    // early.
    ending->Skip();  // the first half second of the outro
    EXPECT_FALSE(ending->Skipped());
    RunUntil([this] { return ending->SkipArmed(); });
    ASSERT_TRUE(skip->IsInteractable());
    // Goes through the button's own event, so the link from the button to the ending is tested
    // too.
    skip->onClick.Invoke();
    EXPECT_TRUE(ending->Skipped());
    EXPECT_FALSE(skip->GetNode().ActiveInHierarchy());
    // The preview waits to be pressed: no countdown, nothing pending opens the card.
    RunUntil([] { return false; }, 8);
    EXPECT_FALSE(Preview().IsCounting());
    EXPECT_TRUE(Preview().IsInteractable());
    EXPECT_EQ(ending->CardsOpened(), 0);
    EXPECT_EQ(ending->Current(), Step::Outro);
    EXPECT_EQ(ending->Activity(), nullptr) << "settle must end here";
    Preview().onClick.Invoke();
    // A second press and a late end of the timer both arrive after the first press. The card must
    // still open once.
    Preview().onClick.Invoke();
    Preview().onTimerEnd.Invoke();
    EXPECT_EQ(ending->CardsOpened(), 1);
    RunUntil([this] { return CardUp(); });
    // The completed popup comes once, after the card is closed, however it is closed.
    CardPopup().CloseButtonPressed();
    // Closing twice must not bring the completed popup twice.
    CardPopup().CloseButtonPressed();
    RunUntil([this] { return ending->Current() == Step::Done; });
    // Once the sequence is done, neither a skip nor another start may set it going again.
    ending->Skip();
    ending->Play();
    RunUntil([] { return false; }, 3);
    EXPECT_EQ(ending->CompletedShown(), 1);
    EXPECT_EQ(events, std::vector<std::string>{"finished"});
}

TEST_F(LevelEndingFixture, TheLevelsCardsAreBrowsedWithWrapAround) {
    const LevelData& level = FindLevel("Level_Veneto_Art");
    Enter(level);
    Solve(level);
    RunUntil([this] { return CardUp(); });
    const std::vector<PillData>& cards = ending->Cards();
    // With a single card, going back and forth would stay on the same one and show nothing.
    ASSERT_GE(cards.size(), 2u);
    EXPECT_TRUE(CardPopup().prevPillButton.Get()->GetNode().ActiveInHierarchy());
    // From the first card back to the last, then forward over the end to the first and on to the
    // second. With three cards the index goes 0, 2, 0, 1.
    CardPopup().SelectPrevPill();
    EXPECT_EQ(ending->CardIndex(), cards.size() - 1);
    EXPECT_EQ(CardPopup().GetPillData().id, cards.back().id);
    CardPopup().SelectNextPill();
    CardPopup().SelectNextPill();
    EXPECT_EQ(ending->CardIndex(), 1u);
    EXPECT_EQ(CardPopup().GetPillData().id, cards[1].id);
}

TEST_F(LevelEndingFixture, ALevelWithNoCardSaysSoAndFliesNothing) {
    const LevelData& level = FindLevel("Level_Veneto_Art");
    // Cleared before Enter, because the context is handed to the board and the screen there.
    context.queries = nullptr;  // no region bundle: no card to show
    Enter(level);
    Solve(level);
    ASSERT_TRUE(ending->Cards().empty());
    Finish();
    // The card step still comes, with a text in place of a card, but there is nothing to fly and
    // so no album step.
    EXPECT_EQ(steps, (std::vector<Step>{Step::Walk, Step::Outro, Step::Card, Step::Done}));
    EXPECT_EQ(CardPopup().titleText.Get()->Text(), localization.Translate(UiKey::CardNone));
    EXPECT_TRUE(CardPopup().GetPillData().id.empty());
    EXPECT_EQ(ending->CardsOpened(), 1);
    EXPECT_TRUE(play.widgets.completed->IsVisible());
}

TEST_F(LevelEndingFixture, AReplayShowsNoCreatureAndOneOfTheRegionsCardsAndFliesNothing) {
    const LevelData& level = FindLevel("Level_Veneto_Art");
    progression.FirstStart();
    // Recorded before the level is played, which makes the next completion a replay. Enter has no
    // room for this between its steps, so they are written out here.
    progression.CompleteLevel(level);
    // Enter's FirstStart keeps what is already recorded.
    Play(level.id);
    play = PlayCurrentLevel(*canvasNode, context);
    screen = &canvasNode->AddComponent<LevelScreen>();
    screen->Host(play, context);
    ending = screen->Ending();
    Frames(1);
    Solve(level);
    const auto& creature = *ending->GetNode().GetScene().FindObjectOfType<PathEndCreature>();
    // The creature is in the scene on a replay too; it just must not be shown.
    EXPECT_FALSE(creature.IsShown());
    const std::vector<PillData> all = queries.GetPills(level.region, level.guardian);
    ASSERT_FALSE(ending->Cards().empty());
    // A replay offers as many cards as the region and guardian have, not only the one this level
    // gave.
    EXPECT_EQ(ending->Cards().size(), all.size());
    Finish();
    EXPECT_EQ(std::find(steps.begin(), steps.end(), Step::Album), steps.end());
    EXPECT_EQ(ending->CompletedShown(), 1);
}

TEST_F(LevelEndingFixture, WithReduceMotionEveryStepStillEndsAndSoonerThanWithMotion) {
    const LevelData& level = FindLevel("Level_Veneto_Art");
    Enter(level);
    Solve(level);
    // The time of an ordinary level with full motion, kept to compare with the second run.
    const float moving = Finish();
    EXPECT_EQ(ending->Current(), Step::Done);

    Leave();
    // Set before the next level is built, so its whole sequence runs with reduced motion.
    engine.GetTime().SetReduceMotion(true);
    const LevelData& last = FinalLevelOf(ERegionType::Veneto);
    Enter(last);
    Solve(last);
    const float reduced = Finish();
    EXPECT_EQ(ending->Current(), Step::Done);
    // The second level has the catch as an extra step. The step must still take place, and the
    // total must be shorter all the same.
    EXPECT_NE(std::find(steps.begin(), steps.end(), Step::Catch), steps.end());
    EXPECT_LT(reduced, moving);
}

TEST_F(LevelEndingFixture, TheScreenGoingMidSequenceLeavesNothingRunning) {
    // A final level of another region each time: each a first completion.
    std::vector<ERegionType> regions;
    // Collects each region once, in the order the levels name them.
    for (const LevelData& l : Content().levels.levelsList) {
        if (std::find(regions.begin(), regions.end(), l.region) == regions.end())
            regions.push_back(l.region);
    }
    // One region is used up for each step tested below. A region completed twice would be a
    // replay, without the same sequence.
    ASSERT_GE(regions.size(), 3u);
    std::size_t r = 0;
    for (Step until : {Step::Walk, Step::Catch, Step::Outro}) {
        const LevelData& level = FinalLevelOf(regions[r++]);
        Enter(level);
        Solve(level);
        RunUntil([&] { return ending->Current() == until; });
        // The wait gives up silently after its time limit, so the step is checked before the
        // screen is taken away.
        ASSERT_EQ(ending->Current(), until);
        Leave();
        Frames(80);  // nothing pending may reach what is gone
        // Leave emptied the list, and the subscriptions are still held here, so a signal from the
        // abandoned sequence would show up.
        EXPECT_TRUE(events.empty());
    }
}

}  // namespace
}  // namespace zt::game::level_test
