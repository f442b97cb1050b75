/*
 * Plays show and hide clips on the node's animator and turns the animator's current state into the
 * element's alpha, scale and touch settings. Play picks the clip and its starting point, and Apply
 * copies the state to the element, both at once and on every LateUpdate. The end is reported
 * either directly through Finish or by the WaitForEnd routine, and both take the one pending
 * callback.
 */
#include "engine/ui/ShowHideAnimation.hpp"

#include <algorithm>
#include <utility>

#include "engine/AnimatorComponent.hpp"
#include "engine/EngineLoop.hpp"
#include "engine/Node.hpp"
#include "engine/ShowHideController.hpp"
#include "engine/Wait.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/UiMath.hpp"

namespace zt::engine::ui {

Animator* ShowHideAnimation::GetAnimator() const {
    auto* c = GetNode().GetComponent<AnimatorComponent>();
    return c != nullptr ? &c->GetAnimator() : nullptr;
}

CanvasGroup* ShowHideAnimation::Group() const {
    return GetNode().GetComponent<CanvasGroup>();
}

void ShowHideAnimation::UiAwake() {
    Node& node = GetNode();
    // Must be read before the first Apply, which already multiplies the node's scale by
    // hiddenScale when starting hidden.
    restScale_ = node.GetTransform().scale;
    if (node.GetComponent<CanvasGroup>() == nullptr) node.AddComponent<CanvasGroup>();
    // An animator already on the node is kept as it is, so showSeconds, hideSeconds and
    // startVisible have no effect on it.
    if (node.GetComponent<AnimatorComponent>() == nullptr) {
        auto& animator = node.AddComponent<AnimatorComponent>(MakeShowHideController(
            settings_.showSeconds, settings_.hideSeconds, settings_.startVisible));
        animator.GetAnimator().SetUpdateMode(AnimatorUpdateMode::Unscaled);
    }
    Apply();
}

void ShowHideAnimation::Show(Callback onEnded) {
    Play(true, std::move(onEnded));
}

void ShowHideAnimation::Hide(Callback onEnded) {
    Play(false, std::move(onEnded));
}

void ShowHideAnimation::Play(bool show, Callback onEnded) {
    if (onEnded) pending_ = std::move(onEnded);
    target_ = show;
    Animator* a = GetAnimator();
    if (a == nullptr || a->Controller().FindState(0, show_hide::kShowing) < 0) {
        // Not awake yet, or a controller of its own: nothing will play.
        Finish();
        return;
    }
    // The states are entered directly with Play below, so a trigger still waiting must not start a
    // transition of its own afterwards.
    a->ResetTrigger(show_hide::kTriggerShow);
    a->ResetTrigger(show_hide::kTriggerHide);
    a->SetBool(show_hide::kIsVisible, show);
    // Already at rest where it is asked to go: no clip to play.
    if (Engine().GetTime().ReduceMotion() ||
        a->IsInState(show ? show_hide::kVisible : show_hide::kHidden)) {
        a->Play(show ? show_hide::kVisible : show_hide::kHidden);
        // Applied before Finish, so the callback finds the element in its final look.
        Apply();
        Finish();
        return;
    }
    // Turning back mid-clip starts the other clip where this one stands.
    const std::string_view opposite = show ? show_hide::kHiding : show_hide::kShowing;
    // A hide stopped at 0.3 has alpha 1 - 0.3 = 0.7, so the show starts at 0.7, where its alpha is
    // the same.
    const float from = a->IsInState(opposite)
                           ? 1.0f - std::clamp(a->GetCurrentStateInfo().normalizedTime, 0.0f, 1.0f)
                           : 0.0f;
    a->Play(show ? show_hide::kShowing : show_hide::kHiding, 0, from);
    Apply();
    // A wait already running is kept: Ended reads target_ at each check, so it follows the new
    // direction.
    if (!IsRunning(wait_)) wait_ = StartRoutine(WaitForEnd());
}

bool ShowHideAnimation::Ended() const {
    Animator* a = GetAnimator();
    // Without an animator no end would ever be seen, so the wait is let go.
    if (a == nullptr) return true;
    const AnimatorStateInfo info = a->GetCurrentStateInfo();
    if (info.IsName(target_ ? show_hide::kVisible : show_hide::kHidden)) return true;
    return info.IsName(target_ ? show_hide::kShowing : show_hide::kHiding) &&
           info.normalizedTime >= 1.0f;
}

void ShowHideAnimation::Finish() {
    if (wait_) StopRoutine(wait_);
    wait_ = {};
    // Moved out first: the callback may start the next show or hide.
    Callback callback = std::move(pending_);
    pending_ = nullptr;
    if (callback) callback();
}

Routine ShowHideAnimation::WaitForEnd() {
    co_await Until([this] { return Ended(); });
    // Cleared before the callback, so that a Show or Hide made from it starts a new wait. Finish
    // is not used here because it would stop the routine that is running.
    wait_ = {};
    Callback callback = std::move(pending_);
    pending_ = nullptr;
    if (callback) callback();
}

bool ShowHideAnimation::IsShown() const {
    Animator* a = GetAnimator();
    return a != nullptr && (a->IsInState(show_hide::kShowing) || a->IsInState(show_hide::kVisible));
}

bool ShowHideAnimation::IsAnimating() const {
    return IsRunning(wait_);
}

void ShowHideAnimation::LateUpdate() {
    Apply();
}

void ShowHideAnimation::Apply() {
    Animator* a = GetAnimator();
    CanvasGroup* group = Group();
    if (a == nullptr || group == nullptr) return;
    const AnimatorStateInfo info = a->GetCurrentStateInfo();
    const float t = std::clamp(info.normalizedTime, 0.0f, 1.0f);
    const float hidden = settings_.hiddenScale;
    float alpha = 0, scale = hidden;
    bool blocks = true, interactable = true;
    if (info.IsName(show_hide::kHidden)) {
        alpha = 0;
        scale = hidden;
        blocks = false;
        interactable = false;
    } else if (info.IsName(show_hide::kShowing)) {
        alpha = t;
        // With hiddenScale 0.85, an eased value of 0.5 gives 0.85 + 0.15 * 0.5 = 0.925. An ease
        // that overshoots 1 takes the scale past 1 too.
        scale = hidden + (1 - hidden) * Evaluate(settings_.showEase, t);
    } else if (info.IsName(show_hide::kVisible)) {
        alpha = 1;
        scale = 1;
    } else if (info.IsName(show_hide::kHiding)) {
        alpha = 1 - t;
        scale = 1 + (hidden - 1) * Evaluate(settings_.hideEase, t);
        interactable = false;
    } else {
        return;  // a controller of its own: leave the element alone
    }
    group->SetAlpha(alpha);
    if (settings_.controlRaycasts) {
        group->SetBlocksRaycasts(blocks);
        group->SetInteractable(interactable);
    }
    Vec3& s = GetNode().GetTransform().scale;
    // Computed from the rest scale, not the current one, so repeated calls do not compound. Other
    // writes to this node's scale are overwritten here.
    const Vec3 target = restScale_ * scale;
    // An element at rest then does not mark the UI as changed every frame.
    if (!(s == target)) {
        s = target;
        MarkUiChanged(*this);
    }
}

}  // namespace zt::engine::ui
