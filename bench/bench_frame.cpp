// Engine cost of one gallery frame, headless, without the software rasterizer:
// the frame loop, gestures, tweens, components and the canvas's tessellation
// (triangles are counted, not filled). Also a frame of the 200-item list while
// it scrolls, and a frame whose pixels are drawn (what a screenshot costs).

#include <benchmark/benchmark.h>

#include <memory>

#include "app/FrameLoop.hpp"
#include "app/HeadlessBackend.hpp"
#include "app/gallery/Gallery.hpp"
#include "engine/ui/RectTransform.hpp"

namespace {

struct Rig {
    explicit Rig(bool draw, bool pixels = false) {
        zt::app::HeadlessOptions options;
        options.frames = 1LL << 40;
        options.rasterize = pixels;
        zt::ContentErrors errors;
        backend.Open(options, errors);
        backend.Get().shouldRender = [draw](const zt::app::FrameFacts&) { return draw; };
        loop = std::make_unique<zt::app::FrameLoop>(backend.Get(), engine, touch);
        gallery = std::make_unique<zt::app::gallery::Gallery>(
            zt::app::gallery::GalleryContext{engine, touch, backend.Get().shaper});
        gallery->Build();
        // Warm caches: shaped text, layouts.
        for (int i = 0; i < 30; ++i) loop->Step();
    }
    zt::app::HeadlessBackend backend;
    zt::engine::EngineLoop engine;
    zt::engine::TouchInput touch;
    std::unique_ptr<zt::app::FrameLoop> loop;
    std::unique_ptr<zt::app::gallery::Gallery> gallery;
};

void BM_GalleryFrameLogicOnly(benchmark::State& state) {
    Rig rig(false);
    for (auto _ : state) rig.loop->Step();
}
BENCHMARK(BM_GalleryFrameLogicOnly)->Unit(benchmark::kMicrosecond);

void BM_GalleryFrameWithTessellation(benchmark::State& state) {
    Rig rig(true);
    const float scroll = static_cast<float>(state.range(0));
    rig.gallery->Page()->ScrollTo(scroll);
    for (auto _ : state) rig.loop->Step();
    state.counters["triangles"] = static_cast<double>(rig.backend.Renderer().Stats().triangles) /
                                  static_cast<double>(rig.backend.Renderer().Stats().drawCalls + 1);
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
    auto* page = rig.gallery->Page();
    page->ScrollTo(rig.gallery->SectionTop("A list of 200") - 100);
    auto* list = rig.gallery->List();
    float offset = 0;
    for (auto _ : state) {
        offset += 37;
        if (offset > 17000) offset = 0;
        list->Content()->SetAnchoredPosition({0, -offset});
        rig.loop->Step();
    }
}
BENCHMARK(BM_ScrollingListFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
