#include "game/ui/UIObject.hpp"

#include <utility>

#include "base/Log.hpp"
#include "engine/Animator.hpp"
#include "engine/AnimatorComponent.hpp"
#include "engine/EngineLoop.hpp"
#include "engine/Node.hpp"
#include "engine/Wait.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "game/util/AnimatorTriggers.hpp"

namespace zt::game {

engine::ui::UiCanvas* UIObject::GetCanvas() {
    if (!canvasLooked_ || !canvas_) {
        canvasLooked_ = true;
        canvas_ = engine::MakeHandle(GetNode().GetComponentInParent<engine::ui::UiCanvas>());
    }
    return canvas_.Get();
}

engine::ui::RectTransform& UIObject::GetRectTransform() {
    return engine::ui::RectTransform::Of(GetNode());
}

engine::ui::CanvasGroup& UIObject::GetCanvasGroup() {
    if (engine::ui::CanvasGroup* cached = canvasGroup_.Get()) return *cached;
    auto* group = GetNode().GetComponent<engine::ui::CanvasGroup>();
    if (group == nullptr) {
        Log::Warning("Canvas Group missing on UI Object " + GetNode().Name() +
                     ". Addding one to it.");
        group = &GetNode().AddComponent<engine::ui::CanvasGroup>();
    }
    canvasGroup_ = engine::MakeHandle(group);
    return *group;
}

engine::Animator* UIObject::GetAnimator() {
    if (!animatorLooked_) {
        animatorLooked_ = true;
        animator_ = engine::MakeHandle(GetNode().GetComponent<engine::AnimatorComponent>());
    }
    engine::AnimatorComponent* c = animator_.Get();
    return c != nullptr ? &c->GetAnimator() : nullptr;
}

bool UIObject::HasEnabledAnimator() {
    engine::Animator* a = GetAnimator();
    return a != nullptr && a->Enabled() && animator_->Enabled();
}

void UIObject::SetIsVisible(bool visible) {
    isVisible_ = visible;
    if (!animatorLooked_) return;
    engine::Animator* a = GetAnimator();
    if (a != nullptr && a->HasParameter(AnimatorTriggers::BOOL_ISVISIBLE_NAME,
                                        engine::AnimatorParameterType::Bool)) {
        a->SetBool(AnimatorTriggers::BOOL_ISVISIBLE_NAME, visible);
    }
}

void UIObject::Show(Callback onCompleteAction) {
    SetIsVisible(true);
    showing_ = true;
    GetNode().SetActive(true);
    showing_ = false;
    if (HasEnabledAnimator()) {
        TriggerAnimation(AnimatorTriggers::TRIGGER_SHOW_NAME, std::move(onCompleteAction));
        return;
    }
    SnapVisible(true);
    if (onCompleteAction) onCompleteAction();
}

void UIObject::Hide(Callback onCompleteAction) {
    SetIsVisible(false);
    if (HasEnabledAnimator()) {
        TriggerAnimation(AnimatorTriggers::TRIGGER_HIDE_NAME, std::move(onCompleteAction));
        return;
    }
    SnapVisible(false);
    GetNode().SetActive(false);
    if (onCompleteAction) onCompleteAction();
}

void UIObject::SnapVisible(bool visible) {
    engine::ui::CanvasGroup& group = GetCanvasGroup();
    group.SetAlpha(visible ? 1.0f : 0.0f);
    group.SetInteractable(visible);
    group.SetBlocksRaycasts(visible);
}

void UIObject::TriggerAnimation(std::string_view triggerName, Callback onCompleteAction) {
    GetNode().SetActive(true);
    engine::Animator* a = GetAnimator();
    if (a == nullptr) {
        // Nothing will play: finish now rather than leave the caller waiting.
        if (onCompleteAction) onCompleteAction();
        return;
    }
    a->ResetTrigger(triggerName);
    a->SetTrigger(triggerName);
    if (!onCompleteAction) return;
    onAnimationComplete_ = std::move(onCompleteAction);
    if (wait_) StopRoutine(wait_);
    wait_ = {};
    wait_ = StartRoutine(WaitForAnimationEnd(std::string(triggerName), FirstAnimatedFrame()));
}

bool UIObject::IsWaitingForAnimation() const {
    return IsRunning(wait_);
}

void UIObject::OnEnable() {
    if (hideOnEnabled && isVisible_ && !showing_) Hide();
}

void UIObject::OnAnimationCompleted(const std::string&) {
    // A copy: the callback may start another animation and replace the stored one.
    Callback callback = onAnimationComplete_;
    if (callback) callback();
}

std::int64_t UIObject::FirstAnimatedFrame() const {
    const engine::EngineLoop& loop = Engine();
    const std::int64_t frame = loop.GetTime().FrameCount();
    switch (loop.Phase()) {
        case engine::FramePhase::Flow:
        case engine::FramePhase::Update:
        case engine::FramePhase::Routines:
            return frame;  // the animators still run this frame
        default:
            return frame + 1;
    }
}

engine::Routine UIObject::WaitForAnimationEnd(std::string triggerName,
                                              std::int64_t firstAnimatedFrame) {
    // Until the animator has run once the trigger is not taken, and the state now
    // current (a resting loop, or a finished clip parked at 1.0) says nothing
    // about the animation to come.
    while (Engine().GetTime().FrameCount() <= firstAnimatedFrame) co_await engine::NextFrame();
    auto normalized = [this] {
        engine::Animator* a = GetAnimator();
        return a != nullptr ? a->GetCurrentStateInfo(0).normalizedTime : 1.0f;
    };
    while (normalized() > 1.0f) co_await engine::NextFrame();
    while (normalized() < 1.0f) co_await engine::NextFrame();
    OnAnimationCompleted(triggerName);
    co_await engine::NextFrame();
    onAnimationComplete_ = nullptr;
    wait_ = {};
}

}  // namespace zt::game
