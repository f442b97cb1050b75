// Cost of one frame of the largest shipped level's board under the level's
// widgets: the engine's frame (components, the board's turn and clock, tweens)
// and the draw list the canvas hands the renderer (tessellated, counted, not
// rasterized), with a piece always mid-turn so the board redraws
// every frame.
//
// Counters, per timed frame: "triangles" and "draw calls" handed to the renderer.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "UiFrame.hpp"
#include "base/Log.hpp"
#include "engine/EngineLoop.hpp"
#include "engine/Localization.hpp"
#include "engine/Node.hpp"
#include "engine/Scene.hpp"
#include "engine/render/Canvas.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "game/level/BoardBuilder.hpp"
#include "game/level/BoardView.hpp"
#include "game/level/LevelWidgetsBuilder.hpp"
#include "platform/headless/SoftwareRenderer.hpp"
#include "platform/text/FontShaper.hpp"
#include "rules/content/ContentLoader.hpp"
#include "rules/play/LevelAttempt.hpp"
#include "rules/progress/GameSession.hpp"

namespace {

using namespace zt;
using namespace zt::game;

struct Rig {
    Rig() {
        ContentErrors errors;
        const std::string data = std::string(ZT_SOURCE_DIR) + "/data";
        if (!LoadContent(data, content, errors) ||
            !localization.LoadFromFile(data + "/Localization.csv", errors)) {
            error = errors.empty() ? "content did not load" : errors.front().ToString();
            return;
        }
        for (const LevelData& l : content.levels.levelsList) {
            if (level == nullptr || l.Tiles().Cells().size() > level->Tiles().Cells().size())
                level = &l;
        }
        renderer.SetRasterize(false);
        engine::Node& root = loop.Scenes().CreateScene("Level").CreateNode("Canvas");
        auto& ui = root.AddComponent<engine::ui::UiCanvas>();
        ui.SetTextShaper(&shaper);
        ui.SetScreenSize(1080, 1920);
        session.currentLevel = level;
        session.currentRegion = level->region;
        context.content = &content;
        context.session = &session;
        context.localization = &localization;
        attempt = std::make_unique<LevelAttempt>(*level);
        board = &BuildBoard(root, context, *attempt, *level);
        BuildLevelWidgets(root, context, *attempt);
        for (std::int32_t x = 0; x < level->activeDimensions.x && cell.x < 0; ++x) {
            for (std::int32_t y = 0; y < level->activeDimensions.y; ++y) {
                if (attempt->CanRotate({x, y})) {
                    cell = {x, y};
                    break;
                }
            }
        }
        for (int i = 0; i < 20; ++i) Frame();
        if (renderer.Stats().triangles == 0) error = "the board drew nothing";
    }
    void Frame() {
        if (!board->IsTurning(cell)) board->TapCell(cell);
        loop.Frame(1.0f / 60.0f);
        bench::DrawUiFrame(loop, renderer, canvas, 12, 16, 30);
    }
    bool Ready(benchmark::State& state) const { return bench::ReadyOrSkip(state, error); }

    ScopedLogSink quiet{[](LogLevel, std::string_view) {}};
    GameContent content;
    engine::Localization localization;
    GameSession session;
    ScreenContext context;
    const LevelData* level = nullptr;
    platform::SoftwareRenderer renderer{1080, 1920};
    platform::FontShaper shaper{&renderer};
    engine::Canvas canvas{renderer};
    engine::EngineLoop loop;
    std::unique_ptr<LevelAttempt> attempt;
    BoardView* board = nullptr;
    Int2 cell{-1, -1};
    std::string error;
};

void BM_BoardFrameLargestLevelTurning(benchmark::State& state) {
    Rig rig;
    if (!rig.Ready(state)) return;
    rig.renderer.ResetStats();
    for (auto _ : state) rig.Frame();
    using benchmark::Counter;
    state.counters["triangles"] =
        Counter(static_cast<double>(rig.renderer.Stats().triangles), Counter::kAvgIterations);
    state.counters["draw calls"] =
        Counter(static_cast<double>(rig.renderer.Stats().drawCalls), Counter::kAvgIterations);
}
BENCHMARK(BM_BoardFrameLargestLevelTurning)->Unit(benchmark::kMicrosecond);

}  // namespace
