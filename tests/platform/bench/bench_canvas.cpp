// Drawing costs: tessellating a busy frame, and rasterizing a full portrait frame
// in the headless backend's rasterizer and in SDL's software renderer (what a
// window without a GPU draws with), on the same frames.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "engine/render/Canvas.hpp"
#include "platform/headless/SoftwareRenderer.hpp"
#include "platform/sdl/SdlRenderer.hpp"
#include "platform/text/FontShaper.hpp"
#include "support/NullRenderer.hpp"

namespace {

using namespace zt;
using namespace zt::engine;

// Two hand-built scenes, a dense grid of shapes and a menu-like list, are drawn through Canvas
// under two kinds of measurement. The tessellation runs hand them to a NullRenderer, while the
// rasterizing runs send the same scene functions through Rasterize, which adds the renderer's
// frame calls and a pixel readback around the drawing. Ear clipping is timed alone on a generated
// outline, without a canvas. Inputs such as the star, the label and the outline are built before
// the timed loops, so their cost stays out of the results.
constexpr float kPi = std::numbers::pi_v<float>;

using zt::testsupport::NullRenderer;

// 300 shapes of every kind over a 1080 x 1920 screen: a worst case, heavy on arcs
// and round joins.
void BusyFrame(Canvas& canvas, const std::vector<PointF>& star) {
    canvas.Begin();
    const GradientStop stops[] = {{0, Color{10, 20, 60, 255}}, {1, Color{200, 210, 240, 255}}};
    canvas.LinearGradientRect({0, 0, 1080, 1920}, stops, GradientDirection::Vertical);
    // Fifty cells of six shapes make the 300, seven cells to a row. Cell 49 lands alone in row 7
    // at y = 7 * 260 + 20 = 1840, so its 240-high panel runs past the bottom edge at 1920.
    for (int i = 0; i < 50; ++i) {
        const float x = static_cast<float>(i % 7) * 150 + 20,
                    y = static_cast<float>(i / 7) * 260 + 20;
        // The push and pop keep the offsets from adding up: the shapes use cell-local coordinates,
        // and each Translate must start from the same origin.
        canvas.PushTransform();
        canvas.Translate(x, y);
        canvas.FillRoundedRect({0, 0, 140, 240}, CornerRadii::All(20), Color{240, 240, 240, 255});
        canvas.FillCircle({70, 60}, 40, Color{200, 60, 60, 200});
        canvas.StrokeArc({70, 60}, 50, -kPi / 2, kPi * 1.3f, 8, Color{40, 40, 40, 255},
                         LineCap::Round);
        canvas.FillRadial({70, 180}, 30, 0.6f, -kPi / 2, true, Color{60, 160, 60, 255});
        canvas.FillPolygon(star, Color{250, 200, 40, 255});
        StrokeStyle style;
        style.width = 3;
        // The star's ten points don't repeat the first one, so the outline needs this to join the
        // last point back to it.
        style.closed = true;
        canvas.StrokePolyline(star, style, Color{90, 60, 0, 255});
        canvas.PopTransform();
    }
    canvas.End();
}

std::vector<PointF> Star() {
    std::vector<PointF> star;
    for (int k = 0; k < 10; ++k) {
        // Alternating radii make the shape concave, so it can't be filled as a simple fan from one
        // of its tips. Point 0 is a tip at (110, 130), point 1 a notch about 16 from the centre
        // (70, 130).
        const float r = k % 2 == 0 ? 40.0f : 16.0f;
        const float t = kPi * static_cast<float>(k) / 5;
        star.push_back({70 + r * std::cos(t), 130 + r * std::sin(t)});
    }
    return star;
}

void BM_TessellateBusyFrame(benchmark::State& state) {
    NullRenderer renderer;
    Canvas canvas(renderer);
    const auto star = Star();
    for (auto _ : state) BusyFrame(canvas, star);
    state.counters["triangles"] = static_cast<double>(canvas.Stats().triangles);
}
BENCHMARK(BM_TessellateBusyFrame)->Unit(benchmark::kMicrosecond);

// A menu-like frame: 300 shapes, mostly panels, buttons and text.
void UiFrame(Canvas& canvas, const ShapedRun& label) {
    canvas.Begin();
    canvas.FillRect({0, 0, 1080, 1920}, Color{30, 40, 60, 255});
    for (int i = 0; i < 60; ++i) {
        // Rows are 28 high at a pitch of 31, leaving gaps of 3; the last starts at 59 * 31 = 1829
        // and ends at 1857, still on the screen.
        const float y = static_cast<float>(i) * 31;
        canvas.FillRoundedRect({40, y, 1000, 28}, CornerRadii::All(12), Color{240, 240, 240, 230});
        canvas.FillRect({50, y + 4, 20, 20}, Color{200, 60, 60, 255});
        canvas.FillCircle({1000, y + 14}, 10, Color{60, 160, 60, 255});
        canvas.StrokeRoundedRect({40, y, 1000, 28}, CornerRadii::All(12), 2,
                                 Color{90, 90, 90, 255});
        canvas.DrawShapedRun(label, {90, y + 20}, Color{0, 0, 0, 255});
    }
    canvas.End();
}

void BM_TessellateUiFrame(benchmark::State& state) {
    NullRenderer renderer;
    Canvas canvas(renderer);
    ShapedRun label;
    // The run is filled in by hand, so this benchmark needs neither fonts nor a shaper. Its 16
    // quads are 11 wide at a step of 12 and reach from 16 above the baseline to 4 below.
    label.atlas = 3;
    for (int i = 0; i < 16; ++i) {
        const auto x = static_cast<float>(i * 12);
        label.quads.push_back(GlyphQuad{x, -16, x + 11, 4, 0, 0, 0.1f, 0.1f});
    }
    for (auto _ : state) UiFrame(canvas, label);
    state.counters["drawCalls"] = static_cast<double>(canvas.Stats().drawCalls);
}
BENCHMARK(BM_TessellateUiFrame)->Unit(benchmark::kMicrosecond);

// A region outline the size of a map's: a wobbly closed curve of n points.
std::vector<PointF> Coastline(int n) {
    std::vector<PointF> points;
    for (int k = 0; k < n; ++k) {
        const float t = 2 * kPi * static_cast<float>(k) / static_cast<float>(n);
        // The radius stays within 300 ± 61 and the angle only grows, so the outline winds once
        // around (540, 960) without crossing itself, however wobbly it looks.
        const float r = 300 + 40 * std::sin(7 * t) + 15 * std::sin(31 * t) + 6 * std::sin(97 * t);
        points.push_back({540 + r * std::cos(t), 960 + r * std::sin(t)});
    }
    return points;
}

void BM_EarClipCoastline(benchmark::State& state) {
    const auto points = Coastline(static_cast<int>(state.range(0)));
    std::vector<std::int32_t> triangles, scratch;
    for (auto _ : state) {
        // Clearing keeps the vector's capacity, so later iterations can reuse its memory.
        triangles.clear();
        EarClip(points, triangles, scratch);
        benchmark::DoNotOptimize(triangles.data());
    }
}
BENCHMARK(BM_EarClipCoastline)->Arg(250)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Each frame drawn, finished and read back, as a screenshot is.
template <typename DrawFrame>
void Rasterize(benchmark::State& state, zt::engine::Renderer& renderer, DrawFrame draw) {
    // Null for the headless renderer, which lets one loop serve both backends; only the SDL one is
    // asked for a capture.
    auto* window = dynamic_cast<zt::platform::SdlRenderer*>(&renderer);
    std::vector<std::uint8_t> rgba;
    std::int32_t w = 0, h = 0;
    for (auto _ : state) {
        renderer.BeginFrame(0, 0, 0);
        draw();
        // The request goes in before EndFrame and is repeated in every iteration, ahead of that
        // frame's ReadPixels.
        if (window != nullptr) window->RequestCapture();
        renderer.EndFrame();
        if (!renderer.ReadPixels(rgba, w, h)) state.SkipWithError("no frame");
    }
}

std::unique_ptr<zt::engine::Renderer> MakeRenderer(bool sdl) {
    if (!sdl) return std::make_unique<zt::platform::SoftwareRenderer>(1080, 1920);
    std::string error;
    // A null result means that SDL's renderer could not be made; callers must check for it before
    // building a Canvas on it.
    return zt::platform::SdlRenderer::Offscreen(1080, 1920, error);
}

// Argument 0: the headless rasterizer; 1: SDL's software renderer.
void BM_RasterizeBusyFrame1080x1920(benchmark::State& state) {
    const auto renderer = MakeRenderer(state.range(0) != 0);
    if (renderer == nullptr) return state.SkipWithError("no SDL software renderer");
    Canvas canvas(*renderer);
    const auto star = Star();
    Rasterize(state, *renderer, [&] { BusyFrame(canvas, star); });
}
BENCHMARK(BM_RasterizeBusyFrame1080x1920)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_RasterizeUiFrame1080x1920(benchmark::State& state) {
    const auto renderer = MakeRenderer(state.range(0) != 0);
    if (renderer == nullptr) return state.SkipWithError("no SDL software renderer");
    zt::platform::FontShaper shaper(renderer.get());
    Canvas canvas(*renderer);
    // Shaped once, ahead of the loop, so the timing covers drawing the glyphs but not shaping
    // them.
    const ShapedRun label = shaper.Shape("Valle d'Aosta", 22, FontStyle::Regular, false);
    Rasterize(state, *renderer, [&] { UiFrame(canvas, label); });
}
BENCHMARK(BM_RasterizeUiFrame1080x1920)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
