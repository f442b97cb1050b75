// The intro and outro in the real game: the order of their steps as the
// cinematic's clips raise them (black with the stairs, white, the dialogues
// chained, the final events), the outro's final pictures and lantern, the skip
// ending every step cleanly, reduce motion, and the lists never read past
// their end.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DialogueTestKit.hpp"
#include "engine/AnimatorComponent.hpp"
#include "engine/ui/Image.hpp"
#include "game/flow/LoadingScreenUI.hpp"
#include "game/flow/ScreenStates.hpp"
#include "game/story/IntroView.hpp"
#include "game/story/OutroView.hpp"

namespace zt::game::testing {
namespace {

// A fixture that plays the intro and outro in the real game and writes down the order of their
// steps. Two sources feed the list: Listen notes a step when its event is raised, and Watch,
// called between frames by PlayUntil's condition, notes what the screen shows by then. Note keeps
// the first sighting of each name, so a test can compare the list with one expected order. The
// connections are held in keep for as long as the test needs them.
class CinematicSteps : public ::testing::Test {
protected:
    void SetUp() override {
        folder = MakeTempDir();
        game.emplace(folder);
    }
    void TearDown() override {
        // The game goes first, so nothing still runs on the folder when it is deleted.
        game.reset();
        std::filesystem::remove_all(folder);
    }
    GameHarness& Harness() { return game->game; }
    ApplicationController& Controller() { return *Harness().Controller(); }
    template <typename View>
    View* Current() {
        // Null when there is no current view or it is of another type, so callers can use it as a
        // test as well as a cast.
        return dynamic_cast<View*>(Controller().CurrentView());
    }
    bool EnterIntro() {
        return Harness().RunUntil(
            [&] { return Harness().StateName() == "Intro" && Current<IntroView>() != nullptr; },
            30);
    }
    // The dialogue's line, when it is written out and waits for the tap.
    bool LineWaits() {
        ScreenReader reader(*Harness().engine, &game->events);
        for (const ScreenElement& e : reader.Elements(1080, 1920)) {
            // A dialogue element without the field counts as still being written, so it gets no
            // tap.
            if (e.id == "dialogue") return e.fields.value("done", false);
        }
        return false;
    }
    // Frames, tapping every line that waits, until `done` (or `seconds` of game time).
    bool PlayUntil(const std::function<bool()>& done, float seconds = 120) {
        // Each pass counts as one frame, whether it taps or steps, so the limit bounds the number
        // of passes. The condition is asked before the tap, so a line that satisfies it is left
        // untapped.
        for (float t = 0; t < seconds; t += GameHarness::kDt) {
            if (done()) return true;
            if (LineWaits()) {
                game->Tap();
            } else {
                Harness().Frame();
            }
        }
        return done();
    }
    // Records each step the first time it comes.
    void Note(const std::string& what) {
        if (std::find(steps.begin(), steps.end(), what) == steps.end()) steps.push_back(what);
    }
    void Listen(engine::Event<>& event, const std::string& what) {
        // The name is captured by copy, because the caller's string may be a temporary that ends
        // with the call.
        keep.push_back(event.Subscribe([this, what] { Note(what); }));
    }
    void ListenToIntro(IntroView& view) {
        Listen(view.OnCinematicFadeIn, "black");
        Listen(view.OnCinematicWhiteFadeIn, "white");
        DialogueDirector& d = *Controller().Dialogues();
        Listen(d.GameEvent("IntroDoorOpened"), "white events");
        Listen(d.GameEvent("IntroSeen"), "final events");
    }
    // What the intro shows now, as a step name (empty when nothing new).
    void Watch(IntroView& view) {
        const ScreenCover* cover = Controller().BlackFader();
        // The stairs count once the cover is fully clear, not when their picture is switched on
        // beneath it.
        if (view.IntroRenderShown() && cover->Alpha() == 0) Note("stairs");
        // The picture is also hidden before the black step, so its absence means something only
        // after currentCinematicEnd is set.
        if (view.currentCinematicEnd && !view.IntroRenderShown()) Note("stairs gone");
        if (Controller().Dialogues()->IsRunning())
            Note("dialogue " + std::to_string(view.CurrentDialogueIndex()));
    }

