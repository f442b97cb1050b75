#include "engine/ui/ShowHideAnimation.hpp"

#include <algorithm>

#include "engine/AnimatorComponent.hpp"
#include "engine/Node.hpp"
#include "engine/ShowHideController.hpp"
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
    restScale_ = node.GetTransform().scale;
    if (node.GetComponent<CanvasGroup>() == nullptr) node.AddComponent<CanvasGroup>();
    if (node.GetComponent<AnimatorComponent>() == nullptr) {
        node.AddComponent<AnimatorComponent>(MakeShowHideController(
            settings_.showSeconds, settings_.hideSeconds, settings_.startVisible));
    }
    Apply();
}

void ShowHideAnimation::Show() {
    if (Animator* a = GetAnimator()) {
        a->ResetTrigger(show_hide::kTriggerShow);
        a->SetTrigger(show_hide::kTriggerShow);
    }
}

void ShowHideAnimation::Hide() {
    if (Animator* a = GetAnimator()) {
        a->ResetTrigger(show_hide::kTriggerHide);
        a->SetTrigger(show_hide::kTriggerHide);
    }
}

bool ShowHideAnimation::IsShown() const {
    Animator* a = GetAnimator();
    return a != nullptr && (a->IsInState(show_hide::kShowing) || a->IsInState(show_hide::kVisible));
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
    const Vec3 target = restScale_ * scale;
    if (!(s == target)) {
        s = target;
        MarkUiChanged(*this);
    }
}

}  // namespace zt::engine::ui
