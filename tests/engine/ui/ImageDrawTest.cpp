// What the canvas draws: order, opacity, bars, and the shapes of partly
// filled images.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "UiTestSupport.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/ShapeOutline.hpp"

namespace zt::engine::ui {
namespace {

// Checks two layers: the functions that build and cut polygon outlines, and what whole canvases
// send to the renderer. The outline tests pass point lists straight to those functions and measure
// the result with Area or point by point. The Drawing tests build a node tree, run the fixture's
// Draw, and then read the recorded vertices through ColorsInOrder or VertexBounds. Draw has to
// come first, because it creates the renderer that both helpers read. Each Draw starts a new
// recording, so a test can change the tree and compare again without leftovers.
constexpr float kPi = std::numbers::pi_v<float>;

// Shoelace formula: half the absolute sum of the cross products of neighbouring corners, with the
// modulo closing the loop. Dropping the sign lets wedges swept either way round compare with the
// same positive area. An empty polygon gives 0.
float Area(const std::vector<PointF>& p) {
    float a = 0;
    for (std::size_t i = 0; i < p.size(); ++i) a += Cross(p[i], p[(i + 1) % p.size()]);
    return std::fabs(a) * 0.5f;
}

TEST(ShapeOutline, RadialWedgesOfASquareSweepItsArea) {
    std::vector<PointF> square, wedge;
    RectOutline({0, 0, 100, 100}, square);
    // From the middle of an edge, every eighth of a turn reaches a corner or an
    // edge's middle, so the area grows by exactly an eighth each time.
    for (int eighths = 1; eighths <= 8; ++eighths) {
        const float amount = static_cast<float>(eighths) / 8;
        for (float start : {0.0f, -kPi / 2, kPi / 2, kPi}) {
            for (float direction : {1.0f, -1.0f}) {
                // Each eighth adds a right triangle with two sides of 50, so 1250 of the square's
                // 10000; three eighths give 3750. A negative sweep turns the other way and has to
                // cover just as much.
                RadialWedge(square, {50, 50}, start, direction * 2 * kPi * amount, wedge);
                EXPECT_NEAR(Area(wedge), 10000 * amount, 0.5f) << eighths << " " << start;
            }
        }
    }
}

TEST(ShapeOutline, RadialWedgesOfACircleGrowWithTheAngle) {
    std::vector<PointF> circle, wedge;
    EllipseOutline({0, 0, 200, 200}, 256, circle);
    const float full = Area(circle);
    for (float amount : {0.1f, 0.33f, 0.5f, 0.9f}) {
        RadialWedge(circle, {100, 100}, 0.3f, 2 * kPi * amount, wedge);
        // Dividing by the outline's own measured area, not by pi times the radius squared, keeps
        // the polygon's small shortfall against a true circle out of the comparison.
        EXPECT_NEAR(Area(wedge) / full, amount, 0.005f);
    }
}

TEST(ShapeOutline, HalfPlaneClipsCutAlongTheLine) {
    std::vector<PointF> shape, cut;
    RoundedRectOutline({0, 0, 200, 100}, CornerRadii::All(20), 8, shape);
    // The normal points to the side that is kept: {-1, 0} at x = 50 keeps the part with x up to
    // 50. The next clip keeps x from 500 on, while the shape ends at 200. It also reuses the
    // filled vector, so old points must not survive in it.
    ClipHalfPlane(shape, {50, 0}, {-1, 0}, cut);
    for (const PointF& p : cut) EXPECT_LE(p.x, 50 + 1e-3f);
    ClipHalfPlane(shape, {500, 0}, {1, 0}, cut);  // nothing on the kept side
    EXPECT_TRUE(cut.empty());
}

TEST(ShapeOutline, PointInPolygon) {
    // An L whose notch is the square from (30, 30) to (100, 100). The point (60, 60) lies within
    // the bounding box but in that notch, so a plain bounds test would wrongly accept it.
    const std::vector<PointF> l = {{0, 0}, {100, 0}, {100, 30}, {30, 30}, {30, 100}, {0, 100}};
    EXPECT_TRUE(PolygonContains(l, {10, 90}));
    EXPECT_TRUE(PolygonContains(l, {90, 10}));
    EXPECT_FALSE(PolygonContains(l, {60, 60}));
}

class Drawing : public test::UiFixture {
protected:
    void Draw(std::int32_t w = 1080, std::int32_t h = 1920) {
        renderer = std::make_unique<test::CountingRenderer>(w, h);
        Canvas c(*renderer);
        c.Begin();
        canvas->Draw(c);
        c.End();
    }
    // Distinct opaque colours in the order they were first drawn (feather
    // vertices, which fade to nothing, are left out).
    std::vector<Color> ColorsInOrder() const {
        std::vector<Color> out;
        for (const Vertex& v : renderer->colors) {
            const Color c{v.r, v.g, v.b, v.a};
            if (c.a == 0) continue;
            // Only neighbouring repeats are merged. A colour that returns after another one is
            // listed again, which lets a test notice drawing that is split up or out of order.
            if (out.empty() || !(out.back() == c)) out.push_back(c);
        }
        return out;
    }
    // Bounds of the vertices with at least minAlpha; the default leaves out the faded feather
    // edge, which would widen the box. If no vertex qualifies, the start values remain and the
    // width and height come out negative, so a comparison with a real rectangle fails.
    Rect VertexBounds(std::uint8_t minAlpha = 200) const {
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const Vertex& v : renderer->colors) {
            if (v.a < minAlpha) continue;
            x0 = std::min(x0, v.x);
            y0 = std::min(y0, v.y);
            x1 = std::max(x1, v.x);
            y1 = std::max(y1, v.y);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }
    std::unique_ptr<test::CountingRenderer> renderer;
};

TEST_F(Drawing, ParentsComeBeforeChildrenAndSiblingsInOrder) {
    const Color red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255};
    Node& a = Box(CanvasNode(), "a", {300, 300}, {200, 200});
    ImageOn(a, red);
    Node& b = Box(CanvasNode(), "b", {600, 300}, {200, 200});
    ImageOn(b, blue);
    // Created after b, yet expected before it: the drawing order follows the tree depth first, not
    // the order of creation.
    Node& child = Box(a, "child", {100, 100}, {50, 50});
    ImageOn(child, green);
    Draw();
    EXPECT_EQ(ColorsInOrder(), (std::vector<Color>{red, green, blue}));
}

TEST_F(Drawing, ChangesToTheTreeShowOnTheNextDraw) {
    const Color red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255};
    Node& a = Box(CanvasNode(), "a", {300, 300}, {200, 200});
    ImageOn(a, red);
    Node& plain = CanvasNode().AddChild("plain");  // no RectTransform yet
    Draw();
    EXPECT_EQ(ColorsInOrder(), (std::vector<Color>{red}));
    ImageOn(plain, green);  // the image brings a RectTransform along
    Node& b = Box(CanvasNode(), "b", {600, 300}, {100, 100});
    ImageOn(b, blue);
    Draw();
    EXPECT_EQ(ColorsInOrder(), (std::vector<Color>{red, green, blue}));
    // Moving b under a puts blue right after its new parent's red and ahead of green, which
    // belongs to a's later sibling.
    ASSERT_TRUE(b.SetParent(&a));
    Draw();
    EXPECT_EQ(ColorsInOrder(), (std::vector<Color>{red, blue, green}));
    // b is a's child by now, so red and blue go together. A frame runs before the next draw, so
    // the test doesn't demand that the nodes vanish at the moment of the call.
    a.Destroy();
    loop.Frame(0.1f);
    Draw();
    EXPECT_EQ(ColorsInOrder(), (std::vector<Color>{green}));
}

