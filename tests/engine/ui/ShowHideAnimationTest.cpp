// Showing and hiding through the animator: alpha and scale follow clips of real
// length, and a hidden element takes no touches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.hpp"
#include "engine/Animator.hpp"
#include "engine/AnimatorComponent.hpp"
#include "engine/ShowHideController.hpp"
#include "engine/Wait.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/ShowHideAnimation.hpp"

namespace zt::engine::ui {
namespace {

class ShowHide : public test::UiFixture {
protected:
    ShowHide() : events(loop) {
        popupNode = &Box(CanvasNode(), "popup", {540, 960}, {600, 400});
        ImageOn(*popupNode);
        ShowHideSettings s;
        s.showSeconds = 0.3f;
        s.hideSeconds = 0.2f;
        s.hiddenScale = 0.5f;
        s.showEase = Ease::Linear;
        s.hideEase = Ease::Linear;
        popup = &popupNode->AddComponent<ShowHideAnimation>(s);
        group = popupNode->GetComponent<CanvasGroup>();
    }
    float Alpha() const { return group->Alpha(); }
    float Scale() const { return popupNode->GetTransform().scale.x; }

    EventSystem events;
    Node* popupNode = nullptr;
    ShowHideAnimation* popup = nullptr;
    CanvasGroup* group = nullptr;
};

TEST_F(ShowHide, StartsHiddenAndTakesNoTouches) {
    ASSERT_NE(group, nullptr);
    ASSERT_NE(popup->GetAnimator(), nullptr);
    EXPECT_EQ(Alpha(), 0);
    EXPECT_EQ(Scale(), 0.5f);
    EXPECT_FALSE(events.IsPointerOverUi({540, 960}));
}

TEST_F(ShowHide, ShowAnimatesAlphaAndScaleOverTheClip) {
    popup->Show();
    loop.Frame(0.1f);
    EXPECT_NEAR(Alpha(), 1.0f / 3, 1e-4f);
    EXPECT_NEAR(Scale(), 0.5f + 0.5f / 3, 1e-4f);
    loop.Frame(0.1f);
    loop.Frame(0.1f);
    // The clip's end: normalized time exactly 1, fully shown.
    EXPECT_EQ(popup->GetAnimator()->GetCurrentStateInfo().normalizedTime, 1.0f);
    EXPECT_EQ(Alpha(), 1);
    EXPECT_EQ(Scale(), 1);
    EXPECT_TRUE(popup->IsShown());
    loop.Frame(0.1f);
    EXPECT_TRUE(popup->GetAnimator()->IsInState(show_hide::kVisible));
    EXPECT_TRUE(events.IsPointerOverUi({540, 960}));
}

TEST_F(ShowHide, HideFadesOutAndStopsReactingAtOnce) {
    popup->Show();
    test::RunFrames(loop, 5);
    Node& buttonNode = Box(*popupNode, "ok", {300, 200}, {200, 100});
    ImageOn(buttonNode);
    Button& ok = buttonNode.AddComponent<Button>();
    int clicks = 0;
    ok.onClick.SubscribeForever([&] { ++clicks; });
    Tap(events, {540, 960});
    EXPECT_EQ(clicks, 1);
    popup->Hide();
    loop.Frame(0.1f);
    EXPECT_NEAR(Alpha(), 0.5f, 1e-4f);
    EXPECT_NEAR(Scale(), 0.75f, 1e-4f);
    Tap(events, {540, 960});  // while hiding: caught, not acted on
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(events.IsPointerOverUi({540, 960}));
    test::RunFrames(loop, 2);
    EXPECT_EQ(Alpha(), 0);
    EXPECT_FALSE(events.IsPointerOverUi({540, 960}));
}

// What a UI object waiting for its animation does: past a finished clip that is
// still current, then until the new one reaches its end.
Routine WaitForEnd(Animator* a, int* endedAtFrame, const Time* time) {
    while (a->GetCurrentStateInfo().normalizedTime > 1.0f) co_await NextFrame();
    while (a->GetCurrentStateInfo().normalizedTime < 1.0f) co_await NextFrame();
    *endedAtFrame = static_cast<int>(time->FrameCount());
}

TEST_F(ShowHide, AWaitForTheEndOfTheShowEndsWithTheClip) {
    test::RunFrames(loop, 7);  // the resting clip runs on past 1
    popup->Show();
    int ended = -1;
    popup->StartRoutine(WaitForEnd(popup->GetAnimator(), &ended, &loop.GetTime()));
    const int start = static_cast<int>(loop.GetTime().FrameCount());
    test::RunFrames(loop, 3);  // 0.3 s at 0.1 s a frame: the clip ends, fully shown
    EXPECT_EQ(Alpha(), 1);
    EXPECT_EQ(ended, -1);
    // Routines run before the animators: the wait sees the end on the next frame,
    // while the finished clip still reads exactly 1.
    loop.Frame(0.1f);
    EXPECT_EQ(ended, start + 4);
}

TEST_F(ShowHide, CallsBackTheFrameAfterTheClipEndsAndTurnsBackFromWhereItStands) {
    int shown = 0, hidden = 0;
    popup->Show([&] { ++shown; });
    EXPECT_TRUE(popup->IsAnimating());
    test::RunFrames(loop, 3);  // the clip reads 1
    EXPECT_EQ(shown, 0);
    loop.Frame(0.1f);
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(popup->IsAnimating());
    popup->Hide([&] { ++hidden; });
    loop.Frame(0.1f);  // half hidden
    popup->Show();     // back from half way, the hide's callback kept for its end
    EXPECT_NEAR(Alpha(), 0.5f, 1e-4f);
    loop.Frame(0.1f);
    EXPECT_NEAR(Alpha(), 0.5f + 1.0f / 3, 1e-4f);
    test::RunFrames(loop, 2);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(Alpha(), 1);
}

TEST_F(ShowHide, AStoppedGameClockDoesNotFreezeIt) {
    loop.GetTime().SetTimeScale(0);
    int shown = 0;
    popup->Show([&] { ++shown; });
    test::RunFrames(loop, 4);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(Alpha(), 1);
}

TEST_F(ShowHide, ReduceMotionLandsAtTheEndAndCallsBackBeforeReturning) {
    loop.GetTime().SetReduceMotion(true);
    std::vector<std::string> told;
    popup->Show([&] { told.push_back("shown"); });
    EXPECT_EQ(told, std::vector<std::string>{"shown"});
    EXPECT_EQ(Alpha(), 1);
    EXPECT_EQ(Scale(), 1);
    EXPECT_TRUE(events.IsPointerOverUi({540, 960}));
    popup->Hide([&] { told.push_back("hidden"); });
    EXPECT_EQ(told, (std::vector<std::string>{"shown", "hidden"}));
    EXPECT_EQ(Alpha(), 0);
    EXPECT_FALSE(popup->IsAnimating());
    EXPECT_FALSE(events.IsPointerOverUi({540, 960}));
    // Switched on mid-clip, the clip lands on the next frame all the same.
    loop.GetTime().SetReduceMotion(false);
    popup->Show([&] { told.push_back("shown again"); });
    loop.Frame(0.1f);
    loop.GetTime().SetReduceMotion(true);
    loop.Frame(0.1f);
    EXPECT_EQ(Alpha(), 1);
    loop.Frame(0.1f);
    EXPECT_EQ(told.back(), "shown again");
}

TEST_F(ShowHide, KeepsTheScaleTheElementHadAndCanLeaveTouchesAlone) {
    Node& n = Box(CanvasNode(), "banner", {540, 300}, {400, 100});
    n.GetTransform().scale = {2, 2, 1};
    ShowHideSettings s;
    s.startVisible = true;
    s.controlRaycasts = false;
    auto& banner = n.AddComponent<ShowHideAnimation>(s);
    auto* bannerGroup = n.GetComponent<CanvasGroup>();
    EXPECT_EQ(n.GetTransform().scale.x, 2);
    EXPECT_EQ(bannerGroup->Alpha(), 1);
    banner.Hide();
    test::RunFrames(loop, 5);
    EXPECT_EQ(bannerGroup->Alpha(), 0);
    EXPECT_NEAR(n.GetTransform().scale.x, 2 * s.hiddenScale, 1e-5f);
    EXPECT_TRUE(bannerGroup->BlocksRaycasts());
}

TEST_F(ShowHide, AnOwnControllerIsLeftAlone) {
    Node& n = Box(CanvasNode(), "custom", {540, 300}, {400, 100});
    AnimatorDescription d;
    d.name = "Custom";
    AnimatorLayerDesc layer;
    layer.states = {{"Idle", 1, true, 1, {}}};
    d.layers.push_back(layer);
    n.AddComponent<AnimatorComponent>(d);
    n.AddComponent<ShowHideAnimation>();
    auto* g = n.GetComponent<CanvasGroup>();
    g->SetAlpha(0.7f);
    test::RunFrames(loop, 3);
    EXPECT_FLOAT_EQ(g->Alpha(), 0.7f);
}

}  // namespace
}  // namespace zt::engine::ui
