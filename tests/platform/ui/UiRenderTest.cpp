// A sample screen of every UI element, drawn headless with real fonts and
// saved as PNGs for people to look at ($ZT_VISUAL_OUT names the folder;
// otherwise a temp folder that is removed again). The checks look at telling
// pixels: bars, fills, states, and that no text fell back to missing glyphs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "../PlatformTestSupport.hpp"
#include "engine/EngineLoop.hpp"
#include "engine/Scene.hpp"
#include "engine/render/Canvas.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/RectMask.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Toggle.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "platform/headless/PngWriter.hpp"
#include "platform/headless/SoftwareRenderer.hpp"
#include "platform/text/FontShaper.hpp"

namespace zt::platform {
namespace {

using engine::Color;
using engine::Node;
using engine::Vec2;
namespace ui = engine::ui;

const Color kInk{36, 41, 56, 255};
const Color kPaper{246, 242, 234, 255};
const Color kSea{46, 110, 140, 255};
const Color kGold{232, 170, 62, 255};
const Color kTerracotta{196, 92, 62, 255};
const Color kOlive{112, 140, 76, 255};
const Color kMist{218, 212, 200, 255};
const Color kBar{12, 14, 20, 255};

// Holds one whole drawing stack, and member order matters: the shaper and canvas are built on the
// renderer and the event system on the loop, so both must be declared before them. The ui, labels
// and timer pointers refer to components that live in the scene inside the loop; Build removes no
// node, so they stay valid as long as the sample does.
struct Sample {
    engine::EngineLoop loop;
    SoftwareRenderer renderer;
    FontShaper shaper{&renderer};
    engine::Canvas canvas{renderer};
    ui::UiCanvas* ui = nullptr;
    ui::EventSystem events{loop};
    std::vector<ui::Label*> labels;
    ui::Image* timer = nullptr;

    // Width and height are the window's size in pixels, while Build places everything in 1080 by
    // 1920 units whatever the window is. The screen size is what lets the canvas scale and
    // letterbox that layout.
    Sample(std::int32_t w, std::int32_t h) : renderer(w, h) {
        Node& root = loop.Scenes().CreateScene("Sample").CreateNode("Canvas");
        ui = &root.AddComponent<ui::UiCanvas>();
        ui->SetTextShaper(&shaper);
        ui->SetLetterbox(true, kBar);
        ui->SetScreenSize(static_cast<float>(w), static_cast<float>(h));
        Build(root);
    }

    // The corner is measured from the parent's top left with y running down, so nested nodes use
    // local positions: the check mark at 20, 20 sits inside its toggle, not on the page.
    Node& At(Node& parent, const char* name, Vec2 corner, Vec2 size) {
        Node& n = parent.AddChild(name);
        ui::RectTransform::Of(n).Place({0, 0}, corner, size);
        return n;
    }
    ui::Image& Fill(Node& n, Color c, float radius = 0) {
        ui::Image& img = n.AddComponent<ui::Image>();
        img.SetColor(c);
        if (radius > 0) img.SetCornerRadius(radius);
        return img;
    }
    ui::Label& Text(Node& n, const std::string& text, float size, Color c,
                    ui::HorizontalAlign h = ui::HorizontalAlign::Left,
                    ui::VerticalAlign v = ui::VerticalAlign::Middle) {
        ui::Label& l = n.AddComponent<ui::Label>();
        l.SetText(text);
        l.SetFontSize(size);
        l.SetColor(c);
        l.SetAlignment(h, v);
        // Remembering each label here is what lets MissingGlyphs check it later, so a label added
        // by any other route would escape that check.
        labels.push_back(&l);
        return l;
    }
    ui::Label& Caption(Node& parent, const char* text, float y) {
        Node& n = At(parent, "caption", {70, y}, {940, 44});
        return Text(n, text, 30, {120, 110, 96, 255});
    }
    // Builds the button as a coloured image with a stretched child for its text. The state colours
    // act on the image's own colour, so one colour block serves all three buttons.
    ui::Button& MakeButton(Node& parent, const char* name, const char* text, Vec2 corner, Color c) {
        Node& n = At(parent, name, corner, {290, 110});
        ui::Image& img = Fill(n, c, 30);
        img.SetOutline(3, {0, 0, 0, 40});
        ui::Button& b = n.AddComponent<ui::Button>();
        ui::ColorBlock colors;
        colors.pressed = {170, 170, 170, 255};
        colors.disabled = {230, 230, 230, 110};
        // With no fade a state's colour applies at once, so the pixel checks do not depend on how
        // far a transition has run.
        colors.fadeDuration = 0;
        b.SetColors(colors);
        Node& label = n.AddChild("label");
        ui::RectTransform::Of(label).Stretch();
        Text(label, text, 40, kPaper, ui::HorizontalAlign::Center)
            .SetFontStyle(engine::FontStyle::Bold);
        return b;
    }

