// Scroll views over frames: dragging, inertia, elastic edges, clamping,
// snapping, the wheel, and what a long list costs per frame.
#include <gtest/gtest.h>

#include <cmath>

#include "UiTestSupport.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/RectMask.hpp"
#include "engine/ui/ScrollRect.hpp"

namespace zt::engine::ui {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// A 600 x 600 view at (240, 660) over a list of `items` rows, each 100 tall.
class Scrolling : public test::UiFixture {
protected:
    Scrolling() : events(loop) {}

    void Build(int items, bool withLabels = false) {
        Node& viewNode = Box(CanvasNode(), "view", {540, 960}, {600, 600});
        ImageOn(viewNode, {30, 30, 40, 255});
        viewNode.AddComponent<RectMask>();
        scroll = &viewNode.AddComponent<ScrollRect>();
        Node& contentNode = Element(viewNode, "content", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {}});
        LayoutGroup& group = contentNode.AddComponent<LayoutGroup>(Axis::Vertical);
        group.SetFitContent(true);
        layout = &group;
        content = &RectTransform::Of(contentNode);
        scroll->SetContent(content);
        for (int i = 0; i < items; ++i) {
            Node& item = contentNode.AddChild("item" + std::to_string(i));
            RectTransform::Of(item).SetSizeDelta({0, 100});
            ImageOn(item, {static_cast<std::uint8_t>(i * 7 % 255), 120, 200, 255});
            if (withLabels) {
                Node& text = item.AddChild("text");
                RectTransform::Of(text).Stretch(20, 10, 20, 10);
                text.AddComponent<Label>().SetText("Item " + std::to_string(i));
            }
            itemNodes.push_back(&item);
        }
    }
    float Y() const { return content->AnchoredPosition().y; }
    // Drags by `step` units a frame for `frames` frames, then lets go.
    void Fling(float step, int frames, bool release = true) {
        Vec2 p{540, 960};
        Press(events, p);
        for (int i = 0; i < frames; ++i) {
            p.y += step;
            MoveTo(events, p);
            loop.Frame(kDt);
        }
        if (release) Release(events, p);
    }

    EventSystem events;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    LayoutGroup* layout = nullptr;
    std::vector<Node*> itemNodes;
};

TEST_F(Scrolling, ContentFollowsTheFingerWhileDragging) {
    Build(20);
    Fling(-20, 10, false);
    EXPECT_NEAR(Y(), -200, 1e-3f);
    EXPECT_TRUE(scroll->IsDragging());
    EXPECT_LT(scroll->Velocity().y, -800);  // heading for 20 units a 60th of a second
}

TEST_F(Scrolling, ReleasedContentGlidesOnAndSlowsDown) {
    Build(100);
    Fling(-20, 10);
    const float atRelease = Y();
    float last = atRelease;
    float lastSpeed = std::fabs(scroll->Velocity().y);
    for (int i = 0; i < 30; ++i) {
        loop.Frame(kDt);
        EXPECT_LT(Y(), last);  // still moving up
        EXPECT_LE(std::fabs(scroll->Velocity().y), lastSpeed);
        last = Y();
        lastSpeed = std::fabs(scroll->Velocity().y);
    }
    test::RunFrames(loop, 600, kDt);
    EXPECT_EQ(scroll->Velocity().y, 0);
    const float rest = Y();
    test::RunFrames(loop, 10, kDt);
    EXPECT_EQ(Y(), rest);
    EXPECT_LT(rest, atRelease - 300);
}

TEST_F(Scrolling, NoInertiaStopsAtRelease) {
    Build(100);
    scroll->inertia = false;
    Fling(-20, 10);
    const float y = Y();
    test::RunFrames(loop, 10, kDt);
    EXPECT_EQ(Y(), y);
}

TEST_F(Scrolling, PulledPastTheTopItGivesWayAndSpringsBack) {
    Build(20);
    Fling(25, 8, false);  // 200 units down past the top
    const float stretched = Y();
    EXPECT_GT(stretched, 0);
    EXPECT_LT(stretched, 200);  // the rubber band gives less than the finger moved
    Release(events, {540, 1160});
    // It may carry on a touch with the speed it had, then it heads back.
    for (int i = 0; i < 6; ++i) {
        loop.Frame(kDt);
        EXPECT_GE(Y(), 0);
        EXPECT_LT(Y(), stretched * 1.2f);
    }
    test::RunFrames(loop, 14, kDt);
    EXPECT_LT(Y(), stretched / 4);
    test::RunFrames(loop, 40, kDt);  // a second in all: well past the elasticity time
    EXPECT_NEAR(Y(), 0, 1e-3f);
    EXPECT_EQ(scroll->Velocity().y, 0);
}

TEST_F(Scrolling, FlungPastTheEndItComesBackToTheEnd) {
    Build(10);  // 1000 tall: the end is at -400
    Fling(-40, 15);
    test::RunFrames(loop, 120, kDt);
    EXPECT_NEAR(Y(), -400, 0.011f);
}

TEST_F(Scrolling, ClampedContentNeverLeavesItsBounds) {
    Build(10);
    scroll->movementType = MovementType::Clamped;
    Fling(25, 8);
    EXPECT_EQ(Y(), 0);
    Fling(-60, 20);
    for (int i = 0; i < 60; ++i) {
        loop.Frame(kDt);
        EXPECT_GE(Y(), -400.001f);
    }
    EXPECT_NEAR(Y(), -400, 1e-3f);
}

