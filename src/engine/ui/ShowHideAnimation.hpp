#pragma once
// The one way an element shows and hides. The node gets (or keeps) an
// AnimatorComponent on real time whose controller has Showing / Hiding clips of
// real length (see ShowHideController.hpp), and every frame after the animators
// have run the element's CanvasGroup alpha and scale follow the current state:
//   Hidden   alpha 0, scale hiddenScale
//   Showing  alpha 0 -> 1, scale hiddenScale -> 1 (showEase) over the clip
//   Visible  alpha 1, scale 1
//   Hiding   alpha 1 -> 0, scale 1 -> hiddenScale (hideEase) over the clip
// Scales multiply the scale the element had when it woke up. While it is not
// shown, the group stops taking touches (Hidden: none at all; Hiding: caught but
// not acted on), unless controlRaycasts is off.
//
// Show and Hide play their clip (a hide interrupted by a show turns back from
// where it stood) and call back once it has ended, on the first frame after the
// clip reads normalized time 1. The clip runs on unscaled time, so a stopped game
// clock never freezes a popup. With the clock's reduce motion on, the element
// jumps to the end and the callback runs before Show or Hide returns.
//
// The wait for the end is a routine of this component: it dies with the element,
// and while it runs the frame loop knows something moves.

#include <functional>

#include "engine/Easing.hpp"
#include "engine/Routine.hpp"
#include "engine/Scheduler.hpp"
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
    using Callback = std::function<void()>;

    explicit ShowHideAnimation(ShowHideSettings settings = {}) : settings_(settings) {}

    const ShowHideSettings& Settings() const { return settings_; }
    // Plays the clip; `onEnded` runs once it has ended. A callback given replaces
    // one still pending; none given keeps it (it then runs at the end of this clip).
    void Show(Callback onEnded = {});
    void Hide(Callback onEnded = {});
    // Showing or Visible.
    bool IsShown() const;
    // A show or hide is under way: its end has not been seen yet.
    bool IsAnimating() const;
    Animator* GetAnimator() const;
    CanvasGroup* Group() const;
    // Puts alpha and scale where the current state says (also done every frame).
    void Apply();

protected:
    void UiAwake() override;
    void LateUpdate() override;

private:
    void Play(bool show, Callback onEnded);
    bool Ended() const;
    void Finish();
    Routine WaitForEnd();

    ShowHideSettings settings_;
    Vec3 restScale_ = Vec3::One();
    Callback pending_;
    RoutineHandle wait_;
    bool target_ = false;  // shown or hidden at the end of the clip under way
};

}  // namespace zt::engine::ui
