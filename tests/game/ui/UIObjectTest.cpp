/*
 * Pins down how UIObject shows and hides an element, and when it runs the callback it was given.
 * Without a usable ShowHideAnimation the change snaps and the callback runs inside the call; with
 * one, the clip plays over several frames and the callback waits for its end. Plain() and
 * Animated() build the two kinds, and Record() makes callbacks that append a name to calls, so a
 * test can check which ran, how often and in what order. Time advances only through Frames(), in
 * steps of 0.125 s.
 */
#include "game/ui/UIObject.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFrameworkFixture.hpp"
#include "engine/Animator.hpp"
#include "engine/AnimatorComponent.hpp"
#include "engine/ShowHideController.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/ShowHideAnimation.hpp"

namespace zt::game {
namespace {

using engine::ui::CanvasGroup;

// Show and hide clips of 0.25 s: two frames each, plus the frame that sees the end.
class UIObjectTest : public test::UiFrameworkFixture {
protected:
    // Adds no CanvasGroup and no ShowHideAnimation, so UIObject has to create the group itself and
    // takes the snap path.
    UIObject& Plain(const std::string& name = "panel") {
        engine::Node& n = Box(*canvasNode, name);
        n.AddComponent<engine::ui::Image>();
        return n.AddComponent<UIObject>();
    }
    UIObject& Animated(const std::string& name = "popup") {
        engine::Node& n = Box(*canvasNode, name);
        n.AddComponent<engine::ui::Image>();
        engine::ui::ShowHideSettings s;
        s.showSeconds = 0.25f;
        s.hideSeconds = 0.25f;
        n.AddComponent<engine::ui::ShowHideAnimation>(s);
        return n.AddComponent<UIObject>();
    }
    std::vector<std::string> calls;
    // The text is captured by value because the callback may run many frames after this call has
    // returned.
    UIObject::Callback Record(std::string what) {
        return [this, what] { calls.push_back(what); };
    }
};

TEST_F(UIObjectTest, WithoutAnimatorShowAndHideSnapAndStillCallBack) {
    UIObject& ui = Plain();
    CanvasGroup* seenGroup = nullptr;
    // Both start values are the opposite of what a finished hide gives, so a callback that did not
    // run fails the checks.
    float alphaInCallback = -1;
    bool activeInCallback = true;
    ui.Hide([&] {
        seenGroup = &ui.GetCanvasGroup();
        alphaInCallback = seenGroup->Alpha();
        activeInCallback = ui.GetNode().ActiveSelf();
    });
    // The callback runs after the change it reports, and at once.
    EXPECT_EQ(alphaInCallback, 0.0f);
    EXPECT_FALSE(activeInCallback);
    EXPECT_FALSE(ui.IsVisible());
    EXPECT_FALSE(seenGroup->BlocksRaycasts());
    EXPECT_FALSE(seenGroup->Interactable());

    ui.Show(Record("shown"));
    EXPECT_EQ(calls, std::vector<std::string>{"shown"});
    EXPECT_TRUE(ui.GetNode().ActiveSelf());
    EXPECT_TRUE(ui.IsVisible());
    EXPECT_EQ(ui.GetCanvasGroup().Alpha(), 1.0f);
    EXPECT_TRUE(ui.GetCanvasGroup().Interactable());
    EXPECT_TRUE(ui.GetCanvasGroup().BlocksRaycasts());
    EXPECT_FALSE(ui.IsAnimating());
}

TEST_F(UIObjectTest, MissingCanvasGroupIsAddedWithAWarning) {
    UIObject& ui = Plain("Lonely");
    // Makes sure the group is really missing, since otherwise no warning would be due.
    ASSERT_EQ(ui.GetNode().GetComponent<CanvasGroup>(), nullptr);
    CanvasGroup& g = ui.GetCanvasGroup();
    EXPECT_EQ(ui.GetNode().GetComponent<CanvasGroup>(), &g);
    EXPECT_TRUE(Logged("Canvas Group missing on UI Object Lonely. Addding one to it."));
    // Emptied so that the second call is judged alone: it must find the group added by the first
    // and log nothing.
    logged.clear();
    ui.GetCanvasGroup();
    EXPECT_TRUE(logged.empty());
}

TEST_F(UIObjectTest, DisabledShowHideTakesTheSnapPath) {
    UIObject& ui = Animated();
    // The component is still there but disabled, and counts as absent: the callback runs with no
    // frame in between.
    ui.GetNode().GetComponent<engine::ui::ShowHideAnimation>()->SetEnabled(false);
    ui.Show(Record("shown"));
    EXPECT_EQ(calls, std::vector<std::string>{"shown"});
    EXPECT_EQ(ui.GetCanvasGroup().Alpha(), 1.0f);
}

TEST_F(UIObjectTest, ShowWithAnimatorCallsBackWhenTheClipEnds) {
    UIObject& ui = Animated();
    ASSERT_NE(ui.GetShowHide(), nullptr);
    ui.Show(Record("shown"));
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(ui.IsVisible());
    EXPECT_TRUE(ui.IsAnimating());
    // The animator mirrors the visibility.
    EXPECT_TRUE(ui.GetShowHide()->GetAnimator()->GetBool("IsVisible"));
    // One frame of 0.125 s is half of the 0.25 s clip, so alpha is 0.5; the second frame brings
    // the clip to 1.0, and the third is the one that notices the end and calls back.
    Frames(1);  // trigger taken, clip at 0.5
    EXPECT_NEAR(ui.GetCanvasGroup().Alpha(), 0.5f, 1e-4f);
    EXPECT_TRUE(calls.empty());
    Frames(1);  // clip at its end
    EXPECT_TRUE(calls.empty());
    Frames(1);  // the wait sees 1.0
    EXPECT_EQ(calls, std::vector<std::string>{"shown"});
    EXPECT_EQ(ui.GetCanvasGroup().Alpha(), 1.0f);
    // Further frames must not run the callback again.
    Frames(3);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_FALSE(ui.IsAnimating());
}

TEST_F(UIObjectTest, HideOnAnInactiveAnimatedElementPlaysItsClipThenSwitchesItOff) {
    UIObject& ui = Animated();
    ui.Show();
    // Three frames finish the show, so the hide starts from a fully shown element with nothing
    // pending.
    Frames(4);
    // Switched off from outside, not through Hide(), so the element is inactive while its animator
    // still counts it as visible.
    ui.GetNode().SetActive(false);
    ui.Hide(Record("hidden"));
    EXPECT_TRUE(ui.GetNode().ActiveSelf());  // on again for the clip to play
    EXPECT_FALSE(ui.GetShowHide()->GetAnimator()->GetBool("IsVisible"));
    Frames(1);
    EXPECT_NEAR(ui.GetCanvasGroup().Alpha(), 0.5f, 1e-4f);
    EXPECT_TRUE(calls.empty());
    Frames(3);
    EXPECT_EQ(calls, std::vector<std::string>{"hidden"});
    EXPECT_EQ(ui.GetCanvasGroup().Alpha(), 0.0f);
    // Hidden, the element is off, as an unanimated one: out of reach of touches,
    // and enabled again (its options re-applied) when it is next shown.
    EXPECT_FALSE(ui.GetNode().ActiveSelf());
    // The point is the default centre of Box(), so a hidden element that still took touches would
    // be found here.
    engine::ui::EventSystem events(engine);
    EXPECT_FALSE(events.IsPointerOverUi({540, 960}));
}

TEST_F(UIObjectTest, AFrozenGameClockDoesNotFreezeTheClip) {
    UIObject& ui = Animated();
    // A scale of 0 stops game time, yet the clip ends after the usual three frames, so it must run
    // on unscaled time.
    engine.GetTime().SetTimeScale(0);
    ui.Show(Record("shown"));
    Frames(3);
    EXPECT_EQ(calls, std::vector<std::string>{"shown"});
    EXPECT_EQ(ui.GetCanvasGroup().Alpha(), 1.0f);
}

TEST_F(UIObjectTest, SecondShowReplacesTheFirstCallback) {
    UIObject& ui = Animated();
    ui.Show(Record("first"));
    // Stops in the middle of the first clip, while its callback is still waiting.
    Frames(1);
    ui.Show(Record("second"));
    // Six frames are twice what one clip needs, so a first callback that was merely delayed would
    // show up too.
    Frames(6);
    EXPECT_EQ(calls, std::vector<std::string>{"second"});
}

TEST_F(UIObjectTest, ShowWithoutCallbackKeepsAPendingHideCallback) {
    UIObject& ui = Animated();
    ui.Show();
    Frames(4);
    ui.Hide(Record("hidden"));
    Frames(1);
    // With no callback of its own, this show turns the animation round but leaves the waiting one
    // in place, unlike a second Show() that brings its own.
    ui.Show();
    Frames(6);
    // The hide's callback ran at the end of the clip then current: the show.
    EXPECT_EQ(calls, std::vector<std::string>{"hidden"});
    EXPECT_EQ(ui.GetCanvasGroup().Alpha(), 1.0f);
}

TEST_F(UIObjectTest, ShowAgainOnAFinishedClipWaitsForTheReplay) {
    UIObject& ui = Animated();
    ui.Show();
    // Two frames of 0.125 s fill the 0.25 s clip exactly, which is why the position can be
    // compared with 1.0 without a tolerance.
    Frames(2);
    // The first show parks at exactly 1.0 for this frame; that end is not the
    // end of the replay the second show starts.
    ASSERT_EQ(ui.GetShowHide()->GetAnimator()->GetCurrentStateInfo().normalizedTime, 1.0f);
    ui.Show(Record("replayed"));
    EXPECT_TRUE(calls.empty());
    // The replay needs its full three frames again; a wait that accepted the old 1.0 would call
    // back earlier.
    Frames(2);
    EXPECT_TRUE(calls.empty());
    Frames(1);
    EXPECT_EQ(calls, std::vector<std::string>{"replayed"});
}

TEST_F(UIObjectTest, DestroyedMidWaitRunsNothing) {
    UIObject& ui = Animated();
    ui.Show(Record("shown"));
    Frames(1);
    ui.GetNode().Destroy();
    // Long enough for the clip to have ended had the element lived. ui refers to a destroyed
    // object by now, so only calls is read.
    Frames(6);
    EXPECT_TRUE(calls.empty());
}

TEST_F(UIObjectTest, HideOnEnabledHidesAnElementEnabledWhileVisible) {
    UIObject& ui = Plain();
    ui.hideOnEnabled = true;
    ui.Show();  // its own activation does not count
    EXPECT_TRUE(ui.IsVisible());
    // Switching the node off directly leaves the element marked visible, so switching it on again
    // counts as being enabled while visible. The hide happens inside SetActive(true), with no
    // frame needed, and leaves the node off again.
    ui.GetNode().SetActive(false);
    ui.GetNode().SetActive(true);
    EXPECT_FALSE(ui.IsVisible());
    EXPECT_FALSE(ui.GetNode().ActiveSelf());
}

}  // namespace
}  // namespace zt::game
