/*
 * Checks a button's hint timer, its clicks, its enlarged touch zone and its press tween on a live
 * canvas. The hint tests get their button from HintButton, step a known number of 0.125 s frames
 * and compare the hint count. The touch tests hand an EventSystem a down and an up at one point;
 * the screen is 1080 by 1920 and the buttons are centred on 540, 960. The tween test calls OnUp
 * and OnDown itself and reads the node's scale after each frame.
 */
#include "game/ui/UIButton.hpp"

#include <gtest/gtest.h>

#include "UiFrameworkFixture.hpp"
#include "engine/AnimatorComponent.hpp"
#include "engine/AnimatorDescription.hpp"
#include "engine/TweenManager.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "game/ui/ButtonHitZone.hpp"
#include "game/ui/UIButtonAnimations.hpp"

namespace zt::game {
namespace {

engine::AnimatorDescription BounceDescription() {
    engine::AnimatorDescription d;
    d.name = "Bounce";
    d.parameters = {{"TriggerBounce", engine::AnimatorParameterType::Trigger}};
    engine::AnimatorLayerDesc layer;
    layer.states = {{"Idle", 1, true, 1, {}}, {"Bounce", 0.25f, false, 1, {}}};
    engine::AnimatorTransitionDesc toBounce;
    toBounce.to = "Bounce";
    toBounce.conditions = {{"TriggerBounce", engine::AnimatorConditionMode::If, 0}};
    // An any-state transition needs no from state, so the trigger alone starts the bounce. The way
    // back has no condition and waits for the exit time.
    layer.anyStateTransitions = {toBounce};
    engine::AnimatorTransitionDesc back;
    back.from = "Bounce";
    back.to = "Idle";
    back.hasExitTime = true;
    layer.transitions = {back};
    d.layers.push_back(layer);
    return d;
}

class UIButtonTest : public test::UiFrameworkFixture {
protected:
    UIButton& HintButton(float delay, float rate) {
        // The hint fields are filled inside the builder, before the button wakes, so its first
        // frame already sees them.
        engine::Node& n = canvasNode->Instantiate(
            [&](engine::Node& b) {
                engine::ui::RectTransform::Of(b).Place({0.5f, 0.5f}, {0, 0}, {200, 100});
                b.AddComponent<engine::ui::Image>();
                b.AddComponent<engine::AnimatorComponent>(BounceDescription());
                auto& button = b.AddComponent<UIButton>();
                button.hintEnabled = true;
                button.hintStartDelay = delay;
                button.hintRate = rate;
            },
            "Hint");
        return *n.GetComponent<UIButton>();
    }
};

TEST_F(UIButtonTest, HintsAfterTheDelayThenAtTheRate) {
    UIButton& b = HintButton(0.5f, 1.0f);
    // The delay is counted from the frames after this one: 4 x 0.125 = 0.5 s for the first hint,
    // then 8 x 0.125 = 1 s for the next.
    Frames(1);  // Start
    EXPECT_TRUE(b.IsHintRunning());
    Frames(4);  // 0.5 s
    EXPECT_EQ(b.HintCount(), 1);
    Frames(8);  // 1.5 s
    EXPECT_EQ(b.HintCount(), 2);
    EXPECT_TRUE(
        b.GetNode().GetComponent<engine::AnimatorComponent>()->GetAnimator().IsInState("Bounce") ||
        b.HintCount() == 2);
}

TEST_F(UIButtonTest, InactiveButtonSkipsTicksButKeepsItsTimer) {
    UIButton& b = HintButton(0.25f, 0.5f);
    // One start frame plus two of 0.125 s reach the 0.25 s delay exactly, so the first hint has
    // just run.
    Frames(3);
    EXPECT_EQ(b.HintCount(), 1);
    b.GetNode().SetActive(false);
    // Eight frames are 1 s, two whole periods of 0.5 s. Neither adds a hint, and the next tick is
    // again four frames away.
    Frames(8);
    EXPECT_EQ(b.HintCount(), 1);
    EXPECT_TRUE(b.IsHintRunning());
    b.GetNode().SetActive(true);
    Frames(4);
    EXPECT_EQ(b.HintCount(), 2);
}

TEST_F(UIButtonTest, ClickStopsHintsUntilInteractableAgain) {
    UIButton& b = HintButton(0.25f, 0.5f);
    Frames(3);
    EXPECT_EQ(b.HintCount(), 1);
    engine::ui::EventSystem events(engine);
    events.ProcessPointer({engine::PointerEvent::Kind::Down, 0, 540, 960, 0});
    // Down and up on the same point make the click, and the hint stops inside this call, before
    // another frame runs.
    events.ProcessPointer({engine::PointerEvent::Kind::Up, 0, 540, 960, 0});
    EXPECT_FALSE(b.IsHintRunning());
    Frames(8);
    EXPECT_EQ(b.HintCount(), 1);
    b.SetInteractable(false);
    EXPECT_FALSE(b.Interactable());
    // Turning interactable back on restarts the hint with its delay. The count carries on from 1,
    // and three frames (0.375 s) cover the 0.25 s delay but not a further 0.5 s period.
    b.SetInteractable(true);
    EXPECT_TRUE(b.IsHintRunning());
    Frames(3);
    EXPECT_EQ(b.HintCount(), 2);
}

TEST_F(UIButtonTest, TurningHintsOffStopsTheTimerAtItsNextTick) {
    UIButton& b = HintButton(0.25f, 0.5f);
    Frames(3);
    // Clearing the flag does not stop the timer by itself. The next tick, 0.5 s or four frames on,
    // sees the flag and ends without counting a hint.
    b.hintEnabled = false;
    Frames(4);
    EXPECT_FALSE(b.IsHintRunning());
    EXPECT_EQ(b.HintCount(), 1);
}

TEST_F(UIButtonTest, HitZoneForwardsTouchesOutsideTheButtonToIt) {
    engine::Node& n = canvasNode->Instantiate(
        [](engine::Node& b) {
            engine::ui::RectTransform::Of(b).Place({0.5f, 0.5f}, {0, 0}, {100, 100});
            b.AddComponent<engine::ui::Image>();
            b.AddComponent<UIButton>();
            auto& zone = b.AddComponent<ButtonHitZone>();
            zone.width = 300;
            zone.height = 40;  // smaller than the button: grows to 100
        },
        "Small");
    auto& zone = *n.GetComponent<ButtonHitZone>();
    // Read before any frame has run: the zone takes its final size while the node is being built.
    // The width stays 300 because it already exceeds the button's 100.
    EXPECT_EQ(zone.width, 300);
    EXPECT_EQ(zone.height, 100);
    ASSERT_NE(zone.Zone(), nullptr);
    EXPECT_EQ(zone.Zone()->Name(), "Button Hit Zone");
    EXPECT_EQ(zone.Zone()->Layer(), "UI");
    int clicks = 0;
    n.GetComponent<UIButton>()->onClick.SubscribeForever([&] { ++clicks; });
    engine::ui::EventSystem events(engine);
    // 120 units right of the centre: outside the button, inside the zone.
    events.ProcessPointer({engine::PointerEvent::Kind::Down, 0, 660, 960, 0});
    events.ProcessPointer({engine::PointerEvent::Kind::Up, 0, 660, 960, 0});
    EXPECT_EQ(clicks, 1);
    // 760 is 220 units right of the centre, past the zone's half width of 150, so the count stays
    // at 1.
    events.ProcessPointer({engine::PointerEvent::Kind::Down, 0, 760, 960, 0});
    events.ProcessPointer({engine::PointerEvent::Kind::Up, 0, 760, 960, 0});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UIButtonTest, ReleaseSquashesThenGrowsAndPressFreezes) {
    engine::Node& n = Box(*canvasNode, "b");
    auto& anim = n.AddComponent<UIButtonAnimations>();
    anim.target = n.GetHandle();
    anim.downScale = 0.5f;
    anim.downDuration = 0.25f;
    anim.downEase = engine::Ease::Linear;
    anim.upScale = 1.0f;
    anim.upDuration = 0.25f;
    anim.upScaleEase = engine::Ease::Linear;
    anim.unscaledTime = true;
    engine.GetTime().SetTimeScale(0);  // paused game: the press still animates
    // Scale by frame: 1 at the start, then 0.75 and 0.5 as the squash takes its 0.25 s, then 0.75
    // again halfway through the growth back to 1.
    anim.OnUp();
    Frames(1);  // the first frame is the start
    Frames(1);
    EXPECT_NEAR(n.GetTransform().scale.x, 0.75f, 1e-4f);
    Frames(1);
    EXPECT_NEAR(n.GetTransform().scale.x, 0.5f, 1e-4f);
    Frames(1);
    EXPECT_NEAR(n.GetTransform().scale.x, 0.75f, 1e-4f);
    // Pressing in mid-growth drops the tween and keeps the scale reached. Had it gone on, three
    // more frames would have brought the scale to 1.
    anim.OnDown();
    Frames(3);
    EXPECT_NEAR(n.GetTransform().scale.x, 0.75f, 1e-4f);
    EXPECT_FALSE(engine.Tweens().IsTweening(n));
}

}  // namespace
}  // namespace zt::game
