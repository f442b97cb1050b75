/*
 * Moves the guardian's orb along its two paths and draws it with its particles. Setup must come
 * first, as it stores the board the routes are built on and makes the particle systems. Walk
 * starts one coroutine that follows each route in turn, raises Reached at its end, then bursts the
 * victory particles. Meanwhile Update carries the trail's emitter along with the node, and
 * DrawWorld notes the pulse it painted so that NeedsRedraw can tell when the idle glow is due
 * again.
 */
#include "game/level/Orb.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "engine/EngineLoop.hpp"
#include "engine/Node.hpp"
#include "engine/Transform.hpp"
#include "engine/Wait.hpp"
#include "game/audio/AudioManager.hpp"
#include "game/cards/CardEmblem.hpp"
#include "rules/core/GeneralSettings.hpp"

namespace zt::game {

namespace {

using EColor = engine::Color;
using engine::ParticleSettings;
using engine::PointF;

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float kRadius = 0.24f;  // world units; a cell is 1
// Each of the three victory systems bursts this many, 210 in all. It is also their maxParticles,
// so one burst fills a system.
constexpr std::int32_t kVictoryBurst = 70;

// Particles live on the ground plane, in world units (x, z).
ParticleSettings TrailSettings(const OrbColors& c) {
    ParticleSettings s;
    s.rate = 45;
    s.lifetimeMin = 0.35f;
    s.lifetimeMax = 0.75f;
    s.speedMin = 0.1f;
    s.speedMax = 0.45f;
    s.drag = 1.5f;
    s.sizeStart = 0.11f;
    s.sizeEnd = 0.0f;
    s.colorStart = c.glow.Faded(0.9f);
    s.colorMid = c.particles.Faded(0.6f);
    s.colorEnd = c.particles.WithAlpha(0);
    s.emitterSize = {0.12f, 0.12f};
    s.maxParticles = 64;
    s.seed = 7;
    return s;
}

ParticleSettings VictorySettings(EColor color, std::uint32_t seed) {
    ParticleSettings s;
    s.rate = 0;
    s.lifetimeMin = 0.7f;
    s.lifetimeMax = 1.5f;
    s.speedMin = 1.2f;
    s.speedMax = 3.6f;
    s.drag = 2.2f;
    s.sizeStart = 0.16f;
    s.sizeEnd = 0.02f;
    // Drawn over, not added: the guardian's colours stay theirs instead of turning white.
    s.additive = false;
    s.colorStart = Lerp(color, EColor{255, 255, 255, 255}, 0.15f);
    s.colorMid = color;
    s.colorEnd = color.WithAlpha(0);
    s.maxParticles = kVictoryBurst;
    s.seed = seed;
    return s;
}

template <typename F>
void WithGround(engine::Canvas& canvas, const WorldView& view, F draw) {
    canvas.PushTransform();
    canvas.SetTransform(canvas.Transform() * view.GroundToCanvas());
    draw();
    canvas.PopTransform();
}

}  // namespace

OrbColors OrbColors::For(EGuardian guardian, const GeneralSettings& settings) {
    OrbColors c;
    // A guardian missing from a map leaves that colour at the default in OrbColors.
    auto pick = [guardian](const std::map<EGuardian, zt::game::Color>& from, EColor& into) {
        if (const auto it = from.find(guardian); it != from.end()) into = ToEngineColor(it->second);
    };
    pick(settings.guardianPrimaryColors, c.sphere);
    pick(settings.guardianSecondaryColors, c.particles);
    pick(settings.guardianGlowColors, c.glow);
    return c;
}

void Orb::Setup(const BoardGeometry& board, Int2 start, const OrbColors& colors) {
    board_ = board;
    colors_ = colors;
    engine::Vec3 p = board.CellCenter(start);
    p.y = kCharacterHeight;
    GetTransform().position = p;
    trail_ = engine::ParticleSystem(TrailSettings(colors));
    trail_.SetEmitting(false);
    victory_.clear();
    const EColor each[] = {colors.sphere, colors.glow, colors.particles};
    for (std::uint32_t i = 0; i < 3; ++i) victory_.emplace_back(VictorySettings(each[i], 11 + i));
}

bool Orb::ReduceMotion() const {
    const engine::EngineLoop* e = AttachedEngine();
    return e != nullptr && e->GetTime().ReduceMotion();
}

// Both chains are moved into the coroutine, which outlives this call. Stopping the earlier walk
// first keeps two routines from setting the position in turn, and the stopped one does not reach
// its done.
void Orb::Walk(std::vector<Int2> secondary, std::vector<Int2> primary, std::function<void()> done) {
    if (IsRunning(walk_)) StopRoutine(walk_);
    walk_ = StartRoutine(WalkRoutine(std::move(secondary), std::move(primary), std::move(done)));
}

engine::Routine Orb::WalkRoutine(std::vector<Int2> secondary, std::vector<Int2> primary,
                                 std::function<void()> done) {
    walking_ = true;
    // When a walk replaces another, the earlier loop is still held and simply goes on, so two do
    // not overlap.
    if (!MoveSoundPlaying()) {
        if (AudioManager* audio = AudioManager::Of(Engine())) {
            if (engine::Node* n = audio->PlayLoopedSFX(AudioClipEnum::PATH_MOVE))
                moveSound_ = n->GetHandle();
        }
    }
    trail_.SetEmitting(!ReduceMotion());
    if (!secondary.empty()) {
        // Time grows with the number of cells: 6 cells take 6 / 3 = 2 s, while the primary path
        // takes kWalkDuration whatever its length.
        const float duration = static_cast<float>(secondary.size()) / kWalkSpeed;
        co_await Follow(OrbRoute(board_, secondary, kCharacterHeight), duration);
        Reached.Invoke(secondary.back());
    }
    if (!primary.empty()) {
        co_await Follow(OrbRoute(board_, primary, kCharacterHeight), kWalkDuration);
        Reached.Invoke(primary.back());
    }
    // From here on IsWalking is false, so done, which runs last, sees a finished walk with the
    // burst already fired. With both chains empty the routine gets here without moving the orb.
    walking_ = false;
    trail_.SetEmitting(false);
    StopMoveSound();
    Celebrate();
    if (done) done();
}

engine::Routine Orb::Follow(OrbRoute route, float duration) {
    // Read once, so switching reduce motion in the middle of a path takes effect on the next one.
    // The 5 s walk then shrinks to 0.2 s.
    const float length = ReduceMotion() ? std::min(duration, kReducedWalk) : duration;
    GetTransform().position = route.At(0);
    float elapsed = 0;
    while (elapsed < length) {
        co_await engine::NextFrame();
        elapsed += Engine().GetTime().DeltaTime();
        GetTransform().position = route.At(length > 0 ? elapsed / length : 1.0f);
    }
    GetTransform().position = route.At(1);
}

void Orb::Celebrate() {
    const engine::Vec3 p = GetTransform().position;
    const engine::Quality q = Engine().GetQuality();
    for (engine::ParticleSystem& s : victory_) {
        s.SetQuality(q);
        s.SetEmitter({p.x, p.z});
        s.Burst(kVictoryBurst);
    }
}

// The handle is dropped as soon as the fade is asked for, so MoveSoundPlaying is false during the
// fade and a new walk starts its own loop. The engine may already be detached when OnDestroy calls
// this, hence the null check.
void Orb::StopMoveSound() {
    if (!moveSound_.Get()) return;
    if (engine::EngineLoop* e = AttachedEngine()) {
        if (AudioManager* audio = AudioManager::Of(*e)) audio->StopSFX(moveSound_, kMoveFade);
    }
    moveSound_ = {};
}

bool Orb::MoveSoundPlaying() const {
    return moveSound_.Get() != nullptr;
}

engine::Vec3 Orb::Position() const {
    return GetTransform().position;
}

std::int32_t Orb::ParticleCount() const {
    std::int32_t n = trail_.AliveCount();
    for (const engine::ParticleSystem& s : victory_) n += s.AliveCount();
    return n;
}

bool Orb::NeedsRedraw() const {
    if (walking_ || trail_.IsActive()) return true;
    for (const engine::ParticleSystem& s : victory_) {
        if (s.IsActive()) return true;
    }
    // The idle pulse honours reduce motion and runs at a low rate, so a still
    // level can stop drawing or nearly.
    return !ReduceMotion() && (pulse_ < drawnPulse_ || pulse_ - drawnPulse_ >= kIdleRedraw);
}

void Orb::Update() {
    const float dt = Engine().GetTime().DeltaTime();
    // 1000 s at 0.8 pulses a second is 800 whole pulses, so the wrap does not make the glow jump.
    if (IdleLoopRuns(Engine(), ReduceMotion(), pulse_ - drawnPulse_, kIdleRedraw))
        pulse_ = std::fmod(pulse_ + dt, 1000.0f);
    const engine::Vec3 p = GetTransform().position;
    trail_.SetQuality(Engine().GetQuality());
    trail_.SetEmitter({p.x, p.z});
    if (trail_.IsActive()) trail_.Simulate(dt);
    for (engine::ParticleSystem& s : victory_) {
        if (s.IsActive()) s.Simulate(dt);
    }
}

void Orb::OnDestroy() {
    StopMoveSound();
}

void Orb::DrawWorld(engine::Canvas& canvas, const WorldView& view) const {
    if (view.camera == nullptr) return;
    drawnPulse_ = pulse_;
    WithGround(canvas, view, [&] {
        trail_.Draw(canvas);
        for (const engine::ParticleSystem& s : victory_) s.Draw(canvas);
    });
    const engine::Vec3 p = GetTransform().position;
    const float ppu = view.PixelsPerUnit();
    const float breathe = 1.0f + 0.08f * std::sin(pulse_ * kTwoPi * 0.8f);
    const float r = kRadius * ppu;
    const PointF ground = view.Ground(p);
    const PointF c = view.ToCanvas(p);
    canvas.FillEllipse({ground.x, ground.y + r * 0.25f}, r * 0.9f, r * 0.45f, EColor{0, 0, 0, 70});
    const engine::BlendMode before = canvas.GetBlendMode();
    // The two halo discs add light. The old mode returns before the sphere, which is then painted
    // over the glow in its own colour.
    canvas.SetBlendMode(engine::BlendMode::Additive);
    canvas.FillCircle(c, r * 2.4f * breathe, colors_.glow.Faded(0.16f));
    canvas.FillCircle(c, r * 1.6f * breathe, colors_.glow.Faded(0.3f));
    canvas.SetBlendMode(before);
    canvas.FillCircle(c, r, colors_.sphere);
    canvas.FillCircle({c.x - r * 0.3f, c.y - r * 0.3f}, r * 0.38f, EColor{255, 255, 255, 200});
}

}  // namespace zt::game
