/*
 * Animates a card flying into an album icon. Play resets four progress values and builds one tween
 * sequence that moves them; Update asks for a redraw while the flight lasts, and Draw works out
 * each position from the values of that moment. Completion and an early kill both lead to End,
 * which hides the node and tells the listeners and the waiting callback.
 */
#include "game/level/CardFlight.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "engine/EngineLoop.hpp"
#include "engine/Handle.hpp"
#include "engine/Node.hpp"
#include "engine/Sequence.hpp"
#include "engine/TweenManager.hpp"
#include "engine/render/Canvas.hpp"

namespace zt::game {

namespace {

using EColor = engine::Color;
using engine::PointF;

float Mix(float a, float b, float t) {
    return a + (b - a) * t;
}

// The album: a closed book in blue with its pages showing and a card on the cover.
void DrawAlbum(engine::Canvas& canvas, const engine::RectF& r, float alpha) {
    const float c = r.w * 0.1f;
    canvas.FillRoundedRect({r.x + r.w * 0.04f, r.y + r.h * 0.05f, r.w, r.h},
                           engine::CornerRadii::All(c), EColor{0, 0, 0, 60}.Faded(alpha));
    // The pages span 0.06 to 0.98 of the width and the cover painted over them 0 to 0.94, so a
    // thin strip of pages shows at the right, and likewise at the bottom.
    canvas.FillRoundedRect({r.x + r.w * 0.06f, r.y + r.h * 0.04f, r.w * 0.92f, r.h * 0.94f},
                           engine::CornerRadii::All(c), EColor::Rgb(251, 248, 242).Faded(alpha));
    canvas.FillRoundedRect({r.x, r.y, r.w * 0.94f, r.h * 0.94f}, engine::CornerRadii::All(c),
                           EColor::Rgb(0, 114, 178).Faded(alpha));
    canvas.FillRect({r.x + r.w * 0.1f, r.y, r.w * 0.05f, r.h * 0.94f},
                    EColor::Rgb(0, 84, 140).Faded(alpha));
    const engine::RectF card{r.x + r.w * 0.32f, r.y + r.h * 0.2f, r.w * 0.46f, r.h * 0.52f};
    canvas.FillRoundedRect(card, engine::CornerRadii::All(r.w * 0.05f),
                           EColor::Rgb(255, 255, 255).Faded(alpha));
    canvas.StrokeRoundedRect(card, engine::CornerRadii::All(r.w * 0.05f), r.w * 0.02f,
                             EColor::Rgb(240, 228, 66).Faded(alpha));
}

}  // namespace

void CardFlight::Play(const engine::Rect& card, engine::Color color, std::function<void()> done) {
    from_ = card;
    color_ = color;
    done_ = std::move(done);
    flying_ = true;
    rise_ = shrink_ = travel_ = punch_ = 0;
    // End switches the node off, so each flight has to switch it on again.
    GetNode().SetActive(true);
    Changed();
    engine::TweenManager& tweens = Engine().Tweens();
    engine::Sequence& s = tweens.CreateSequence();
    // The tweens keep references to this component's own fields, which is why the sequence is
    // linked to the node further down.
    auto value = [&tweens](float& field, float to, float seconds) -> engine::Tween& {
        return tweens.Float([&field] { return field; }, [&field](const float& v) { field = v; }, to,
                            seconds);
    };
    // The callbacks hold a handle instead of a bare pointer, so one that fires after the component
    // has gone does nothing.
    const engine::Handle<CardFlight> self(this);
    // Rise and shrink share the first 0.5 s, the flight lasts until 1.5 s, the shake until 2.3 s
    // and the sinking until 2.8 s.
    s.Append(value(rise_, 1, kRiseTime).SetEase(engine::Ease::OutQuad));
    s.Join(value(shrink_, 1, kRiseTime).SetEase(engine::Ease::InBack));
    s.AppendCallback([self] {
        if (CardFlight* f = self.Get()) f->OnPillShrink.Invoke();
    });
    s.Append(value(travel_, 1, kFlyTime).SetEase(engine::Ease::InCubic));
    s.AppendCallback([self] {
        if (CardFlight* f = self.Get()) f->OnPillToAlbum.Invoke();
    });
    // Linear because Draw shapes the swing itself; this value is just the share of the shake that
    // has passed.
    s.Append(value(punch_, 1, kPunchTime).SetEase(engine::Ease::Linear));
    s.Append(value(rise_, 0, kSinkTime).SetEase(engine::Ease::InQuad));
    s.SetLink(GetNode());
    s.OnComplete([self] {
        if (CardFlight* f = self.Get()) f->End();
    });
    // Cut short (the screen going): whoever waits is still told.
    s.OnKill([self] {
        if (CardFlight* f = self.Get()) f->End();
    });
}

// Reached from both OnComplete and OnKill; the flying_ test lets whichever comes first do the work
// and turns the other into a no-op.
void CardFlight::End() {
    if (!flying_) return;
    flying_ = false;
    GetNode().SetActive(false);
    OnSequenceEnd.Invoke();
    // done_ is emptied before the call, so a callback that starts another flight can store a new
    // one without it being wiped.
    if (auto done = std::exchange(done_, {})) done();
}

void CardFlight::Update() {
    // The tweens write plain floats, which request no redraw by themselves.
    if (flying_) Changed();
}

void CardFlight::Draw(engine::ui::UiDrawContext& context, const engine::Rect& rect) {
    (void)rect;
    if (!flying_) return;
    engine::Canvas& canvas = context.canvas;
    // The album rises from below the screen and sinks back; its shake dies away.
    const float drop = (1 - rise_) * (kAlbum.h + 260);
    // Ten half swings with a fading height: at punch_ 0.05 the sine is 1, so shake is 0.2 * 0.95 =
    // 0.19 and the album is drawn 1.19 times its size.
    const float shake =
        punch_ > 0 && punch_ < 1
            ? kPunch * std::sin(punch_ * kVibrato * std::numbers::pi_v<float>) * (1 - punch_)
            : 0.0f;
    const float s = 1 + shake;
    const PointF albumCentre{album_.x + album_.w * 0.5f, album_.y + album_.h * 0.5f + drop};
    DrawAlbum(canvas,
              {albumCentre.x - album_.w * 0.5f * s, albumCentre.y - album_.h * 0.5f * s,
               album_.w * s, album_.h * s},
              std::clamp(rise_, 0.0f, 1.0f));
    // Once it has arrived the card is gone, and only the album is drawn through the shake and the
    // sinking.
    if (travel_ >= 1) return;
    // The card: from the size it was read at to a small card, then into the album.
    const float small = 0.22f;
    // InBack takes shrink_ briefly below 0, hence the clamp's room down to -0.2: at -0.1 the card
    // swells to about 1.08 before it shrinks. It reaches the album at 0.22 * 0.35, about 0.08 of
    // its first size.
    const float scale = Mix(1.0f, small, std::clamp(shrink_, -0.2f, 1.2f)) * Mix(1, 0.35f, travel_);
    const PointF start{from_.x + from_.w * 0.5f, from_.y + from_.h * 0.5f};
    const PointF at{Mix(start.x, albumCentre.x, travel_), Mix(start.y, albumCentre.y, travel_)};
    const float w = from_.w * std::max(0.0f, scale), h = from_.h * std::max(0.0f, scale);
    if (w <= 0.5f || h <= 0.5f) return;
    const engine::RectF card{at.x - w * 0.5f, at.y - h * 0.5f, w, h};
    // Clamped more tightly than the scale, so the swell does not push the colour blend out of
    // range. At 1 the body is 85% white while the top band and outline keep the full colour.
    const float white = std::clamp(shrink_, 0.0f, 1.0f);
    canvas.FillRoundedRect({card.x + w * 0.03f, card.y + w * 0.04f, w, h},
                           engine::CornerRadii::All(w * 0.08f), EColor{0, 0, 0, 60});
    canvas.FillRoundedRect(card, engine::CornerRadii::All(w * 0.08f),
                           Lerp(color_, EColor::Rgb(255, 255, 255), white * 0.85f));
    canvas.FillRoundedRect({card.x, card.y, w, h * 0.16f},
                           engine::CornerRadii{w * 0.08f, w * 0.08f, 0, 0}, color_);
    canvas.StrokeRoundedRect(card, engine::CornerRadii::All(w * 0.08f), std::max(1.0f, w * 0.03f),
                             color_);
}

}  // namespace zt::game
