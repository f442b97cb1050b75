#pragma once
// The screen shown while the next screen's scenes load: a plain overlay, a
// guardian-tinted spinner, or a progress bar with its percentage. It belongs to
// the controller and survives scene changes; completion of covering (FadeIn) or
// uncovering (FadeOut) is told through onAnimationCompleted.

#include <cstdint>

#include "engine/Component.hpp"
#include "engine/Event.hpp"
#include "engine/Handle.hpp"
#include "engine/Routine.hpp"
#include "engine/render/Color.hpp"
#include "game/progress/ScreenContext.hpp"
#include "rules/core/Enums.hpp"

namespace zt::engine {
class AnimatorComponent;
class Node;
}  // namespace zt::engine
namespace zt::engine::ui {
class CanvasGroup;
class Image;
class Label;
class ShowHideAnimation;
}  // namespace zt::engine::ui

namespace zt::game {

enum class LoadingScreenType : std::int32_t { BlackOverlay = 0, Spinner = 1, ProgressBar = 2 };
enum class FadeType : std::int32_t { FadeIn = 0, FadeOut = 1 };

class LoadingScreenUI final : public engine::Component {
public:
    // The parts, set by the builder (BuildLoadingScreen).
    engine::Handle<engine::ui::Image> blackOverlay;
    engine::Handle<engine::Node> spinner;
    engine::Handle<engine::ui::Image> reskinnableColor;     // the spinner's ring
    engine::Handle<engine::ui::Image> reskinnableGuardian;  // the spinner's emblem
    engine::Handle<engine::ui::CanvasGroup> progressUI;
    engine::Handle<engine::ui::ShowHideAnimation> progressFade;  // the progress screen's fade
    engine::Handle<engine::ui::Image> progressBar;               // fill amount = progress
    engine::Handle<engine::ui::Label> progressText;
    engine::Handle<engine::ui::Label> titleText;
    engine::Handle<engine::AnimatorComponent> animator;
    engine::Handle<engine::ui::CanvasGroup> canvasGroup;

    engine::Event<FadeType> onAnimationCompleted;

    // The run's words, shaper and progress; handed over by the controller at start-up.
    void SetContext(const ScreenContext& screens);

    void Show();
    void Hide();
    LoadingScreenType LoadingType() const { return loadingType_; }
    void SetLoadingScreenType(LoadingScreenType type) { loadingType_ = type; }
    void SetOverlayColor(engine::Color color);
    void UpdateBarValue(float value);
    float BarValue() const;
    static constexpr float kFadeSeconds = 1.0f;
    // The progress screen fades in (then its bar shows) or out.
    void SetLoadingScreenEnabled(bool value);
    void OnAnimationCompleted();
    void OnIntroAnimationCompleted();
    FadeType CurrentFadeType() const { return currentFadeType_; }
    // Covering or covered (from Show until the end of Hide).
    bool IsShown() const;
    // A fade, the bar's show or the pause after it is under way.
    bool IsAnimating() const;

    // The guardian's tint of the spinner and the bar.
    static engine::Color GuardianColor(EGuardian guardian);

protected:
    void Awake() override;

private:
    void SetGroup(float alpha, bool blocking);
    void Tint(EGuardian guardian);
    void PrepareTexts();

    ScreenContext context_;
    LoadingScreenType loadingType_ = LoadingScreenType::BlackOverlay;
    FadeType currentFadeType_ = FadeType::FadeOut;
    engine::Connection clipEvents_;
};

// The loading screen's nodes under `parent` (a canvas), wired into its component.
LoadingScreenUI& BuildLoadingScreen(engine::Node& parent);

}  // namespace zt::game
