// Buttons, toggles and sliders driven by simulated pointers and keys.
#include <gtest/gtest.h>

#include "UiTestSupport.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/EventTrigger.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Toggle.hpp"

namespace zt::engine::ui {
namespace {

// Sends simulated taps, drags and keys through one EventSystem and checks how buttons, toggles,
// sliders and event triggers on a canvas respond. A test builds its nodes with the fixture's
// helpers, feeds in pointer or key events, then reads the control's state or the counters and
// lists that its callbacks filled. Clicks, values and focus are checked straight after the input,
// while fades and scale animations need the loop to run frames first. The slider tests share a
// ready-built slider, whose left edge at 240 and width of 600 turn pointer positions into values.
class Controls : public test::UiFixture {
protected:
    Controls() : events(loop) {}
    // The handler keeps the raw pointer for good, so the counter must outlive every event sent to
    // the button. The image is added before the Button, and the tint test relies on the button
    // having a target graphic.
    Button& MakeButton(Vec2 centre, int* clicks, const std::string& name = "button") {
        Node& n = Box(CanvasNode(), name, centre, {200, 100});
        ImageOn(n);
        Button& b = n.AddComponent<Button>();
        b.onClick.SubscribeForever([clicks] { ++*clicks; });
        return b;
    }
    EventSystem events;
};

TEST_F(Controls, AButtonClicksWhenPressedAndReleasedOnIt) {
    int clicks = 0;
    MakeButton({300, 300}, &clicks);
    Tap(events, {300, 300});
    EXPECT_EQ(clicks, 1);
    // Pressed on it, slid off, released elsewhere: no click.
    Press(events, {300, 300});
    // The move matters as much as the release: the button spans x 200 to 400 and y 250 to 350, so
    // (700, 700) is well outside it.
    MoveTo(events, {700, 700});
    Release(events, {700, 700});
    EXPECT_EQ(clicks, 1);
    // Pressed elsewhere, released on it: no click either.
    Press(events, {700, 700});
    Release(events, {300, 300});
    EXPECT_EQ(clicks, 1);
    // Slid off and back on before the release: a click.
    Press(events, {300, 300});
    MoveTo(events, {700, 700});
    MoveTo(events, {310, 300});
    Release(events, {310, 300});
    EXPECT_EQ(clicks, 2);
}

TEST_F(Controls, ADisabledButtonDoesNotClick) {
    int clicks = 0;
    Button& b = MakeButton({300, 300}, &clicks);
    b.SetInteractable(false);
    Tap(events, {300, 300});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(b.State(), SelectionState::Disabled);
    // The same button must work again once enabled, which also shows that the ignored tap left no
    // half-finished press behind.
    b.SetInteractable(true);
    Tap(events, {300, 300});
    EXPECT_EQ(clicks, 1);
}

TEST_F(Controls, TwoFingersOnTwoButtonsClickBoth) {
    int a = 0, b = 0;
    MakeButton({300, 300}, &a, "a");
    MakeButton({700, 300}, &b, "b");
    // Both fingers are down at the same time and lift in the opposite order, so each press has to
    // be remembered per finger. With a single shared press, the second Down would overwrite the
    // first and a would stay at 0.
    Press(events, {300, 300}, 0);
    Press(events, {700, 300}, 1);
    Release(events, {700, 300}, 1);
    Release(events, {300, 300}, 0);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
}

TEST_F(Controls, AChildWithoutHandlersPassesTheTouchToTheButton) {
    int clicks = 0;
    Button& b = MakeButton({300, 300}, &clicks);
    // A larger invisible hit area as the button's child.
    Node& zone = Element(b.GetNode(), "Button Hit Zone",
                         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 300}, {}});
    // The zone has a graphic but no handler, so the touch lands on it and climbs to the parent
    // button. It is 300 tall around y 300 and reaches down to 450, while the button ends at 350; a
    // tap at 420 can only hit the zone.
    zone.AddComponent<EmptyGraphic>();
    Tap(events, {300, 420});  // outside the button, inside the zone
    EXPECT_EQ(clicks, 1);
}

