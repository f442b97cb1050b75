/*
 * Checks a show/hide animator controller by frame counts: which clip is current, and in which
 * frame a waiting UI routine sees that clip end. The fixture builds a popup node with a 0.3 s show
 * clip and a 0.2 s hide clip; Trigger sets a trigger and starts a routine that writes to the
 * shared log once the clip is over. Routines run before the animator within a frame, so the wait
 * reads the state the previous frame left behind. That is why a logged end lies one frame after
 * the clip reaches 1.0.
 */
#include <gtest/gtest.h>

#include "../EngineTestSupport.hpp"
#include "engine/AnimatorComponent.hpp"
#include "engine/Scene.hpp"
#include "engine/ShowHideController.hpp"
#include "engine/Wait.hpp"

using namespace zt;
using namespace zt::engine;
using test::Log;

namespace {

// The way a UI element waits for the end of the clip its trigger starts: past
// a finished clip that is still current, then up to the end of the new one.
Routine WaitForEnd(Animator* a, const Time* time, Log* log, std::string what) {
    while (a->GetCurrentStateInfo().normalizedTime > 1.0f) co_await NextFrame();
    while (a->GetCurrentStateInfo().normalizedTime < 1.0f) co_await NextFrame();
    log->push_back(what + " ended in " + std::string(a->GetCurrentStateInfo().name) + " at frame " +
                   std::to_string(time->FrameCount()));
}

class ShowHideFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Node& n = loop.Scenes().CreateScene("UI").CreateNode("popup");
        component = &n.AddComponent<AnimatorComponent>(MakeShowHideController(0.3f, 0.2f));
        animator = &component->GetAnimator();
    }
    void Trigger(std::string_view name, std::string what) {
        animator->ResetTrigger(name);
        animator->SetTrigger(name);
        component->StartRoutine(WaitForEnd(animator, &loop.GetTime(), &log, std::move(what)));
    }
    // Declared before loop so that it is destroyed after it: routines running in the loop's scene
    // hold a pointer to the log.
    Log log;
    EngineLoop loop;
    AnimatorComponent* component = nullptr;
    Animator* animator = nullptr;
};

}  // namespace

TEST_F(ShowHideFixture, OffersTheParametersUiElementsDrive) {
    EXPECT_TRUE(animator->HasParameter("TriggerShow", AnimatorParameterType::Trigger));
    EXPECT_TRUE(animator->HasParameter("TriggerHide", AnimatorParameterType::Trigger));
    EXPECT_TRUE(animator->HasParameter("IsVisible", AnimatorParameterType::Bool));
    EXPECT_TRUE(animator->IsInState("Hidden"));
    Animator visible(MakeShowHideController(0.3f, 0.2f, true));
    EXPECT_TRUE(visible.IsInState("Visible"));
    EXPECT_TRUE(visible.GetBool("IsVisible"));
}

TEST_F(ShowHideFixture, ShowAndHideWaitTheRealClipLengths) {
    Trigger("TriggerShow", "show");
    test::RunFrames(loop, 3);  // 0.3 s: Showing reads exactly 1.0 after the third frame
    EXPECT_TRUE(animator->IsInState("Showing"));
    // The exact compare matters: at 1.0 the wait passes both of its loops, while a value a hair
    // below would hold it for another frame.
    EXPECT_EQ(animator->GetCurrentStateInfo().normalizedTime, 1.0f);
    loop.Frame(0.1f);
    EXPECT_TRUE(animator->IsInState("Visible"));
    EXPECT_EQ(log, (Log{"show ended in Showing at frame 4"}));
    test::RunFrames(loop, 12);  // rest a while: the resting state runs past 1
    Trigger("TriggerHide", "hide");
    test::RunFrames(loop, 4);
    // Frame 17 still reads the resting Visible past 1, then the animator enters Hiding at 0.5;
    // frame 18 brings it to 1.0 and the wait sees that in frame 19.
    EXPECT_EQ(log.back(), "hide ended in Hiding at frame 19");
    loop.Frame(0.1f);
    EXPECT_TRUE(animator->IsInState("Hidden"));
}

TEST_F(ShowHideFixture, HideRightAfterShowEndsWithTheHideClip) {
    Trigger("TriggerShow", "show");
    test::RunFrames(loop, 4);
    Trigger("TriggerHide", "hide");  // Visible has only just begun
    test::RunFrames(loop, 3);
    EXPECT_EQ(log, (Log{"show ended in Showing at frame 4", "hide ended in Hiding at frame 7"}));
}

TEST_F(ShowHideFixture, HideOnAHiddenElementStillPlaysTheHideClip) {
    test::RunFrames(loop, 5);
    Trigger("TriggerHide", "hide");
    test::RunFrames(loop, 3);
    EXPECT_EQ(log, (Log{"hide ended in Hiding at frame 8"}));
}

TEST_F(ShowHideFixture, AnimatorPausesWhileItsNodeIsInactive) {
    Trigger("TriggerShow", "show");
    loop.Frame(0.1f);
    component->GetNode().SetActive(false);
    // One active frame leaves Showing at a third and the five inactive ones add nothing. Frames 7
    // and 8 bring it to 1.0, so the wait ends in frame 9 instead of 4.
    test::RunFrames(loop, 5);
    EXPECT_TRUE(animator->IsInState("Showing"));
    component->GetNode().SetActive(true);
    test::RunFrames(loop, 3);
    EXPECT_EQ(log, (Log{"show ended in Showing at frame 9"}));
}
