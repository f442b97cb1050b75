#pragma once
// The guardian's light that walks the solved path: from the Start along the
// secondary path (to the SecondaryEnd, 3 cells a second), then along the primary
// path (to the PrimaryEnd, over 5 s), with the PATH_MOVE loop and a particle
// trail, and a burst of victory particles in the guardian's colours at the end.
// It sits on a world node; a board view draws it through its camera.

#include <cstdint>
#include <functional>
#include <vector>

#include "base/Event.hpp"
#include "base/Int2.hpp"
#include "engine/Component.hpp"
#include "engine/Handle.hpp"
#include "engine/effects/ParticleSystem.hpp"
#include "engine/render/Color.hpp"
#include "game/debug/ScreenElement.hpp"
#include "game/level/BoardGeometry.hpp"
#include "game/level/OrbRoute.hpp"
#include "game/level/WorldView.hpp"
#include "rules/core/Enums.hpp"

namespace zt::engine {
class Node;
}

namespace zt::game {

struct GeneralSettings;

struct OrbColors {
    engine::Color sphere{255, 236, 170, 255};
    engine::Color particles{255, 200, 120, 255};
    engine::Color glow{255, 214, 110, 255};
    // sphere: primary, particles: secondary, glow and trail: glow.
    static OrbColors For(EGuardian guardian, const GeneralSettings& settings);
};

class Orb final : public engine::Component, public ScreenPieces, public WorldPiece {
public:
    static constexpr float kCharacterHeight = 0.8f;  // above the board
    static constexpr float kWalkSpeed = 3.0f;        // cells per second, secondary path
    static constexpr float kWalkDuration = 5.0f;     // seconds, primary path
    static constexpr float kMoveFade = 0.5f;         // the walk's loop fades out
    // With reduce motion each path takes this long.
    static constexpr float kReducedWalk = 0.2f;
    // The idle pulse asks for a frame this often, so a still level stays cheap.
    static constexpr float kIdleRedraw = 1.0f / 12.0f;

    // Stands the orb above the Start cell.
    void Setup(const BoardGeometry& board, Int2 start, const OrbColors& colors);

    // Secondary path first (when there is one), then the primary one; `done` runs
    // when the orb stands on the primary path's last cell. A walk under way is
    // replaced.
    void Walk(std::vector<Int2> secondary, std::vector<Int2> primary,
              std::function<void()> done = {});
    bool IsWalking() const { return walking_; }
    // The orb has just reached a path's last cell (the SecondaryEnd, then the
    // PrimaryEnd): where the creature may stand.
    Event<Int2> Reached;

    // Fades the walk's loop out; also done at the walk's end and when the orb goes.
    void StopMoveSound();
    bool MoveSoundPlaying() const;

    engine::Vec3 Position() const;
    const OrbColors& Colors() const { return colors_; }
    const BoardGeometry& Board() const { return board_; }
    // Victory and trail particles still alive.
    std::int32_t ParticleCount() const;

    // ScreenPieces: the driver's settle waits for the walk.
    const char* Activity() const override { return walking_ ? "orb walking" : nullptr; }
    // WorldPiece
    void DrawWorld(engine::Canvas& canvas, const WorldView& view) const override;
    bool NeedsRedraw() const override;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine WalkRoutine(std::vector<Int2> secondary, std::vector<Int2> primary,
                                std::function<void()> done);
    engine::Routine Follow(OrbRoute route, float duration);
    void Celebrate();
    bool ReduceMotion() const;

    BoardGeometry board_;
    OrbColors colors_;
    bool walking_ = false;
    engine::RoutineHandle walk_{};
    engine::Handle<engine::Node> moveSound_;
    float pulse_ = 0;  // idle pulsing phase, seconds
    mutable float drawnPulse_ = -1;
    mutable std::vector<engine::PointF> scratch_;
    engine::ParticleSystem trail_;
    std::vector<engine::ParticleSystem> victory_;
};

}  // namespace zt::game
