#pragma once
// Graphics of the effect demos: a shape dissolving through a noise threshold
// (with a glowing rim where it burns), a shape with noise cut-outs drifting
// over a pattern, and a particle emitter drawn in its element's space that
// bursts where it is pressed.

#include <cstdint>
#include <vector>

#include "engine/effects/Material.hpp"
#include "engine/effects/NoiseField.hpp"
#include "engine/effects/ParticleSystem.hpp"
#include "engine/render/Color.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/PointerEvents.hpp"

namespace zt::app::gallery {

// The engine's two material effects on a stage: a disc dissolving (its
// "_Dissolve" tweened back and forth) and a tile cut out by two drifting boxes.
class DissolveView final : public engine::ui::Graphic {
public:
    enum class Mode { Dissolve, CutOut };
    DissolveView();
    void SetMode(Mode mode) { mode_ = mode; }
    void SetColors(engine::Color fill, engine::Color rim);
    engine::Material& GetMaterial() { return material_; }
    void Draw(engine::ui::UiDrawContext& context, const engine::Rect& rect) override;

protected:
    void Start() override;
    void Update() override;

private:
    engine::NoiseField noise_;
    engine::Material material_;
    Mode mode_ = Mode::Dissolve;
    float phase_ = 0;
};

class ParticleView final : public engine::ui::Graphic, public engine::ui::PointerDownHandler {
public:
    void Setup(const engine::ParticleSettings& settings, float burstEvery, std::int32_t burstCount);
    engine::ParticleSystem& System() { return system_; }
    void Draw(engine::ui::UiDrawContext& context, const engine::Rect& rect) override;

    void OnPointerDown(engine::ui::PointerEventData& data) override;

protected:
    void Update() override;

private:
    engine::ParticleSystem system_;
    float burstEvery_ = 0;
    std::int32_t burstCount_ = 0;
    float untilBurst_ = 0.2f;
};

}  // namespace zt::app::gallery
