/*
 * Paints a placeholder card from its rect alone, with no image behind it. Draw fills the ground
 * over the whole rect, then moves the origin to the rect's centre, so the card, its frame and the
 * question mark are placed as shares of the card's w and h. The draw colour's alpha fades every
 * layer alike.
 */
#include "game/level/NoCardPicture.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/Canvas.hpp"
#include "engine/render/Tessellate.hpp"

namespace zt::game {

void NoCardPicture::Draw(engine::ui::UiDrawContext& context, const engine::Rect& rect) {
    engine::Canvas& canvas = context.canvas;
    const float alpha = static_cast<float>(DrawColor().a) / 255.0f;
    const engine::GradientStop ground[2] = {{0, engine::Color::Rgb(236, 233, 227).Faded(alpha)},
                                            {1, engine::Color::Rgb(221, 217, 209).Faded(alpha)}};
    canvas.LinearGradientRect({rect.x, rect.y, rect.w, rect.h}, ground,
                              engine::GradientDirection::Vertical);

    // A card of playing-card proportions, tilted a little.
    const float h = std::min(rect.h * 0.74f, rect.w * 0.74f / 0.7f), w = h * 0.7f;
    // The tighter side of the rect sets the card: at 50 by 100, h is min(74, 52.9) = 52.9 and w is
    // 37, which is 74% of the width.
    const engine::PointF c{rect.x + rect.w * 0.5f, rect.y + rect.h * 0.5f};
    canvas.PushTransform();
    canvas.Translate(c.x, c.y);
    canvas.Rotate(-0.06f);
    const engine::RectF card{-w * 0.5f, -h * 0.5f, w, h};
    canvas.FillRoundedRect({card.x + w * 0.04f, card.y + w * 0.05f, w, h},
                           engine::CornerRadii::All(w * 0.09f),
                           engine::Color{0, 0, 0, 28}.Faded(alpha));
    canvas.FillRoundedRect(card, engine::CornerRadii::All(w * 0.09f),
                           engine::Color::Rgb(250, 248, 244).Faded(alpha));
    const engine::Color line = engine::Color::Rgb(170, 164, 156).Faded(alpha);
    canvas.StrokeRoundedRect({card.x + w * 0.07f, card.y + w * 0.07f, w * 0.86f, h - w * 0.14f},
                             engine::CornerRadii::All(w * 0.06f), w * 0.025f, line);
    // The question mark: a hook and a dot.
    const float r = w * 0.2f;
    const engine::PointF hook{0, -h * 0.12f};
    constexpr float kPi = std::numbers::pi_v<float>;
    canvas.StrokeArc(hook, r, -kPi * 1.05f, kPi * 1.45f, w * 0.1f, line, engine::LineCap::Round);
    engine::StrokeStyle stem;
    stem.width = w * 0.1f;
    stem.cap = engine::LineCap::Round;
    // The arc starts at -1.05 pi and turns 1.45 pi, so it ends at 0.4 pi. bend is that same point;
    // changing one angle without the other parts the stem from the hook.
    const engine::PointF bend{hook.x + r * std::cos(kPi * 0.4f), hook.y + r * std::sin(kPi * 0.4f)};
    const engine::PointF down[2] = {bend, {0, h * 0.1f}};
    canvas.StrokePolyline(down, stem, line);
    canvas.FillCircle({0, h * 0.24f}, w * 0.065f, line);
    canvas.PopTransform();
}

}  // namespace zt::game
