#pragma once
// The small creature of light at the end of the path, on a level never completed
// before. On a level with two ends it waits at the SecondaryEnd; when the
// completed path's orb reaches it there it hops to the PrimaryEnd, and when the
// orb reaches it again it is caught: it rises, comes to the front of the screen,
// the view darkens, the row of crystal slots slides in and the creature, now the
// region's crystal, flies into its slot as the counter steps up. On a level with
// one end it flees and dissolves. Drawn as a glowing wisp; the timings of the
// catch are fixed.
//
// The view places it once the board's tiles exist (Place), from the level's
// stored grid, so no signal can come before the creature listens for it.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/Event.hpp"
#include "base/Int2.hpp"
#include "engine/Component.hpp"
#include "engine/Easing.hpp"
#include "engine/render/Color.hpp"
#include "game/debug/ScreenElement.hpp"
#include "game/level/BoardGeometry.hpp"
#include "game/level/CrystalSlots.hpp"
#include "game/level/WorldView.hpp"
#include "rules/core/TileGrid.hpp"

namespace zt::game {

enum class CreaturePhase {
    Off,       // the level was completed before, or no end was found: never shown
    Unplaced,  // waiting for the view's tiles
    Idle,      // bobbing at an end
    Hopping,   // to the other end
    Fleeing,   // drifting away, then dissolving
    Catching,  // the crystal sequence
    Gone,      // dissolved or caught
};

// Regions completed (this one included) and regions in all, read when the catch starts.
struct CrystalCount {
    std::int32_t completed = 0;
    std::int32_t total = 0;
};

class PathEndCreature final : public engine::Component, public ScreenPieces, public WorldPiece {
public:
    // Fixed timings of the sequences, seconds.
    static constexpr float kRiseHeight = 1.5f, kRiseTime = 0.8f;
    static constexpr float kToFrontTime = 1.5f;
    static constexpr float kCoverAlpha = 0.6f, kCoverTime = 0.4f, kSlideTime = 0.4f;
    static constexpr float kFrontHold = 0.8f;
    static constexpr float kFlyTime = 0.8f;
    static constexpr float kSlotHold = 1.0f;
    static constexpr float kFleeDelay = 2.0f, kFleeFade = 0.5f;
    static constexpr float kHopTime = 0.6f;
    // Above the cell it stands on.
    static constexpr float kHoverHeight = 0.55f, kFloatHeight = 0.12f;
    // Reduce motion: moves cut to their end, pauses shrink to this.
    static constexpr float kReducedHold = 0.3f;
    // Bobbing asks for a frame this often, so a still level stays cheap.
    static constexpr float kIdleRedraw = 1.0f / 12.0f;

    struct Colors {
        engine::Color core{236, 250, 255, 255};
        engine::Color glow{140, 220, 255, 255};
    };

    // A creature on a level completed before is switched off for good.
    void Setup(bool levelCompletedBefore, const Colors& colors,
               std::function<CrystalCount()> counts);
    // Finds the ends on the level's stored grid and stands at the SecondaryEnd
    // when there is one, else at the PrimaryEnd. False (and off) with no PrimaryEnd.
    bool Place(const BoardGeometry& board, const TileGrid& storedGrid);

    // The level's path is complete: the orb may now reach the creature.
    void PathCompleted();
    // The orb stands on `cell` (the end of one of its paths).
    void OrbReached(Int2 cell);

    // Raised at the moments they name.
    Event<> IsTwoEnded;
    Event<> OnPreTeleport;
    Event<> OnTeleport;
    Event<> OnStopTeleport;
    Event<> OnFlee;
    Event<> OnCatchSequenceFirstPartEnd;
    Event<> OnCrystalInventoryInsertion;
    Event<> OnCatchSequenceEnd;

    CreaturePhase Phase() const { return phase_; }
    bool IsShown() const;
    bool TwoEnded() const { return twoEnded_; }
    bool OnFirstEnd() const { return onFirstEnd_; }
    bool Catchable() const { return catchable_; }
    // The completed path will end in a catch: wait for OnCatchSequenceEnd.
    bool WillCatch() const;
    bool IsCatching() const { return phase_ == CreaturePhase::Catching; }
    bool IsBusy() const {
        return phase_ == CreaturePhase::Catching || phase_ == CreaturePhase::Hopping;
    }
    // The cell it stands on (or hops to).
    Int2 Cell() const { return onFirstEnd_ ? end1_ : end2_; }
    engine::Vec3 Position() const;
    float Dissolve() const { return dissolve_; }
    float CoverAlpha() const { return cover_ * kCoverAlpha; }
    // Where the caught crystal goes; none before a catch or when there is no slot.
    std::optional<std::int32_t> TargetSlot() const { return slot_; }
    const CrystalSlots& Slots() const { return slots_; }
    CrystalSlots& Slots() { return slots_; }

    // ScreenPieces: settle waits for a hop and the catch; the counter is read.
    const char* Activity() const override;
    void AppendElements(std::vector<ScreenElement>& out, const ScreenSpace& space) const override;
    // WorldPiece
    void DrawWorld(engine::Canvas& canvas, const WorldView& view) const override;
    void DrawOverlay(engine::Canvas& canvas, const WorldView& view) const override;
    bool NeedsRedraw() const override;
    void Locate(const WorldView& view, const ToScreen& toScreen) const override;

protected:
    void Update() override;

private:
    void Teleport(int place);
    void StandAt(Int2 cell);
    void Flee();
    void GetCaught();
    engine::Routine HopRoutine(Int2 to);
    engine::Routine FleeRoutine();
    engine::Routine CatchRoutine();
    // Runs `apply` with 0..1 over `seconds` (eased); with no time, once at 1.
    engine::Routine Animate(float seconds, engine::Ease ease, std::function<void(float)> apply);
    float Motion(float seconds) const;
    float Hold(float seconds) const;
    bool ReduceMotion() const;
    void StartSequence(engine::Routine routine);
    void DrawWisp(engine::Canvas& canvas, engine::PointF at, float radius, float crystal,
                  float opacity) const;
    // Where the creature is drawn in front of the view, and how large.
    engine::PointF FrontCentre(const engine::Rect& view) const;
    float FrontRadius(const engine::Rect& view) const;

    CreaturePhase phase_ = CreaturePhase::Unplaced;
    Colors colors_;
    std::function<CrystalCount()> counts_;
    BoardGeometry board_;
    Int2 end1_{-1, -1}, end2_{-1, -1};
    bool twoEnded_ = false, onFirstEnd_ = true, catchable_ = false;
    engine::Vec3 drift_{};  // away from its end while fleeing
    float hop_ = 0;         // height of the hop's arc
    float dissolve_ = 0;    // 0 whole, 1 gone
    float rise_ = 0;        // world units over its resting height
    float front_ = 0;       // 0 in the world, 1 in front of the screen
    float fly_ = 0;         // 0 in front, 1 in its slot
    float cover_ = 0;       // share of the cover's alpha
    float idle_ = 0;        // idle phase, seconds
    mutable float drawnIdle_ = -1;
    bool idleOn_ = true;
    std::optional<std::int32_t> slot_;
    CrystalSlots slots_;
    engine::RoutineHandle sequence_{};
    mutable engine::Rect counterOnScreen_{};  // device pixels, as last drawn
    mutable bool counterDrawn_ = false;
};

}  // namespace zt::game
