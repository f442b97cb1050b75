#pragma once
// The burst over a region just unlocked, as the camera reaches it: sparks in
// the crystal's colours thrown up from the region's label and falling away.
// Drawn in canvas units over the map; it stops drawing once the last spark is
// gone, so a still map costs nothing.

#include "engine/effects/ParticleSystem.hpp"
#include "engine/ui/Graphic.hpp"

namespace zt::game {

class UnlockParticles final : public engine::ui::Graphic {
public:
    static constexpr int kSparks = 90;

    UnlockParticles();
    // Sparks from this canvas point.
    void Burst(engine::Vec2 canvas);
    bool Active() const;
    int Alive() const;

    void Draw(engine::ui::UiDrawContext& context, const engine::Rect& rect) override;

protected:
    void Update() override;

private:
    engine::ParticleSystem sparks_, glints_;
};

}  // namespace zt::game