    // Lays the page out from top to bottom at fixed positions. The pixel checks in the first test
    // read points inside the buttons, slider and timer, so moving one of those means moving its
    // probe too.
    void Build(Node& root) {
        Fill(root, kPaper);
        Node& title = At(root, "title", {70, 50}, {940, 90});
        Text(title, "Zentaro <color=#2E6E8C>interface</color>", 72, kInk)
            .SetFontStyle(engine::FontStyle::Bold);
        Node& sub = At(root, "subtitle", {70, 140}, {940, 50});
        Text(sub, "<i>Every element of the toolkit on one reference canvas</i>", 32,
             {110, 104, 96, 255});

        // Buttons in their states.
        Caption(root, "BUTTONS", 215);
        // The three buttons are 290 wide with gaps of 35: 70 to 360, 395 to 685 and 720 to 1010,
        // which leaves the same margin of 70 on both sides of the 1080 page.
        MakeButton(root, "play", "Play", {70, 265}, kSea);
        MakeButton(root, "pressed", "Pressed", {395, 265}, kTerracotta);
        MakeButton(root, "disabled", "Disabled", {720, 265}, kOlive).SetInteractable(false);

        // Toggles and a slider.
        Caption(root, "TOGGLES AND SLIDER", 405);
        // The first pass makes the toggle that is on, at x 70, and the second the one that is off,
        // at 70 + 130 = 200. The mark is inset by 20 on each side: 96 - 40 = 56.
        for (int i = 0; i < 2; ++i) {
            Node& t = At(root, i == 0 ? "toggle on" : "toggle off",
                         {70.0f + 130.0f * static_cast<float>(i), 455}, {96, 96});
            ui::Image& box = Fill(t, kMist, 22);
            box.SetOutline(4, kSea);
            ui::Toggle& toggle = t.AddComponent<ui::Toggle>();
            Node& mark = At(t, "check", {20, 20}, {56, 56});
            ui::Image& dot = Fill(mark, kSea);
            dot.SetShape(ui::ImageShape::Circle);
            toggle.SetCheckmark(&dot);
            toggle.SetIsOn(i == 0);
        }
        // The bar runs from x 360 to 1010 and y 483 to 523, so its middle line, 503, is also that
        // of the toggles (455 + 48).
        Node& sliderNode = At(root, "slider", {360, 483}, {650, 40});
        Fill(sliderNode, kMist, 20);
        ui::Slider& slider = sliderNode.AddComponent<ui::Slider>();
        Node& fill = sliderNode.AddChild("fill");
        ui::RectTransform::Of(fill).Stretch();
        Fill(fill, kGold, 20);
        Node& track = sliderNode.AddChild("track");
        // The handle travels along a track 20 shorter at each end, half the bar's height, so the
        // knob's centre stops where the rounded ends begin.
        ui::RectTransform::Of(track).Stretch(20, 0, 20, 0);
        Node& handle = track.AddChild("handle");
        ui::RectTransform::Of(handle).SetSizeDelta({72, 72});
        ui::Image& knob = Fill(handle, {255, 255, 255, 255});
        knob.SetShape(ui::ImageShape::Circle);
        knob.SetOutline(5, kGold);
        slider.SetFillRect(&ui::RectTransform::Of(fill));
        slider.SetHandleRect(&ui::RectTransform::Of(handle));
        slider.SetValue(0.65f);

        // Images: shapes and partial fills.
        Caption(root, "IMAGES AND FILLS", 590);
        // A full pale disc lies under the arc, so the part the radial fill leaves out shows kMist
        // rather than the page. The first test relies on that.
        Node& ring = At(root, "timer", {70, 645}, {200, 200});
        ui::Image& back = Fill(ring, kMist);
        back.SetShape(ui::ImageShape::Circle);
        Node& arc = At(ring, "arc", {0, 0}, {200, 200});
        timer = &Fill(arc, kTerracotta);
        timer->SetShape(ui::ImageShape::Circle);
        timer->SetFillMethod(ui::FillMethod::Radial360);
        timer->SetFillOrigin(static_cast<int>(ui::Origin360::Top));
        // 0.62 of a turn is about 223 degrees clockwise from the top, so the upper right quarter
        // is filled and the upper left one stays empty.
        timer->SetFillAmount(0.62f);
        timer->SetOutline(6, kInk);
        Node& square = At(root, "square", {310, 645}, {200, 200});
        ui::Image& sq = Fill(square, kSea, 36);
        sq.SetFillMethod(ui::FillMethod::Radial360);
        sq.SetFillOrigin(static_cast<int>(ui::Origin360::Left));
        sq.SetFillClockwise(false);
        // 0.8 of a turn is 288 degrees, leaving a gap of 72. No image lies behind this one, so the
        // page shows through the gap.
        sq.SetFillAmount(0.8f);
        Node& star = At(root, "star", {550, 645}, {200, 200});
        std::vector<Vec2> points;
        // Ten corners 36 degrees apart alternate between an outer radius of 0.5 and an inner one
        // of 0.21, which makes five points. Starting a quarter turn back puts the first corner at
        // the top: 0.52 - 0.5 = 0.02. The lowest tips reach about 0.92, so the star stays inside
        // the unit square.
        for (int k = 0; k < 10; ++k) {
            const float r = k % 2 == 0 ? 0.5f : 0.21f;
            const float t = 3.14159265f * static_cast<float>(k) / 5 - 3.14159265f / 2;
            points.push_back({0.5f + r * std::cos(t), 0.52f + r * std::sin(t)});
        }
        ui::Image& starImg = Fill(star, kGold);
        starImg.SetPolygon(points);
        starImg.SetOutline(4, {150, 100, 30, 255});
        for (int i = 0; i < 2; ++i) {
            Node& bar = At(root, "bar", {790, 660.0f + 100.0f * static_cast<float>(i)}, {220, 60});
            Fill(bar, kMist, 30);
            Node& inner = At(bar, "fill", {0, 0}, {220, 60});
            ui::Image& f = Fill(inner, i == 0 ? kOlive : kTerracotta, 30);
            // The two bars fill from different origins, to 0.7 * 220 = 154 and 0.4 * 220 = 88
            // units.
            f.SetFillMethod(ui::FillMethod::Horizontal);
            f.SetFillOrigin(i == 0 ? 0 : 1);
            f.SetFillAmount(i == 0 ? 0.7f : 0.4f);
        }

        // Rich text, justified.
        Caption(root, "RICH TEXT, JUSTIFIED", 880);
        Node& panel = At(root, "panel", {70, 930}, {940, 300});
        Fill(panel, {255, 255, 255, 255}, 24).SetOutline(2, kMist);
        Node& para = panel.AddChild("paragraph");
        ui::RectTransform::Of(para).Stretch(32, 24, 32, 24);
        Text(para,
             "Twenty regions, five guardians each. <b>Bold</b>, <i>italic</i>, "
             "<color=#C45C3E>coloured</color> and <size=46>larger</size> words share one "
             "justified paragraph that wraps across the width of its box, every line but the "
             "last stretched edge to edge.",
             34, kInk, ui::HorizontalAlign::Justified, ui::VerticalAlign::Top);

        // Right to left.
        Caption(root, "RIGHT TO LEFT", 1245);
        Node& arabic = At(root, "arabic", {70, 1290}, {940, 70});
        ui::Label& ar = Text(arabic, "مرحبا بكم في إيطاليا، أرض الفن والطعام", 44, kSea,
                             ui::HorizontalAlign::Right);
        // Reading direction is set apart from alignment: Right in the call above only places the
        // line.
        ar.SetRightToLeft(true);

        // Overflow: linked and truncated.
        Caption(root, "LINKED OVERFLOW AND ELLIPSIS", 1375);
        Node& left = At(root, "column 1", {70, 1420}, {450, 130});
        Node& right = At(root, "column 2", {560, 1420}, {450, 130});
        ui::Label& first = Text(left,
                                "A card's body text runs on from the first column into the "
                                "second one when the first is full, keeping its styles.",
                                30, kInk, ui::HorizontalAlign::Left, ui::VerticalAlign::Top);
        first.SetOverflow(ui::TextOverflow::Linked);
        ui::Label& second =
            Text(right, "", 30, kTerracotta, ui::HorizontalAlign::Left, ui::VerticalAlign::Top);
        // The second label starts with no text of its own and receives what does not fit in the
        // first. Both were made through Text, so the glyph check covers the overflow as well.
        first.SetOverflowLabel(&second);
        Node& cut = At(root, "truncated", {70, 1555}, {940, 46});
        ui::Label& trunc = Text(cut,
                                "A single line that is far too long for its box ends in an "
                                "ellipsis instead of running off",
                                30, {110, 104, 96, 255});
        // Wrapping has to be off for this case, or the sentence could break into lines instead of
        // running past the box's width.
        trunc.SetWrapping(false);
        trunc.SetOverflow(ui::TextOverflow::Truncate);

        // A long list in a scroll view.
        Caption(root, "SCROLL LIST (200 ITEMS)", 1615);
        Node& view = At(root, "list", {70, 1660}, {940, 230});
        Fill(view, kMist, 20);
        // The content is far taller than its 230 unit window, so without the mask the items would
        // draw over the rest of the page.
        view.AddComponent<ui::RectMask>();
        ui::ScrollRect& scroll = view.AddComponent<ui::ScrollRect>();
        Node& content = view.AddChild("content");
        ui::RectTransform& crt = ui::RectTransform::Of(content);
        // Anchored along the whole top edge with the pivot on that edge, the content takes the
        // view's width and grows downwards. Its height starts at zero and comes from the group's
        // fit: 200 * 64 + 199 * 10 + 24 = 14814.
        crt.SetAnchors({0, 0}, {1, 0});
        crt.SetPivot({0.5f, 0});
        crt.SetSizeDelta({0, 0});
        ui::LayoutGroup& group = content.AddComponent<ui::LayoutGroup>(ui::Axis::Vertical);
        group.SetPadding({16, 12, 16, 12});
        group.SetSpacing(10);
        group.SetFitContent(true);
        scroll.SetContent(&crt);
        for (int i = 0; i < 200; ++i) {
            Node& item = content.AddChild("item");
            ui::RectTransform::Of(item).SetSizeDelta({0, 64});
            Fill(item, i % 2 == 0 ? Color{255, 255, 255, 255} : Color{250, 247, 240, 255}, 14);
            Node& text = item.AddChild("text");
            ui::RectTransform::Of(text).Stretch(24, 0, 24, 0);
            Text(text,
                 "Level " + std::to_string(i + 1) + "  <color=#8C8270>· guardian " +
                     std::to_string(i % 5 + 1) + "</color>",
                 30, kInk);
        }
        // The scroll range is 14814 - 230 = 14584 units, so 0.02 moves the list about 292 units, a
        // few items from its end.
        scroll.SetNormalizedPosition({0, 0.02f});
    }

