// Which element a pointer hits, and what counts as being over the interface.
#include <gtest/gtest.h>

#include "UiTestSupport.hpp"
#include "engine/input/Touch.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectMask.hpp"

namespace zt::engine::ui {
namespace {

// Asks an EventSystem which node lies under a point and compares the answer with the tree the test
// has built. The fixture's event system looks at the same engine loop that holds the canvas, so
// changes to nodes, groups or canvases show in the next query without any further call. Most tests
// go through HitAt; others read the full hit, send taps or pointer events to count clicks, or
// attach a touch input. Box positions are centres measured from the parent's top left corner, so a
// child's place on the screen has to be added up from its parents.
class Raycasts : public test::UiFixture {
protected:
    Raycasts() : events(loop) {}
    Node* HitAt(Vec2 p) { return events.Raycast(p).node; }
    EventSystem events;
};

TEST_F(Raycasts, TheTopmostElementWins) {
    Node& back = Box(CanvasNode(), "back", {500, 500}, {400, 400});
    ImageOn(back);
    Node& front = Box(CanvasNode(), "front", {600, 600}, {400, 400});
    ImageOn(front);
    // back starts at (300, 300), so the child's centre is at (600, 600), where front, spanning 400
    // to 800, also lies.
    Node& child = Box(back, "child", {300, 300}, {100, 100});  // inside back, under front
    ImageOn(child);
    EXPECT_EQ(HitAt({350, 350}), &back);
    EXPECT_EQ(HitAt({650, 650}), &front);
    // The child is drawn after its parent but before the parent's later sibling.
    EXPECT_EQ(HitAt({600, 600}), &front);   // the child lies under the front box
    EXPECT_EQ(HitAt({100, 100}), nullptr);  // outside everything
    // Centred on (350, 350), outside front, so this child has only its parent beneath it and wins
    // as the later drawn of the two.
    Node& child2 = Box(back, "child2", {50, 50}, {60, 60});
    ImageOn(child2);
    EXPECT_EQ(HitAt({350, 350}), &child2);
}

TEST_F(Raycasts, AGroupThatDoesNotBlockLetsTouchesThrough) {
    Node& back = Box(CanvasNode(), "back", {500, 500}, {400, 400});
    ImageOn(back);
    Node& overlay = Box(CanvasNode(), "overlay", {500, 500}, {400, 400});
    ImageOn(overlay);
    CanvasGroup& group = overlay.AddComponent<CanvasGroup>();
    EXPECT_EQ(HitAt({500, 500}), &overlay);
    group.SetBlocksRaycasts(false);
    EXPECT_EQ(HitAt({500, 500}), &back);
    // With back inactive, only the overlay is left at this point, and its group lets touches
    // through, so the pointer no longer counts as over the interface.
    back.SetActive(false);
    EXPECT_FALSE(events.IsPointerOverUi({500, 500}));
}

TEST_F(Raycasts, ANonInteractableGroupCatchesTouchesButNothingReacts) {
    Node& below = Box(CanvasNode(), "below", {500, 500}, {400, 400});
    ImageOn(below);
    Button& underButton = below.AddComponent<Button>();
    int underClicks = 0;
    underButton.onClick.SubscribeForever([&] { ++underClicks; });
    Node& panel = Box(CanvasNode(), "panel", {500, 500}, {400, 400});
    ImageOn(panel);
    CanvasGroup& group = panel.AddComponent<CanvasGroup>();
    Node& buttonNode = Box(panel, "button", {200, 200}, {200, 200});
    ImageOn(buttonNode);
    Button& button = buttonNode.AddComponent<Button>();
    int clicks = 0;
    button.onClick.SubscribeForever([&] { ++clicks; });
    // Not interactable is different from not blocking: the button is still the node that is hit,
    // which keeps the touch from the button below, but the hit is marked as not interactable and
    // no click follows.
    group.SetInteractable(false);

    const UiRaycastHit hit = events.Raycast({500, 500});
    EXPECT_EQ(hit.node, &buttonNode);
    EXPECT_FALSE(hit.interactable);
    EXPECT_TRUE(events.IsPointerOverUi({500, 500}));
    Tap(events, {500, 500});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(underClicks, 0);  // the panel still covers what lies below
    EXPECT_EQ(button.State(), SelectionState::Disabled);
    group.SetInteractable(true);
    Tap(events, {500, 500});
    // Exactly one click: the tap made while the group was off is lost, not delivered later.
    EXPECT_EQ(clicks, 1);
}

TEST_F(Raycasts, OnlyEnabledRaycastTargetsCount) {
    Node& back = Box(CanvasNode(), "back", {500, 500}, {400, 400});
    ImageOn(back);
    Node& text = Box(CanvasNode(), "text", {500, 500}, {400, 400});
    text.AddComponent<Label>().SetText("over");  // labels take no touches by default
    EXPECT_EQ(HitAt({500, 500}), &back);
    Node& hidden = Box(CanvasNode(), "hidden", {500, 500}, {400, 400});
    Image& img = ImageOn(hidden);
    // A disabled image, like one that is no raycast target, is passed over, and the search goes on
    // to the next element below instead of ending with no hit.
    img.SetEnabled(false);
    EXPECT_EQ(HitAt({500, 500}), &back);
    img.SetEnabled(true);
    EXPECT_EQ(HitAt({500, 500}), &hidden);
    img.SetRaycastTarget(false);
    EXPECT_EQ(HitAt({500, 500}), &back);
}

TEST_F(Raycasts, MasksCutOffWhatLiesOutsideThem) {
    Node& view = Box(CanvasNode(), "view", {500, 500}, {200, 200});
    view.AddComponent<RectMask>();
    Node& inside = Box(view, "inside", {100, 100}, {50, 50});
    ImageOn(inside);
    // The view spans 400 to 600, so this child is centred on (800, 500), well past the mask. The
    // hit test must apply the mask, or the point would find it.
    Node& outside = Box(view, "outside", {400, 100}, {100, 100});  // beyond the view's right edge
    ImageOn(outside);
    EXPECT_EQ(HitAt({500, 500}), &inside);
    EXPECT_EQ(HitAt({800, 500}), nullptr);
}

TEST_F(Raycasts, RoundImagesAreHitInsideTheirCircleOnly) {
    Node& dot = Box(CanvasNode(), "dot", {500, 500}, {200, 200});
    ImageOn(dot).SetShape(ImageShape::Circle);
    EXPECT_EQ(HitAt({500, 500}), &dot);
    EXPECT_EQ(HitAt({590, 500}), &dot);
    // The radius is 100. The point (590, 500) is 90 from the centre, while (590, 590) is about 127
    // away, though still inside the 200 x 200 box.
    EXPECT_EQ(HitAt({590, 590}), nullptr);  // the box's corner
}

TEST_F(Raycasts, RotatedAndScaledElementsAreHitWhereTheyAreDrawn) {
    Node& bar = Box(CanvasNode(), "bar", {500, 500}, {400, 40});
    ImageOn(bar);
    // Turned by 90 degrees, the bar covers x 480 to 520 and y 300 to 700. The two points that
    // follow would give the opposite answers if the rotation were ignored.
    RectTransform::Of(bar).SetRotation(90);
    EXPECT_EQ(HitAt({500, 680}), &bar);
    EXPECT_EQ(HitAt({680, 500}), nullptr);
    // A scale of zero has no inverse by which to map the pointer back into the element, so this
    // case must end as a miss.
    RectTransform::Of(bar).SetScale({0, 0});  // squashed flat: nothing to hit
    EXPECT_EQ(HitAt({500, 500}), nullptr);
}

TEST_F(Raycasts, HigherCanvasesComeFirstAndBarsAreNotTheInterface) {
    Node& low = Box(CanvasNode(), "low", {540, 960}, {1080, 1920});
    ImageOn(low);
    Node& topNode = scene->CreateNode("Popups");
    UiCanvas& top = topNode.AddComponent<UiCanvas>();
    top.SetSortOrder(10);
    Node& popup = Box(topNode, "popup", {540, 960}, {200, 200});
    ImageOn(popup);
    // Called once both canvases exist, so that both get the new size. The scale becomes 0.5625,
    // and screen point (960, 540) falls on canvas point (540, 960), the popup's centre.
    UiCanvas::SetScreenSizeAll(loop, 1920, 1080);
    // The canvas sits in the middle 607.5 pixels; the centre is the popup's.
    EXPECT_EQ(HitAt({960, 540}), &popup);
    // 43.75 pixels right of the canvas's left edge at 656.25: still on the canvas, but far from
    // the popup.
    EXPECT_EQ(HitAt({700, 100}), &low);
    EXPECT_EQ(HitAt({100, 540}), nullptr);  // a letter-box bar
    top.SetSortOrder(-1);
    EXPECT_EQ(HitAt({960, 540}), &low);
    topNode.SetActive(false);
    EXPECT_EQ(HitAt({960, 540}), &low);
}

TEST_F(Raycasts, ACanvasWithRaycastsOffLetsTouchesThrough) {
    Node& low = Box(CanvasNode(), "low", {540, 960}, {1080, 1920});
    ImageOn(low);
    Node& coverNode = scene->CreateNode("Cover");
    UiCanvas& cover = coverNode.AddComponent<UiCanvas>();
    cover.SetSortOrder(100);
    Node& black = Box(coverNode, "black", {540, 960}, {1080, 1920});
    ImageOn(black, {0, 0, 0, 255});
    EXPECT_EQ(HitAt({540, 960}), &black);
    // The cover spans the whole canvas and has the higher sort order, so the hit can only reach
    // low if the entire cover canvas is skipped.
    cover.SetRaycastsEnabled(false);
    EXPECT_EQ(HitAt({540, 960}), &low);
}

TEST_F(Raycasts, EventsCanBeForwardedToAnotherElement) {
    Node& n = Box(CanvasNode(), "button", {300, 300}, {100, 100});
    ImageOn(n);
    Button& b = n.AddComponent<Button>();
    int clicks = 0;
    b.onClick.SubscribeForever([&] { ++clicks; });
    PointerEventData data;
    // The static senders need no raycast and no event system object; the node is named directly.
    // Their result tells whether something on the node took the event, hence false for the canvas
    // node, which has no button.
    EXPECT_TRUE(EventSystem::SendPointerDown(n, data));
    EXPECT_TRUE(b.IsPressed());
    EXPECT_TRUE(EventSystem::SendPointerUp(n, data));
    EXPECT_TRUE(EventSystem::SendPointerClick(n, data));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(EventSystem::SendPointerClick(CanvasNode(), data));
}

TEST_F(Raycasts, TheGestureLayerAsksTheEventSystem) {
    Node& button = Box(CanvasNode(), "button", {100, 100}, {100, 100});
    ImageOn(button);
    // Declared outside the block so that it outlives the event system attached to it and can still
    // be asked afterwards.
    TouchInput touch;
    {
        EventSystem scoped(loop);
        scoped.AttachTouch(touch);
        EXPECT_TRUE(touch.IsOverGui({100, 100}));
        EXPECT_FALSE(touch.IsOverGui({500, 500}));
    }
    // Gone with the event system: no dangling test left behind.
    EXPECT_FALSE(touch.IsOverGui({100, 100}));
}

TEST_F(Raycasts, ElementsOfAnotherEngineAreNotHit) {
    EngineLoop other;
    Node& n = other.Scenes().CreateScene("Other").CreateNode("Canvas");
    n.AddComponent<UiCanvas>();
    Node& box = Box(n, "box", {100, 100}, {100, 100});
    ImageOn(box);
    EXPECT_EQ(HitAt({100, 100}), nullptr);
    EventSystem otherEvents(other);
    // The same point finds the box through an event system built on the other loop, so the miss
    // above comes from the separate engines and not from a badly placed box.
    EXPECT_EQ(otherEvents.Raycast({100, 100}).node, &box);
}

}  // namespace
}  // namespace zt::engine::ui
