// A test card of everything the canvas draws, rendered headless and saved as a
// PNG for people to look at ($ZT_VISUAL_OUT names the folder; otherwise a temp
// folder that is removed again). The checks look at a few telling pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "PlatformTestSupport.hpp"
#include "engine/render/Canvas.hpp"
#include "platform/headless/PngWriter.hpp"
#include "platform/headless/SoftwareRenderer.hpp"
#include "platform/sdl/SdlRenderer.hpp"
#include "platform/text/FontShaper.hpp"

namespace zt::platform {
namespace {

using engine::Canvas;
using engine::Color;
using engine::FontStyle;
using engine::PointF;
using engine::RectF;

constexpr float kPi = std::numbers::pi_v<float>;

struct Card {
    explicit Card(engine::Renderer& target) : renderer(target) {}
    engine::Renderer& renderer;
    FontShaper shaper{&renderer};
    Canvas canvas{renderer};
    bool missingGlyphs = false;

    void Text(const char* text, float size, FontStyle style, bool rtl, PointF at, Color color,
              bool alignRight = false) {
        const engine::ShapedRun run = shaper.Shape(text, size, style, rtl);
        missingGlyphs = missingGlyphs || run.missingGlyphs;
        canvas.DrawShapedRun(run, alignRight ? PointF{at.x - run.advance, at.y} : at, color);
    }

    void Draw() {
        renderer.BeginFrame(0, 0, 0);
        canvas.Begin();
        const engine::GradientStop sky[] = {{0, Color{18, 32, 72, 255}},
                                            {0.55f, Color{52, 98, 158, 255}},
                                            {1, Color{236, 214, 170, 255}}};
        canvas.LinearGradientRect({0, 0, 960, 720}, sky, engine::GradientDirection::Vertical);

        // Title block in three languages.
        canvas.FillRoundedRect({30, 24, 900, 190}, engine::CornerRadii{28, 28, 6, 6},
                               Color{250, 247, 240, 235});
        Text("Zentaro — the regions of Italy", 40, FontStyle::Bold, false, {60, 80},
             Color{30, 30, 40, 255});
        Text("città, perché: un viaggio tra le regioni", 30, FontStyle::Italic, false, {60, 130},
             Color{120, 40, 40, 255});
        Text("مرحبا بكم في إيطاليا", 40, FontStyle::Regular, true, {900, 188},
             Color{20, 90, 60, 255}, true);
        Text("Regular Bold", 22, FontStyle::Regular, false, {60, 186}, Color{60, 60, 60, 255});

        // Horizontal gradient bar with a hard stop.
        const engine::GradientStop bar[] = {
            {0, Color{0, 146, 70, 255}},         {0.333f, Color{0, 146, 70, 255}},
            {0.333f, Color{241, 242, 241, 255}}, {0.666f, Color{241, 242, 241, 255}},
            {0.666f, Color{206, 43, 55, 255}},   {1, Color{206, 43, 55, 255}}};
        canvas.LinearGradientRect({60, 240, 240, 40}, bar, engine::GradientDirection::Horizontal);
        const engine::GradientStop fade[] = {{0, Color{255, 200, 60, 255}},
                                             {1, Color{255, 200, 60, 0}}};
        canvas.LinearGradientRect({320, 240, 240, 40}, fade, engine::GradientDirection::Horizontal);

        // Thick arcs: a progress ring and a round-capped arc.
        canvas.StrokeCircle({160, 420}, 80, 4, Color{255, 255, 255, 90});
        canvas.StrokeArc({160, 420}, 80, -kPi / 2, kPi * 1.4f, 18, Color{255, 170, 40, 255},
                         engine::LineCap::Round);
        canvas.FillRadial({160, 420}, 50, 0.62f, -kPi / 2, true, Color{80, 200, 120, 220});
        canvas.FillCircle({160, 420}, 22, Color{250, 250, 250, 255});

        // A concave star with an outline.
        std::vector<PointF> star;
        for (int k = 0; k < 10; ++k) {
            const float r = k % 2 == 0 ? 95.0f : 38.0f;
            const float t = kPi * static_cast<float>(k) / 5 - kPi / 2;
            star.push_back({420 + r * std::cos(t), 430 + r * std::sin(t)});
        }
        canvas.FillPolygon(star, Color{250, 205, 50, 255});
        engine::StrokeStyle outline;
        outline.width = 5;
        outline.closed = true;
        outline.join = engine::LineJoin::Miter;
        canvas.StrokePolyline(star, outline, Color{120, 70, 10, 255});

        // Rotated, translucent rounded rectangles and a pie.
        canvas.PushTransform();
        canvas.Translate(690, 420);
        for (int i = 0; i < 3; ++i) {
            canvas.PushTransform();
            canvas.Rotate(0.35f * static_cast<float>(i) - 0.35f);
            canvas.FillRoundedRect({-90, -60, 180, 120}, engine::CornerRadii::All(24),
                                   Color{static_cast<std::uint8_t>(80 + 70 * i), 90,
                                         static_cast<std::uint8_t>(200 - 60 * i), 110});
            canvas.PopTransform();
        }
        canvas.PopTransform();
        canvas.FillPie({860, 300}, 50, -kPi / 3, kPi * 1.5f, Color{200, 60, 200, 255});

        // Polylines: joins and caps, from hairline to thick.
        const engine::LineJoin joins[] = {engine::LineJoin::Miter, engine::LineJoin::Round,
                                          engine::LineJoin::Bevel};
        for (int i = 0; i < 3; ++i) {
            const float x = 70 + 300 * static_cast<float>(i);
            const std::vector<PointF> zig = {
                {x, 680}, {x + 60, 580}, {x + 120, 680}, {x + 180, 600}, {x + 240, 640}};
            engine::StrokeStyle s;
            s.width = 14;
            s.join = joins[i];
            s.cap = i == 1 ? engine::LineCap::Round
                           : (i == 2 ? engine::LineCap::Square : engine::LineCap::Butt);
            canvas.StrokePolyline(zig, s, Color{30, 40, 70, 230});
            s.width = 1;
            canvas.StrokePolyline(zig, s, Color{255, 255, 255, 255});
        }

        // A generated texture, scaled, tinted and clipped.
        std::vector<std::uint8_t> checker(16 * 16 * 4);
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                const std::uint8_t v = ((x / 4 + y / 4) % 2) != 0 ? 255 : 60;
                const auto i = static_cast<std::size_t>((y * 16 + x) * 4);
                checker[i] = checker[i + 1] = checker[i + 2] = v;
                checker[i + 3] = 255;
            }
        }
        const engine::TextureId tex = renderer.CreateTexture(16, 16, checker);
        canvas.PushClip({600, 230, 120, 70});
        canvas.TexturedQuad(tex, {590, 220, 140, 90}, {0, 0, 1, 1}, Color{255, 230, 200, 255});
        canvas.PopClip();
        canvas.End();
        renderer.EndFrame();
    }
};

