// A level's opening on the shipped levels: the banner waits for the player,
// then the zoom, then play (never play before the zoom ends); a Time level is
// announced even when a tutorial takes the banner's place; reduce motion cuts
// the waits and the shot but not the banner. Then the camera is the player's:
// pan, pinch and wheel stay over the board and between a close look and the
// zoom-out view. And the scenery builds for every shipped level.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "LevelWidgetsKit.hpp"
#include "engine/Camera.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/PointerEvents.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/level/BoardBuilder.hpp"
#include "game/level/LevelCamera.hpp"
#include "game/level/LevelEnding.hpp"
#include "game/level/LevelOpening.hpp"
#include "game/level/LevelPreviewPopup.hpp"
#include "game/level/LevelScenery.hpp"
#include "game/level/LevelScreen.hpp"

namespace zt::game::level_test {
namespace {

using Phase = LevelOpening::Phase;

class LevelOpeningFixture : public ::testing::Test, public LevelWorld {
protected:
    // `banner` false: a tutorial takes the level's start.
    void Enter(const std::string& id, bool banner = true) {
        progression.FirstStart();
        Play(id);
        scenery =
            &BuildLevelScenery(*canvasNode, &Content(), session.currentLevel, {0, 0, 1080, 1920});
        play = PlayCurrentLevel(*canvasNode, context);
        ASSERT_NE(play.board, nullptr);
        scenery->Follow(*play.board);
        screen = &canvasNode->AddComponent<LevelScreen>();
        screen->OnPlayStarted.SubscribeForever([this] { ++playStarted; });
        screen->Host(play, context);
        opening = &OpenLevel(*canvasNode, context, *screen, *play.board);
        if (!banner) opening->wantsBanner = [] { return false; };
        opening->OnPhase.SubscribeForever([this](Phase p) { phases.push_back(p); });
    }
    LevelPreviewPopup* Banner() {
        return canvasNode->FindChild("LevelPreviewPopup")->GetComponent<LevelPreviewPopup>();
    }
    bool RunUntilPhase(Phase phase, int frames = 200) {
        for (int i = 0; i < frames && opening->Current() != phase; ++i) Frames(1);
        return opening->Current() == phase;
    }
    engine::Camera& Camera() { return *play.board->GetCamera(); }
    engine::Vec3 CameraAt() { return Camera().GetNode().GetTransform().position; }

