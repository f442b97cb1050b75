#pragma once
// The controller's full-screen cover between screens: an image on the top-most
// canvas whose alpha fades in (screen hidden) and out (screen shown). While it is
// fully in, it takes every touch, so the screen below cannot be tapped mid-change.
// Fades run on real time, so a stopped game clock never leaves the screen black.

#include "engine/Component.hpp"
#include "engine/Event.hpp"
#include "engine/Handle.hpp"
#include "engine/Routine.hpp"
#include "engine/render/Color.hpp"

namespace zt::engine::ui {
class Image;
}

namespace zt::game {

class ScreenCover : public engine::Component {
public:
    static constexpr float kDefaultFadeTime = 0.5f;

    // The image whose alpha is the cover; set by the builder.
    engine::Handle<engine::ui::Image> image;

    float FadeTime() const { return fadeTime_; }
    void SetFadeTime(float seconds) { fadeTime_ = seconds > 0 ? seconds : 0; }
    float Alpha() const;
    bool IsFading() const { return IsRunning(fade_); }

    // Towards opaque; OnFadeInCompleted when there.
    void FadeIn();
    // Towards clear; OnFadeOutCompleted when there.
    void FadeOut();
    // Jumps without an event.
    void ResetAtFadeIn();
    void ResetAtFadeOut();
    void StopFade();
    // The whole colour, alpha included (the intro's white cover).
    void ChangeFadeColor(engine::Color color);
    // Red, green and blue only; the alpha stays as it is.
    void SetTint(engine::Color color);

    engine::Event<> OnFadeInCompleted;
    engine::Event<> OnFadeOutCompleted;

private:
    engine::Routine Fade(float to);
    void SetAlpha(float alpha);
    void SetBlocking(bool blocking);

    float fadeTime_ = kDefaultFadeTime;
    engine::RoutineHandle fade_;
};

}  // namespace zt::game