    // Runs one step of 1/30 s and then draws it. The loop goes first so that the picture shows the
    // state after the update, and the canvas must begin and end inside the renderer's frame
    // because it draws through that renderer.
    void Frame() {
        loop.Frame(1.0f / 30);
        // Clearing to pure black, not kBar, lets the letterbox test tell a bar that was drawn from
        // one that was not.
        renderer.BeginFrame(0, 0, 0);
        canvas.Begin();
        engine::ui::UiCanvas::DrawAll(loop, canvas);
        canvas.End();
        renderer.EndFrame();
    }

    // Asks each label's finished layout, so it sees the text after rich text, wrapping and
    // overflow are resolved. Pieces without a shaped run are skipped.
    bool MissingGlyphs() {
        for (ui::Label* l : labels) {
            for (const ui::TextPiece& p : l->Layout().pieces) {
                if (p.run != nullptr && p.run->missingGlyphs) return true;
            }
        }
        return false;
    }
};

// An empty variable counts as unset. The caller owns the temp folder and must keep it alive until
// the picture is written.
std::string OutDir(test::TempDir& temp) {
    std::string dir;
    if (const char* out = std::getenv("ZT_VISUAL_OUT")) dir = out;
    if (dir.empty()) dir = temp.Path().string();
    std::filesystem::create_directories(dir);
    return dir;
}

TEST(UiSample, DrawsEveryElementOnThePortraitCanvas) {
    Sample s(1080, 1920);
    ASSERT_TRUE(s.shaper.HasFonts());
    // Hold the middle button down: it shows pressed (tinted and shrunk).
    s.events.ProcessPointer({engine::PointerEvent::Kind::Down, 0, 540, 320, 0});
    for (int i = 0; i < 6; ++i) s.Frame();
    EXPECT_FALSE(s.MissingGlyphs());
    std::vector<std::uint8_t> px;
    std::int32_t w = 0, h = 0;
    ASSERT_TRUE(s.renderer.ReadPixels(px, w, h));
    auto at = [&](int x, int y) { return test::PixelAt(px, w, x, y); };
    // The page colour, the sea-blue button, the darker pressed one, the faded disabled one.
    EXPECT_NEAR(at(20, 20)[0], kPaper.r, 2);
    EXPECT_NEAR(at(100, 290)[2], kSea.b, 3);
    // The probe lies 25 units in from the button's left and top edges, clear of the centred text
    // and with room for the shrink. Red must fall below 196 - 30 = 166; a miss that hit the page
    // would read about 246.
    EXPECT_LT(at(420, 290)[0], kTerracotta.r - 30);
    // The disabled colour is translucent, so the page behind it (green 242) lifts the button's
    // green from 140 to above 180.
    EXPECT_GT(at(740, 290)[1], kOlive.g + 40);
    // The timer: filled at the top right (clockwise from the top), empty top left.
    EXPECT_NEAR(at(210, 700)[0], kTerracotta.r, 3);
    // The timer's centre is 170, 745. This point lies about 312 degrees clockwise from the top,
    // beyond the 223 that are filled, while the one before it lies at about 42.
    EXPECT_NEAR(at(120, 700)[0], kMist.r, 3);
    // The slider's fill reaches about 65% along; the knob is white.
    EXPECT_NEAR(at(400, 503)[0], kGold.r, 3);
    // The fill ends near 360 + 0.65 * 650 = 782 and the knob around it is 72 wide, so x 960 shows
    // bare track.
    EXPECT_NEAR(at(960, 503)[0], kMist.r, 3);
    test::TempDir temp;
    std::string error;
    const std::string path = (std::filesystem::path(OutDir(temp)) / "ui-sample.png").string();
    EXPECT_TRUE(WritePng(path, px, w, h, error)) << error;
}

// Fitting 1920 units into 1080 pixels gives a scale of 0.5625, so the page is 607.5 pixels wide
// and spans about 656.25 to 1263.75.
TEST(UiSample, LetterBoxesALandscapeWindow) {
    Sample s(1920, 1080);
    s.Frame();
    std::vector<std::uint8_t> px;
    std::int32_t w = 0, h = 0;
    ASSERT_TRUE(s.renderer.ReadPixels(px, w, h));
    // Bars exactly the bar colour right up to the canvas; the page just inside it.
    for (int y : {0, 540, 1079}) {
        // 655 and 1265 are the pixels just outside the page's two edges, so a bar that stopped
        // short or blended with the page would fail the exact comparison.
        for (int x : {0, 300, 655, 1265, 1919}) {
            const test::Rgba p = test::PixelAt(px, w, x, y);
            EXPECT_EQ(p[0], kBar.r) << x << "," << y;
            EXPECT_EQ(p[1], kBar.g) << x << "," << y;
            EXPECT_EQ(p[2], kBar.b) << x << "," << y;
        }
    }
    EXPECT_NEAR(test::PixelAt(px, w, 660, 5)[0], kPaper.r, 2);
    test::TempDir temp;
    std::string error;
    const std::string path =
        (std::filesystem::path(OutDir(temp)) / "ui-sample-landscape.png").string();
    EXPECT_TRUE(WritePng(path, px, w, h, error)) << error;
}

}  // namespace
}  // namespace zt::platform
