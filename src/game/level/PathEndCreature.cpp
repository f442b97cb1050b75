/*
 * Runs the creature that waits at a path's end and either flees from the orb or is caught as a
 * crystal. Setup and then Place must come before the rest; after that PathCompleted arms it and
 * each OrbReached decides the next step. One coroutine at a time, held in sequence_, moves phase_
 * on and animates the pose fields (hop_, drift_, rise_, front_, fly_, cover_, dissolve_). The draw
 * methods read those fields, and front_ hands the creature from DrawWorld to DrawOverlay.
 */
#include "game/level/PathEndCreature.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

#include "base/Log.hpp"
#include "engine/EngineLoop.hpp"
#include "engine/Node.hpp"
#include "engine/Transform.hpp"
#include "engine/Wait.hpp"
#include "rules/board/LevelSolver.hpp"

namespace zt::game {

namespace {

using EColor = engine::Color;
using engine::Ease;
using engine::PointF;
using engine::Vec3;

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kRadius = 0.2f;      // world units
constexpr float kFloatSpeed = 0.7f;  // bobs a second
constexpr float kSpinSpeed = 1.4f;   // radians a second
constexpr float kFleeDistance = 0.7f;

float Mix(float a, float b, float t) {
    return a + (b - a) * t;
}
PointF Mix(PointF a, PointF b, float t) {
    return {Mix(a.x, b.x, t), Mix(a.y, b.y, t)};
}

}  // namespace

void PathEndCreature::Setup(bool levelCompletedBefore, const Colors& colors,
                            std::function<CrystalCount()> counts) {
    colors_ = colors;
    counts_ = std::move(counts);
    dissolve_ = 0;
    phase_ = levelCompletedBefore ? CreaturePhase::Off : CreaturePhase::Unplaced;
}

bool PathEndCreature::Place(const BoardGeometry& board, const TileGrid& storedGrid) {
    // Once placed, another call moves nothing and just reports whether the phase is other than
    // Off.
    if (phase_ != CreaturePhase::Unplaced) return phase_ != CreaturePhase::Off;
    board_ = board;
    Int2 primary, secondary;
    if (!LevelSolver::TryFindPosition(storedGrid, ETile::PrimaryEnd, primary)) {
        Log::Warning("The level has no PrimaryEnd: no creature on it");
        phase_ = CreaturePhase::Off;
        return false;
    }
    end1_ = primary;
    twoEnded_ = LevelSolver::TryFindPosition(storedGrid, ETile::SecondaryEnd, secondary);
    // x = -1 marks a missing second end; Teleport checks it before raising any event.
    end2_ = twoEnded_ ? secondary : Int2{-1, -1};
    phase_ = CreaturePhase::Idle;
    idleOn_ = true;
    if (twoEnded_) {
        // With two ends it starts at the secondary one, which the orb reaches first.
        StandAt(end2_);
        onFirstEnd_ = false;
        IsTwoEnded.Invoke();
    } else {
        StandAt(end1_);
        onFirstEnd_ = true;
    }
    return true;
}

void PathEndCreature::StandAt(Int2 cell) {
    Vec3 p = board_.CellCenter(cell);
    p.y = kHoverHeight;
    GetTransform().position = p;
}

bool PathEndCreature::IsShown() const {
    return phase_ == CreaturePhase::Idle || phase_ == CreaturePhase::Hopping ||
           phase_ == CreaturePhase::Fleeing || phase_ == CreaturePhase::Catching;
}

bool PathEndCreature::WillCatch() const {
    return twoEnded_ && (phase_ == CreaturePhase::Idle || phase_ == CreaturePhase::Hopping ||
                         phase_ == CreaturePhase::Catching);
}

bool PathEndCreature::ReduceMotion() const {
    const engine::EngineLoop* e = AttachedEngine();
    return e != nullptr && e->GetTime().ReduceMotion();
}

// Movement takes no time under reduce motion, so Animate goes straight to its last pose. Hold
// below keeps a short pause instead, so the steps can still be seen.
float PathEndCreature::Motion(float seconds) const {
    return ReduceMotion() ? 0.0f : seconds;
}

float PathEndCreature::Hold(float seconds) const {
    return ReduceMotion() ? std::min(seconds, kReducedHold) : seconds;
}

// The old routine stops wherever it is and its remaining lines do not run, so a routine that can
// interrupt another must reset what that one left half done, as CatchRoutine does with hop_.
void PathEndCreature::StartSequence(engine::Routine routine) {
    if (IsRunning(sequence_)) StopRoutine(sequence_);
    sequence_ = StartRoutine(std::move(routine));
}

void PathEndCreature::PathCompleted() {
    if (phase_ != CreaturePhase::Idle) return;
    OnStopTeleport.Invoke();
    catchable_ = true;
    // The orb comes to the secondary end first, so the creature is sent back there to be met.
    if (twoEnded_ && onFirstEnd_) Teleport(2);
}

// With two ends, the orb at the SecondaryEnd sends the creature on to the PrimaryEnd, and the
// orb's arrival there catches it. With one end the first meeting makes it flee. Calls before
// PathCompleted has armed it do nothing.
void PathEndCreature::OrbReached(Int2 cell) {
    if (!catchable_ || (phase_ != CreaturePhase::Idle && phase_ != CreaturePhase::Hopping)) return;
    // A hop under way counts as being at the end it goes to.
    if (cell != Cell()) return;
    if (!twoEnded_)
        Flee();
    else if (!onFirstEnd_)
        Teleport(1);
    else
        GetCaught();
}

// 1 asks for the primary end, 2 for the secondary, 0 for whichever it is not at. onFirstEnd_
// changes before the hop starts, which is why a hop counts as being at its goal.
void PathEndCreature::Teleport(int place) {
    const bool toFirst = place == 1 || (place == 0 && !onFirstEnd_);
    const Int2 to = toFirst ? end1_ : end2_;
    if (to.x < 0) return;
    OnPreTeleport.Invoke();
    onFirstEnd_ = toFirst;
    StartSequence(HopRoutine(to));
}

engine::Routine PathEndCreature::HopRoutine(Int2 to) {
    phase_ = CreaturePhase::Hopping;
    const Vec3 from = GetTransform().position;
    Vec3 target = board_.CellCenter(to);
    target.y = kHoverHeight;
    // The hop's height is kept apart in hop_ and added by Position: sin(t * pi) gives 0 at both
    // ends and 1.2 units at the midpoint. Under reduce motion only t = 1 is applied.
    co_await Animate(Motion(kHopTime), Ease::InOutSine, [this, from, target](float t) {
        GetTransform().position = {Mix(from.x, target.x, t), kHoverHeight,
                                   Mix(from.z, target.z, t)};
        hop_ = std::sin(t * kPi) * 1.2f;
    });
    hop_ = 0;
    phase_ = CreaturePhase::Idle;
    OnTeleport.Invoke();
}

void PathEndCreature::Flee() {
    OnFlee.Invoke();
    StartSequence(FleeRoutine());
}

engine::Routine PathEndCreature::FleeRoutine() {
    phase_ = CreaturePhase::Fleeing;
    // Away from the board's middle, where the path came from.
    const Vec3 at = GetTransform().position;
    // The board's middle is taken as the origin. From x = 3, z = 4, len is 5 and away is (0.42,
    // 0.4, 0.56); the floor of 1e-3 avoids dividing by zero at the middle.
    const float len = std::max(1e-3f, std::sqrt(at.x * at.x + at.z * at.z));
    const Vec3 away{at.x / len * kFleeDistance, 0.4f, at.z / len * kFleeDistance};
    if (ReduceMotion()) {
        co_await engine::Seconds(Hold(kFleeDelay));
    } else {
        co_await Animate(kFleeDelay, Ease::OutSine, [this, away](float t) {
            drift_ = {away.x * t, away.y * t, away.z * t};
        });
    }
    co_await Animate(Motion(kFleeFade), Ease::Linear, [this](float t) { dissolve_ = t; });
    phase_ = CreaturePhase::Gone;
}

void PathEndCreature::GetCaught() {
    StartSequence(CatchRoutine());
}

engine::Routine PathEndCreature::CatchRoutine() {
    phase_ = CreaturePhase::Catching;
    // A hop cut short by this sequence would otherwise leave its height in the pose.
    hop_ = 0;
    const CrystalCount n = counts_ ? counts_() : CrystalCount{};
    slot_ = slots_.SetupExceptLast(n.total, n.completed);
    // completed already counts this crystal: with 3 of 10, the counter opens at 2 of 10 and turns
    // to 3 of 10 when the crystal lands.
    slots_.SetCounter(n.completed - 1, n.total);
    co_await Animate(Motion(kRiseTime), Ease::OutQuad,
                     [this](float t) { rise_ = kRiseHeight * t; });
    co_await Animate(Motion(kToFrontTime), Ease::InOutQuad, [this](float t) { front_ = t; });
    co_await Animate(Motion(kCoverTime), Ease::Linear, [this](float t) {
        cover_ = t;
        slots_.SetShown(t);
    });
    co_await engine::Seconds(Hold(kFrontHold));
    OnCatchSequenceFirstPartEnd.Invoke();
    // The bob ends here, and Update stops advancing idle_, so the sparkles stand still from now on
    // too.
    idleOn_ = false;
    if (slot_) {
        co_await Animate(Motion(kFlyTime), Ease::InCubic, [this](float t) { fly_ = t; });
        slots_.SetCounter(n.completed, n.total);
        slots_.Unlock(*slot_);
        OnCrystalInventoryInsertion.Invoke();
    } else {
        // Nowhere to go: the crystal fades where it is instead of flying to a missing slot.
        Log::Warning("A crystal was caught with no slot for it (completed " +
                     std::to_string(n.completed) + " of " + std::to_string(n.total) + ")");
        co_await Animate(Motion(kFlyTime), Ease::Linear, [this](float t) { dissolve_ = t; });
    }
    co_await engine::Seconds(Hold(kSlotHold));
    co_await Animate(Motion(kSlideTime), Ease::Linear, [this](float t) {
        slots_.SetShown(1 - t);
        cover_ = 1 - t;
    });
    // Set before the event, so its listeners find IsShown false and the cover back at 0.
    phase_ = CreaturePhase::Gone;
    OnCatchSequenceEnd.Invoke();
}

// Applies the pose first and waits after, so the pose for t = 0 is set before the first wait. With
// seconds = 0 the loop is skipped: no frame is waited for and apply runs once with 1. The last
// call also makes the end exact whatever the frame times were.
engine::Routine PathEndCreature::Animate(float seconds, Ease ease,
                                         std::function<void(float)> apply) {
    float elapsed = 0;
    while (elapsed < seconds) {
        apply(engine::Evaluate(ease, elapsed / seconds));
        co_await engine::NextFrame();
        elapsed += Engine().GetTime().DeltaTime();
    }
    apply(1.0f);
}

Vec3 PathEndCreature::Position() const {
    Vec3 p = GetTransform().position;
    // idle_ wraps at 1000 s, which is 700 whole bobs, so the height does not jump.
    if (idleOn_) p.y += kFloatHeight * std::sin(idle_ * kFloatSpeed * 2 * kPi);
    return {p.x + drift_.x, p.y + hop_ + rise_ + drift_.y, p.z + drift_.z};
}

void PathEndCreature::Update() {
    if (!IsShown() || !idleOn_) return;
    if (IdleLoopRuns(Engine(), ReduceMotion(), idle_ - drawnIdle_, kIdleRedraw))
        idle_ = std::fmod(idle_ + Engine().GetTime().DeltaTime(), 1000.0f);
}

const char* PathEndCreature::Activity() const {
    if (phase_ == CreaturePhase::Catching) return "crystal catch";
    if (phase_ == CreaturePhase::Hopping) return "creature hopping";
    return nullptr;
}

bool PathEndCreature::NeedsRedraw() const {
    if (IsBusy() || phase_ == CreaturePhase::Fleeing) return true;
    // While idle it asks for a frame only after kIdleRedraw of phase; idle_ below drawnIdle_ means
    // the phase has wrapped since the last draw.
    return phase_ == CreaturePhase::Idle && !ReduceMotion() &&
           (idle_ < drawnIdle_ || idle_ - drawnIdle_ >= kIdleRedraw);
}

PointF PathEndCreature::FrontCentre(const engine::Rect& view) const {
    return {view.x + view.w * 0.5f, view.y + view.h * 0.5f};
}

float PathEndCreature::FrontRadius(const engine::Rect& view) const {
    return std::min(view.w, view.h) * 0.11f;
}

// crystal runs from 0, a glowing wisp, to 1, a solid crystal: the round core shrinks and fades as
// the crystal fades in, and the halo drops to 40% of its strength.
void PathEndCreature::DrawWisp(engine::Canvas& canvas, PointF at, float r, float crystal,
                               float opacity) const {
    if (opacity <= 0.01f) return;
    const float spin = idle_ * kSpinSpeed;
    const engine::BlendMode before = canvas.GetBlendMode();
    canvas.SetBlendMode(engine::BlendMode::Additive);
    const float glow = 1.0f - 0.6f * crystal;
    // Many faint rings read as a soft halo.
    constexpr std::array<std::pair<float, float>, 6> kHalo = {{{2.9f, 0.05f},
                                                               {2.4f, 0.07f},
                                                               {2.0f, 0.09f},
                                                               {1.65f, 0.12f},
                                                               {1.35f, 0.16f},
                                                               {1.12f, 0.22f}}};
    for (const auto& [size, alpha] : kHalo)
        canvas.FillCircle(at, r * size, colors_.glow.Faded(alpha * opacity * glow));
    canvas.SetBlendMode(before);
    // Three sparkles turn around it, spreading as it dissolves.
    const float orbit = r * (1.55f + 1.5f * dissolve_);
    for (int k = 0; k < 3; ++k) {
        // The sparkles sit a third of a turn apart on an ellipse flattened to 60% of its height.
        const float a = spin + static_cast<float>(k) * 2.0943951f;
        const PointF s{at.x + std::cos(a) * orbit, at.y + std::sin(a) * orbit * 0.6f};
        const float q = r * 0.34f;
        const std::array<PointF, 8> star = {{{s.x, s.y - q},
                                             {s.x + q * 0.25f, s.y - q * 0.25f},
                                             {s.x + q, s.y},
                                             {s.x + q * 0.25f, s.y + q * 0.25f},
                                             {s.x, s.y + q},
                                             {s.x - q * 0.25f, s.y + q * 0.25f},
                                             {s.x - q, s.y},
                                             {s.x - q * 0.25f, s.y - q * 0.25f}}};
        canvas.FillPolygon(star, colors_.core.Faded(opacity * 0.9f));
    }
    if (crystal < 1.0f)
        canvas.FillCircle(at, r * (1.0f - 0.3f * crystal),
                          colors_.core.Faded(opacity * (1 - crystal)));
    if (crystal > 0.0f) {
        const EColor c = slots_.CrystalColor(slot_.value_or(0));
        DrawCrystal(canvas, at, r * 0.95f, c, opacity * crystal);
    }
}

void PathEndCreature::DrawWorld(engine::Canvas& canvas, const WorldView& view) const {
    // Once front_ is above 0 the overlay draws the creature, so it is not painted twice.
    if (!IsShown() || view.camera == nullptr || front_ > 0) return;
    drawnIdle_ = idle_;
    const Vec3 p = Position();
    const float ppu = view.PixelsPerUnit();
    const float r = kRadius * ppu;
    const float opacity = 1.0f - dissolve_;
    const PointF ground = view.Ground(p);
    // The shadow shrinks as it rises.
    const float lift = std::clamp(1.0f - (p.y - kHoverHeight) * 0.35f, 0.3f, 1.0f);
    // At a hop's peak, 1.2 above kHoverHeight with the bob left out, lift is 1 - 0.42 = 0.58. The
    // clamp keeps at least 0.3 however far it rises.
    canvas.FillEllipse({ground.x, ground.y + r * 0.3f}, r * 0.8f * lift, r * 0.35f * lift,
                       EColor{0, 0, 0, static_cast<std::uint8_t>(60 * opacity)});
    DrawWisp(canvas, view.ToCanvas(p), r * (1.0f + rise_ * 0.25f), 0.0f, opacity);
}

void PathEndCreature::DrawOverlay(engine::Canvas& canvas, const WorldView& view) const {
    if (cover_ > 0)
        canvas.FillRect({view.rect.x, view.rect.y, view.rect.w, view.rect.h},
                        EColor{0, 0, 0, static_cast<std::uint8_t>(255 * CoverAlpha())});
    slots_.Draw(canvas, view.rect, view.shaper);
    Locate(view, [&canvas](engine::Vec2 p) {
        const PointF q = canvas.Transform().Apply({p.x, p.y});
        return engine::Vec2{q.x, q.y};
    });
    if (phase_ != CreaturePhase::Catching || front_ <= 0 || view.camera == nullptr) return;
    const Vec3 p = Position();
    const PointF inWorld = view.ToCanvas(p);
    // The same radius as in DrawWorld, so the size does not jump at the handover.
    const float worldR = kRadius * view.PixelsPerUnit() * (1.0f + rise_ * 0.25f);
    PointF at = Mix(inWorld, FrontCentre(view.rect), front_);
    float r = Mix(worldR, FrontRadius(view.rect), front_);
    if (slot_) {
        at = Mix(at, slots_.SlotCentre(*slot_, view.rect), fly_);
        // DrawWisp draws the crystal at 0.95 r, so dividing by 0.95 lands it at 0.85 of the slot's
        // radius: for a radius of 20, r is 17.9 and the crystal 17.
        r = Mix(r, slots_.SlotRadius(view.rect) * 0.85f / 0.95f, fly_);
    }
    // Once it reaches its slot the slot's own crystal takes over.
    if (slots_.IsUnlocked(slot_.value_or(-1))) return;
    DrawWisp(canvas, at, r, front_, 1.0f - dissolve_);
}

void PathEndCreature::Locate(const WorldView& view, const ToScreen& toScreen) const {
    counterDrawn_ = slots_.Shown() > 0 && slots_.Count() > 0;
    if (!counterDrawn_) return;
    const engine::Rect r = slots_.CounterRect(view.rect);
    const engine::Vec2 a = toScreen({r.x, r.y});
    const engine::Vec2 b = toScreen({r.x + r.w, r.y + r.h});
    // Sorting the corners keeps the width and height positive even if the transform flips an axis.
    counterOnScreen_ = {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x),
                        std::fabs(b.y - a.y)};
}

void PathEndCreature::AppendElements(std::vector<ScreenElement>& out,
                                     const ScreenSpace& space) const {
    (void)space;
    // counterDrawn_ and the rect date from the last draw; Shown is asked again because the counter
    // may have slid away since.
    if (!counterDrawn_ || slots_.Shown() <= 0) return;
    ScreenElement e;
    e.kind = "label";
    e.name = "CrystalCounter";
    e.text = slots_.CounterText();
    e.rect = counterOnScreen_;
    out.push_back(std::move(e));
}

}  // namespace zt::game
