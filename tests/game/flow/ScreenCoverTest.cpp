// The cover between screens: its fade in steps of real time, touches blocked
// only while it is fully in, a frozen game clock that does not stop it, and
// reduce motion that lands it at once with its events.
#include "game/flow/ScreenCover.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "../ui/UiFrameworkFixture.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"

namespace zt::game {
namespace {

class ScreenCoverTest : public test::UiFrameworkFixture {
protected:
    ScreenCoverTest() : cover(ScreenCover::Build(scene->CreateNode("BlackFader"), 900)) {
        for (engine::ui::UiCanvas* c : engine::ui::UiCanvas::CanvasesOf(engine)) {
            c->SetScreenSize(1080, 1920);
        }
        cover.OnFadeInCompleted.SubscribeForever([this] { events.push_back("in"); });
        cover.OnFadeOutCompleted.SubscribeForever([this] { events.push_back("out"); });
        Frames(1);
    }
    ScreenCover& cover;
    std::vector<const char*> events;
};

struct FadeStep {
    int frames;  // after the call
    float alpha;
    bool completed;
};

TEST_F(ScreenCoverTest, FadesOverItsTimeAndTellsTheFrameAfterItIsIn) {
    // 0.5 s at 0.125 s a frame; the end is seen on the frame after the clip reads 1.
    const FadeStep steps[] = {{0, 0.0f, false},  {1, 0.25f, false}, {2, 0.5f, false},
                              {3, 0.75f, false}, {4, 1.0f, false},  {5, 1.0f, true}};
    cover.FadeIn();
    int frames = 0;
    for (const FadeStep& step : steps) {
        for (; frames < step.frames; ++frames) Frames(1);
        EXPECT_NEAR(cover.Alpha(), step.alpha, 1e-5f) << "frame " << frames;
        EXPECT_EQ(events.size(), step.completed ? 1u : 0u) << "frame " << frames;
        EXPECT_EQ(cover.IsFading(), !step.completed) << "frame " << frames;
    }
    // Already in: told at once, no second fade.
    cover.FadeIn();
    EXPECT_EQ(events, (std::vector<const char*>{"in", "in"}));
    EXPECT_FALSE(cover.IsFading());
}

TEST_F(ScreenCoverTest, TurningBackMidFadeGoesFromWhereItStandsAndTellsOnlyTheLastWay) {
    cover.FadeIn();
    Frames(2);  // half in
    cover.FadeOut();
    EXPECT_NEAR(cover.Alpha(), 0.5f, 1e-5f);
    Frames(1);
    EXPECT_NEAR(cover.Alpha(), 0.25f, 1e-5f);
    Frames(4);
    EXPECT_EQ(events, std::vector<const char*>{"out"});
    EXPECT_EQ(cover.Alpha(), 0.0f);
}

TEST_F(ScreenCoverTest, AFrozenGameClockDoesNotStopTheFade) {
    engine.GetTime().SetTimeScale(0);
    cover.FadeIn();
    Frames(5);
    EXPECT_EQ(events, std::vector<const char*>{"in"});
    EXPECT_EQ(cover.Alpha(), 1.0f);
}

TEST_F(ScreenCoverTest, ReduceMotionLandsAtOnceAndStillTells) {
    engine.GetTime().SetReduceMotion(true);
    cover.FadeIn();
    EXPECT_EQ(events, std::vector<const char*>{"in"});
    EXPECT_EQ(cover.Alpha(), 1.0f);
    EXPECT_TRUE(cover.BlocksTouches());
    cover.FadeOut();
    EXPECT_EQ(events, (std::vector<const char*>{"in", "out"}));
    EXPECT_EQ(cover.Alpha(), 0.0f);
    EXPECT_FALSE(cover.IsFading());
}

TEST_F(ScreenCoverTest, BlocksTouchesOnlyOnceFullyIn) {
    // A button on the screen under the cover.
    engine::Node& b = Box(*canvasNode, "button");
    b.AddComponent<engine::ui::Image>();
    auto& button = b.AddComponent<engine::ui::Button>();
    int clicks = 0;
    button.onClick.SubscribeForever([&] { ++clicks; });
    engine::ui::EventSystem input(engine);
    auto tap = [&] {
        input.ProcessPointer({engine::PointerEvent::Kind::Down, 0, 540, 960, 0});
        input.ProcessPointer({engine::PointerEvent::Kind::Up, 0, 540, 960, 0});
    };

    EXPECT_FALSE(cover.BlocksTouches());
    tap();
    EXPECT_EQ(clicks, 1);
    cover.FadeIn();
    Frames(2);
    tap();  // coming in: touches still pass
    EXPECT_EQ(clicks, 2);
    Frames(4);
    EXPECT_TRUE(cover.BlocksTouches());
    tap();
    EXPECT_EQ(clicks, 2);

    cover.FadeOut();
    // Going out: the next screen may be touched again.
    EXPECT_FALSE(cover.BlocksTouches());
    Frames(2);
    tap();
    EXPECT_EQ(clicks, 3);
}

}  // namespace
}  // namespace zt::game
