/*
 * Animates two kinds of effect and redraws them as they move. DissolveView keeps its look in one
 * Material: a tween or Update changes the values, and Draw hands them to the engine's effect
 * functions. ParticleView drives a ParticleSystem, with Setup, presses and Update placing the
 * emitter and Update advancing the simulation. Both run on DeltaTime and request no redraw from
 * Update when it is 0, so a stopped time scale freezes them.
 */
#include "app/gallery/EffectViews.hpp"

#include <algorithm>
#include <cmath>

#include "engine/EngineLoop.hpp"
#include "engine/effects/MaterialEffects.hpp"
#include "engine/render/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"

namespace zt::app::gallery {

using engine::Color;
using engine::PointF;
using engine::Rect;
using engine::RectF;

DissolveView::DissolveView() : noise_(40, 7) {
    SetColors({94, 196, 182, 255}, {242, 196, 109, 255});
    material_.SetFloat(engine::material::kEdgeWidth, 0.07f);
    material_.SetFloat(engine::material::kNoise, 0.8f);
}

void DissolveView::SetColors(Color fill, Color rim) {
    material_.SetColor(engine::material::kColor, fill);
    material_.SetColor(engine::material::kEdgeColor, rim);
}

// The mode is read here once, so SetMode(CutOut) has to come before Start to keep the tween from
// being created. Each direction takes 2.5 seconds. The tween writes into this view's own
// material_, hence the link to the node.
void DissolveView::Start() {
    if (mode_ != Mode::Dissolve) return;
    // Burns away and grows back every five seconds.
    Engine()
        .Tweens()
        .MaterialFloat(material_, engine::material::kDissolve, 1, 2.5f)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetLink(GetNode());
}

void DissolveView::Update() {
    const float dt = Engine().GetTime().DeltaTime();
    phase_ += dt;
    if (mode_ == Mode::CutOut) {
        // Two boxes circling in the view's own space (a unit square).
        material_.SetCutOutCount(2);
        for (int i = 0; i < 2; ++i) {
            // The boxes sit half a turn apart; at 0.8 radians per second a full circle takes about
            // 7.9 seconds.
            const float a = phase_ * 0.8f + static_cast<float>(i) * 3.14159f;
            // Subtracting 0.16, half the side, turns a centre into a corner. The boxes stay
            // between 0.06 and 0.94, inside the unit square.
            material_.SetCutOutBox(i, {0.5f + 0.28f * std::cos(a) - 0.16f,
                                       0.5f + 0.28f * std::sin(a) - 0.16f, 0.32f, 0.32f});
        }
    }
    if (dt > 0) Changed();
}

void DissolveView::Draw(engine::ui::UiDrawContext& context, const Rect& rect) {
    engine::Canvas& canvas = context.canvas;
    if (mode_ == Mode::Dissolve) {
        const PointF centre{rect.x + rect.w / 2, rect.y + rect.h / 2};
        const auto disc = engine::CircleOutline(centre, std::min(rect.w, rect.h) / 2);
        engine::DrawDissolved(canvas, disc, material_, noise_, context.quality);
        return;
    }
    // A checker behind shows that the holes are holes.
    const float cell = rect.w / 8;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            if ((x + y) % 2 != 0) continue;
            canvas.FillRect(RectF{rect.x + static_cast<float>(x) * cell,
                                  rect.y + static_cast<float>(y) * cell, cell, cell},
                            Color{52, 60, 78, 255});
        }
    }
    // The boxes live in a unit square; the canvas draws them in pixels.
    engine::Material scaled = material_;
    for (int i = 0; i < scaled.CutOutCount(); ++i) {
        // Read from material_ and written to the copy, so the unit-square boxes survive for the
        // next draw. With rect.x = 100 and rect.w = 200, a box at x = 0.62 and 0.32 wide lands at
        // 224 and is 64 wide.
        const Rect b = material_.CutOutBox(i);
        scaled.SetCutOutBox(
            i, {rect.x + b.x * rect.w, rect.y + b.y * rect.h, b.w * rect.w, b.h * rect.h});
    }
    const auto tile = engine::RoundedRectOutline({rect.x, rect.y, rect.w, rect.h}, rect.w * 0.1f);
    engine::DrawCutOut(canvas, tile, scaled, noise_, context.quality);
}

void ParticleView::Setup(const engine::ParticleSettings& settings, float burstEvery,
                         std::int32_t burstCount) {
    system_ = engine::ParticleSystem(settings);
    burstEvery_ = burstEvery;
    burstCount_ = burstCount;
    // A rate of 0 leaves only bursts, timed or pressed.
    system_.SetEmitting(settings.rate > 0);
    const engine::Rect r = GetRectTransform().GetRect();
    system_.SetEmitter({r.x + r.w / 2, r.y + r.h * 0.75f});
}

void ParticleView::OnPointerDown(engine::ui::PointerEventData& data) {
    system_.SetQuality(Engine().GetQuality());
    engine::Vec2 local;
    if (GetRectTransform().CanvasToLocal(data.position, local)) {
        system_.SetEmitter({local.x, local.y});
        // Views set up without a burst count still answer a press, with 40 particles.
        system_.Burst(burstCount_ > 0 ? burstCount_ : 40);
    }
}

void ParticleView::Update() {
    const float dt = Engine().GetTime().DeltaTime();
    if (dt <= 0) return;
    system_.SetQuality(Engine().GetQuality());
    // Follows layout changes, and brings a steady emitter back after a press has moved it.
    if (system_.Settings().rate > 0) {
        const engine::Rect r = GetRectTransform().GetRect();
        system_.SetEmitter({r.x + r.w / 2, r.y + r.h * 0.75f});
    }
    if (burstEvery_ > 0) {
        untilBurst_ -= dt;
        if (untilBurst_ <= 0) {
            // Adding instead of assigning carries the overshoot over, so the rhythm does not
            // drift: -0.01 with an interval of 1.5 becomes 1.49.
            untilBurst_ += burstEvery_;
            const engine::Vec2 c = GetRectTransform().GetRect().Center();
            system_.SetEmitter({c.x, c.y});
            system_.Burst(burstCount_);
        }
    }
    system_.Simulate(dt);
    Changed();
}

// The emitter is placed in the element's local space, so particles need no offset here; the clip
// cuts off those that fly past the edge.
void ParticleView::Draw(engine::ui::UiDrawContext& context, const Rect& rect) {
    context.canvas.PushClip({rect.x, rect.y, rect.w, rect.h});
    system_.Draw(context.canvas);
    context.canvas.PopClip();
}

}  // namespace zt::app::gallery
