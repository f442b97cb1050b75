#include "app/gallery/EffectViews.hpp"

#include <algorithm>
#include <cmath>

#include "engine/EngineLoop.hpp"
#include "engine/render/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"

namespace zt::app::gallery {

using engine::Color;
using engine::PointF;
using engine::Rect;
using engine::RectF;

CellNoise::CellNoise(std::int32_t cells, std::uint32_t seed) : cells_(cells) {
    // A few octaves of smoothed hash noise: blobs, not salt and pepper.
    auto hash = [seed](std::int32_t x, std::int32_t y) {
        std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                          static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
        h = (h ^ (h >> 13)) * 1274126177u;
        return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
    };
    auto smooth = [&hash](float x, float y) {
        const auto x0 = static_cast<std::int32_t>(std::floor(x));
        const auto y0 = static_cast<std::int32_t>(std::floor(y));
        const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
        const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
        const float a = hash(x0, y0), b = hash(x0 + 1, y0), c = hash(x0, y0 + 1),
                    d = hash(x0 + 1, y0 + 1);
        return (a + (b - a) * sx) * (1 - sy) + (c + (d - c) * sx) * sy;
    };
    values_.resize(static_cast<std::size_t>(cells * cells));
    for (std::int32_t y = 0; y < cells; ++y) {
        for (std::int32_t x = 0; x < cells; ++x) {
            const float fx = static_cast<float>(x), fy = static_cast<float>(y);
            const float v = smooth(fx / 6, fy / 6) * 0.6f + smooth(fx / 3, fy / 3) * 0.3f +
                            smooth(fx / 1.5f, fy / 1.5f) * 0.1f;
            values_[static_cast<std::size_t>(y * cells + x)] = v;
        }
    }
    // Stretch to the full 0..1 range so a threshold sweep shows every stage.
    const auto [lo, hi] = std::minmax_element(values_.begin(), values_.end());
    const float min = *lo, span = std::max(1e-3f, *hi - *lo);
    for (float& v : values_) v = (v - min) / span;
}

float CellNoise::At(std::int32_t x, std::int32_t y) const {
    x = ((x % cells_) + cells_) % cells_;
    y = ((y % cells_) + cells_) % cells_;
    return values_[static_cast<std::size_t>(y * cells_ + x)];
}

void DissolveView::Update() {
    phase_ += Engine().GetTime().DeltaTime();
    if (mode_ == Mode::Dissolve) {
        // Burns away, rests, grows back: 0 -> 1 -> 0 every 5 s.
        const float t = std::fmod(phase_, 5.0f) / 5.0f;
        const float wave = 0.5f - 0.5f * std::cos(t * 6.2831855f);
        threshold_ = std::clamp(wave * 1.15f - 0.05f, 0.0f, 1.0f);
    } else {
        threshold_ = phase_;
    }
    if (Engine().GetTime().DeltaTime() > 0) Changed();
}

void DissolveView::Draw(engine::ui::UiDrawContext& context, const Rect& rect) {
    engine::Canvas& canvas = context.canvas;
    const std::int32_t n = noise_.Cells();
    const float cw = rect.w / static_cast<float>(n), ch = rect.h / static_cast<float>(n);
    const PointF centre{rect.x + rect.w / 2, rect.y + rect.h / 2};
    const float radius = std::min(rect.w, rect.h) / 2;
    // The whole shape first, smooth edged; burnt cells are painted back in the
    // stage's colour, so only the burning front is made of cells.
    if (mode_ == Mode::Dissolve) {
        canvas.FillCircle(centre, radius, fill_);
        canvas.FillCircle({centre.x - radius * 0.25f, centre.y - radius * 0.25f}, radius * 0.55f,
                          engine::Lerp(fill_, Color{255, 255, 255, 255}, 0.18f));
    } else {
        canvas.FillRoundedRect({rect.x, rect.y, rect.w, rect.h},
                               engine::CornerRadii::All(radius * 0.2f), fill_);
    }
    // Cells touch: no feather, or every seam would show.
    canvas.SetFeather(0);
    const auto drift = static_cast<std::int32_t>(threshold_ * 2.0f);
    for (std::int32_t y = 0; y < n; ++y) {
        for (std::int32_t x = 0; x < n; ++x) {
            const float px = rect.x + static_cast<float>(x) * cw,
                        py = rect.y + static_cast<float>(y) * ch;
            Color c;
            if (mode_ == Mode::Dissolve) {
                const float dx = px + cw / 2 - centre.x, dy = py + ch / 2 - centre.y;
                if (dx * dx + dy * dy > (radius + cw) * (radius + cw)) continue;
                const float v = noise_.At(x, y);
                if (v >= threshold_ + 0.06f || threshold_ <= 0.001f) continue;
                c = v < threshold_ ? background_ : rim_;
                if (c == rim_ && dx * dx + dy * dy > radius * radius) continue;
            } else {
                // Alpha test at a fixed cut-off; the holes show a checker behind.
                if (noise_.At(x + drift, y) >= 0.42f) continue;
                c = ((x + y) / 2) % 2 == 0 ? background_ : Color{52, 60, 78, 255};
            }
            canvas.FillRect(RectF{px, py, cw + 0.02f, ch + 0.02f}, c);
        }
    }
    canvas.SetFeather(1);
}

void ParticleView::Setup(const engine::ParticleSettings& settings, float burstEvery,
                         std::int32_t burstCount) {
    system_ = engine::ParticleSystem(settings);
    burstEvery_ = burstEvery;
    burstCount_ = burstCount;
    system_.SetEmitting(settings.rate > 0);
    const engine::Rect r = GetRectTransform().GetRect();
    system_.SetEmitter({r.x + r.w / 2, r.y + r.h * 0.75f});
}

bool ParticleView::PointerDown(engine::Vec2 canvas) {
    engine::Vec2 local;
    if (GetRectTransform().CanvasToLocal(canvas, local)) {
        system_.SetEmitter({local.x, local.y});
        system_.Burst(burstCount_ > 0 ? burstCount_ : 40);
    }
    return true;
}

void ParticleView::Update() {
    const float dt = Engine().GetTime().DeltaTime();
    if (dt <= 0) return;
    if (system_.Settings().rate > 0) {
        const engine::Rect r = GetRectTransform().GetRect();
        system_.SetEmitter({r.x + r.w / 2, r.y + r.h * 0.75f});
    }
    if (burstEvery_ > 0) {
        untilBurst_ -= dt;
        if (untilBurst_ <= 0) {
            untilBurst_ += burstEvery_;
            const engine::Vec2 c = GetRectTransform().GetRect().Center();
            system_.SetEmitter({c.x, c.y});
            system_.Burst(burstCount_);
        }
    }
    system_.Simulate(dt);
    Changed();
}

void ParticleView::Draw(engine::ui::UiDrawContext& context, const Rect& rect) {
    context.canvas.PushClip({rect.x, rect.y, rect.w, rect.h});
    system_.Draw(context.canvas);
    context.canvas.PopClip();
}

}  // namespace zt::app::gallery
