#pragma once
// A small 2-D particle system: particles are born in bursts or at a steady rate
// at an emitter point, fly with a random velocity under gravity and drag, and
// change size and colour over their life. It simulates in its own units (the
// UI draws it in canvas units) and draws discs on a Canvas. The pool is sized
// once, so a running emitter does not allocate.

#include <cstdint>
#include <vector>

#include "engine/render/Canvas.hpp"
#include "engine/render/Color.hpp"
#include "engine/render/Geometry.hpp"
#include "engine/render/Quality.hpp"

namespace zt::engine {

struct ParticleSettings {
    float rate = 0;  // particles per second (0: bursts only)
    float lifetimeMin = 0.6f, lifetimeMax = 1.2f;
    float speedMin = 60, speedMax = 180;
    float angle = -1.5707964f;  // mean direction, radians (screen: -pi/2 is up)
    float spread = 6.2831855f;  // full width of the direction cone
    PointF gravity{0, 0};
    float drag = 0;  // velocity lost per second, 0..
    float sizeStart = 8, sizeEnd = 0;
    Color colorStart{255, 255, 255, 255};
    Color colorMid{255, 255, 255, 255};
    Color colorEnd{255, 255, 255, 0};
    PointF emitterSize{0, 0};  // particles start anywhere in this box around the emitter
    std::int32_t maxParticles = 256;
    std::uint32_t seed = 1;
    bool additive = true;
};

class ParticleSystem {
public:
    explicit ParticleSystem(const ParticleSettings& settings = {});

    const ParticleSettings& Settings() const { return settings_; }
    void SetEmitter(PointF position) { emitter_ = position; }
    PointF Emitter() const { return emitter_; }
    void SetEmitting(bool on) { emitting_ = on; }
    bool Emitting() const { return emitting_; }

    // Low quality bears a share of the authored bursts and rate.
    void SetQuality(Quality quality) { share_ = ProfileOf(quality).particleShare; }
    // Adds up to `count` particles at once (fewer when the pool is full, or at
    // low quality).
    void Burst(std::int32_t count);
    void Simulate(float dt);
    void Draw(Canvas& canvas) const;

    std::int32_t AliveCount() const { return alive_; }
    // Something is still to be seen or will be born.
    bool IsActive() const { return alive_ > 0 || (emitting_ && settings_.rate > 0); }

private:
    struct Particle {
        PointF position, velocity;
        float age = 0, life = 1;
    };
    float Random01();
    void Spawn();

    ParticleSettings settings_;
    std::vector<Particle> pool_;
    std::int32_t alive_ = 0;
    PointF emitter_;
    bool emitting_ = true;
    float carry_ = 0;  // fraction of a particle owed by the rate
    float share_ = 1;
    std::uint32_t state_;
};

}  // namespace zt::engine