TEST_F(Controls, AnEventTriggerReportsPointerEvents) {
    Node& n = Box(CanvasNode(), "backdrop", {540, 960}, {1080, 1920});
    ImageOn(n);
    EventTrigger& trigger = n.AddComponent<EventTrigger>();
    std::vector<std::string> seen;
    trigger.onPointerDown.SubscribeForever([&](PointerEventData&) { seen.push_back("down"); });
    trigger.onPointerUp.SubscribeForever([&](PointerEventData&) { seen.push_back("up"); });
    trigger.onPointerClick.SubscribeForever([&](PointerEventData& d) {
        seen.push_back("click at " + std::to_string(static_cast<int>(d.position.x)));
    });
    Tap(events, {100, 100});
    // The order is part of the check: the click comes after the up, not before it.
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "up", "click at 100"}));
}

TEST_F(Controls, ButtonsTintTheirGraphicByState) {
    int clicks = 0;
    Button& b = MakeButton({300, 300}, &clicks);
    ColorBlock colors;
    colors.normal = {255, 255, 255, 255};
    colors.highlighted = {200, 200, 255, 255};
    colors.pressed = {100, 100, 100, 255};
    colors.disabled = {50, 50, 50, 128};
    // Long enough that a 0.1 second frame lands in the middle of the fade, where the starting
    // colour can still be told from the result.
    colors.fadeDuration = 0.2f;
    b.SetColors(colors);
    Graphic* g = b.TargetGraphic();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->Tint(), colors.normal);
    MoveTo(events, {300, 300});  // the mouse hovers
    EXPECT_EQ(b.State(), SelectionState::Highlighted);
    Press(events, {300, 300});
    EXPECT_EQ(b.State(), SelectionState::Pressed);
    loop.Frame(0.1f);  // half way through the fade, from white (no frame has shown the hover)
    // The red channel tells the two possible starting colours apart: from white it is about 177,
    // from the highlighted 200 it would be 150. Blue is 255 in both.
    EXPECT_NEAR(g->Tint().r, (255 + 100) / 2, 1);
    EXPECT_NEAR(g->Tint().b, (255 + 100) / 2, 1);
    test::RunFrames(loop, 3);
    EXPECT_EQ(g->Tint(), colors.pressed);
    Release(events, {300, 300});
    // Disabling has to win over the pointer, which still rests on the button after the release.
    b.SetInteractable(false);
    test::RunFrames(loop, 3);
    EXPECT_EQ(g->Tint(), colors.disabled);
    // The tint's alpha has to reach the colour that is drawn, not just the value stored as the
    // tint.
    EXPECT_EQ(g->DrawColor().a, 128);
}

TEST_F(Controls, APressedButtonShrinksAndComesBack) {
    int clicks = 0;
    Button& b = MakeButton({300, 300}, &clicks);
    b.SetPressAnimation(0.9f, 0.1f);
    Press(events, {300, 300});
    // Three frames of 0.05 make 0.15 seconds, enough to finish the 0.1 second animation, so the
    // end value can be checked closely.
    test::RunFrames(loop, 3, 0.05f);
    EXPECT_NEAR(b.GetNode().GetTransform().scale.x, 0.9f, 1e-4f);
    Release(events, {300, 300});
    test::RunFrames(loop, 3, 0.05f);
    EXPECT_NEAR(b.GetNode().GetTransform().scale.x, 1.0f, 1e-4f);
    // The press animation runs on real time: a paused game still shows it.
    loop.GetTime().SetTimeScale(0);
    Press(events, {300, 300});
    test::RunFrames(loop, 3, 0.05f);
    EXPECT_NEAR(b.GetNode().GetTransform().scale.x, 0.9f, 1e-4f);
    // Still one: the second press has not been released, so only the first press and release count
    // as a click.
    EXPECT_EQ(clicks, 1);
}

