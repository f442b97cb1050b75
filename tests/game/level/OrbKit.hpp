#pragma once
// Shipped levels solved by their minimum-tap solution, and a level world with
// the orb and the creature on it, placed the way the board view places them:
// after the board exists, from the level's stored grid.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../../support/NullRenderer.hpp"
#include "BoardStandIn.hpp"
#include "LevelWidgetsKit.hpp"
#include "engine/Camera.hpp"
#include "engine/Node.hpp"
#include "engine/render/Canvas.hpp"
#include "game/level/BoardGeometry.hpp"
#include "game/level/Orb.hpp"
#include "game/level/PathEndCreature.hpp"
#include "rules/board/LevelSearch.hpp"
#include "rules/board/LevelSolver.hpp"
#include "rules/play/LevelAttempt.hpp"

namespace zt::game::level_test {

// An attempt at the level, played to completion with its fewest taps.
inline std::unique_ptr<LevelAttempt> SolvedAttempt(const LevelData& level) {
    auto attempt = std::make_unique<LevelAttempt>(level);
    EXPECT_TRUE(SolveByMinimumTaps(*attempt, level)) << level.id << " is not solved";
    return attempt;
}

inline bool HasSecondaryEnd(const LevelData& level) {
    Int2 at;
    return LevelSolver::TryFindPosition(level.Tiles(), ETile::SecondaryEnd, at);
}

// The first shipped level with (or without) a SecondaryEnd.
inline const LevelData& ShippedLevel(bool twoEnded) {
    for (const LevelData& level : Content().levels.levelsList) {
        if (HasSecondaryEnd(level) == twoEnded) return level;
    }
    ADD_FAILURE() << "no shipped level is " << (twoEnded ? "two-ended" : "one-ended");
    return Content().levels.levelsList.front();
}

// The shipped level with the most cells (the first of them), with a SecondaryEnd if asked.
inline const LevelData& LargestLevel(bool twoEnded) {
    const LevelData* best = nullptr;
    for (const LevelData& level : Content().levels.levelsList) {
        if (HasSecondaryEnd(level) != twoEnded) continue;
        const auto area = level.totalDimensions.x * level.totalDimensions.y;
        if (best == nullptr || area > best->totalDimensions.x * best->totalDimensions.y)
            best = &level;
    }
    return best != nullptr ? *best : ShippedLevel(twoEnded);
}

inline Int2 Find(const TileGrid& grid, ETile kind) {
    Int2 at{-1, -1};
    LevelSolver::TryFindPosition(grid, kind, at);
    return at;
}

inline BoardGeometry GeometryOf(const LevelData& level) {
    return BoardGeometry{{level.Tiles().Width(), level.Tiles().Height()}, 1.0f};
}

// A level on the board: the orb at the Start, the creature placed at the ends
// unless the level was completed before. The completed path is wired as the
// level screen wires it: the orb's arrivals go to the creature.
struct OrbStage : LevelWorld {
    explicit OrbStage(const LevelData& level, bool completedBefore = false,
                      CrystalCount counts = {3, 20}) {
        Play(level.id);
        attempt = SolvedAttempt(level);
        board = GeometryOf(level);
        engine::Node& world = scene->CreateNode("LevelWorld");
        orb = &world.AddChild("Orb").AddComponent<Orb>();
        orb->Setup(board, Find(level.Tiles(), ETile::Start),
                   OrbColors::For(level.guardian, Content().settings));
        creature = &world.AddChild("Creature").AddComponent<PathEndCreature>();
        creature->Setup(completedBefore, {}, [counts] { return counts; });
        creature->Place(board, level.Tiles());
        orb->Reached.SubscribeForever([this](Int2 cell) { creature->OrbReached(cell); });
        Frames(1);
    }
    // The path is complete: the creature becomes catchable and the orb walks.
    void Complete() {
        creature->PathCompleted();
        orb->Walk(attempt->SecondaryPath(), attempt->PrimaryPath(), [this] { ++walkEnds; });
    }
    // Frames of `dt` until `done` holds, at most `seconds`; the time it took.
    template <typename F>
    float RunUntil(F done, float seconds = 30.0f, float dt = kDt) {
        float t = 0;
        while (!done() && t < seconds) {
            device.Update(dt);
            engine.NoteInput();  // a player at the screen: the idle loops run
            engine.Frame(dt);
            t += dt;
        }
        return t;
    }

    std::unique_ptr<LevelAttempt> attempt;
    BoardGeometry board;
    Orb* orb = nullptr;
    PathEndCreature* creature = nullptr;
    int walkEnds = 0;
};

// A camera over the stage and a canvas that counts what it is handed: draws the
// pieces the way a board view does, without pixels.
struct Sight {
    explicit Sight(engine::Scene& scene) {
        engine::Node& node = scene.CreateNode("Camera");
        node.GetTransform().eulerAngles = {90, 0, 0};
        camera = &node.AddComponent<engine::Camera>();
        camera->orthographicSize = 8;
        camera->screenSize = {1080, 1920};
        view = WorldView{camera, {0, 0, 1080, 1920}, nullptr, 1};
    }
    void Draw(std::initializer_list<const WorldPiece*> pieces) {
        canvas.Begin();
        for (const WorldPiece* p : pieces) p->DrawWorld(canvas, view);
        for (const WorldPiece* p : pieces) p->DrawOverlay(canvas, view);
        canvas.End();
    }
    engine::Camera* camera = nullptr;
    testsupport::NullRenderer renderer;
    engine::Canvas canvas{renderer};
    WorldView view;
};

}  // namespace zt::game::level_test