TEST_F(Scrolling, SnappingSettlesOnTheNearestItem) {
    Build(30);
    scroll->snapping = true;
    Fling(-13, 10);  // ends somewhere between items
    test::RunFrames(loop, 300, kDt);
    EXPECT_FALSE(scroll->IsSnapping());
    const float y = Y();
    EXPECT_NEAR(std::fmod(-y, 100.0f), 0, 1e-3f) << y;
    EXPECT_LT(y, -100);
}

TEST_F(Scrolling, TheWheelScrollsAndStopsAtTheEnds) {
    Build(20);
    events.ProcessWheel({-2, 540, 960});  // towards the user: further down the list
    EXPECT_NEAR(Y(), -120, 1e-3f);
    events.ProcessWheel({5, 540, 960});
    EXPECT_EQ(Y(), 0);
    events.ProcessWheel({-1, 100, 100});  // not over the view
    EXPECT_EQ(Y(), 0);
}

TEST_F(Scrolling, NormalizedPositionsRunFromStartToEnd) {
    Build(20);  // 2000 tall in a 600 view: 1400 to scroll
    std::vector<Vec2> reported;
    scroll->onValueChanged.SubscribeForever([&](Vec2 v) { reported.push_back(v); });
    scroll->SetNormalizedPosition({0, 0.5f});
    EXPECT_NEAR(Y(), -700, 1e-3f);
    EXPECT_NEAR(scroll->NormalizedPosition().y, 0.5f, 1e-5f);
    scroll->SetNormalizedPosition({0, 1});
    EXPECT_NEAR(Y(), -1400, 1e-3f);
    ASSERT_EQ(reported.size(), 2u);
    EXPECT_NEAR(reported[1].y, 1, 1e-5f);
    scroll->ScrollTo(RectTransform::Of(*itemNodes[3]));
    EXPECT_NEAR(Y(), -300, 1e-3f);
    scroll->ScrollTo(RectTransform::Of(*itemNodes[19]), SnapAlign::Center);
    EXPECT_NEAR(Y(), -1400, 1e-3f);  // as far as it goes
}

TEST_F(Scrolling, AHorizontalStripScrollsSidewaysOnly) {
    Node& viewNode = Box(CanvasNode(), "strip", {540, 300}, {600, 200});
    ImageOn(viewNode);
    ScrollRect& strip = viewNode.AddComponent<ScrollRect>();
    strip.horizontal = true;
    strip.vertical = false;
    Node& row = Element(viewNode, "row", {{0, 0}, {0, 1}, {0, 0.5f}, {1800, 0}, {}});
    strip.SetContent(&RectTransform::Of(row));
    Press(events, {540, 300});
    for (int i = 0; i < 10; ++i) {
        MoveTo(events, {540.0f - 30.0f * static_cast<float>(i + 1),
                        300.0f + 10.0f * static_cast<float>(i)});
        loop.Frame(kDt);
    }
    Release(events, {240, 390});
    EXPECT_NEAR(RectTransform::Of(row).AnchoredPosition().x, -300, 1e-3f);
    EXPECT_EQ(RectTransform::Of(row).AnchoredPosition().y, 0);
    test::RunFrames(loop, 300, kDt);
    EXPECT_LT(RectTransform::Of(row).AnchoredPosition().x, -300);       // glided on
    EXPECT_GE(RectTransform::Of(row).AnchoredPosition().x, -1200.01f);  // and stopped at the end
    EXPECT_GT(strip.NormalizedPosition().x, 0.25f);
}

TEST_F(Scrolling, AListShorterThanTheViewStaysAtTheTop) {
    Build(3);
    Fling(-30, 10);
    test::RunFrames(loop, 60, kDt);
    EXPECT_NEAR(Y(), 0, 1e-3f);
}

TEST_F(Scrolling, ALongListDrawsOnlyWhatIsInViewAndLaysNothingOutWhileScrolling) {
    Build(200, true);
    test::CountingRenderer renderer(1080, 1920);
    Canvas drawing(renderer);
    auto frame = [&] {
        loop.Frame(kDt);
        drawing.Begin();
        canvas->Draw(drawing);
        drawing.End();
    };
    frame();
    const UiDrawStats first = canvas->LastDrawStats();
    // Six or seven rows are in view, each an image and a label; plus the view itself.
    EXPECT_LE(first.graphicsDrawn, 1 + 2 * 8);
    EXPECT_GE(first.elementsCulled, 190);
    std::vector<std::uint32_t> itemRuns;
    for (Node* item : itemNodes) itemRuns.push_back(RectTransform::Of(*item).LayoutCount());
    const auto arranged = layout->ArrangeCount();
    const int shapedBefore = shaper.calls;

    Vec2 p{540, 960};
    Press(events, p);
    for (int i = 0; i < 60; ++i) {
        p.y -= 15;
        MoveTo(events, p);
        frame();
        EXPECT_LE(canvas->LastDrawStats().graphicsDrawn, 1 + 2 * 8);
    }
    Release(events, p);
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_LT(Y(), -900);
    // Rows moved with the content: none of them was laid out again.
    EXPECT_EQ(layout->ArrangeCount(), arranged);
    for (std::size_t i = 0; i < itemNodes.size(); ++i) {
        EXPECT_EQ(RectTransform::Of(*itemNodes[i]).LayoutCount(), itemRuns[i]) << i;
    }
    // Only the rows that came into view had text to shape.
    EXPECT_LT(shaper.calls - shapedBefore, 60);
}

}  // namespace
}  // namespace zt::engine::ui
