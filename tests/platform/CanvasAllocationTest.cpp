// Counts heap allocations to hold the canvas to its promise: once a frame has
// been drawn, drawing the same kind of frame again allocates nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <numbers>
#include <vector>

#include "engine/render/Canvas.hpp"
#include "support/AllocationCounter.hpp"
#include "support/NullRenderer.hpp"

namespace zt::engine {
namespace {

using testsupport::NullRenderer;

// The second and third runs repeat the first exactly, so each shape path here, along with the
// transform, clip and opacity stacks, has already met its largest load during the warm-up.
void DrawFrame(Canvas& canvas, const ShapedRun& text, std::span<const PointF> star) {
    constexpr float kPi = std::numbers::pi_v<float>;
    canvas.Begin();
    const GradientStop stops[] = {{0, Color{10, 20, 60, 255}},
                                  {0.6f, Color{60, 90, 160, 255}},
                                  {1, Color{200, 210, 240, 255}}};
    canvas.LinearGradientRect({0, 0, 1080, 1920}, stops, GradientDirection::Vertical);
    for (int i = 0; i < 40; ++i) {
        // Cells run eight to a row: i = 13 is column 5, row 1, so x = 650 and y = 200.
        const float x = static_cast<float>(i % 8) * 130, y = static_cast<float>(i / 8) * 200;
        canvas.PushTransform();
        canvas.Translate(x, y);
        canvas.PushClip({0, 0, 128, 190});
        canvas.PushOpacity(0.9f);
        canvas.FillRoundedRect({4, 4, 120, 180}, CornerRadii::All(16), Color{240, 240, 240, 255});
        canvas.FillCircle({64, 60}, 30, Color{200, 60, 60, 255});
        canvas.StrokeArc({64, 60}, 40, -kPi / 2, kPi * 1.3f, 6, Color{40, 40, 40, 255},
                         LineCap::Round);
        canvas.FillRadial({64, 140}, 20, 0.6f, -kPi / 2, true, Color{60, 160, 60, 255});
        canvas.Rotate(0.1f);
        canvas.FillPolygon(star, Color{250, 200, 40, 255});
        StrokeStyle style;
        style.width = 3;
        style.closed = true;
        canvas.StrokePolyline(star, style, Color{90, 60, 0, 255});
        canvas.DrawShapedRun(text, {10, 170}, Color{0, 0, 0, 255});
        // Texture 5 is neither the run's atlas 3 nor the untextured state of the shapes, so each
        // cell also breaks the batch several times.
        canvas.TexturedQuad(5, {80, 150, 30, 30});
        canvas.PopOpacity();
        canvas.PopClip();
        canvas.PopTransform();
    }
    canvas.End();
}

TEST(CanvasAllocation, SteadyFramesDoNotAllocate) {
    NullRenderer renderer;
    Canvas canvas(renderer);
    ShapedRun text;
    text.atlas = 3;
    for (int i = 0; i < 12; ++i) {
        const auto x = static_cast<float>(i * 9);
        // Glyphs are 8 wide and start 9 apart; y runs from -12 above the baseline to 2 below it.
        text.quads.push_back(GlyphQuad{x, -12, x + 8, 2, 0, 0, 0.1f, 0.1f});
    }
    std::vector<PointF> star;
    for (int k = 0; k < 10; ++k) {
        // Alternating radii make the outline concave, so filling it needs real triangulation.
        const float r = k % 2 == 0 ? 40.0f : 16.0f;
        const float t = std::numbers::pi_v<float> * static_cast<float>(k) / 5;
        star.push_back({64 + r * std::cos(t), 100 + r * std::sin(t)});
    }
    DrawFrame(canvas, text, star);  // warms the buffers up
    {
        // The counted frames have a scope of their own, which closes before the expectations run.
        testsupport::AllocationCount count;
        DrawFrame(canvas, text, star);
        DrawFrame(canvas, text, star);
    }
    EXPECT_EQ(testsupport::AllocationCount::Calls(), 0);
    // A canvas that drew nothing would also allocate nothing, so this proves that geometry did
    // arrive.
    EXPECT_GT(renderer.vertices, 10000u);
}

}  // namespace
}  // namespace zt::engine
