/*
 * Maps the base fader's 0..1 value to an image's alpha byte and back, and switches touch blocking
 * for the image and its canvas together. With no image the value reads as valueFadeOut.
 */
#include "game/ui/ImageFader.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace zt::game {

float ImageFader::TargetValue() const {
    const engine::ui::Image* image = Target();
    return image != nullptr ? static_cast<float>(image->GetColor().a) / 255.0f : valueFadeOut;
}

void ImageFader::UpdateTargetValue(float newValue) {
    engine::ui::Image* image = Target();
    if (image == nullptr || std::isnan(newValue)) return;
    const float v = std::clamp(newValue, 0.0f, 1.0f);
    // Adding 0.5 rounds to the nearest step: 0.5 gives 128, where plain truncation gives 127. At 1
    // the sum is 255.5, which still fits as 255.
    image->SetColor(image->GetColor().WithAlpha(static_cast<std::uint8_t>(v * 255.0f + 0.5f)));
}

void ImageFader::ChangeFadeColor(engine::Color color) {
    if (engine::ui::Image* image = Target()) image->SetColor(color);
}

bool ImageFader::BlocksTouches() const {
    const engine::ui::Image* image = Target();
    const engine::ui::UiCanvas* canvas = raycaster.Get();
    // An unset canvas does not count against blocking; the image alone then decides.
    return image != nullptr && image->RaycastTarget() && image->IsActiveAndEnabled() &&
           (canvas == nullptr || canvas->RaycastsEnabled());
}

void ImageFader::SetBlocking(bool on) {
    if (engine::ui::Image* image = Target()) image->SetRaycastTarget(on);
    if (engine::ui::UiCanvas* canvas = raycaster.Get()) canvas->SetRaycastsEnabled(on);
}

}  // namespace zt::game