TEST_F(Controls, DraggingAButtonInAScrollViewScrollsInsteadOfClicking) {
    Node& view = Box(CanvasNode(), "view", {540, 960}, {600, 600});
    ImageOn(view);
    ScrollRect& scroll = view.AddComponent<ScrollRect>();
    // The content is pinned to the view's top edge and is 2000 tall in a view of 600, so there is
    // room to scroll by the 60 units dragged below without meeting an end.
    Node& content = Element(view, "content", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 2000}, {}});
    scroll.SetContent(&RectTransform::Of(content));
    Node& item = Box(content, "item", {300, 100}, {400, 100});
    ImageOn(item);
    Button& b = item.AddComponent<Button>();
    int clicks = 0;
    b.onClick.SubscribeForever([&] { ++clicks; });
    // The view's top left corner is (240, 660) and the item's centre is (300, 100) inside the
    // content, which puts it at (540, 760) on the canvas.
    const Vec2 onItem{540, 760};
    Press(events, onItem);
    EXPECT_TRUE(b.IsPressed());
    MoveTo(events, {540, 700});
    EXPECT_FALSE(b.IsPressed());  // the drag took the touch away from the button
    Release(events, {540, 700});
    EXPECT_EQ(clicks, 0);
    // The content follows the finger one to one: 700 - 760 = -60. The item's centre is now at y
    // 700, which is why the next press goes there.
    EXPECT_NEAR(RectTransform::Of(content).AnchoredPosition().y, -60, 1e-3f);
    // A small wobble stays a tap.
    Press(events, {540, 700});
    // The finger moves by (5, 4), about 6.4 units, which has to stay below the distance that
    // starts a drag.
    MoveTo(events, {545, 704});
    Release(events, {545, 704});
    EXPECT_EQ(clicks, 1);
}

TEST_F(Controls, TogglesFlipAndReportTheirValue) {
    Node& n = Box(CanvasNode(), "toggle", {300, 300}, {100, 100});
    ImageOn(n);
    Toggle& t = n.AddComponent<Toggle>();
    Node& check = Box(n, "check", {50, 50}, {60, 60});
    Image& mark = ImageOn(check);
    t.SetCheckmark(&mark);
    std::vector<bool> values;
    t.onValueChanged.SubscribeForever([&](bool v) { values.push_back(v); });
    // The toggle starts off, and handing it the mark must hide the mark at once, without waiting
    // for a first change.
    EXPECT_FALSE(mark.Enabled());
    Tap(events, {300, 300});
    EXPECT_TRUE(t.IsOn());
    EXPECT_TRUE(mark.Enabled());
    Tap(events, {300, 300});
    EXPECT_FALSE(t.IsOn());
    // Turns the toggle on silently, so the SetIsOn(true) after it finds nothing to change. Neither
    // call may add to values, which keeps just the entries from the two taps.
    t.SetIsOnWithoutNotify(true);
    t.SetIsOn(true);  // no change, no event
    EXPECT_EQ(values, (std::vector<bool>{true, false}));
}

TEST_F(Controls, AToggleGroupKeepsOneOn) {
    ToggleGroup& group = CanvasNode().AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    for (int i = 0; i < 3; ++i) {
        // The centres are at x 200, 400 and 600, so a tap at x 400 hits toggles[1].
        Node& n = Box(CanvasNode(), "t" + std::to_string(i),
                      {200.0f + 200.0f * static_cast<float>(i), 300}, {100, 100});
        ImageOn(n);
        Toggle& t = n.AddComponent<Toggle>();
        t.SetGroup(&group);
        toggles.push_back(&t);
    }
    // Switching on from code puts the group in its starting state. The tap on the second toggle
    // must then turn this one off.
    toggles[0]->SetIsOn(true);
    Tap(events, {400, 300});
    EXPECT_FALSE(toggles[0]->IsOn());
    EXPECT_TRUE(toggles[1]->IsOn());
    Tap(events, {400, 300});  // the one that is on stays on
    EXPECT_TRUE(toggles[1]->IsOn());
    EXPECT_EQ(group.ActiveToggles().size(), 1u);
    // With switching off allowed, the same tap that was refused above now leaves the group with
    // none on.
    group.SetAllowSwitchOff(true);
    Tap(events, {400, 300});
    EXPECT_FALSE(group.AnyTogglesOn());
}

