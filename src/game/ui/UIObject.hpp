#pragma once
// An element that shows and hides with an animation (popups, bars, hotspots,
// list entries). With an enabled animator on its node, Show and Hide fire the
// "TriggerShow" / "TriggerHide" triggers and the completion callback runs when
// the clip that the trigger starts has played to its end (layer 0, normalized
// time 1). Without one, the canvas group snaps to shown or hidden at once and
// the callback runs right after, so a caller waiting on it never hangs.
//
// The end-of-animation wait is a routine of this component: it dies with the
// element, so a callback never runs into a destroyed screen.
//
// Subclasses that override Show(Callback) or Hide(Callback) add
// `using UIObject::Show; using UIObject::Hide;` to keep the plain forms.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/Component.hpp"
#include "engine/Handle.hpp"
#include "engine/Routine.hpp"
#include "engine/Scheduler.hpp"

namespace zt::engine {
class Animator;
class AnimatorComponent;
}  // namespace zt::engine

namespace zt::engine::ui {
class CanvasGroup;
class RectTransform;
class UiCanvas;
}  // namespace zt::engine::ui

namespace zt::game {

class UIObject : public engine::Component {
public:
    using Callback = std::function<void()>;

    // When the element is enabled while it counts as visible, it hides at once.
    bool hideOnEnabled = false;

    // Nearest canvas above (or on) the element; looked up once, then cached.
    engine::ui::UiCanvas* GetCanvas();
    engine::ui::RectTransform& GetRectTransform();
    // Added (with a warning) when the element has none.
    engine::ui::CanvasGroup& GetCanvasGroup();
    // The node's animator, or null; looked up once, then cached.
    engine::Animator* GetAnimator();
    // Present and switched on.
    bool HasEnabledAnimator();

    bool IsVisible() const { return isVisible_; }
    // Mirrored into the animator's "IsVisible" bool once the animator is known.
    void SetIsVisible(bool visible);

    void Show() { Show(Callback{}); }
    virtual void Show(Callback onCompleteAction);
    void Hide() { Hide(Callback{}); }
    virtual void Hide(Callback onCompleteAction);

    // Fires any trigger of the element's animator (after resetting it, so one
    // left pending fires only once). With a callback, it replaces the pending one
    // and runs at the end of the animation the trigger starts.
    void TriggerAnimation(std::string_view triggerName) { TriggerAnimation(triggerName, {}); }
    void TriggerAnimation(std::string_view triggerName, Callback onCompleteAction);

    bool IsWaitingForAnimation() const;

protected:
    void OnEnable() override;
    // Runs the stored callback; called once the waited animation has ended.
    virtual void OnAnimationCompleted(const std::string& triggerName);

private:
    engine::Routine WaitForAnimationEnd(std::string triggerName, std::int64_t firstAnimatedFrame);
    std::int64_t FirstAnimatedFrame() const;
    void SnapVisible(bool visible);

    engine::Handle<engine::ui::UiCanvas> canvas_;
    engine::Handle<engine::ui::CanvasGroup> canvasGroup_;
    engine::Handle<engine::AnimatorComponent> animator_;
    bool canvasLooked_ = false;
    bool animatorLooked_ = false;
    bool isVisible_ = false;
    bool showing_ = false;  // activating the element from Show itself
    engine::RoutineHandle wait_;
    Callback onAnimationComplete_;
};

}  // namespace zt::game
