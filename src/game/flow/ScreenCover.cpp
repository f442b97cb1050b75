/*
 * Keeps the fade level in the image's own alpha, so a new fade starts from whatever is on screen.
 * FadeIn and FadeOut replace the running routine, which raises its event at the end; stopping or
 * resetting cancels it without one.
 */
#include "game/flow/ScreenCover.hpp"

#include <algorithm>
#include <cmath>

#include "engine/EngineLoop.hpp"
#include "engine/Node.hpp"
#include "engine/Wait.hpp"
#include "engine/ui/Image.hpp"

namespace zt::game {

float ScreenCover::Alpha() const {
    const engine::ui::Image* img = image.Get();
    return img != nullptr ? static_cast<float>(img->GetColor().a) / 255.0f : 0.0f;
}

void ScreenCover::SetAlpha(float alpha) {
    engine::ui::Image* img = image.Get();
    if (img == nullptr) return;
    engine::Color c = img->GetColor();
    // Rounded to a byte: 0.5 is stored as 128 and reads back as about 0.502.
    c.a = static_cast<std::uint8_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255.0f));
    img->SetColor(c);
}

// Reads the alpha to decide whether the node stays active, so SetAlpha must come first.
void ScreenCover::SetBlocking(bool blocking) {
    if (engine::ui::Image* img = image.Get()) {
        img->SetRaycastTarget(blocking);
        img->GetNode().SetActive(blocking || Alpha() > 0.0f);
    }
}

void ScreenCover::FadeIn() {
    StopFade();
    fade_ = StartRoutine(Fade(1.0f));
}

void ScreenCover::FadeOut() {
    StopFade();
    fade_ = StartRoutine(Fade(0.0f));
}

void ScreenCover::StopFade() {
    if (fade_) StopRoutine(fade_);
    fade_ = {};
}

void ScreenCover::ResetAtFadeIn() {
    StopFade();
    SetAlpha(1.0f);
    SetBlocking(true);
}

void ScreenCover::ResetAtFadeOut() {
    StopFade();
    SetAlpha(0.0f);
    SetBlocking(false);
}

void ScreenCover::ChangeFadeColor(engine::Color color) {
    if (engine::ui::Image* img = image.Get()) img->SetColor(color);
    SetBlocking(color.a == 255);
}

void ScreenCover::SetTint(engine::Color color) {
    if (engine::ui::Image* img = image.Get()) img->SetColor(color.WithAlpha(img->GetColor().a));
}

engine::Routine ScreenCover::Fade(float to) {
    if (engine::ui::Image* img = image.Get()) img->GetNode().SetActive(true);
    const float from = Alpha();
    // Time shrinks with the distance: from 0.6 to 1 at 0.5 s takes 0.2 s.
    const float time = fadeTime_ * std::fabs(to - from);
    // Touches pass while the cover comes in; blocked only once it is complete.
    if (to < 1.0f) SetBlocking(false);
    for (float t = 0; t < time;) {
        SetAlpha(from + (to - from) * (t / time));
        co_await engine::NextFrame();
        t += Engine().GetTime().UnscaledDeltaTime();
    }
    SetAlpha(to);
    SetBlocking(to >= 1.0f);
    // Cleared before the events, so a fade started by a handler keeps its handle.
    fade_ = {};
    if (to >= 1.0f) {
        OnFadeInCompleted.Invoke();
    } else {
        OnFadeOutCompleted.Invoke();
    }
}

}  // namespace zt::game
