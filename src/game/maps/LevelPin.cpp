/*
 * Draws a level's pin and sorts its taps into opening and explaining. PinGraphic paints from the
 * copy of PinInfo given to Set, while LevelPin answers taps and fills the dump from its own
 * `info`, so a change of state has to reach both. While drawing, the graphic looks for a LevelPin
 * on its own node just to learn whether it is selected. Reveal and SetTappable decide when the
 * button can be used.
 */
#include "game/maps/LevelPin.hpp"

#include <array>
#include <cmath>
#include <numbers>

#include "engine/Node.hpp"
#include "engine/render/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "game/maps/MapIcons.hpp"
#include "rules/core/LevelData.hpp"

namespace zt::game {

using EColor = engine::Color;
using engine::PointF;
namespace ui = engine::ui;

namespace {

const EColor kLockedBody = EColor::Rgb(128, 124, 118);
const EColor kWhite = EColor::Rgb(255, 255, 255);
const EColor kInk = EColor::Rgb(30, 30, 36);
const EColor kStarGold = EColor::Rgb(245, 180, 0);
const EColor kStarEmpty{255, 255, 255, 110};

// Ten corners, 36 degrees apart, alternate between the full radius and 0.45 of it. The sine is
// subtracted because y grows downwards, so the first corner, at 90 degrees, is the top point.
void FillStar(engine::Canvas& canvas, PointF c, float r, EColor color) {
    std::array<PointF, 10> points;
    for (int i = 0; i < 10; ++i) {
        const float a = std::numbers::pi_v<float> * (0.5f + static_cast<float>(i) * 0.2f);
        const float rr = i % 2 == 0 ? r : r * 0.45f;
        points[static_cast<std::size_t>(i)] = {c.x + rr * std::cos(a), c.y - rr * std::sin(a)};
    }
    canvas.FillPolygon(points, color);
}

}  // namespace

// The centres lie 1.05 sizes apart: for size 100 at -105, 0 and 105 from the middle. A `won` of
// zero or less leaves the three stars empty, and more than three fills no more than these.
void DrawStarRow(engine::Canvas& canvas, PointF centre, float size, int won) {
    for (int i = 0; i < 3; ++i) {
        const PointF at{centre.x + (static_cast<float>(i) - 1) * size * 1.05f, centre.y};
        // The larger ink star gives the rim, and it also shows through the empty star, which is
        // translucent.
        FillStar(canvas, at, size * 0.62f, kInk);
        FillStar(canvas, at, size * 0.5f, i < won ? kStarGold : kStarEmpty);
    }
}

void PinGraphic::Set(const PinInfo& info, EColor guardian) {
    info_ = info;
    guardian_ = guardian;
    Changed();
}

// Later shapes cover earlier ones, so the order matters: outline, body, rings, then the marks. In
// a 100 by 100 rectangle the disc has radius 40 around (50, 38), the tip is at y 86 and the stars
// at y 95.
void PinGraphic::Draw(ui::UiDrawContext& context, const engine::Rect& rect) {
    engine::Canvas& canvas = context.canvas;
    const float r = rect.w * kDiscR;
    const PointF disc{rect.x + rect.w * 0.5f, rect.y + rect.h * kDiscY};
    const PointF tip{disc.x, rect.y + rect.h * 0.86f};
    const bool locked = info_.state == PinState::Locked;
    // The button's pressed and disabled tints reach the body.
    const EColor tint = DrawColor();
    const EColor base = locked ? kLockedBody : guardian_;
    // Adding 127 rounds to the nearest value, and a tint of 255 leaves the colour unchanged. The
    // product is worked out as int, so it does not overflow the byte.
    auto mul = [](std::uint8_t a, std::uint8_t b) {
        return static_cast<std::uint8_t>((a * b + 127) / 255);
    };
    // Alpha comes from the base colour alone; a tint's alpha does not thin the body.
    const EColor body{mul(base.r, tint.r), mul(base.g, tint.g), mul(base.b, tint.b), base.a};
    // The drop: a shadowed outline, then the body.
    const std::array<PointF, 3> point = {PointF{disc.x - r * 0.72f, disc.y + r * 0.7f},
                                         PointF{disc.x + r * 0.72f, disc.y + r * 0.7f}, tip};
    canvas.FillCircle(disc, r + 5, kInk);
    canvas.FillPolygon(
        std::array<PointF, 3>{PointF{point[0].x - 5, point[0].y},
                              PointF{point[1].x + 5, point[1].y}, PointF{tip.x, tip.y + 6}},
        kInk);
    canvas.FillCircle(disc, r, body);
    canvas.FillPolygon(point, body);
    if (info_.state == PinState::Completed) canvas.StrokeCircle(disc, r * 0.82f, 4, kWhite);
    // The keyboard's pin wears a double ring.
    if (const auto* pin = GetNode().GetComponent<LevelPin>(); pin != nullptr && pin->IsSelected()) {
        // Same radius, wide ink first and narrower white on top: 1.75 of ink is left on each side
        // of the white.
        canvas.StrokeCircle(disc, r + 12, 7, kInk);
        canvas.StrokeCircle(disc, r + 12, 3.5f, kWhite);
    }
    // A locked final level gets the crystal instead, since Crystal() holds for it until it is
    // completed.
    if (locked && !info_.finalLevel) DrawPadlock(canvas, disc, r * 1.1f, body);
    if (info_.Crystal()) DrawCrystal(canvas, disc, r * 1.15f);
    // A locked final level carries the region's stars on a tag: ringed in
    // orange while short of them.
    if (locked && info_.finalLevel) {
        const engine::RectF tag{rect.x + rect.w * 0.08f, rect.y + rect.h * 0.74f, rect.w * 0.84f,
                                rect.h * 0.25f};
        const engine::CornerRadii round = engine::CornerRadii::All(tag.h * 0.5f);
        canvas.FillRoundedRect(tag, round, kWhite);
        canvas.StrokeRoundedRect(tag, round, info_.explains ? 4.0f : 2.0f,
                                 info_.explains ? EColor::Rgb(213, 94, 0) : kInk);
    }
    // Stars under the drop for every open level; none while locked.
    if (!locked)
        DrawStarRow(canvas, {disc.x, rect.y + rect.h * 0.95f}, rect.w * 0.26f, info_.stars);
}

void LevelPin::Reveal(bool inputEnabled) {
    // Set before SetTappable, which reads it; in the other order the pin would stay untappable.
    revealed = true;
    if (auto* group = GetNode().GetComponent<ui::CanvasGroup>()) {
        group->SetAlpha(1);
        group->SetInteractable(true);
        group->SetBlocksRaycasts(true);
    }
    SetTappable(inputEnabled);
}

void LevelPin::SetTappable(bool inputEnabled) {
    // Reads info.opens at the time of the call, so it has to be called again after `info` changes.
    SetInteractable(revealed && inputEnabled && info.opens);
}

void LevelPin::OnPointerClick(ui::PointerEventData& data) {
    // Tested before the button's own handling: RegionPins never sets `opens` on such a pin, so
    // SetTappable leaves it not interactable, yet the tap must still explain.
    if (info.explains) {
        OnExplain.Invoke(*this);
        return;
    }
    Button::OnPointerClick(data);
}

void LevelPin::Mark(ScreenElement& element) const {
    element.kind = "pin";
    // A pin without a level goes by its node's name.
    const std::string id = info.level != nullptr ? info.level->id : GetNode().Name();
    element.id = "pin:" + id;
    element.fields["level"] = id;
    element.fields["state"] = ToString(info.state);
    element.fields["stars"] = info.stars;
    element.fields["number"] = info.number;
    element.fields["selected"] = IsSelected();
    // "final", "gained" and "needed" are written just for the pins they apply to, so a reader of
    // the dump must allow for their absence.
    if (info.finalLevel) element.fields["final"] = true;
    if (info.explains) {
        element.fields["gained"] = info.gained;
        element.fields["needed"] = info.needed;
    }
}

}  // namespace zt::game
