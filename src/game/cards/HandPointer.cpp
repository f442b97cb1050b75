#include "game/cards/HandPointer.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/EngineLoop.hpp"
#include "engine/render/Canvas.hpp"

namespace zt::game {

namespace {

using engine::Color;
using engine::CornerRadii;
using engine::PointF;
using engine::RectF;

constexpr Color kInk = Color::Rgb(38, 50, 56);
constexpr Color kGlove = Color::Rgb(255, 255, 255);
constexpr Color kCuff = Color::Rgb(0, 114, 178);
constexpr float kPeriod = 1.2f;   // seconds per nudge
constexpr float kTravel = 0.08f;  // of the hand's height
constexpr int kNudges = 8;        // then it rests, pointing

// The glove's parts in fractions of the box, the finger pointing up. `grow`
// widens every part by that many units: the ink outline is the grown glove
// drawn under the glove itself.
void DrawGlove(engine::Canvas& canvas, const RectF& box, float grow, Color color) {
    const auto part = [&](float x0, float y0, float x1, float y1, float radius) {
        const RectF r{box.x + x0 * box.w - grow, box.y + y0 * box.h - grow,
                      (x1 - x0) * box.w + 2 * grow, (y1 - y0) * box.h + 2 * grow};
        canvas.FillRoundedRect(r, CornerRadii::All(radius * box.w + grow), color);
    };
    // Index finger, from the tip down into the palm.
    part(HandPointer::kTipX - 0.11f, HandPointer::kTipY, HandPointer::kTipX + 0.11f, 0.62f, 0.11f);
    // The three folded fingers, as knuckles along the top of the palm.
    for (int k = 0; k < 3; ++k) {
        const float x = 0.50f + 0.135f * static_cast<float>(k);
        part(x, 0.38f + 0.03f * static_cast<float>(k), x + 0.15f, 0.62f, 0.075f);
    }
    // Palm.
    part(0.24f, 0.46f, 0.92f, 0.90f, 0.16f);
    // Thumb, laid across the palm's side.
    engine::StrokeStyle thumb;
    thumb.width = 0.17f * box.w + 2 * grow;
    thumb.cap = engine::LineCap::Round;
    const std::array<PointF, 2> line{PointF{box.x + 0.36f * box.w, box.y + 0.74f * box.h},
                                     PointF{box.x + 0.14f * box.w, box.y + 0.56f * box.h}};
    canvas.StrokePolyline(line, thumb, color);
}

}  // namespace

void HandPointer::OnEnable() {
    shownFor_ = 0;
}

bool HandPointer::Moving() const {
    return animate && shownFor_ < static_cast<double>(kPeriod) * kNudges;
}

void HandPointer::Update() {
    // Held still with the animations off: at rest, nothing more to redraw.
    if (animate && Engine().GetTime().ReduceMotion()) {
        if (Moving()) Changed();
        shownFor_ = static_cast<double>(kPeriod) * kNudges;
        return;
    }
    if (!Moving()) return;
    shownFor_ += static_cast<double>(Engine().GetTime().UnscaledDeltaTime());
    Changed();
}

float HandPointer::Nudge() const {
    if (!Moving()) return 0.0f;
    const double period = static_cast<double>(kPeriod);
    const double phase = std::fmod(shownFor_, period) / period;
    // Out and back: 0 at rest, 1 at the far point.
    return kTravel * 0.5f * (1.0f - static_cast<float>(std::cos(2 * std::numbers::pi * phase)));
}

void HandPointer::Draw(engine::ui::UiDrawContext& context, const engine::Rect& rect) {
    const Color tint = DrawColor();
    const float opacity = static_cast<float>(tint.a) / 255.0f;
    if (opacity <= 0) return;
    // The hand keeps its shape (0.8 wide per 1 tall) inside the rectangle.
    const float h = std::min(rect.h, rect.w / 0.8f);
    const float w = h * 0.8f;
    RectF box{rect.x + (rect.w - w) * 0.5f, rect.y + (rect.h - h) * 0.5f, w, h};
    box.y -= Nudge() * h;
    const float outline = std::max(2.0f, 0.035f * w);
    engine::Canvas& canvas = context.canvas;
    DrawGlove(canvas, box, outline, kInk.Faded(opacity));
    DrawGlove(canvas, box, 0, kGlove.Faded(opacity));
    // The cuff at the wrist.
    const RectF cuff{box.x + 0.30f * w, box.y + 0.86f * h, 0.56f * w, 0.14f * h};
    canvas.FillRoundedRect(
        {cuff.x - outline, cuff.y - outline, cuff.w + 2 * outline, cuff.h + 2 * outline},
        CornerRadii::All(0.05f * w + outline), kInk.Faded(opacity));
    canvas.FillRoundedRect(cuff, CornerRadii::All(0.05f * w), kCuff.Faded(opacity));
}

void HandPointer::Mark(ScreenElement& element) const {
    element.kind = "hand";
    element.id = "hand";
    element.fields["target"] = target;
}

}  // namespace zt::game