class Sliders : public Controls {
protected:
    // The control is put together by hand: the fill and the handle each sit in a stretched parent,
    // so the slider can place them relative to the full track. The handle starts anchored to the
    // left edge, halfway up. The callback captures this and writes to values, which is already
    // built when this body runs.
    Sliders() {
        Node& n = Box(CanvasNode(), "slider", {540, 500}, {600, 40});
        ImageOn(n);
        slider = &n.AddComponent<Slider>();
        Node& fillArea = n.AddChild("fill area");
        RectTransform::Of(fillArea).Stretch();
        Node& fill = fillArea.AddChild("fill");
        RectTransform::Of(fill).Stretch();
        ImageOn(fill);
        Node& track = n.AddChild("track");
        RectTransform::Of(track).Stretch();
        Node& handle = track.AddChild("handle");
        RectTransform& h = RectTransform::Of(handle);
        h.SetSizeDelta({60, 60});
        h.SetAnchors({0, 0.5f}, {0, 0.5f});
        ImageOn(handle);
        slider->SetFillRect(&RectTransform::Of(fill));
        slider->SetHandleRect(&h);
        slider->onValueChanged.SubscribeForever([this](float v) { values.push_back(v); });
    }
    Rect HandleBounds() { return slider->HandleRect()->CanvasBounds(); }
    // The fill must start at the track's left edge, 540 - 600 / 2 = 240, and only its width may
    // change: an amount of 0.25 gives 150 units.
    void ExpectFill(float amount) {
        const Rect fill = slider->FillRect()->CanvasBounds();
        EXPECT_NEAR(fill.x, 240, 1e-3f);
        EXPECT_NEAR(fill.w, 600 * amount, 1e-3f);
    }
    Slider* slider = nullptr;
    std::vector<float> values;
};

TEST_F(Sliders, PressingTheTrackJumpsAndDraggingFollows) {
    // The slider starts at its low end with the 60-unit handle around x 240, so this press misses
    // the handle and the value jumps: (390 - 240) / 600 = 0.25.
    Press(events, {390, 500});  // a quarter along the 600-unit track from x 240
    EXPECT_NEAR(slider->Value(), 0.25f, 1e-4f);
    EXPECT_NEAR(HandleBounds().Center().x, 390, 1e-3f);
    ExpectFill(0.25f);
    MoveTo(events, {393, 500});  // sliders follow at once, no drag threshold
    EXPECT_NEAR(slider->Value(), 0.255f, 1e-4f);
    // Far past the right end at 840, where the value must stop at exactly 1.
    MoveTo(events, {2000, 500});
    EXPECT_EQ(slider->Value(), 1);
    Release(events, {2000, 500});
    EXPECT_EQ(values.back(), 1);
}

TEST_F(Sliders, GrabbingTheHandleKeepsTheGrabPoint) {
    slider->SetValue(0.5f);
    // The handle covers x 510 to 570, so this press grabs it and must not change the value.
    // Treated as a track press it would jump to 320 / 600, about 0.533.
    Press(events, {560, 500});  // 20 right of the handle's centre (540)
    EXPECT_NEAR(slider->Value(), 0.5f, 1e-4f);
    // The 20-unit grab offset is taken off first: (620 - 20 - 240) / 600 = 0.6.
    MoveTo(events, {620, 500});
    EXPECT_NEAR(slider->Value(), 0.6f, 1e-4f);
}

TEST_F(Sliders, RangeWholeNumbersAndDirection) {
    slider->SetRange(0, 10);
    slider->SetWholeNumbers(true);
    slider->SetValue(3.4f);
    EXPECT_EQ(slider->Value(), 3);
    slider->SetDirection(SliderDirection::RightToLeft);
    // x 300 is 60 / 600 = 0.1 from the left, so counted from the right it is 0.9 of the range 0 to
    // 10, which gives 9.
    Press(events, {300, 500});  // near the left end: the high end now
    EXPECT_EQ(slider->Value(), 9);
    // Not a number is ignored and the last good value stays.
    slider->SetValue(NAN);
    EXPECT_EQ(slider->Value(), 9);
}

