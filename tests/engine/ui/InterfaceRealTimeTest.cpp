// The interface moves on real time: an animator on an interface node and a
// tween linked to one keep going while the game's clock is stopped, where the
// same on a world node waits for the clock.
#include <gtest/gtest.h>

#include "UiTestSupport.hpp"
#include "engine/Animator.hpp"
#include "engine/AnimatorComponent.hpp"
#include "engine/ShowHideController.hpp"
#include "engine/TweenManager.hpp"

namespace zt::engine::ui {
namespace {

class InterfaceRealTime : public test::UiFixture {
protected:
    Node& UiNode() { return Box(CanvasNode(), "element", {540, 960}, {200, 200}); }
    Node& WorldNode() { return scene->CreateNode("piece"); }
};

TEST_F(InterfaceRealTime, AnimatorsOnInterfaceNodesIgnoreAStoppedClock) {
    for (bool onUi : {true, false}) {
        SCOPED_TRACE(onUi ? "interface" : "world");
        Node& node = onUi ? UiNode() : WorldNode();
        auto& c = node.AddComponent<AnimatorComponent>(MakeShowHideController(1.0f, 1.0f, false));
        Animator& a = c.GetAnimator();
        a.Play(show_hide::kShowing);
        loop.GetTime().SetTimeScale(0);
        test::RunFrames(loop, 4, 0.125f);
        const float t = a.GetCurrentStateInfo().normalizedTime;
        if (onUi) {
            EXPECT_NEAR(t, 0.5f, 0.13f);
        } else {
            EXPECT_FLOAT_EQ(t, 0.0f);
        }
        loop.GetTime().SetTimeScale(1);
        node.Destroy();
        loop.Frame(0.125f);
    }
}

TEST_F(InterfaceRealTime, TweensLinkedToInterfaceNodesIgnoreAStoppedClock) {
    Node& ui = UiNode();
    Node& world = WorldNode();
    loop.GetTime().SetTimeScale(0);
    loop.Tweens().Scale(ui, 2.0f, 0.25f);
    loop.Tweens().Scale(world, 2.0f, 0.25f);
    test::RunFrames(loop, 4, 0.125f);
    EXPECT_FLOAT_EQ(ui.GetTransform().scale.x, 2.0f);
    EXPECT_FLOAT_EQ(world.GetTransform().scale.x, 1.0f);
}

}  // namespace
}  // namespace zt::engine::ui
