#pragma once
// Fades an image's alpha (the full-screen black cover between screens). Once a
// fade-in has completed the image and its canvas take touches, so the screen
// under the cover cannot be tapped; once a fade-out has completed both let
// touches through again. While fading, touches keep doing what they did.

#include "engine/Handle.hpp"
#include "engine/render/Color.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "game/ui/AbstractFader.hpp"

namespace zt::game {

class ImageFader : public AbstractFader<engine::ui::Image> {
public:
    // The cover's canvas: its touch handling is switched with the image's.
    engine::Handle<engine::ui::UiCanvas> raycaster;

    float TargetValue() const override;
    // Clamped to 0..1; red, green and blue are kept.
    void UpdateTargetValue(float newValue) override;
    // The whole colour, alpha included.
    void ChangeFadeColor(engine::Color color);
    // Whether the cover takes touches now.
    bool BlocksTouches() const;

protected:
    void ExtendCompleteFadeIn() override { SetBlocking(true); }
    void ExtendCompleteFadeOut() override { SetBlocking(false); }

private:
    void SetBlocking(bool on);
};

}  // namespace zt::game
