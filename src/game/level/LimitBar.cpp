/*
 * Shows how much of a level's moves or time is left, as a number, a coloured fill and star
 * markers, with ice over the track of a timed level until the first update. Follow resets the bar
 * and then subscribes it to the attempt: UpdateLimitValue moves the number and the fill, and
 * SetStars the gold stars and the colour. The number jumps at once while the fill glides after it.
 * Fill, colour and ice have a tween handle each, and a running fill or colour tween is killed
 * before the next starts, so two never write the same value.
 */
#include "game/level/LimitBar.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/EngineLoop.hpp"
#include "engine/Node.hpp"
#include "engine/TweenManager.hpp"
#include "engine/render/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/cards/CardEmblem.hpp"
#include "game/ui/DrawingImage.hpp"
#include "rules/play/LevelAttempt.hpp"

namespace zt::game {

namespace ui = engine::ui;

void IceOverlay::Draw(ui::UiDrawContext& context, const engine::Rect& rect) {
    engine::Canvas& canvas = context.canvas;
    // Only the alpha of the component's colour counts, as the opacity of the whole overlay. The
    // melt in UpdateLimitValue lowers it to 0.
    const float alpha = static_cast<float>(DrawColor().a) / 255.0f;
    if (alpha <= 0) return;
    const engine::RectF box{rect.x, rect.y, rect.w, rect.h};
    const float radius = rect.h * 0.5f;
    canvas.FillRoundedRect(box, engine::CornerRadii::All(radius),
                           engine::Color{214, 236, 248, 200}.Faded(alpha));
    canvas.StrokeRoundedRect(box, engine::CornerRadii::All(radius), rect.h * 0.08f,
                             engine::Color{255, 255, 255, 230}.Faded(alpha));
    // Frost crystals: six-armed stars at fixed places, with a few cracks between.
    const engine::Color line{255, 255, 255, 235};
    engine::StrokeStyle thin;
    thin.width = std::max(1.5f, rect.h * 0.05f);
    thin.cap = engine::LineCap::Round;
    // Each entry holds the centre as shares of width and height, then the arm length as a share of
    // the height. On 632 by 60 the first crystal is centred at about (50.6, 30) with arms of 20.4.
    constexpr float kAt[][3] = {{0.08f, 0.5f, 0.34f}, {0.23f, 0.35f, 0.22f}, {0.4f, 0.6f, 0.3f},
                                {0.57f, 0.4f, 0.26f}, {0.74f, 0.55f, 0.34f}, {0.9f, 0.42f, 0.22f}};
    for (const auto& a : kAt) {
        const engine::PointF c{rect.x + rect.w * a[0], rect.y + rect.h * a[1]};
        const float r = rect.h * a[2];
        // Three lines through the centre, 60 degrees apart, make the six arms; the 0.3 radians
        // tilt the crystal.
        for (int k = 0; k < 3; ++k) {
            const float t = 3.14159265f * static_cast<float>(k) / 3.0f + 0.3f;
            const engine::PointF arm[2] = {{c.x - r * std::cos(t), c.y - r * std::sin(t)},
                                           {c.x + r * std::cos(t), c.y + r * std::sin(t)}};
            canvas.StrokePolyline(arm, thin, line.Faded(alpha));
        }
    }
    // Each crack joins a crystal to the next and bends halfway, low and high in turn. Six crystals
    // give five cracks, so the loop stops one short of the end.
    for (std::size_t i = 0; i + 1 < std::size(kAt); ++i) {
        const engine::PointF crack[3] = {
            {rect.x + rect.w * kAt[i][0], rect.y + rect.h * kAt[i][1]},
            {rect.x + rect.w * (kAt[i][0] + kAt[i + 1][0]) * 0.5f,
             rect.y + rect.h * (i % 2 == 0 ? 0.82f : 0.18f)},
            {rect.x + rect.w * kAt[i + 1][0], rect.y + rect.h * kAt[i + 1][1]}};
        canvas.StrokePolyline(crack, thin, engine::Color{255, 255, 255, 140}.Faded(alpha));
    }
}

// The fill value that UpdateLimitValue aims at when `used` equals threshold i, so a marker stands
// where the fill will end at that moment. With a limit of 20 and a threshold of 15 it is the
// offset plus 0.25. A limit of 0 would divide by zero and gives the bare offset.
float LimitBar::MarkerValue(std::size_t i) const {
    if (gameOverThreshold_ == 0) return kSliderOffset;
    return kSliderOffset + static_cast<float>(gameOverThreshold_ - thresholds_[i]) /
                               static_cast<float>(gameOverThreshold_);
}

void LimitBar::Initialize(ELimit limit, std::int32_t limitValue, const GeneralSettings& settings) {
    // Must come first: the number and MarkerValue below read the thresholds. Entry 0 serves as the
    // limit at which the level is lost.
    thresholds_ = GetLevelStarThresholds(limitValue);
    gameOverThreshold_ = thresholds_[0];
    used_ = 0;
    stars_ = 3;
    highColor = ToEngineColor(settings.limitBarGreenColor);
    midColor = ToEngineColor(settings.limitBarYellowColor);
    lowColor = ToEngineColor(settings.limitBarRedColor);
    if (DrawingImage* icon = limitIcon.Get())
        icon->SetPicture(limit == ELimit::Moves ? settings.movesBarIcon : settings.timeBarIcon);
    iceOn_ = limit == ELimit::Time;
    // Tweens are killed before their values are reset, or a running one would overwrite the fresh
    // state on its next step.
    if (engine::Tween* t = iceTween_.Get()) t->Kill();
    if (IceOverlay* ice = iceImage.Get()) {
        ice->GetNode().SetActive(iceOn_);
        ice->SetColor(engine::Color{255, 255, 255, 255});
    }
    if (ui::Label* label = valueText.Get()) label->SetText(std::to_string(gameOverThreshold_));
    if (engine::Tween* t = fillTween_.Get()) t->Kill();
    targetFill_ = 1;
    SetFill(1);
    if (ui::RectTransform* container = starsContainer.Get()) {
        // The markers are placed once from the current width, so the container needs its size by
        // now; a later resize does not move them.
        const float width = container->Size().x;
        for (std::size_t i = 0; i < stars.size(); ++i) {
            engine::Node* marker = stars[i].Get();
            if (marker == nullptr) continue;
            auto& rt = ui::RectTransform::Of(*marker);
            rt.SetAnchoredPosition({MarkerValue(i) * width, rt.AnchoredPosition().y});
        }
    }
    for (const auto& star : filledStars) {
        if (engine::Node* n = star.Get()) n->SetActive(true);
    }
    if (engine::Tween* t = colorTween_.Get()) t->Kill();
    ShowFillColor(highColor);
}

void LimitBar::Follow(LevelAttempt& attempt, std::int32_t limitValue,
                      const GeneralSettings& settings) {
    // Runs before subscribing, so the first event finds this level's thresholds in place.
    Initialize(attempt.Limit(), limitValue, settings);
    // Both connections go with the bar; an attempt that goes first leaves them idle.
    usedConnection_ =
        attempt.UpdateLimitValue.Subscribe([this](std::int32_t used) { UpdateLimitValue(used); });
    starsConnection_ = attempt.SetStars.Subscribe([this](std::int32_t s) { SetStars(s); });
}

void LimitBar::UpdateLimitValue(std::int32_t used) {
    // Stands before the check for an unchanged value, so even a first report of 0 melts the ice.
    // The flag is cleared before the event goes out, so the melt happens once per Initialize.
    if (iceOn_) {
        iceOn_ = false;
        OnIceMelt.Invoke();
        if (IceOverlay* ice = iceImage.Get()) {
            const engine::Handle<IceOverlay> handle(ice);
            iceTween_ = Engine()
                            .Tweens()
                            .Float([handle] { return handle ? handle->GetColor().a / 255.0f : 0; },
                                   [handle](const float& a) {
                                       // Turns the opacity back into a byte, rounding to the
                                       // nearest: 0.5 gives 127.5 + 0.5 = 128.
                                       if (IceOverlay* i = handle.Get())
                                           i->SetColor({255, 255, 255,
                                                        static_cast<std::uint8_t>(std::clamp(
                                                            a * 255.0f + 0.5f, 0.0f, 255.0f))});
                                   },
                                   0.0f, kIceMeltSeconds)
                            .SetLink(GetNode())
                            .SetUnscaledTime()
                            .OnComplete([handle] {
                                if (IceOverlay* i = handle.Get()) i->GetNode().SetActive(false);
                            })
                            .GetHandle();
        }
    }
    // A repeated value neither restarts the glide nor sends the change events again.
    if (used == used_) return;
    used_ = used;
    if (ui::Label* label = valueText.Get()) {
        label->SetText(std::to_string(static_cast<std::int64_t>(gameOverThreshold_) - used));
    }
    // With a limit of 20 and 5 used, the target is the offset plus 0.75. A limit of 0 is divided
    // by 1 instead.
    const float g = gameOverThreshold_ != 0 ? static_cast<float>(gameOverThreshold_) : 1.0f;
    targetFill_ = kSliderOffset + static_cast<float>(gameOverThreshold_ - used) / g;
    // The new tween starts from fill_, the value reached so far, so quick updates glide on without
    // a jump.
    if (engine::Tween* t = fillTween_.Get()) t->Kill();
    fillTween_ = Engine()
                     .Tweens()
                     .Float([this] { return fill_; }, [this](const float& v) { SetFill(v); },
                            targetFill_, kValueTransitionSeconds)
                     .SetLink(GetNode())
                     .SetUnscaledTime()
                     .OnComplete([this] { OnValueChangeEnd.Invoke(); })
                     .GetHandle();
    OnValueChangeStart.Invoke();
}

void LimitBar::SetStars(std::int32_t count) {
    stars_ = count;
    // A count of 2 keeps the stars at index 0 and 1 and switches off the last.
    for (std::size_t i = 0; i < filledStars.size(); ++i) {
        if (engine::Node* n = filledStars[i].Get())
            n->SetActive(static_cast<std::int32_t>(i) < count);
    }
    // With no stars left there is no colour of its own, so the fill keeps the one it has or is
    // moving to.
    if (count < 1) return;
    const engine::Color to = count == 1 ? lowColor : count == 2 ? midColor : highColor;
    // Read from the image, so a change that comes during a transition starts from the colour on
    // screen.
    const engine::Color from = FillColor();
    if (engine::Tween* t = colorTween_.Get()) t->Kill();
    colorTween_ = Engine()
                      .Tweens()
                      .Float([] { return 0.0f; },
                             [this, from, to](const float& t) { ShowFillColor(Lerp(from, to, t)); },
                             1.0f, kColorTransitionSeconds)
                      .SetLink(GetNode())
                      .SetUnscaledTime()
                      .GetHandle();
}

engine::Color LimitBar::FillColor() const {
    const ui::Image* fill = fillImage.Get();
    return fill != nullptr ? fill->GetColor() : highColor;
}

// fill_ keeps the exact value for the next tween to start from; only the image gets it limited to
// 0 to 1.
void LimitBar::SetFill(float value) {
    fill_ = value;
    if (ui::Image* fill = fillImage.Get()) fill->SetFillAmount(std::clamp(value, 0.0f, 1.0f));
}

void LimitBar::ShowFillColor(engine::Color color) {
    if (ui::Image* fill = fillImage.Get()) fill->SetColor(color);
}

}  // namespace zt::game
