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

}  // namespace zt::bench