TEST_F(Drawing, ANestedCanvasIsDrawnByItselfOnly) {
    Node& inner = CanvasNode().AddChild("inner canvas");
    UiCanvas& nested = inner.AddComponent<UiCanvas>();
    nested.SetLetterbox(false);
    Node& box = Box(inner, "box", {100, 100}, {50, 50});
    ImageOn(box, {1, 2, 3, 255});
    Draw();
    EXPECT_TRUE(renderer->colors.empty());  // the outer canvas leaves it out
    Canvas c(*renderer);
    c.Begin();
    UiCanvas::DrawAll(loop, c);
    c.End();
    EXPECT_EQ(ColorsInOrder(), (std::vector<Color>{{1, 2, 3, 255}}));
}

TEST_F(Drawing, GroupAlphaMultipliesDownTheTree) {
    Node& outer = Box(CanvasNode(), "outer", {540, 960}, {400, 400});
    outer.AddComponent<CanvasGroup>().SetAlpha(0.5f);
    Node& inner = Box(outer, "inner", {200, 200}, {100, 100});
    inner.AddComponent<CanvasGroup>().SetAlpha(0.5f);
    ImageOn(inner, {10, 20, 30, 255});
    Draw();
    // 255 * 0.5 * 0.5 = 63.75, which rounds to 64. The colour channels stay as they were; only
    // alpha is scaled.
    EXPECT_EQ(ColorsInOrder(), (std::vector<Color>{{10, 20, 30, 64}}));
    EXPECT_NEAR(CanvasGroup::AlphaInHierarchy(inner), 0.25f, 1e-6f);
    outer.GetComponent<CanvasGroup>()->SetAlpha(0);
    Draw();
    EXPECT_TRUE(renderer->colors.empty());
}

