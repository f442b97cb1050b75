// Cost of one region-map frame while a finger drags the map: the engine's frame
// (the drag through the UI event system, the pins and labels following their
// places) and the draw list the canvas hands the renderer (tessellated, counted,
// not rasterized), at 1080 x 1920, on Veneto with pins in every state.
//
// Counters, per timed frame: "triangles" and "draw calls" handed to the renderer,
// and "moved", the share of frames in which the camera moved.

#include <benchmark/benchmark.h>

#include "../../support/RegionMapRig.hpp"
#include "UiFrame.hpp"
#include "base/Log.hpp"
#include "engine/render/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "platform/headless/SoftwareRenderer.hpp"
#include "platform/text/FontShaper.hpp"
#include "rules/core/LevelData.hpp"

namespace {

using namespace zt;
using namespace zt::game;

struct Bench {
    explicit Bench(float zoom) {
        renderer.SetRasterize(false);
        const ERegionType region = *rig.progression.GetFirstRegionType();
        rig.session.currentRegion = region;
        const auto levels = rig.progression.GetRegionLevels(region);
        rig.progression.OnLevelCompleted(*levels[0], 3);
        rig.progression.OnLevelCompleted(*levels[1], 1);
        rig.Open(region);
        rig.Reveal();
        rig.Map().WheelZoom(zoom);
        Press(engine::PointerEvent::Kind::Down, 540);
        for (int i = 0; i < 4; ++i) Frame();  // the drag under way, caches warm
    }
    void Press(engine::PointerEvent::Kind kind, float x) {
        engine::PointerEvent e;
        e.kind = kind;
        e.x = x;
        e.y = 1200;
        events.ProcessPointer(e);
    }
    void Frame() {
        x_ += step_;
        if (x_ < 380 || x_ > 700) step_ = -step_;
        Press(engine::PointerEvent::Kind::Move, x_);
        rig.engine.Frame(1.0f / 60.0f);
        bench::DrawUiFrame(rig.engine, renderer, canvas, 0, 0, 0);
    }

    ScopedLogSink quiet{[](LogLevel, std::string_view) {}};
    platform::SoftwareRenderer renderer{1080, 1920};
    platform::FontShaper shaper{&renderer};
    engine::Canvas canvas{renderer};
    test::RegionMapRig rig{"English", &shaper};
    engine::ui::EventSystem events{rig.engine};
    float x_ = 540, step_ = 16;
};

void Run(benchmark::State& state, float zoom) {
    Bench bench(zoom);
    bench.renderer.ResetStats();
    int moves = 0;
    for (auto _ : state) {
        const Vec2 before = bench.rig.Map().CameraCentre();
        bench.Frame();
        const Vec2 after = bench.rig.Map().CameraCentre();
        moves += after.x == before.x && after.y == before.y ? 0 : 1;
    }
    using benchmark::Counter;
    if (bench.renderer.Stats().triangles == 0) state.SkipWithError("the map drew nothing");
    if (moves == 0) state.SkipWithError("the drag moved nothing");
    state.counters["moved"] = Counter(moves, Counter::kAvgIterations);
    state.counters["triangles"] =
        Counter(static_cast<double>(bench.renderer.Stats().triangles), Counter::kAvgIterations);
    state.counters["draw calls"] =
        Counter(static_cast<double>(bench.renderer.Stats().drawCalls), Counter::kAvgIterations);
}

void BM_RegionMapFramePanning(benchmark::State& state) {
    Run(state, 0);
}
BENCHMARK(BM_RegionMapFramePanning)->Unit(benchmark::kMicrosecond);

void BM_RegionMapFramePanningClose(benchmark::State& state) {
    Run(state, 6);
}
BENCHMARK(BM_RegionMapFramePanningClose)->Unit(benchmark::kMicrosecond);

}  // namespace