    LevelScenery* scenery = nullptr;
    LevelPlay play;
    LevelScreen* screen = nullptr;
    LevelOpening* opening = nullptr;
    std::vector<Phase> phases;
    int playStarted = 0;
};

TEST_F(LevelOpeningFixture, TheBannerWaitsForPlayThenTheZoomThenTheBoardIsThePlayers) {
    Enter("Level_Veneto_Art");
    const float zoomOut = play.board->ZoomOutShot().orthographicSize;
    Frames(20);  // far past the banner's delay
    LevelPreviewPopup* banner = Banner();
    ASSERT_TRUE(banner->IsVisible());
    EXPECT_EQ(opening->Current(), Phase::Banner);
    EXPECT_EQ(opening->Activity(), nullptr) << "the banner waits for the player";
    EXPECT_FALSE(play.board->InputEnabled());
    EXPECT_FALSE(play.board->CameraControlsEnabled());
    EXPECT_EQ(playStarted, 0);
    EXPECT_FLOAT_EQ(Camera().orthographicSize, zoomOut);
    // The banner is the level's: its name, number and limit.
    EXPECT_EQ(banner->levelNumberText.Get()->Text(), "Level 01");
    EXPECT_EQ(banner->levelPreviewText.Get()->Text(), "Complete the path within 5 moves");
    EXPECT_FALSE(banner->timedText.Get()->GetNode().ActiveSelf());
    Frames(100);
    EXPECT_TRUE(banner->IsVisible()) << "no time limit on reading it";

    // A tap anywhere starts it, as Play does.
    banner->backdropButton.Get()->onClick.Invoke();
    Frames(1);
    EXPECT_NE(opening->Activity(), nullptr) << "the driver's settle waits through the opening";
    EXPECT_EQ(playStarted, 0);
    ASSERT_TRUE(RunUntilPhase(Phase::Playing));
    EXPECT_EQ(phases, (std::vector<Phase>{Phase::Banner, Phase::Zoom, Phase::Playing}));
    EXPECT_FALSE(banner->IsVisible());
    EXPECT_EQ(playStarted, 1);
    EXPECT_TRUE(play.board->InputEnabled());
    EXPECT_TRUE(play.board->CameraControlsEnabled());
    EXPECT_FLOAT_EQ(Camera().orthographicSize, play.board->ZoomInShot().orthographicSize);
    const auto played = Played();
    EXPECT_NE(std::find(played.begin(), played.end(), "GAME_CAMERA_ZOOM_IN"), played.end());
    Frames(20);
    EXPECT_EQ(playStarted, 1) << "once per attempt";
}

struct Announce {
    const char* level;
    bool timed;
};

class TimedLevelOpening : public LevelOpeningFixture,
                          public ::testing::WithParamInterface<Announce> {};

TEST_P(TimedLevelOpening, ATimeLevelIsAnnouncedEvenWhenATutorialTakesTheStart) {
    const Announce c = GetParam();
    Enter(c.level, false);
    Frames(20);
    EXPECT_EQ(opening->BannerShown(), c.timed);
    if (c.timed) {
        LevelPreviewPopup* banner = Banner();
        ASSERT_TRUE(banner->IsVisible());
        EXPECT_TRUE(banner->timedText.Get()->GetNode().ActiveSelf());
        EXPECT_EQ(playStarted, 0);
        banner->confirmButton.Get()->onClick.Invoke();
    }
    ASSERT_TRUE(RunUntilPhase(Phase::Playing));
    EXPECT_EQ(playStarted, 1);
    EXPECT_EQ(phases.front(), c.timed ? Phase::Banner : Phase::Zoom);
}

INSTANTIATE_TEST_SUITE_P(MovesAndTime, TimedLevelOpening,
                         ::testing::Values(Announce{"Level_Veneto_Art", false},
                                           Announce{"Level_Veneto_Nature", true}));

TEST_F(LevelOpeningFixture, ReduceMotionCutsTheWaitsAndTheShotButTheBannerStillWaits) {
    engine.GetTime().SetReduceMotion(true);
    Enter("Level_Veneto_Art");
    Frames(1);
    LevelPreviewPopup* banner = Banner();
    ASSERT_TRUE(banner->IsVisible());
    Frames(50);
    EXPECT_EQ(opening->Current(), Phase::Banner);
    banner->confirmButton.Get()->onClick.Invoke();
    ASSERT_TRUE(RunUntilPhase(Phase::Playing, 3));
    EXPECT_FLOAT_EQ(Camera().orthographicSize, play.board->ZoomInShot().orthographicSize);
}

TEST_F(LevelOpeningFixture, TheCameraStaysOverTheBoardAndWithinItsSizesHoweverItIsMoved) {
    Enter("Level_Veneto_Nature");
    Frames(20);
    engine::ui::PointerEventData drag;
    drag.delta = {400, 0};
    play.board->OnDrag(drag);
    EXPECT_FLOAT_EQ(CameraAt().x, 0) << "not the player's during the banner";

    Banner()->confirmButton.Get()->onClick.Invoke();
    ASSERT_TRUE(RunUntilPhase(Phase::Playing));
    const LevelCamera* controls = play.board->CameraControls();
    ASSERT_NE(controls, nullptr);
    const MapCameraLimits limits = controls->Limits();
    const BoardGeometry& g = play.board->Geometry();
    EXPECT_GE(limits.maxSize, play.board->ZoomOutShot().orthographicSize)
        << "the view the level ends on is in reach";
    EXPECT_LT(limits.minSize, play.board->ZoomInShot().orthographicSize);

    // A small drag moves by as much of the world as the finger covers.
    const engine::Vec3 before = CameraAt();
    const float unitsPerCanvas =
        Camera().orthographicSize * 2 / play.board->GetRectTransform().Size().y;
    drag = {};
    drag.pointerId = 1;
    drag.delta = {0, -10};
    play.board->OnDrag(drag);
    play.board->OnEndDrag(drag);
    EXPECT_NEAR(CameraAt().z, before.z - 10 * unitsPerCanvas, 1e-4f);
    // One finger pans: each far drag ends on the board's edge, never past it.
    struct Pan {
        engine::Vec2 delta;
        float x, z;  // where the centre must end: the edge it was pushed to
    };
    for (const Pan p : {Pan{{-5000, 0}, g.HalfWidth(), NAN}, Pan{{5000, 0}, -g.HalfWidth(), NAN},
                        Pan{{0, 5000}, NAN, g.HalfDepth()}, Pan{{0, -5000}, NAN, -g.HalfDepth()}}) {
        drag = {};
        drag.pointerId = 1;
        drag.delta = p.delta;
        play.board->OnDrag(drag);
        play.board->OnEndDrag(drag);
        if (!std::isnan(p.x)) {
            EXPECT_FLOAT_EQ(CameraAt().x, p.x);
        }
        if (!std::isnan(p.z)) {
            EXPECT_FLOAT_EQ(CameraAt().z, p.z);
        }
    }

    // Two fingers pinch by the ratio of their distances, clamped.
    const float size = Camera().orthographicSize;
    engine::ui::PointerEventData a, b;
    a.pointerId = 1;
    a.position = {500, 900};
    b.pointerId = 2;
    b.position = {600, 900};
    play.board->OnDrag(a);  // both fingers down and still
    play.board->OnDrag(b);
    b.position = {700, 900};
    b.delta = {100, 0};
    play.board->OnDrag(b);  // 100 apart to 200: half the size
    EXPECT_NEAR(Camera().orthographicSize, std::max(limits.minSize, size * 0.5f), 1e-4f);
    b.position = {100000, 900};
    b.delta = {99300, 0};
    play.board->OnDrag(b);
    EXPECT_FLOAT_EQ(Camera().orthographicSize, limits.minSize);
    play.board->OnEndDrag(a);
    play.board->OnEndDrag(b);

    // A wheel notch is a step, not a jump across the range; many stop at the limit.
    engine::ui::PointerEventData wheel;
    wheel.scrollDelta = {0, -1};
    const float near = Camera().orthographicSize;
    play.board->OnScroll(wheel);
    EXPECT_NEAR(Camera().orthographicSize, near * 1.15f, 1e-4f);
    wheel.scrollDelta = {0, -60};
    play.board->OnScroll(wheel);
    EXPECT_FLOAT_EQ(Camera().orthographicSize, limits.maxSize);
    const engine::Vec3 at = CameraAt();
    EXPECT_LE(std::fabs(at.x), g.HalfWidth());
    EXPECT_LE(std::fabs(at.z), g.HalfDepth());

    // Still the player's after the level ends, once the ending's shots are over.
    screen->Complete();
    for (int i = 0; i < 600 && screen->Ending() != nullptr &&
                    screen->Ending()->Current() != LevelEnding::Step::Card;
         ++i)
        Frames(1);
    EXPECT_TRUE(play.board->CameraControlsEnabled());
    wheel.scrollDelta = {0, 3};
    play.board->OnScroll(wheel);
    EXPECT_LT(Camera().orthographicSize, limits.maxSize);
}

TEST_F(LevelOpeningFixture, EveryShippedLevelHasItsSceneryAndItsSurroundings) {
    auto& built = canvasNode->AddChild("Scenery").AddComponent<LevelScenery>();
    for (const LevelData& level : Content().levels.levelsList) {
        SCOPED_TRACE(level.id);
        std::string problem;
        EXPECT_TRUE(built.Build(Content(), level, problem)) << problem;
        EXPECT_TRUE(problem.empty());
        EXPECT_EQ(built.Region(), level.region);
        EXPECT_GE(built.RegionCount(), 2u) << "the region and a neighbour at least";
        EXPECT_TRUE(level.environment.has_value());
    }
}

TEST_F(LevelOpeningFixture, WithoutAMapTheSceneryIsAPlainNightAndSaysWhy) {
    GameContent bare;
    std::string problem;
    auto& plain = canvasNode->AddChild("Scenery").AddComponent<LevelScenery>();
    EXPECT_FALSE(plain.Build(bare, FindLevel("Level_Veneto_Art"), problem));
    EXPECT_EQ(problem, "no world map loaded");
    EXPECT_FALSE(plain.Built());
}

}  // namespace
}  // namespace zt::game::level_test
