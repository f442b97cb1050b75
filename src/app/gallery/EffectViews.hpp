#pragma once
// Graphics of the effect demos: a shape dissolving through a noise threshold
// (with a glowing rim where it burns), a shape with noise cut-outs drifting
// over a pattern, and a particle emitter drawn in its element's space.

#include <cstdint>
#include <vector>

#include "app/gallery/PointerTarget.hpp"
#include "engine/effects/ParticleSystem.hpp"
#include "engine/render/Color.hpp"
#include "engine/ui/Graphic.hpp"

namespace zt::app::gallery {

// Value noise in 0..1 on a grid of cells, fixed per seed.
class CellNoise {
public:
    CellNoise(std::int32_t cells, std::uint32_t seed);
    float At(std::int32_t x, std::int32_t y) const;
    std::int32_t Cells() const { return cells_; }

private:
    std::int32_t cells_;
    std::vector<float> values_;
};

class DissolveView final : public engine::ui::Graphic {
public:
    enum class Mode { Dissolve, CutOut };
    DissolveView() : noise_(40, 7) {}
    void SetMode(Mode mode) { mode_ = mode; }
    void SetColors(engine::Color fill, engine::Color rim) {
        fill_ = fill;
        rim_ = rim;
    }
    // 0: whole, 1: gone (dissolve); the cut-out uses it as a drift phase.
    float Threshold() const { return threshold_; }
    void Draw(engine::ui::UiDrawContext& context, const engine::Rect& rect) override;

protected:
    void Update() override;

private:
    CellNoise noise_;
    Mode mode_ = Mode::Dissolve;
    engine::Color fill_{94, 196, 182, 255}, rim_{242, 196, 109, 255}, background_{33, 39, 52, 255};
    float phase_ = 0;
    float threshold_ = 0.3f;
};

class ParticleView final : public engine::ui::Graphic, public PointerTarget {
public:
    void Setup(const engine::ParticleSettings& settings, float burstEvery, std::int32_t burstCount);
    engine::ParticleSystem& System() { return system_; }
    void Draw(engine::ui::UiDrawContext& context, const engine::Rect& rect) override;

    engine::ui::RectTransform* TargetRect() override { return &GetRectTransform(); }
    bool PointerDown(engine::Vec2 canvas) override;
    bool Animating() const override { return false; }

protected:
    void Update() override;

private:
    engine::ParticleSystem system_;
    float burstEvery_ = 0;
    std::int32_t burstCount_ = 0;
    float untilBurst_ = 0.2f;
};

}  // namespace zt::app::gallery
