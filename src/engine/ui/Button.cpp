#include "engine/ui/Button.hpp"

#include <cmath>

#include "engine/EngineLoop.hpp"
#include "engine/Node.hpp"
#include "engine/TweenManager.hpp"

namespace zt::engine::ui {

void Button::SetPressAnimation(float scale, float duration) {
    if (!std::isfinite(scale) || !std::isfinite(duration) || scale <= 0) return;
    pressScale_ = scale;
    pressDuration_ = duration > 0 ? duration : 0;
}

void Button::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnSubmit() {
    if (!IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnStateChanged(SelectionState before, SelectionState now) {
    if (now == SelectionState::Pressed)
        ScaleTo(pressScale_);
    else if (before == SelectionState::Pressed)
        ScaleTo(1);
}

void Button::OnDisable() {
    Selectable::OnDisable();
    if (Tween* t = tween_.Get()) t->Kill();
    tween_.Reset();
    if (scaled_) {
        GetNode().GetTransform().scale = restScale_;
        scaled_ = false;
    }
}

void Button::ScaleTo(float factor) {
    if (pressScale_ == 1) return;
    Node& node = GetNode();
    if (Tween* t = tween_.Get()) t->Kill();
    // The resting scale is whatever the button had before its first press.
    if (!scaled_) {
        restScale_ = node.GetTransform().scale;
        scaled_ = true;
    }
    const Vec3 target = restScale_ * factor;
    if (pressDuration_ <= 0) {
        node.GetTransform().scale = target;
    } else {
        Tween& tween = Engine().Tweens().Scale(node, target, pressDuration_);
        tween.SetEase(Ease::OutQuad).SetUnscaledTime();
        // Back at rest: the next press reads the resting scale afresh. (OnDisable
        // kills the tween, so the callback never outlives the button.)
        if (factor == 1) tween.OnComplete([this] { scaled_ = false; });
        tween_ = tween.GetHandle();
    }
    if (factor == 1 && pressDuration_ <= 0) scaled_ = false;
}

}  // namespace zt::engine::ui
