/*
 * Runs two particle systems as one graphic. A burst fires both from the same canvas point, each
 * update steps both by the same unscaled time, and drawing paints the sparks over the glints. The
 * graphic counts as active while either system is, and when neither is, it skips both stepping and
 * drawing.
 */
#include "game/maps/UnlockParticles.hpp"

#include "engine/EngineLoop.hpp"

namespace zt::game {

namespace {

engine::ParticleSettings Sparks() {
    engine::ParticleSettings s;
    s.lifetimeMin = 0.8f;
    s.lifetimeMax = 1.6f;
    s.speedMin = 180;
    s.speedMax = 520;
    // Canvas y grows downwards, so a positive value pulls the sparks back down the screen.
    s.gravity = {0, 380};
    s.drag = 1.4f;
    s.sizeStart = 16;
    s.sizeEnd = 2;
    s.colorStart = engine::Color::Rgb(255, 255, 255);
    s.colorMid = engine::Color::Rgb(120, 220, 255);
    s.colorEnd = engine::Color{245, 180, 0, 0};
    s.emitterSize = {40, 40};
    s.maxParticles = 128;
    s.seed = 7;
    return s;
}

engine::ParticleSettings Glints() {
    // Starting from the sparks' settings carries over the lifetime, the drag and the transparent
    // end colour; the negative gravity below makes glints drift upwards.
    engine::ParticleSettings s = Sparks();
    s.speedMin = 40;
    s.speedMax = 160;
    s.gravity = {0, -40};
    s.sizeStart = 26;
    s.sizeEnd = 0;
    s.colorStart = engine::Color::Rgb(255, 244, 200);
    s.colorMid = engine::Color::Rgb(245, 180, 0);
    s.emitterSize = {120, 80};
    s.maxParticles = 48;
    s.seed = 11;
    return s;
}

}  // namespace

UnlockParticles::UnlockParticles() : sparks_(Sparks()), glints_(Glints()) {}

void UnlockParticles::Burst(engine::Vec2 canvas) {
    const engine::Quality quality = Engine().GetQuality();
    for (engine::ParticleSystem* s : {&sparks_, &glints_}) {
        s->SetQuality(quality);
        s->SetEmitter({canvas.x, canvas.y});
    }
    sparks_.Burst(kSparks);
    // Integer division: 90 / 3 gives 30 glints, within their limit of 48.
    glints_.Burst(kSparks / 3);
    Changed();
}

bool UnlockParticles::Active() const {
    return sparks_.IsActive() || glints_.IsActive();
}

int UnlockParticles::Alive() const {
    return sparks_.AliveCount() + glints_.AliveCount();
}

void UnlockParticles::Update() {
    if (!Active()) return;
    // Real time: the burst plays out whatever the game clock does.
    const float dt = Engine().GetTime().UnscaledDeltaTime();
    sparks_.Simulate(dt);
    glints_.Simulate(dt);
    // Also reached on the step that ends the last particle, because activity is tested before
    // stepping.
    Changed();
}

void UnlockParticles::Draw(engine::ui::UiDrawContext& context, const engine::Rect&) {
    if (!Active()) return;
    glints_.Draw(context.canvas);
    sparks_.Draw(context.canvas);
}

}  // namespace zt::game
