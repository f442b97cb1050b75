// Labels on a canvas: caching of shaped text, linked overflow, auto size,
// vertical alignment, word-by-word reveal, and drawing at the screen's size.
#include <gtest/gtest.h>

#include <algorithm>

#include "UiTestSupport.hpp"
#include "engine/ui/Label.hpp"

namespace zt::engine::ui {
namespace {

class LabelFixture : public test::UiFixture {
protected:
    Label& MakeLabel(const std::string& text, Vec2 size, float fontSize = 20) {
        Node& n = Element(CanvasNode(), "label", {{0, 0}, {0, 0}, {0, 0}, size, {100, 100}});
        Label& l = n.AddComponent<Label>();
        l.SetFontSize(fontSize);
        l.SetText(text);
        return l;
    }
    void Draw(float w = 1080, float h = 1920) {
        renderer = std::make_unique<test::CountingRenderer>(static_cast<std::int32_t>(w),
                                                            static_cast<std::int32_t>(h));
        Canvas c(*renderer);
        c.Begin();
        canvas->Draw(c);
        c.End();
    }
    std::unique_ptr<test::CountingRenderer> renderer;
};

TEST_F(LabelFixture, ShapedTextIsCachedUntilTextOrSizeChanges) {
    Label& label = MakeLabel("one two three", {1000, 100});
    Draw();
    const int first = shaper.calls;
    EXPECT_GT(first, 0);
    Draw();
    label.SetColor({10, 20, 30, 255});
    label.SetAlignment(HorizontalAlign::Right, VerticalAlign::Bottom);
    RectTransform::Of(label.GetNode()).SetSizeDelta({120, 100});  // rewraps, same words
    Draw();
    EXPECT_EQ(shaper.calls, first);
    EXPECT_GT(label.LayoutRuns(), 1u);
    label.SetText("four");
    Draw();
    EXPECT_GT(shaper.calls, first);
    const int afterText = shaper.calls;
    label.SetFontSize(30);
    Draw();
    EXPECT_GT(shaper.calls, afterText);
}

TEST_F(LabelFixture, VerticalAlignmentPlacesTheBlock) {
    Label& label = MakeLabel("ab", {200, 100});
    struct Case {
        VerticalAlign align;
        float top;  // of the single 25-unit line, in canvas units
    } cases[] = {
        {VerticalAlign::Top, 100}, {VerticalAlign::Middle, 137.5f}, {VerticalAlign::Bottom, 175}};
    for (const Case& c : cases) {
        label.SetAlignment(HorizontalAlign::Left, c.align);
        Draw();
        // Glyph quads reach from ascent above to descent below the baseline.
        float minY = 1e9f;
        for (const PointF& p : renderer->points) minY = std::min(minY, p.y);
        const float baseline = c.top + 18.5f;
        EXPECT_NEAR(minY, baseline - 16, 0.51f);
    }
}

TEST_F(LabelFixture, LinkedOverflowContinuesInTheNextLabel) {
    Label& first = MakeLabel("aaa bbb ccc <b>ddd eee</b> fff", {80, 50});  // two lines of room
    first.SetOverflow(TextOverflow::Linked);
    Node& n2 = Element(CanvasNode(), "second", {{0, 0}, {0, 0}, {0, 0}, {200, 100}, {400, 100}});
    Label& second = n2.AddComponent<Label>();
    second.SetFontSize(20);
    second.SetText("ignored while linked");
    first.SetOverflowLabel(&second);
    // Laying the second label out first still gets the first one's overflow.
    EXPECT_EQ(second.LineCount(), 1u);
    ASSERT_EQ(second.Spans().size(), 2u);
    EXPECT_EQ(PlainText(second.Spans()), "eee fff");
    EXPECT_TRUE(second.Spans()[0].style.bold);
    EXPECT_EQ(first.LineCount(), 2u);
    // The first grows: nothing is left over.
    RectTransform::Of(first.GetNode()).SetSizeDelta({400, 200});
    EXPECT_EQ(second.LineCount(), 0u);
    EXPECT_TRUE(second.Spans().empty());
    // Unlinked, the second shows its own text again.
    first.SetOverflowLabel(nullptr);
    EXPECT_EQ(PlainText(second.Spans()), "ignored while linked");
    EXPECT_EQ(second.LineCount(), 1u);
}

TEST_F(LabelFixture, LinkingInACircleIsRefused) {
    Label& a = MakeLabel("a", {10, 10});
    Label& b = MakeLabel("b", {10, 10});
    a.SetOverflowLabel(&b);
    b.SetOverflowLabel(&a);
    EXPECT_EQ(b.OverflowLabel(), nullptr);
    a.SetOverflowLabel(&a);
    EXPECT_EQ(a.OverflowLabel(), &b);
}

TEST_F(LabelFixture, ADestroyedLinkedLabelUnlinks) {
    Label& first = MakeLabel("aaa bbb ccc", {40, 25});
    first.SetOverflow(TextOverflow::Linked);
    Node& n2 = Element(CanvasNode(), "second", {});
    Label& second = n2.AddComponent<Label>();
    first.SetOverflowLabel(&second);
    first.Layout();
    n2.Destroy();
    loop.Frame(0.1f);
    EXPECT_EQ(first.OverflowLabel(), nullptr);
    EXPECT_EQ(first.LineCount(), 1u);
}

TEST_F(LabelFixture, AutoSizePicksTheLargestSizeThatFits) {
    // 100 x 25: "aaaa bbbb" on one line fits up to size 20 (9 characters * 10 =
    // 90 wide, 25 tall); above that it would need a second line.
    Label& label = MakeLabel("aaaa bbbb", {100, 25}, 36);
    label.SetAutoSize(true, 8, 40);
    EXPECT_NEAR(label.UsedFontSize(), 20, 0.5f);
    EXPECT_LE(label.UsedFontSize(), 20);
    EXPECT_EQ(label.LineCount(), 1u);
    // A box with room for everything takes the maximum.
    RectTransform::Of(label.GetNode()).SetSizeDelta({1000, 1000});
    EXPECT_EQ(label.UsedFontSize(), 40);
    // Nothing fits: the minimum.
    RectTransform::Of(label.GetNode()).SetSizeDelta({5, 5});
    EXPECT_EQ(label.UsedFontSize(), 8);
}

TEST_F(LabelFixture, AutoSizeScalesSizeTagsAlong) {
    Label& label = MakeLabel("a<size=40>B</size>", {1000, 1000}, 20);
    label.SetAutoSize(true, 5, 10);  // half the authored size
    const TextLayoutResult& r = label.Layout();
    ASSERT_EQ(r.pieces.size(), 2u);
    EXPECT_FLOAT_EQ(r.pieces[0].size, 10);
    EXPECT_FLOAT_EQ(r.pieces[1].size, 20);
}

TEST_F(LabelFixture, MaxVisibleWordsRevealsWithoutMovingText) {
    Label& label = MakeLabel("one two three", {1000, 100});
    Draw();
    const std::size_t all = renderer->points.size();
    const std::vector<PointF> full = renderer->points;
    label.SetMaxVisibleWords(1);
    Draw();
    EXPECT_EQ(renderer->points.size() * 11, all * 3);  // 3 of 11 characters
    // The first word's glyphs are where they were with everything shown.
    for (std::size_t i = 0; i < renderer->points.size(); ++i) {
        EXPECT_FLOAT_EQ(renderer->points[i].x, full[i].x);
    }
    label.SetMaxVisibleWords(0);
    Draw();
    EXPECT_TRUE(renderer->points.empty());
}

TEST_F(LabelFixture, TextIsShapedAtTheScreensPixelSize) {
    MakeLabel("abc", {1000, 100}, 40);
    Draw(540, 960);  // half scale: glyphs shaped at 20 px
    EXPECT_TRUE(std::any_of(shaper.shaped.begin(), shaper.shaped.end(),
                            [](const std::string& s) { return s == "abc"; }));
    float minX = 1e9f, maxX = -1e9f;
    for (const PointF& p : renderer->points) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
    }
    // 3 characters of 20 canvas units at size 40: 60 units, 30 pixels.
    EXPECT_NEAR(minX, 50, 0.51f);
    EXPECT_NEAR(maxX - minX, 30, 1.01f);
}

// A zoom passes through a new scale every frame; the glyphs it leaves behind
// must stay a handful of sizes, drawn where the exact scale would put them.
TEST_F(LabelFixture, AZoomShapesAFewSizesAndDrawsEachAtItsScale) {
    MakeLabel("abc", {1000, 100}, 40);
    for (int step = 0; step <= 12; ++step) {
        const float w = 540.0f + 9.0f * static_cast<float>(step);  // scale 0.5 to 0.6
        Draw(w, w * 16 / 9);
        float minX = 1e9f, maxX = -1e9f;
        for (const PointF& p : renderer->points) {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
        }
        const float scale = w / 1080;
        EXPECT_NEAR(maxX - minX, 60 * scale, 60 * scale * 0.012f + 0.5f) << "width " << w;
    }
    std::vector<float> sizes = shaper.sizes;
    std::sort(sizes.begin(), sizes.end());
    sizes.erase(std::unique(sizes.begin(), sizes.end()), sizes.end());
    EXPECT_LE(sizes.size(), 10u);
    EXPECT_GE(sizes.size(), 7u);  // the 20 % zoom still gets sharp steps
}

TEST(LabelRasterScale, KeepsPowersOfTwoAndStaysClose) {
    for (const float s : {0.25f, 0.5f, 1.0f, 2.0f}) EXPECT_FLOAT_EQ(Label::RasterScale(s), s);
    for (float s = 0.3f; s < 3.0f; s *= 1.013f)
        EXPECT_NEAR(Label::RasterScale(s) / s, 1.0f, 0.011f) << s;
}

TEST_F(LabelFixture, PlainModeShowsTagsAsWritten) {
    Label& label = MakeLabel("<b>x</b>", {1000, 100});
    label.SetRichText(false);
    EXPECT_EQ(PlainText(label.Spans()), "<b>x</b>");
    label.SetFontStyle(FontStyle::Italic);
    EXPECT_TRUE(label.Spans()[0].style.italic);
}

TEST_F(LabelFixture, WithoutAShaperNothingIsDrawn) {
    canvas->SetTextShaper(nullptr);
    Label& label = MakeLabel("abc", {100, 100});
    Draw();
    EXPECT_TRUE(renderer->points.empty());
    EXPECT_EQ(label.LineCount(), 0u);
}

}  // namespace
}  // namespace zt::engine::ui
