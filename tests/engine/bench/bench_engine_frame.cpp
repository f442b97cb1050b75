// Cost of one engine frame over a busy scene, and of a ray cast into it.
#include <benchmark/benchmark.h>

#include "../FrameWorkload.hpp"
#include "engine/Camera.hpp"

using namespace zt;
using namespace zt::engine;

static void BM_EngineFrame(benchmark::State& state) {
    EngineLoop loop;
    int ticks = 0;
    test::BuildWorkload(loop, static_cast<int>(state.range(0)), &ticks);
    for (int i = 0; i < 10; ++i) loop.Frame(1.0f / 60);  // past every Start
    for (auto _ : state) loop.Frame(1.0f / 60);
    benchmark::DoNotOptimize(ticks);
    // Counts the workload size once per frame, so the item rates of the 100, 300 and 1000 runs can
    // be compared with each other.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EngineFrame)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);

static void BM_CameraRaycast(benchmark::State& state) {
    EngineLoop loop;
    int ticks = 0;
    test::BuildWorkload(loop, static_cast<int>(state.range(0)), &ticks);
    Node& n = loop.Scenes().ActiveScene()->CreateNode("camera");
    n.GetTransform().position = {10, 10, 7};
    // Pitched by 90 degrees, the camera looks straight down.
    n.GetTransform().eulerAngles = {90, 0, 0};
    auto& camera = n.AddComponent<Camera>();
    camera.orthographicSize = 10;
    float x = 0;
    for (auto _ : state) {
        // Moves the ray 7 pixels per cast, from 7 up to 1001 and then back to 0, so that
        // successive casts do not repeat one pixel.
        x = x > 1000 ? 0 : x + 7;
        benchmark::DoNotOptimize(camera.Raycast({x, 960}, "Tile"));
    }
}
BENCHMARK(BM_CameraRaycast)->Arg(300)->Unit(benchmark::kMicrosecond);