TEST(TestCard, RendersTextShapesAndGradients) {
    SoftwareRenderer screen{960, 720};
    Card card{screen};
    ASSERT_TRUE(card.shaper.HasFonts());
    card.Draw();
    EXPECT_FALSE(card.missingGlyphs);
    std::vector<std::uint8_t> px;
    std::int32_t w = 0, h = 0;
    ASSERT_TRUE(card.renderer.ReadPixels(px, w, h));
    auto at = [&](int x, int y) { return test::PixelAt(px, w, x, y); };
    // The star's middle is yellow; a notch between its points shows the sky.
    EXPECT_GT(at(420, 430)[0], 240);
    EXPECT_GT(at(420, 430)[1], 195);
    EXPECT_LT(at(420, 430)[2], 70);
    const float notch = -kPi / 2 + kPi / 5;
    const test::Rgba sky = at(static_cast<int>(420 + 70 * std::cos(notch)),
                              static_cast<int>(430 + 70 * std::sin(notch)));
    EXPECT_LT(sky[0], 150);
    // The orange arc at the top of the ring.
    EXPECT_GT(at(160, 340)[0], 240);
    EXPECT_LT(at(160, 340)[2], 80);
    // Flag colours in the bar, the clip keeps the texture inside its rectangle.
    EXPECT_GT(at(100, 260)[1], 130);
    EXPECT_GT(at(280, 260)[0], 190);
    // Left of the clip only sky shows, the same as beside the quad; inside it the checker.
    for (std::size_t ch = 0; ch < 3; ++ch) EXPECT_NEAR(at(595, 262)[ch], at(580, 262)[ch], 1);
    EXPECT_GT(std::abs(at(605, 262)[0] - at(580, 262)[0]), 20);
    std::string dir;
    test::TempDir temp;
    if (const char* out = std::getenv("ZT_VISUAL_OUT")) dir = out;
    if (dir.empty()) dir = temp.Path().string();
    std::filesystem::create_directories(dir);
    std::string error;
    EXPECT_TRUE(WritePng((std::filesystem::path(dir) / "test-card.png").string(), px, w, h, error))
        << error;
}

// The same card through SDL's software renderer, which a window without a GPU
// draws with. It snaps vertices to whole pixels and leaves seams along some
// shared edges, so the pictures differ at edges; a wrong blend mode, texture
// format or vertex layout on the window's side would differ everywhere.
TEST(TestCard, WindowsSoftwareRendererDrawsTheSameCard) {
    SoftwareRenderer headless{960, 720};
    std::string error;
    const auto window = SdlRenderer::Offscreen(960, 720, error);
    ASSERT_NE(window, nullptr) << error;
    Card a{headless}, b{*window};
    a.Draw();
    window->RequestCapture();
    b.Draw();
    std::vector<std::uint8_t> pa, pb;
    std::int32_t wa = 0, ha = 0, wb = 0, hb = 0;
    ASSERT_TRUE(headless.ReadPixels(pa, wa, ha));
    ASSERT_TRUE(window->ReadPixels(pb, wb, hb));
    ASSERT_EQ(wa, wb);
    ASSERT_EQ(ha, hb);
    constexpr int kBlock = 24;
    double total = 0, worstBlock = 0;
    for (int by = 0; by < ha / kBlock; ++by) {
        for (int bx = 0; bx < wa / kBlock; ++bx) {
            double block = 0;
            for (int y = by * kBlock; y < (by + 1) * kBlock; ++y) {
                for (int x = bx * kBlock; x < (bx + 1) * kBlock; ++x) {
                    const test::Rgba p = test::PixelAt(pa, wa, x, y),
                                     q = test::PixelAt(pb, wb, x, y);
                    for (std::size_t ch = 0; ch < 3; ++ch) block += std::abs(p[ch] - q[ch]);
                }
            }
            block /= kBlock * kBlock * 3;
            total += block;
            worstBlock = std::max(worstBlock, block);
        }
    }
    const double mean = total / ((wa / kBlock) * (ha / kBlock));
    std::printf(
        "[ card ] headless against the window's software renderer: mean %.2f, worst block %.2f\n",
        mean, worstBlock);
    EXPECT_LT(mean, 4.0);
    EXPECT_LT(worstBlock, 40.0);
}

}  // namespace
}  // namespace zt::platform
