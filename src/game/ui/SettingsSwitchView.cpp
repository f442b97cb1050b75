/*
 * Turns one number between 0 and 1 into the look of the switch. Refresh() takes it from
 * Position(), which asks the animator first and the toggle second, and derives the knob's place
 * and the track's colour from it. The word follows the toggle's value instead, so it changes while
 * the knob is still sliding. Each part is skipped on its own when its handle is empty.
 */
#include "game/ui/SettingsSwitchView.hpp"

#include <algorithm>

#include "engine/AnimatorComponent.hpp"
#include "engine/Localization.hpp"
#include "engine/Node.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Toggle.hpp"
#include "rules/core/LocalizationKey.hpp"

namespace zt::game {
namespace {

engine::Color Mix(engine::Color a, engine::Color b, float t) {
    // The cast truncates, so the added 0.5 rounds to nearest: from 190 to 0 at t = 0.75, 47.5
    // becomes 48. Keep t within 0 to 1, or the result can leave the byte's range.
    auto m = [t](std::uint8_t x, std::uint8_t y) {
        return static_cast<std::uint8_t>(
            static_cast<float>(x) + (static_cast<float>(y) - static_cast<float>(x)) * t + 0.5f);
    };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

float Smooth(float t) {
    // Past 1.5 the curve below turns negative, so the clamp keeps a clip that has run over its end
    // at the end position.
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

}  // namespace

float SettingsSwitchView::Position() {
    if (engine::AnimatorComponent* a = animator.Get()) {
        const auto info = a->GetAnimator().GetCurrentStateInfo();
        if (info.IsName("On")) return Smooth(info.normalizedTime);
        // The same curve run backwards: a quarter into the clip Smooth gives 0.156, so the knob
        // stands at 0.844.
        if (info.IsName("Off")) return 1 - Smooth(info.normalizedTime);
        if (info.IsName("OnAuto")) return 1;
        if (info.IsName("OffAuto")) return 0;
    }
    // Also reached when the animator is in a state with none of the four names.
    const engine::ui::Toggle* t = toggle.Get();
    return t != nullptr && t->IsOn() ? 1.0f : 0.0f;
}

void SettingsSwitchView::Refresh() {
    const float p = Position();
    if (engine::Node* k = knob.Get()) {
        auto& rt = engine::ui::RectTransform::Of(*k);
        // Only the ends swap, p keeps its meaning: mirrored with 6 and 106, p = 0.25 gives 106 -
        // 100 * 0.25 = 81.
        const float onX = mirrored ? knobOffX : knobOnX;
        const float offX = mirrored ? knobOnX : knobOffX;
        rt.SetAnchoredPosition({offX + (onX - offX) * p, rt.AnchoredPosition().y});
    }
    if (engine::ui::Image* image = track.Get()) image->SetColor(Mix(offColor, onColor, p));

    const engine::ui::Toggle* t = toggle.Get();
    const int state = t != nullptr && t->IsOn() ? 1 : 0;
    engine::ui::Label* label = stateLabel.Get();
    if (label == nullptr || localization == nullptr) return;
    // Runs every frame, so the text is set only when the value or language changes. shownState_
    // starts at -1, which matches neither state, so the first pass writes the word.
    if (state == shownState_ && shownLanguage_ == localization->CurrentLanguage()) return;
    shownState_ = state;
    shownLanguage_ = localization->CurrentLanguage();
    label->SetText(localization->Translate(state == 1 ? UiKey::SettingsOn : UiKey::SettingsOff));
}

}  // namespace zt::game
