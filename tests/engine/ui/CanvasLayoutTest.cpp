// Fitting the reference canvas to windows, and where anchored elements land.
#include <gtest/gtest.h>

#include <cmath>

#include "UiTestSupport.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/LayoutGroup.hpp"

namespace zt::engine::ui {
namespace {

using test::ExpectRectNear;
using test::Placement;

// One window size with the fit expected for it; bars is the number of letterbox strips, either
// none or one on each of two opposite sides.
struct WindowCase {
    const char* name;
    float w, h;
    float scale;
    Rect canvasOnScreen;
    std::size_t bars;
};

// The scale is the smaller of w / 1080 and h / 1920, and the canvas is centred in what remains.
// For 1920 x 1080 that is min(1.78, 0.5625) = 0.5625, so the canvas is 607.5 wide and starts at
// (1920 - 607.5) / 2 = 656.25. The tall phone is limited by its width instead, so its bars lie
// above and below.
const WindowCase kWindows[] = {
    {"half phone", 540, 960, 0.5f, {0, 0, 540, 960}, 0},
    {"reference", 1080, 1920, 1.0f, {0, 0, 1080, 1920}, 0},
    {"landscape", 1920, 1080, 0.5625f, {656.25f, 0, 607.5f, 1080}, 2},
    {"old monitor", 800, 600, 0.3125f, {231.25f, 0, 337.5f, 600}, 2},
    {"tall phone", 1080, 2400, 1.0f, {0, 240, 1080, 1920}, 2},
};

TEST(CanvasScaler, FitsTheReferenceCanvasInsideAnyWindow) {
    for (const WindowCase& c : kWindows) {
        SCOPED_TRACE(c.name);
        CanvasScaler s;
        s.SetScreenSize(c.w, c.h);
        EXPECT_FLOAT_EQ(s.ScaleFactor(), c.scale);
        ExpectRectNear(s.ScreenRect(), c.canvasOnScreen);
        Rect bars[2];
        const std::size_t n = s.LetterboxBars(bars);
        ASSERT_EQ(n, c.bars);
        // Bars and canvas tile the window exactly.
        float area = s.ScreenRect().w * s.ScreenRect().h;
        // A gap or an overlap between canvas and bars would change the sum. With no bars, the
        // canvas alone has to fill the window.
        for (std::size_t i = 0; i < n; ++i) area += bars[i].w * bars[i].h;
        EXPECT_NEAR(area, c.w * c.h, 1.0f);
        // Screen and canvas coordinates convert both ways.
        const Vec2 corner = s.CanvasToScreen({1080, 1920});
        // The far corner depends on scale and offset together, so an error in either one shows
        // here.
        EXPECT_NEAR(corner.x, c.canvasOnScreen.x + c.canvasOnScreen.w, 0.01f);
        EXPECT_NEAR(corner.y, c.canvasOnScreen.y + c.canvasOnScreen.h, 0.01f);
        const Vec2 back = s.ScreenToCanvas(s.CanvasToScreen({123, 456}));
        EXPECT_NEAR(back.x, 123, 1e-3f);
        EXPECT_NEAR(back.y, 456, 1e-3f);
    }
}

TEST(CanvasScaler, BarsLieOutsideTheCanvasAndPointsOnThemAreOffCanvas) {
    CanvasScaler s;
    s.SetScreenSize(1920, 1080);
    Rect bars[2];
    ASSERT_EQ(s.LetterboxBars(bars), 2u);
    ExpectRectNear(bars[0], {0, 0, 656.25f, 1080});
    // The second bar starts where the canvas ends: 656.25 + 607.5 = 1263.75.
    ExpectRectNear(bars[1], {1263.75f, 0, 656.25f, 1080});
    EXPECT_FALSE(s.ContainsScreenPoint({100, 500}));
    EXPECT_TRUE(s.ContainsScreenPoint({960, 540}));
    // Points on a bar are converted without clamping: (100 - 656.25) / 0.5625 is about -989. A
    // caller that needs to know whether a point is on the canvas must ask ContainsScreenPoint.
    const Vec2 left = s.ScreenToCanvas({100, 500});
    EXPECT_LT(left.x, 0);
}

// Zero, negative and NaN sizes all give scale 0. The conversion back then yields NaN, which
// compares false with any bound, so a point from such a window cannot hit an element by accident.
TEST(CanvasScaler, AWindowWithNoRoomHasNoCanvas) {
    CanvasScaler s;
    for (auto [w, h] : {std::pair{0.0f, 0.0f}, {-5.0f, 100.0f}, {NAN, 100.0f}}) {
        s.SetScreenSize(w, h);
        EXPECT_EQ(s.ScaleFactor(), 0);
        EXPECT_FALSE(s.ContainsScreenPoint({0, 0}));
        const Vec2 p = s.ScreenToCanvas({10, 10});
        EXPECT_TRUE(std::isnan(p.x));
    }
}

class RectLayout : public test::UiFixture {};

// An element pinned to each corner and one stretched with insets: in canvas
// units they do not depend on the window; on screen they follow the scaler.
TEST_F(RectLayout, AnchoredElementsLandWhereTheirAnchorsSayAtEveryWindowSize) {
    // A placement lists the lower anchor, the upper anchor, the pivot, the size delta and the
    // anchored position. Anchors are fractions of the parent, and y grows downwards from the top
    // left.
    Node& topLeft = Element(CanvasNode(), "tl", {{0, 0}, {0, 0}, {0, 0}, {200, 100}, {20, 30}});
    // The pivot is the element's own bottom-right corner, so it lands at (1080 - 20, 1920 - 30)
    // and the top left is 200 and 100 before that: (860, 1790).
    Node& bottomRight =
        Element(CanvasNode(), "br", {{1, 1}, {1, 1}, {1, 1}, {200, 100}, {-20, -30}});
    Node& topCentre =
        Element(CanvasNode(), "tc", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {600, 120}, {0, 40}});
    Node& stretched = CanvasNode().AddChild("stretch");
    // The insets are left, top, right and bottom: 1080 - 40 - 60 = 980 wide and 1920 - 200 - 300 =
    // 1420 tall.
    RectTransform::Of(stretched).Stretch(40, 200, 60, 300);
    for (const WindowCase& c : kWindows) {
        SCOPED_TRACE(c.name);
        // The elements are built once and then the window changes around them, so this also covers
        // resizing an existing layout.
        canvas->SetScreenSize(c.w, c.h);
        ExpectRectNear(Bounds(topLeft), {20, 30, 200, 100});
        ExpectRectNear(Bounds(bottomRight), {860, 1790, 200, 100});
        ExpectRectNear(Bounds(topCentre), {240, 40, 600, 120});
        ExpectRectNear(Bounds(stretched), {40, 200, 980, 1420});
        const Vec2 screen = canvas->CanvasToScreen({860, 1790});
        EXPECT_NEAR(screen.x, c.canvasOnScreen.x + 860 * c.scale, 0.01f);
        EXPECT_NEAR(screen.y, c.canvasOnScreen.y + 1790 * c.scale, 0.01f);
    }
}

TEST_F(RectLayout, ChildrenFollowTheirParentsRectangleAndPivot) {
    Node& panel = Element(CanvasNode(), "panel",
                          {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {800, 600}, {0, 0}});
    Node& header = panel.AddChild("header");
    RectTransform& h = RectTransform::Of(header);
    h.SetAnchors({0, 0}, {1, 0});
    h.SetPivot({0.5f, 0});
    // Along an axis with separate anchors the size delta is added to the distance between them:
    // 800 - 40 = 760. Along y both anchors are 0, so 100 is the height itself. With the pivot in
    // the middle the 40 is shared, 20 on each side, which is what the offsets below report.
    h.SetSizeDelta({-40, 100});  // 20 in from each side, 100 tall
    h.SetAnchoredPosition({0, 10});
    ExpectRectNear(Bounds(panel), {140, 660, 800, 600});
    ExpectRectNear(Bounds(header), {160, 670, 760, 100});
    EXPECT_NEAR(h.OffsetMin().x, 20, 1e-4f);
    EXPECT_NEAR(h.OffsetMax().x, -20, 1e-4f);
    // Moving the parent's pivot moves the parent, and its children with it.
    RectTransform::Of(panel).SetPivot({0, 0});
    // The anchored position is kept and now applies to the top-left corner, so that corner lands
    // on the canvas centre (540, 960).
    ExpectRectNear(Bounds(panel), {540, 960, 800, 600});
    ExpectRectNear(Bounds(header), {560, 970, 760, 100});
}

// Offsets measure the corners from their anchors. Setting them has to rework size and position
// around the pivot, hence an uneven pivot that would expose a formula assuming the centre.
TEST_F(RectLayout, OffsetsSetTheCornersAndKeepThePivot) {
    Node& n = CanvasNode().AddChild("n");
    RectTransform& rt = RectTransform::Of(n);
    rt.SetAnchors({0, 0}, {1, 1});
    rt.SetPivot({0.25f, 0.75f});
    rt.SetOffsetMin({10, 20});
    rt.SetOffsetMax({-30, -40});
    ExpectRectNear(Bounds(n), {10, 20, 1040, 1860});
    EXPECT_EQ(rt.Pivot(), (Vec2{0.25f, 0.75f}));
    // Sets the final width, not the delta: between anchors 1080 apart a width of 500 needs a delta
    // of -580.
    rt.SetSizeWithCurrentAnchors(Axis::Horizontal, 500);
    EXPECT_NEAR(rt.Size().x, 500, 1e-3f);
}

TEST_F(RectLayout, RotationAndScaleTurnAroundThePivot) {
    Node& n = Box(CanvasNode(), "n", {540, 960}, {200, 100});
    RectTransform& rt = RectTransform::Of(n);
    rt.SetScale({2, 2});
    // Doubling around the centre (540, 960) moves the edges 200 and 100 away from it.
    ExpectRectNear(Bounds(n), {340, 860, 400, 200});
    rt.SetScale({1, 1});
    rt.SetRotation(90);
    // The bounds are the upright box around the turned element, so width and height change places.
    // The wider tolerance allows for rounding in the sine and cosine.
    ExpectRectNear(Bounds(n), {490, 860, 100, 200}, 0.05f);
    // A corner pivot: the element swings around its top-left corner, clockwise.
    rt.SetPivot({0, 0});
    rt.SetAnchoredPosition({540, 960});
    // After a clockwise quarter turn the 200 wide edge points down from (540, 960) and the 100
    // tall edge points left, so x runs from 440 to 540.
    ExpectRectNear(Bounds(n), {440, 960, 100, 200}, 0.05f);
    // The node transform is what tweens animate: the scale is read from it.
    EXPECT_EQ(n.GetTransform().eulerAngles.z, 90);
}

TEST_F(RectLayout, LayoutIsRecomputedOnlyWhenSomethingChanged) {
    Node& panel = Box(CanvasNode(), "panel", {540, 960}, {800, 600});
    Node& child = panel.AddChild("child");
    RectTransform::Of(child).Stretch(10, 10, 10, 10);
    RectTransform& p = RectTransform::Of(panel);
    RectTransform& c = RectTransform::Of(child);
    // The first query lays out both elements, so the counts taken next start from a settled state.
    Bounds(child);
    const auto panelRuns = p.LayoutCount(), childRuns = c.LayoutCount();
    for (int i = 0; i < 5; ++i) Bounds(child);
    EXPECT_EQ(p.LayoutCount(), panelRuns);
    EXPECT_EQ(c.LayoutCount(), childRuns);
    // Moving the panel keeps its size: the child's rectangle stays valid.
    p.SetAnchoredPosition({500, 900});
    // The child's rectangle is stored relative to its parent. It depends on the parent's size and
    // not on its place, so the canvas bounds move while the child's count stays the same.
    ExpectRectNear(Bounds(child), {110, 610, 780, 580});
    EXPECT_EQ(p.LayoutCount(), panelRuns + 1);
    EXPECT_EQ(c.LayoutCount(), childRuns);
    // Resizing it does reach the child.
    p.SetSizeDelta({400, 300});
    ExpectRectNear(Bounds(child), {310, 760, 380, 280});
    EXPECT_EQ(c.LayoutCount(), childRuns + 1);
    // A window resize changes no layout at all.
    canvas->SetScreenSize(800, 600);
    Bounds(child);
    EXPECT_EQ(c.LayoutCount(), childRuns + 1);
}

TEST_F(RectLayout, AnElementMovedToAnotherParentLaysOutAgainstIt) {
    Node& a = Box(CanvasNode(), "a", {300, 300}, {200, 200});
    Node& b = Box(CanvasNode(), "b", {800, 800}, {400, 400});
    Node& child = a.AddChild("child");
    RectTransform::Of(child).Stretch();
    ExpectRectNear(Bounds(child), {200, 200, 200, 200});
    ASSERT_TRUE(child.SetParent(&b));
    // None of the child's own values changed, so the new parent alone has to make the stored
    // rectangle invalid.
    ExpectRectNear(Bounds(child), {600, 600, 400, 400});
}

TEST_F(RectLayout, AnElementCanBePutAtACanvasPoint) {
    // A marker inside a rotated, scaled panel still lands on the point asked for.
    Node& panel = Box(CanvasNode(), "panel", {540, 960}, {600, 600});
    RectTransform::Of(panel).SetRotation(30);
    RectTransform::Of(panel).SetScale({1.5f, 1.5f});
    Node& marker = Box(panel, "marker", {0, 0}, {40, 40});
    RectTransform& m = RectTransform::Of(marker);
    // The wanted canvas point has to be carried back through the panel's rotation and scale to
    // find the local position.
    m.SetCanvasPosition({123, 456});
    EXPECT_NEAR(m.CanvasPosition().x, 123, 1e-2f);
    EXPECT_NEAR(m.CanvasPosition().y, 456, 1e-2f);
    m.SetCanvasPosition({NAN, 0});
    // A NaN in one coordinate rejects the whole request and the last good position stays.
    EXPECT_NEAR(m.CanvasPosition().x, 123, 1e-2f);
}

TEST_F(RectLayout, NonFiniteValuesAreIgnored) {
    Node& n = Box(CanvasNode(), "n", {100, 100}, {50, 50});
    RectTransform& rt = RectTransform::Of(n);
    // One bad component rejects the whole vector: the height stays 50 and does not become 10.
    rt.SetSizeDelta({NAN, 10});
    rt.SetAnchoredPosition({INFINITY, 0});
    rt.SetPivot({NAN, NAN});
    ExpectRectNear(Bounds(n), {75, 75, 50, 50});
}

TEST_F(RectLayout, AVerticalGroupStacksChildrenAndFitsItsContent) {
    // Anchored along the top edge with a height of 0, so any height seen later comes from fitting
    // the content.
    Node& list = Element(CanvasNode(), "list", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 0}});
    LayoutGroup& group = list.AddComponent<LayoutGroup>(Axis::Vertical);
    // The order is left, top, right and bottom.
    group.SetPadding({10, 20, 10, 30});
    group.SetSpacing(5);
    group.SetFitContent(true);
    const float heights[] = {100, 50, 80};
    std::vector<Node*> items;
    for (float h : heights) {
        Node& item = list.AddChild("item");
        // The width delta is 0 because the group sets the width itself: 1080 - 10 - 10 = 1060. The
        // height is the item's own.
        RectTransform::Of(item).SetSizeDelta({0, h});
        items.push_back(&item);
    }
    ExpectRectNear(Bounds(*items[0]), {10, 20, 1060, 100});
    ExpectRectNear(Bounds(*items[1]), {10, 125, 1060, 50});
    ExpectRectNear(Bounds(*items[2]), {10, 180, 1060, 80});
    // Padding, items and gaps add up: 20 + 100 + 5 + 50 + 5 + 80 + 30 = 290.
    ExpectRectNear(Bounds(list), {0, 0, 1080, 290});
    // Growing an item pushes the next one down and the list grows.
    RectTransform::Of(*items[1]).SetSizeDelta({0, 150});
    // 20 + 100 + 5 + 150 + 5 = 280. Asking for the bounds is enough to bring the arrangement up to
    // date; no frame is run.
    ExpectRectNear(Bounds(*items[2]), {10, 280, 1060, 80});
    ExpectRectNear(Bounds(list), {0, 0, 1080, 390});
    // A hidden item leaves no gap.
    items[0]->SetActive(false);
    ExpectRectNear(Bounds(*items[1]), {10, 20, 1060, 150});
    // Nothing changed: no new arrangement.
    const auto runs = group.ArrangeCount();
    for (int i = 0; i < 3; ++i) Bounds(*items[2]);
    EXPECT_EQ(group.ArrangeCount(), runs);
}

TEST_F(RectLayout, AHorizontalGroupAlignsChildrenAcrossItsHeight) {
    Node& row = Box(CanvasNode(), "row", {540, 500}, {1000, 200});
    LayoutGroup& group = row.AddComponent<LayoutGroup>(Axis::Horizontal);
    // Without control of the cross axis the children keep their own heights, and the alignment
    // decides where they sit.
    group.SetControlChildCross(false);
    group.SetCrossAlign(LayoutAlign::Center);
    group.SetSpacing(20);
    Node& a = row.AddChild("a");
    RectTransform::Of(a).SetSizeDelta({100, 100});
    Node& b = row.AddChild("b");
    RectTransform::Of(b).SetSizeDelta({300, 40});
    // The row's top left is (40, 400). Centred in a height of 200, a 100 tall child starts 50 down
    // and a 40 tall one 80 down. The second child's x is 40 + 100 + 20 = 160.
    ExpectRectNear(Bounds(a), {40, 450, 100, 100});
    ExpectRectNear(Bounds(b), {160, 480, 300, 40});
}

}  // namespace
}  // namespace zt::engine::ui