TEST_F(Drawing, BarsTakeTheCanvasColourAndTheCanvasIsScaled) {
    canvas->SetLetterbox(true, {1, 2, 3, 255});
    Node& full = Box(CanvasNode(), "full", {540, 960}, {1080, 1920});
    ImageOn(full, {200, 100, 50, 255});
    Draw(1920, 1080);
    const std::vector<Color> colors = ColorsInOrder();
    // Two entries mean that the bars form one run ahead of the image; a bar drawn after the image
    // would add a third.
    ASSERT_EQ(colors.size(), 2u);
    EXPECT_EQ(colors[0], (Color{1, 2, 3, 255}));
    test::ExpectRectNear(VertexBounds(), {0, 0, 1920, 1080}, 1.01f);
    // The canvas colour alone covers the canvas's place on the screen.
    renderer->colors.erase(renderer->colors.begin(),
                           std::find_if(renderer->colors.begin(), renderer->colors.end(),
                                        [](const Vertex& v) { return v.r == 200; }));
    // The 1080 x 1920 canvas fits a 1080 pixel high screen at scale 0.5625, so it is 607.5 wide
    // and starts at (1920 - 607.5) / 2 = 656.25.
    test::ExpectRectNear(VertexBounds(), {656.25f, 0, 607.5f, 1080}, 1.01f);
}

struct FillCase {
    const char* name;
    FillMethod method;
    // What the number means depends on the method: 0 is the left for horizontal fills but the
    // bottom for vertical and radial ones, as the table's rows show.
    int origin;
    bool clockwise;
    float amount;
    Rect expected;  // where the opaque part lies, canvas = screen here
};

// A 200 x 200 image centred on (500, 500).
const FillCase kFills[] = {
    {"horizontal from the left", FillMethod::Horizontal, 0, true, 0.25f, {400, 400, 50, 200}},
    {"horizontal from the right", FillMethod::Horizontal, 1, true, 0.25f, {550, 400, 50, 200}},
    {"vertical from the bottom", FillMethod::Vertical, 0, true, 0.5f, {400, 500, 200, 100}},
    {"vertical from the top", FillMethod::Vertical, 1, true, 0.5f, {400, 400, 200, 100}},
    {"radial from the top, clockwise", FillMethod::Radial360, 2, true, 0.25f, {500, 400, 100, 100}},
    {"radial from the top, anticlockwise",
     FillMethod::Radial360,
     2,
     false,
     0.25f,
     {400, 400, 100, 100}},
    {"radial from the bottom, clockwise",
     FillMethod::Radial360,
     0,
     true,
     0.25f,
     {400, 500, 100, 100}},
    {"radial from the left, half", FillMethod::Radial360, 3, true, 0.5f, {400, 400, 200, 100}},
};

TEST_F(Drawing, PartialFillsCoverTheRightPart) {
    Node& n = Box(CanvasNode(), "bar", {500, 500}, {200, 200});
    Image& image = ImageOn(n, {0, 0, 0, 255});
    // One image serves all rows, so every fill setting is written each time and nothing carries
    // over from the row before.
    for (const FillCase& c : kFills) {
        SCOPED_TRACE(c.name);
        image.SetFillMethod(c.method);
        image.SetFillOrigin(c.origin);
        image.SetFillClockwise(c.clockwise);
        image.SetFillAmount(c.amount);
        Draw();
        // Y grows downwards: half a vertical fill from the bottom covers y 500 to 600. A clockwise
        // quarter from the top covers the upper right, x 500 to 600 and y 400 to 500.
        test::ExpectRectNear(VertexBounds(), c.expected, 1.01f);
    }
    image.SetFillAmount(0);
    Draw();
    EXPECT_TRUE(renderer->colors.empty());
    image.SetFillAmount(NAN);  // ignored
    EXPECT_EQ(image.FillAmount(), 0);
}

TEST_F(Drawing, SpritesCropTheirTextureWhenFilled) {
    Node& n = Box(CanvasNode(), "sprite", {500, 500}, {200, 100});
    Image& image = ImageOn(n);
    image.SetSprite({7, {0, 0, 1, 1}});
    image.SetFillMethod(FillMethod::Horizontal);
    image.SetFillAmount(0.5f);
    Draw();
    ASSERT_EQ(renderer->colors.size(), 4u);
    // The image spans x 400 to 600, so half of it ends at 500. There u must be 0.5 too; a u of 1
    // would mean the whole texture was squeezed into the half.
    EXPECT_FLOAT_EQ(renderer->colors[1].x, 500);
    EXPECT_FLOAT_EQ(renderer->colors[1].u, 0.5f);
}

TEST_F(Drawing, OutlinesFollowTheShape) {
    Node& n = Box(CanvasNode(), "ring", {500, 500}, {200, 200});
    Image& image = ImageOn(n, {255, 255, 255, 255});
    image.SetShape(ImageShape::Circle);
    image.SetFillCenter(false);
    image.SetOutline(10, {9, 9, 9, 255});
    Draw();
    EXPECT_EQ(ColorsInOrder(), (std::vector<Color>{{9, 9, 9, 255}}));
    // The line is centred on the circle's edge, 5 units inside and 5 outside, so the bounds grow
    // from 200 to 210 and start at 395.
    test::ExpectRectNear(VertexBounds(), {395, 395, 210, 210}, 1.6f);  // a polygon round the circle
}

}  // namespace
}  // namespace zt::engine::ui
