// Engine cost of one gallery frame, headless, without the software rasterizer:
// the frame loop, gestures, tweens, components and the canvas's tessellation
// (triangles are counted, not filled). Also a frame of the 200-item list while
// it scrolls, and a frame whose pixels are drawn (what a screenshot costs). A
// gallery that did not build (no fonts, no canvas, a section missing) stops the
// benchmark with the reason instead of timing nothing.
//
// Counters, each per timed frame: "graphics" drawn by the canvases, and the
// "triangles" and "draw calls" the renderer was handed.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/FrameLoop.hpp"
#include "app/HeadlessBackend.hpp"
#include "app/gallery/Gallery.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "platform/text/FontShaper.hpp"

namespace {

constexpr const char* kListSection = "A list of 200";

std::int64_t GraphicsDrawn(zt::engine::EngineLoop& engine) {
    std::int64_t n = 0;
    for (const zt::engine::ui::UiCanvas* c : zt::engine::ui::UiCanvas::CanvasesOf(engine)) {
        n += c->LastDrawStats().graphicsDrawn;
    }
    return n;
}

struct Rig {
    explicit Rig(bool draw, bool pixels = false) {
        zt::app::HeadlessOptions options;
        options.frames = 1LL << 40;
        options.rasterize = pixels;
        zt::ContentErrors errors;
        if (!backend.Open(options, errors)) {
            error = "the headless backend did not open: " +
                    (errors.empty() ? std::string("no reason given") : errors[0].ToString());
            return;
        }
        const auto* fonts = dynamic_cast<const zt::platform::FontShaper*>(&backend.Get().shaper);
        if (fonts == nullptr || !fonts->HasFonts()) {
            error = "no font could be opened: every label would be empty";
            return;
        }
        backend.Get().shouldRender = [draw](const zt::app::FrameFacts&) { return draw; };
        loop = std::make_unique<zt::app::FrameLoop>(backend.Get(), engine, touch);
        gallery = std::make_unique<zt::app::gallery::Gallery>(
            zt::app::gallery::GalleryContext{engine, touch, backend.Get().shaper});
        gallery->Build();
        if (zt::engine::ui::UiCanvas::CanvasesOf(engine).empty() || gallery->Page() == nullptr) {
            error = "the gallery built no page";
            return;
        }
        if (gallery->List() == nullptr || gallery->SectionTop(kListSection) < 0) {
            error = std::string("the gallery has no '") + kListSection + "' section";
            return;
        }
        // Warm caches: shaped text, layouts.
        for (int i = 0; i < 30; ++i) loop->Step();
        if (draw && GraphicsDrawn(engine) == 0) error = "a drawn gallery frame drew nothing";
    }
    // False (and the benchmark skipped with the reason) when the rig is not what it measures.
    bool Ready(benchmark::State& state) const {
        if (error.empty()) return true;
        state.SkipWithError(error.c_str());
        return false;
    }
    void StartCounting() { backend.Renderer().ResetStats(); }
    void Count(benchmark::State& state) {
        using benchmark::Counter;
        const auto& stats = backend.Renderer().Stats();
        state.counters["graphics"] =
            Counter(static_cast<double>(GraphicsDrawn(engine)));  // of the last frame
        state.counters["triangles"] =
            Counter(static_cast<double>(stats.triangles), Counter::kAvgIterations);
        state.counters["draw calls"] =
            Counter(static_cast<double>(stats.drawCalls), Counter::kAvgIterations);
    }

    zt::app::HeadlessBackend backend;
    zt::engine::EngineLoop engine;
    zt::engine::TouchInput touch;
    std::unique_ptr<zt::app::FrameLoop> loop;
    std::unique_ptr<zt::app::gallery::Gallery> gallery;
    std::string error;
};

void BM_GalleryFrameLogicOnly(benchmark::State& state) {
    Rig rig(false);
    if (!rig.Ready(state)) return;
    for (auto _ : state) rig.loop->Step();
}
BENCHMARK(BM_GalleryFrameLogicOnly)->Unit(benchmark::kMicrosecond);

void BM_GalleryFrameWithTessellation(benchmark::State& state) {
    Rig rig(true);
    if (!rig.Ready(state)) return;
    rig.gallery->Page()->ScrollTo(static_cast<float>(state.range(0)));
    rig.StartCounting();
    for (auto _ : state) rig.loop->Step();
    rig.Count(state);
}
BENCHMARK(BM_GalleryFrameWithTessellation)
    ->Arg(0)
    ->Arg(1920)
    ->Arg(3840)
    ->Unit(benchmark::kMicrosecond);

void BM_GalleryFrameWithPixels(benchmark::State& state) {
    Rig rig(true, true);
    for (auto _ : state) rig.loop->Step();
}
BENCHMARK(BM_GalleryFrameWithPixels)->Unit(benchmark::kMicrosecond);

void BM_ScrollingListFrame(benchmark::State& state) {
    Rig rig(true);
    if (!rig.Ready(state)) return;
    rig.gallery->Page()->ScrollTo(rig.gallery->SectionTop(kListSection) - 100);
    auto* list = rig.gallery->List();
    float offset = 0;
    rig.StartCounting();
    for (auto _ : state) {
        offset += 37;
        if (offset > 17000) offset = 0;
        list->Content()->SetAnchoredPosition({0, -offset});
        rig.loop->Step();
    }
    rig.Count(state);
}
BENCHMARK(BM_ScrollingListFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
