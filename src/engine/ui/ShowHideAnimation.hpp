#pragma once
// Shows and hides an element through the engine Animator: the node gets (or
// keeps) an AnimatorComponent whose controller has the "TriggerShow" and
// "TriggerHide" triggers and Showing / Hiding clips of real length (see
// ShowHideController.hpp), so a wait for normalized time 1.0 ends exactly when
// the clip does. Every frame after the animators have run, the element's
// CanvasGroup alpha and its scale follow the current state:
//   Hidden   alpha 0, scale hiddenScale
//   Showing  alpha 0 -> 1, scale hiddenScale -> 1 (showEase) over the clip
//   Visible  alpha 1, scale 1
//   Hiding   alpha 1 -> 0, scale 1 -> hiddenScale (hideEase) over the clip
// Scales multiply the scale the element had when it woke up. While it is not
// shown, the group stops taking touches (Hidden: none at all; Hiding: caught but
// not acted on), unless controlRaycasts is off.

#include "engine/Easing.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/ui/UiBehaviour.hpp"

namespace zt::engine {
class Animator;
class AnimatorComponent;
}  // namespace zt::engine

namespace zt::engine::ui {

class CanvasGroup;

struct ShowHideSettings {
    float showSeconds = 0.25f;
    float hideSeconds = 0.2f;
    float hiddenScale = 0.85f;
    Ease showEase = Ease::OutBack;
    Ease hideEase = Ease::InQuad;
    bool startVisible = false;
    bool controlRaycasts = true;
};

class ShowHideAnimation final : public UiBehaviour {
public:
    explicit ShowHideAnimation(ShowHideSettings settings = {}) : settings_(settings) {}

    const ShowHideSettings& Settings() const { return settings_; }
    // Fires the trigger (reset first, so an old pending one fires only once).
    void Show();
    void Hide();
    // Showing or Visible.
    bool IsShown() const;
    Animator* GetAnimator() const;
    CanvasGroup* Group() const;
    // Puts alpha and scale where the current state says (also done every frame).
    void Apply();

protected:
    void UiAwake() override;
    void LateUpdate() override;

private:
    ShowHideSettings settings_;
    Vec3 restScale_ = Vec3::One();
};

}  // namespace zt::engine::ui
