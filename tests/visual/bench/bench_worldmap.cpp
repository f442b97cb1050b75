// Cost of one world-map frame while a finger drags the map: the engine's frame
// (the drag through the UI event system, components, routines) and the draw
// list the canvas hands the renderer (tessellated, counted, not rasterized), at
// 1080 x 1920. A notch in from the whole country (all twenty regions drawn)
// and close in; and the landing's frame, the camera flying to a region while
// its unlock burst plays.
//
// Counters, per timed frame: "triangles" and "draw calls" handed to the renderer,
// and "moved", the share of frames in which the camera moved.

#include <benchmark/benchmark.h>

#include "../../support/WorldMapRig.hpp"
#include "UiFrame.hpp"
#include "base/Log.hpp"
#include "engine/render/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "game/maps/UnlockParticles.hpp"
#include "platform/headless/SoftwareRenderer.hpp"
#include "platform/text/FontShaper.hpp"

namespace {

using namespace zt;
using namespace zt::game;

struct Bench {
    explicit Bench(bool close) {
        renderer.SetRasterize(false);
        rig.CompleteRegions(7);
        rig.Build();
        // A notch in from the whole country, so the drag moves the camera.
        rig.Map().WheelZoom(close ? 12 : 1);
        Press(engine::PointerEvent::Kind::Down, 540);
        for (int i = 0; i < 4; ++i) Frame();  // the drag under way, caches warm
    }
    void Press(engine::PointerEvent::Kind kind, float x) {
        engine::PointerEvent e;
        e.kind = kind;
        e.x = x;
        e.y = 900;
        events.ProcessPointer(e);
    }
    // The finger sweeps left and right, 16 units a frame, within what the camera
    // can follow a notch in from the whole country.
    void Frame() {
        x_ += step_;
        if (x_ < 460 || x_ > 620) step_ = -step_;
        Press(engine::PointerEvent::Kind::Move, x_);
        rig.engine.Frame(1.0f / 60.0f);
        bench::DrawUiFrame(rig.engine, renderer, canvas, 0, 0, 0);
    }

    ScopedLogSink quiet{[](LogLevel, std::string_view) {}};
    platform::SoftwareRenderer renderer{1080, 1920};
    platform::FontShaper shaper{&renderer};
    engine::Canvas canvas{renderer};
    test::WorldMapRig rig{"English", &shaper};
    engine::ui::EventSystem events{rig.engine};
    float x_ = 540, step_ = 16;
};

void Run(benchmark::State& state, bool close) {
    Bench bench(close);
    bench.renderer.ResetStats();
    int moves = 0;
    for (auto _ : state) {
        const Vec2 before = bench.rig.Map().CameraCentre();
        bench.Frame();
        moves += bench.rig.Map().CameraCentre() == before ? 0 : 1;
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

void BM_WorldMapFramePanningWholeCountry(benchmark::State& state) {
    Run(state, false);
}
BENCHMARK(BM_WorldMapFramePanningWholeCountry)->Unit(benchmark::kMicrosecond);

void BM_WorldMapFramePanningCloseIn(benchmark::State& state) {
    Run(state, true);
}
BENCHMARK(BM_WorldMapFramePanningCloseIn)->Unit(benchmark::kMicrosecond);

// The flight to the region just unlocked with its burst, begun again as
// each flight lands: the most the landing draws in one frame.
void BM_WorldMapFrameLandingFlightAndBurst(benchmark::State& state) {
    Bench bench(false);
    bench.Press(engine::PointerEvent::Kind::Up, 540);
    const ERegionType regions[] = {ERegionType::Veneto, ERegionType::Sicilia};
    int next = 0;
    bench.renderer.ResetStats();
    for (auto _ : state) {
        WorldMapFace& face = *bench.rig.face;
        if (!bench.rig.Map().Flying()) {
            const ERegionType region = regions[next++ % 2];
            face.FocusRegionAnimation(region, [&face, region] { face.CelebrateUnlock(region); });
        }
        bench.rig.engine.Frame(1.0f / 60.0f);
        bench::DrawUiFrame(bench.rig.engine, bench.renderer, bench.canvas, 0, 0, 0);
    }
    using benchmark::Counter;
    state.counters["flights"] = next;
    if (next < 2 && state.iterations() > 200) state.SkipWithError("no flight landed");
    state.counters["sparks"] =
        Counter(static_cast<double>(bench.rig.face->particles.Get()->Alive()), Counter::kDefaults);
    state.counters["triangles"] =
        Counter(static_cast<double>(bench.renderer.Stats().triangles), Counter::kAvgIterations);
}
BENCHMARK(BM_WorldMapFrameLandingFlightAndBurst)->Unit(benchmark::kMicrosecond);

}  // namespace