    std::string folder;
    // Optional so that a test can drop the game and start a new one halfway through.
    std::optional<DialogueGame> game;
    std::vector<std::string> steps;
    std::vector<engine::Connection> keep;
};

TEST_F(CinematicSteps, TheIntroRunsBlackStairsWhiteThenItsFiveDialoguesAndTheFinalEvents) {
    ASSERT_TRUE(EnterIntro());
    IntroView& view = *Current<IntroView>();
    ListenToIntro(view);
    int blackFrames = 0;
    keep.push_back(view.OnCinematicFadeIn.Subscribe([&] { blackFrames = 1; }));
    ASSERT_TRUE(PlayUntil([&] {
        // Leaves before the view is touched, since it may be gone once the state has changed.
        if (Harness().StateName() != "Intro") return true;
        // Counts from the fade's event, which sets 1, until the cinematic's end is marked; 0 means
        // the black step has not begun.
        if (blackFrames > 0 && !view.currentCinematicEnd) ++blackFrames;
        Watch(view);
        return false;
    })) << ::testing::PrintToString(steps);
    // "white events" stands before "stairs gone" because events are noted during a frame, while
    // Watch looks after it.
    const std::vector<std::string> expected = {
        "black",      "stairs",     "white",      "white events", "stairs gone", "dialogue 1",
        "dialogue 2", "dialogue 3", "dialogue 4", "dialogue 5",   "final events"};
    EXPECT_EQ(steps, expected);
    // The cover's way in and out and the stairs' own time, in game frames.
    const float stairs = Controller().Settings().introBlackScreenStairsDuration;
    const float seconds = static_cast<float>(blackFrames) * GameHarness::kDt;
    // The expected time is the stairs' own plus one fade in and one fade out. The window around it
    // is 0.7 seconds wide, to allow for whole frames and the hand-over between steps.
    EXPECT_GT(seconds, stairs + 2 * ScreenCover::kDefaultFadeTime - 0.2f);
    EXPECT_LT(seconds, stairs + 2 * ScreenCover::kDefaultFadeTime + 0.5f);
    EXPECT_TRUE(Harness().RunUntil([&] { return Harness().Settled("WorldMap"); }, 30));
    EXPECT_FALSE(Controller().Dialogues()->IsRunning());
}

TEST_F(CinematicSteps, FromTheSplashTheScreenStaysBlackAMomentFromTheSettingsItShowsAtOnce) {
    const auto playing = [this] {
        const IntroView* view = Current<IntroView>();
        // The animator is enabled when the clip starts, so this tells a waiting intro from a
        // playing one.
        const auto* animator = view != nullptr ? view->cinematicAnimator.Get() : nullptr;
        return animator != nullptr && animator->Enabled();
    };
    ASSERT_TRUE(EnterIntro());
    EXPECT_EQ(Controller().PreviousState(), "Splash");
    int black = 0;
    ASSERT_TRUE(Harness().RunUntil([&] {
        if (playing()) return true;
        // Half-faded frames are left out: the hold is measured on a fully opaque cover.
        if (Controller().BlackFader()->Alpha() == 1.0f) ++black;
        return false;
    }));
    EXPECT_GE(static_cast<float>(black) * GameHarness::kDt, State_Intro::kSplashHandOff - 0.05f);

    Current<IntroView>()->OnCinematicFinished.Invoke();
    ASSERT_TRUE(Harness().RunUntil([&] { return Harness().Settled("WorldMap"); }, 30));
    Current<View_WorldMap>()->OnStorySelected.Invoke();
    ASSERT_TRUE(EnterIntro());
    EXPECT_EQ(Controller().PreviousState(), "WorldMap");
    // Checked with no frame in between, so even a short hold would fail here.
    EXPECT_TRUE(playing()) << "from the settings the intro starts with its state";
}

TEST_F(CinematicSteps, TheSkipEndsTheIntroCleanlyAtAnyStep) {
    struct Case {
        const char* when;
        std::function<bool(IntroView&)> reached;
    };
    const Case cases[] = {
        {"in the dusk", [](IntroView&) { return true; }},
        {"in the black step", [](IntroView& v) { return v.IntroRenderShown(); }},
        {"during a dialogue",
         [this](IntroView& v) { return v.CurrentDialogueIndex() == 2 && LineWaits(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        // Each case needs a new game. The framework has already run SetUp, so the first pass
        // throws away a game that was not played.
        TearDown();
        SetUp();
        steps.clear();
        keep.clear();
        ASSERT_TRUE(EnterIntro());
        IntroView& view = *Current<IntroView>();
        ListenToIntro(view);
        ASSERT_TRUE(PlayUntil([&] { return c.reached(view); }, 60));
        const std::vector<std::string> before = steps;
        view.OnCinematicFinished.Invoke();
        // Read before the next frame, while the view still exists.
        EXPECT_TRUE(view.IsFinished());
        EXPECT_FALSE(view.CinematicCameraEnd([](bool) {})) << "nothing starts once skipped";
        ASSERT_TRUE(Harness().RunUntil([&] { return Harness().Settled("WorldMap"); }, 30));
        EXPECT_EQ(steps, before) << "no step of the intro after the skip";
        EXPECT_FALSE(Controller().Dialogues()->IsRunning());
        EXPECT_EQ(Controller().BlackFader()->Alpha(), 0.0f);
    }
}

TEST_F(CinematicSteps, WithReduceMotionTheIntroTakesEveryStepWithEveryClipAtItsEndAndStandsStill) {
    ASSERT_TRUE(EnterIntro());
    // Set after the intro has begun, so its first scene may already be partly played.
    Controller().GetPersistentData().animationSettings = false;
    Controller().ApplyMotionSetting();
    IntroView& view = *Current<IntroView>();
    ListenToIntro(view);
    const CinematicPicture* picture = view.picture.Get();
    ASSERT_NE(picture, nullptr);
    // One frame lets the setting reach the picture before its idle value is taken as the
    // reference.
    Harness().Frame();
    const float still = picture->Idle();
    std::optional<CinematicScene> lastScene;
    int sceneChanges = 0;
    ASSERT_TRUE(PlayUntil([&] {
        if (Harness().StateName() != "Intro") return true;
        Watch(view);
        // Compared exactly, on each pass: the slightest movement fails.
        EXPECT_EQ(picture->Idle(), still) << "nothing bobs or twinkles";
        // No clip plays through: every scene shows its end at once.
        if (picture->Scene() != lastScene) {
            // The empty optional differs from every scene, so the first pass lands here too. That
            // scene is counted but not checked, as it started before the setting changed.
            const bool first = !lastScene;
            lastScene = picture->Scene();
            ++sceneChanges;
            if (first) return false;
            EXPECT_TRUE(picture->Scene() == CinematicScene::Doorway || picture->Progress() == 1.0f)
                << static_cast<int>(picture->Scene()) << " at " << picture->Progress();
        }
        return false;
    })) << ::testing::PrintToString(steps);
    EXPECT_EQ(steps.front(), "black");
    EXPECT_EQ(steps.back(), "final events");
    EXPECT_EQ(view.CurrentDialogueIndex(), 5u);
    // The opening scene is included, so this asks for at least four changes after it.
    EXPECT_GE(sceneChanges, 5);
}

TEST_F(CinematicSteps, TheOutroShowsAPictureAndADialoguePerBlackStepAndLeavesOnWhite) {
    ASSERT_TRUE(game->ReachWorldMap());
    Current<View_WorldMap>()->OnOutroSelected.Invoke();
    ASSERT_TRUE(Harness().RunUntil(
        [&] { return Harness().StateName() == "Outro" && Current<OutroView>() != nullptr; }, 30));
    OutroView& view = *Current<OutroView>();
    Listen(view.OnCinematicFadeIn, "black");
    Listen(view.OnCinematicWhiteFadeIn, "white");
    bool whiteOnLeaving = false;
    // Asked for more than it holds, the outro shows nothing new and starts nothing.
    bool beyondTheLists = false;
    // Runs when the white begins, with the last picture, number 2, already up. One more
    // ShowRenderer must leave the index at 2, and CinematicCameraEnd must return false.
    keep.push_back(view.OnCinematicWhiteFadeIn.Subscribe([&] {
        view.ShowRenderer();
        beyondTheLists = view.CurrentRendererIndex() == 2 && !view.CinematicCameraEnd([](bool) {});
    }));
    ASSERT_TRUE(PlayUntil([&] {
        if (Harness().StateName() != "Outro") return true;
        const ScreenCover* cover = Controller().BlackFader();
        if (cover->Alpha() == 0) Note("picture " + std::to_string(view.CurrentRendererIndex()));
        if (Controller().Dialogues()->IsRunning())
            Note("dialogue " + std::to_string(view.CurrentDialogueIndex()));
        const auto* torch = view.torchAnimator.Get();
        if (torch != nullptr && torch->GetAnimator().IsInState("Lit")) Note("lantern lit");
        // Overwritten on each pass, so it ends with the last look before the outro was left. Red
        // at 255 on an opaque cover tells white from black.
        whiteOnLeaving = cover->Alpha() == 1 && cover->image->GetColor().r == 255;
        return false;
    })) << ::testing::PrintToString(steps);
    // "black" stands once although each picture has its own black step, because Note drops
    // repeats. Picture 0 comes first, as it is in view before any fade.
    const std::vector<std::string> expected = {"picture 0",   "black",     "picture 1",
                                               "dialogue 1",  "picture 2", "dialogue 2",
                                               "lantern lit", "white"};
    EXPECT_EQ(steps, expected);
    EXPECT_TRUE(whiteOnLeaving) << "the outro leaves on white";
    EXPECT_TRUE(beyondTheLists);
    ASSERT_TRUE(Harness().RunUntil([&] { return Harness().Settled("WorldMap"); }, 30));
}

}  // namespace
}  // namespace zt::game::testing