TEST_F(Sliders, ArrowKeysStepTheFocusedSlider) {
    slider->SetValue(0.5f);
    // Keys go to the selected control, so without this line the arrows would not step the slider.
    events.SetSelected(slider);
    events.ProcessKey("Right");
    EXPECT_NEAR(slider->Value(), 0.6f, 1e-4f);
    events.ProcessKey("Left");
    events.ProcessKey("Left");
    EXPECT_NEAR(slider->Value(), 0.4f, 1e-4f);
}

TEST_F(Controls, ArrowsMoveFocusReturnClicksEscapeGoesBack) {
    int a = 0, b = 0, c = 0;
    Button& left = MakeButton({200, 300}, &a, "left");
    Button& right = MakeButton({800, 300}, &b, "right");
    Button& below = MakeButton({200, 900}, &c, "below");
    events.ProcessKey("Down");  // nothing focused: the first one
    EXPECT_EQ(events.Selected(), &left);
    EXPECT_EQ(left.State(), SelectionState::Highlighted);
    events.ProcessKey("Right");
    EXPECT_EQ(events.Selected(), &right);
    EXPECT_EQ(left.State(), SelectionState::Normal);
    events.ProcessKey("Return");
    EXPECT_EQ(b, 1);
    events.ProcessKey("Down");  // the only one below is down-left
    EXPECT_EQ(events.Selected(), &below);
    events.ProcessKey("Down");  // nothing further down: focus stays
    EXPECT_EQ(events.Selected(), &below);
    events.ProcessKey("Keypad Enter");
    EXPECT_EQ(c, 1);
    // The button keeps the focus here, so Return is still sent its way, but a disabled button must
    // not click.
    below.SetInteractable(false);
    events.ProcessKey("Return");
    EXPECT_EQ(c, 1);
    int backs = 0;
    events.onBack.SubscribeForever([&] { ++backs; });
    events.ProcessKey("Escape");
    events.ProcessKey("Escape", false);  // key up: nothing
    EXPECT_EQ(backs, 1);
    // A touch drops the keyboard focus.
    Tap(events, {900, 1800});
    EXPECT_EQ(events.Selected(), nullptr);
    EXPECT_EQ(a, 0);
}

TEST_F(Controls, AKeyTakerIsAskedFirstAndARightClickGoesToItsTaker) {
    int clicks = 0;
    Button& button = MakeButton({200, 300}, &clicks);
    std::vector<std::string> taken;
    // Returning true keeps the key from the interface and false lets it through. The taker sees
    // both keys, but only Return is held back.
    loop.Ui().keyTaker = [&](std::string_view key) {
        taken.emplace_back(key);
        return key != "Down";
    };
    events.ProcessKey("Down");    // not taken: the focus moves
    events.ProcessKey("Return");  // taken: the button is not clicked
    EXPECT_EQ(events.Selected(), &button);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(taken, (std::vector<std::string>{"Down", "Return"}));

    std::vector<Vec2> rightClicks;
    loop.Ui().rightClickTaker = [&](float x, float y) { rightClicks.push_back({x, y}); };
    auto right = [&](PointerEvent::Kind kind, float x) {
        PointerEvent e;
        e.kind = kind;
        // Finger 100 is how the right mouse button arrives here. The events are built by hand to
        // set it.
        e.finger = 100;
        e.x = x;
        e.y = 300;
        events.ProcessPointer(e);
    };
    right(PointerEvent::Kind::Down, 200);
    // Down and up are 4 units apart, close enough for a click, and the taker is given the release
    // position, 204, not the press position.
    right(PointerEvent::Kind::Up, 204);  // a click
    right(PointerEvent::Kind::Down, 200);
    right(PointerEvent::Kind::Move, 400);
    right(PointerEvent::Kind::Up, 400);  // a drag: the camera's
    ASSERT_EQ(rightClicks.size(), 1u);
    EXPECT_EQ(rightClicks[0].x, 204);
    EXPECT_EQ(clicks, 0);  // the right button never presses a button
}

}  // namespace
}  // namespace zt::engine::ui
