// Cost of one frame of the largest shipped level's board under the level's
// widgets: the engine's frame (components, the board's turn and clock, tweens)
// and the draw list the canvas hands the renderer (tessellated, counted, not
// rasterized), with a piece always mid-turn so the board redraws
// every frame.
//
// The busiest level frame: the largest shipped level solved, the orb walking
// its path with its trail and the victory burst, the creature at the end, all
// on the real board under the level's widgets (the walk starts again as soon as
// it ends). Goal: 0.5 ms.
//
// Counters, per timed frame: "triangles" and "draw calls" handed to the renderer
// (and "particles" alive on the busiest frame).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "../../game/level/BoardStandIn.hpp"
#include "UiFrame.hpp"
#include "base/Log.hpp"
#include "engine/Camera.hpp"
#include "engine/EngineLoop.hpp"
#include "engine/Localization.hpp"
#include "engine/Node.hpp"
#include "engine/Scene.hpp"
#include "engine/render/Canvas.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "game/level/BoardBuilder.hpp"
#include "game/level/BoardView.hpp"
#include "game/level/LevelWidgetsBuilder.hpp"
#include "game/level/Orb.hpp"
#include "game/level/PathEndCreature.hpp"
#include "platform/headless/SoftwareRenderer.hpp"
#include "platform/text/FontShaper.hpp"
#include "rules/board/LevelSolver.hpp"
#include "rules/content/ContentLoader.hpp"
#include "rules/play/LevelAttempt.hpp"
#include "rules/progress/GameSession.hpp"

namespace {

using namespace zt;
using namespace zt::game;

struct Rig {
    explicit Rig(bool solved = false) : solved_(solved) {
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
        if (solved && !level_test::SolveByMinimumTaps(*attempt, *level)) {
            error = level->id + " could not be solved";
            return;
        }
        board = &BuildBoard(root, context, *attempt, *level);
        BuildLevelWidgets(root, context, *attempt);
        if (solved && !PlaceOrb()) return;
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
    // The orb and the creature on the board's world, as the ending puts them.
    bool PlaceOrb() {
        engine::Camera* camera = board->GetCamera();
        engine::Node* world = camera != nullptr ? camera->GetNode().Parent() : nullptr;
        Int2 start;
        if (world == nullptr ||
            !LevelSolver::TryFindPosition(level->Tiles(), ETile::Start, start)) {
            error = "no world or no start to walk from";
            return false;
        }
        orb = &world->AddChild("Orb").AddComponent<Orb>();
        orb->Setup(board->Geometry(), start, OrbColors::For(level->guardian, content.settings));
        creature = &world->AddChild("Creature").AddComponent<PathEndCreature>();
        creature->Setup(false, {}, [] { return CrystalCount{3, 20}; });
        creature->Place(board->Geometry(), level->Tiles());
        creature->PathCompleted();
        orb->Reached.SubscribeForever([this](Int2 c) { creature->OrbReached(c); });
        board->worldPieces.Add(*orb);
        board->worldPieces.Add(*creature);
        Walk();
        return true;
    }
    void Walk() {
        orb->Walk(attempt->SecondaryPath(), attempt->PrimaryPath(), [this] { again = true; });
    }
    void Frame() {
        if (solved_) {
            if (again) {
                again = false;
                Walk();
            }
        } else if (!board->IsTurning(cell)) {
            board->TapCell(cell);
        }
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
    Orb* orb = nullptr;
    PathEndCreature* creature = nullptr;
    bool again = false;
    bool solved_ = false;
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

void BM_LevelFrameBusiest(benchmark::State& state) {
    Rig rig(true);
    if (!rig.Ready(state)) return;
    zt::bench::RunOrbFrames(state, rig);
}
BENCHMARK(BM_LevelFrameBusiest)->Unit(benchmark::kMicrosecond);

}  // namespace
