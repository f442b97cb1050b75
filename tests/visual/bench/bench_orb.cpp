// Cost of one frame of the largest shipped level while the orb walks its solved
// path: the engine's frame (the walk, the creature, the particles of the trail
// and of the victory burst at each walk's end) and the draw list the canvas
// hands the renderer (tessellated, counted, not rasterized), over the plain
// stand-in board. The walk starts again as soon as it ends, so the victory
// burst overlaps the next walk's trail for part of every round.
//
// A second pair runs the crystal catch over and over on the largest level with
// two ends: the cover, the row of twenty slots, the counter and the flying
// crystal, with the orb walking under them.
//
// Counters, per timed frame: "particles" alive, "triangles" and "draw calls".

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "../../game/level/BoardStandIn.hpp"
#include "UiFrame.hpp"
#include "base/Log.hpp"
#include "engine/EngineLoop.hpp"
#include "engine/Node.hpp"
#include "engine/Scene.hpp"
#include "engine/render/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "game/level/Orb.hpp"
#include "game/level/PathEndCreature.hpp"
#include "platform/headless/SoftwareRenderer.hpp"
#include "platform/text/FontShaper.hpp"
#include "rules/content/ContentLoader.hpp"

namespace {

using namespace zt;
using namespace zt::game;

struct Rig {
    Rig(bool withBoard, bool catching) : catching_(catching) {
        ContentErrors errors;
        if (!LoadContent(std::string(ZT_SOURCE_DIR) + "/data", content, errors)) {
            error = errors.empty() ? "content did not load" : errors.front().ToString();
            return;
        }
        for (const LevelData& l : content.levels.levelsList) {
            Int2 second;
            if (LevelSolver::TryFindPosition(l.Tiles(), ETile::SecondaryEnd, second) != catching)
                continue;
            if (level == nullptr || l.Tiles().Width() * l.Tiles().Height() >
                                        level->Tiles().Width() * level->Tiles().Height())
                level = &l;
        }
        if (level == nullptr) {
            error = "no level to measure";
            return;
        }
        attempt = std::make_unique<LevelAttempt>(*level);
        if (!level_test::SolveByMinimumTaps(*attempt, *level)) {
            error = level->id + " could not be solved";
            return;
        }
        renderer.SetRasterize(false);
        engine::Scene& scene = loop.Scenes().CreateScene("Level");
        engine::Node& root = scene.CreateNode("Canvas");
        auto& ui = root.AddComponent<engine::ui::UiCanvas>();
        ui.SetScreenSize(1080, 1920);
        ui.SetTextShaper(&shaper);  // the counter
        board = BoardGeometry{{level->Tiles().Width(), level->Tiles().Height()}, 1.0f};
        engine::Node& world = scene.CreateNode("World");
        orb = &world.AddChild("Orb").AddComponent<Orb>();
        Int2 start;
        LevelSolver::TryFindPosition(level->Tiles(), ETile::Start, start);
        orb->Setup(board, start, OrbColors::For(level->guardian, content.settings));
        creature = &world.AddChild("Creature").AddComponent<PathEndCreature>();
        Arm();
        if (!catching) orb->Reached.SubscribeForever([this](Int2 c) { creature->OrbReached(c); });
        engine::Node& node = root.AddChild("Board");
        engine::ui::RectTransform::Of(node).Stretch();
        auto& view = node.AddComponent<level_test::BoardStandIn>();
        view.Setup(world, board, withBoard ? &attempt->CurrentTiles() : nullptr,
                   level->activeDimensions, orb->Colors().particles);
        view.Add(*orb);
        view.Add(*creature);
        Walk();
        for (int i = 0; i < 60; ++i) Frame();  // caches warm, the trail grown
        if (renderer.Stats().triangles == 0) error = "the level drew nothing";
    }
    // A fresh creature at its end, ready to be reached.
    void Arm() {
        creature->Setup(false, {}, [] { return CrystalCount{3, 20}; });
        creature->Place(board, level->Tiles());
        creature->PathCompleted();
    }
    void Walk() {
        orb->Walk(attempt->SecondaryPath(), attempt->PrimaryPath(), [this] { again = true; });
    }
    void Frame() {
        // The catch again and again: the hop, then the catch at the primary end.
        if (catching_) {
            if (creature->Phase() == CreaturePhase::Gone) Arm();
            if (creature->Phase() == CreaturePhase::Idle) creature->OrbReached(creature->Cell());
        }
        if (again) {
            again = false;
            Walk();
        }
        loop.Frame(1.0f / 60.0f);
        bench::DrawUiFrame(loop, renderer, canvas, 18, 22, 44);
    }
    bool Ready(benchmark::State& state) const { return bench::ReadyOrSkip(state, error); }

    ScopedLogSink quiet{[](LogLevel, std::string_view) {}};
    GameContent content;
    const LevelData* level = nullptr;
    std::unique_ptr<LevelAttempt> attempt;
    platform::SoftwareRenderer renderer{1080, 1920};
    platform::FontShaper shaper{&renderer};
    engine::Canvas canvas{renderer};
    engine::EngineLoop loop;
    BoardGeometry board;
    Orb* orb = nullptr;
    PathEndCreature* creature = nullptr;
    bool again = false;
    bool catching_ = false;
    std::string error;
};

void Run(benchmark::State& state, bool withBoard, bool catching = false) {
    Rig rig(withBoard, catching);
    if (!rig.Ready(state)) return;
    zt::bench::RunOrbFrames(state, rig);
}

// The orb, its particles and the creature over the stand-in board.
void BM_LevelFrameOrbWalking(benchmark::State& state) {
    Run(state, true);
}
BENCHMARK(BM_LevelFrameOrbWalking)->Unit(benchmark::kMicrosecond);

// The orb's and the creature's share alone.
void BM_LevelFrameOrbWalkingPiecesOnly(benchmark::State& state) {
    Run(state, false);
}
BENCHMARK(BM_LevelFrameOrbWalkingPiecesOnly)->Unit(benchmark::kMicrosecond);

// The crystal catch running over the walking orb, over the stand-in board.
void BM_LevelFrameCrystalCatch(benchmark::State& state) {
    Run(state, true, true);
}
BENCHMARK(BM_LevelFrameCrystalCatch)->Unit(benchmark::kMicrosecond);

}  // namespace
