/*
 * Simulates short-lived sparks in a pool of fixed size and draws them as discs. The living ones
 * fill the front of the pool, up to alive_, so a birth appends there and a death moves the last
 * one into the gap. Simulate ages and moves the living before the steady rate adds new ones, which
 * therefore start at age 0.
 */
#include "engine/effects/ParticleSystem.hpp"

#include <algorithm>
#include <cmath>

namespace zt::engine {

// Zero would stay zero through each xorshift step, so a zero seed becomes 1.
ParticleSystem::ParticleSystem(const ParticleSettings& settings)
    : settings_(settings),
      pool_(static_cast<std::size_t>(std::max(0, settings.maxParticles))),
      state_(settings.seed == 0 ? 1u : settings.seed) {}

float ParticleSystem::Random01() {
    // xorshift32: plenty for sparks, and the same every run.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The top 24 bits over 2^24 fit a float exactly, so the result stays below 1.
    return static_cast<float>(state_ >> 8) / 16777216.0f;
}

void ParticleSystem::Spawn() {
    if (alive_ >= static_cast<std::int32_t>(pool_.size())) return;
    Particle& p = pool_[static_cast<std::size_t>(alive_++)];
    const float a = settings_.angle + (Random01() - 0.5f) * settings_.spread;
    const float speed = settings_.speedMin + (settings_.speedMax - settings_.speedMin) * Random01();
    p.position = {emitter_.x + (Random01() - 0.5f) * settings_.emitterSize.x,
                  emitter_.y + (Random01() - 0.5f) * settings_.emitterSize.y};
    p.velocity = {std::cos(a) * speed, std::sin(a) * speed};
    p.age = 0;
    // The floor keeps age / life in Draw from dividing by zero.
    p.life = std::max(0.01f, settings_.lifetimeMin +
                                 (settings_.lifetimeMax - settings_.lifetimeMin) * Random01());
}

void ParticleSystem::Burst(std::int32_t count) {
    // A burst asked for still shows at least one spark.
    const auto n = count > 0 ? std::max<std::int32_t>(1, static_cast<std::int32_t>(std::lround(
                                                             static_cast<float>(count) * share_)))
                             : 0;
    for (std::int32_t i = 0; i < n; ++i) Spawn();
}

void ParticleSystem::Simulate(float dt) {
    if (!(dt > 0)) return;
    // Clamped so that a long step stops a particle instead of turning it back: drag 2 over 0.6 s
    // would give -0.2.
    const float keep = std::max(0.0f, 1.0f - settings_.drag * dt);
    for (std::int32_t i = 0; i < alive_;) {
        Particle& p = pool_[static_cast<std::size_t>(i)];
        p.age += dt;
        if (p.age >= p.life) {
            // Swap with the last living one: order does not matter for sparks.
            p = pool_[static_cast<std::size_t>(--alive_)];
            // i stays put: the particle just moved in has not been aged this step.
            continue;
        }
        p.velocity = (p.velocity + settings_.gravity * dt) * keep;
        p.position = p.position + p.velocity * dt;
        ++i;
    }
    if (emitting_ && settings_.rate > 0) {
        // At rate 30 and share 1, a step of 1/60 s owes half a particle, so one is born every
        // second step.
        carry_ += settings_.rate * share_ * dt;
        while (carry_ >= 1) {
            carry_ -= 1;
            Spawn();
        }
    }
}

void ParticleSystem::Draw(Canvas& canvas) const {
    const BlendMode before = canvas.GetBlendMode();
    if (settings_.additive) canvas.SetBlendMode(BlendMode::Additive);
    for (std::int32_t i = 0; i < alive_; ++i) {
        const Particle& p = pool_[static_cast<std::size_t>(i)];
        // Below 1, since Simulate removes a particle once its age reaches its life.
        const float t = p.age / p.life;
        const Color c = t < 0.5f ? Lerp(settings_.colorStart, settings_.colorMid, t * 2)
                                 : Lerp(settings_.colorMid, settings_.colorEnd, t * 2 - 1);
        const float size = settings_.sizeStart + (settings_.sizeEnd - settings_.sizeStart) * t;
        if (size > 0.05f && c.a > 0) canvas.FillCircle(p.position, size * 0.5f, c);
    }
    canvas.SetBlendMode(before);
}

}  // namespace zt::engine
