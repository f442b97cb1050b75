#pragma once
// What every screen benchmark times after its own step: one frame's draw list
// of every canvas, handed to the renderer (counted, not filled), and the one
// way a rig that did not build stops its benchmark.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "engine/EngineLoop.hpp"
#include "engine/platform/Renderer.hpp"
#include "engine/render/Canvas.hpp"
#include "engine/ui/UiCanvas.hpp"

namespace zt::bench {

inline void DrawUiFrame(engine::EngineLoop& engine, engine::Renderer& renderer,
                        engine::Canvas& canvas, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    renderer.BeginFrame(r, g, b);
    canvas.Begin();
    engine::ui::UiCanvas::DrawAll(engine, canvas);
    canvas.End();
    renderer.EndFrame();
}

// False (and the benchmark skipped with the reason) when the rig said what went wrong.
inline bool ReadyOrSkip(benchmark::State& state, const std::string& error) {
    if (error.empty()) return true;
    state.SkipWithError(error.c_str());
    return false;
}

// Frames of a rig with an orb walking (rig.Frame(), rig.orb, rig.renderer),
// with the particles, triangles and draw calls of an average frame.
template <typename Rig>
void RunOrbFrames(benchmark::State& state, Rig& rig) {
    state.SetLabel(rig.level->id);
    rig.renderer.ResetStats();
    double particles = 0;
    for (auto _ : state) {
        rig.Frame();
        particles += rig.orb->ParticleCount();
    }
    using benchmark::Counter;
    state.counters["particles"] = Counter(particles, Counter::kAvgIterations);
    state.counters["triangles"] =
        Counter(static_cast<double>(rig.renderer.Stats().triangles), Counter::kAvgIterations);
    state.counters["draw calls"] =
        Counter(static_cast<double>(rig.renderer.Stats().drawCalls), Counter::kAvgIterations);
}

}  // namespace zt::bench
