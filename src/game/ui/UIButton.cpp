/*
 * Runs the hint timer as a routine whose handle, hintTimer_, tells whether hints are on. Start and
 * SetInteractable(true) start it; a click, a submit or SetInteractable(false) stops it.
 */
#include "game/ui/UIButton.hpp"

#include <algorithm>

#include "engine/Animator.hpp"
#include "engine/AnimatorComponent.hpp"
#include "engine/Node.hpp"
#include "engine/Wait.hpp"

namespace zt::game {

void UIButton::Start() {
    StartHintAnimation();
}

void UIButton::SetInteractable(bool able) {
    engine::ui::Button::SetInteractable(able);
    if (able)
        StartHintAnimation();
    else
        StopHintAnimation();
}

void UIButton::OnPointerClick(engine::ui::PointerEventData& data) {
    engine::ui::Button::OnPointerClick(data);
    StopHintAnimation();
}

void UIButton::OnSubmit() {
    engine::ui::Button::OnSubmit();
    StopHintAnimation();
}

void UIButton::StartHintAnimation() {
    // A running timer is kept, so Start followed by SetInteractable(true) does not double the
    // bounces.
    if (!hintEnabled || IsRunning(hintTimer_)) return;
    hintTimer_ = StartRoutine(HintTimer(hintStartDelay, hintRate));
}

void UIButton::StopHintAnimation() {
    if (hintTimer_) StopRoutine(hintTimer_);
    hintTimer_ = {};
}

void UIButton::PlayHintAnimation() {
    if (!hintEnabled) {
        StopHintAnimation();
        return;
    }
    // Returns without stopping the timer, so hints resume once the button is active again; skipped
    // ticks are not counted.
    if (!GetNode().ActiveInHierarchy()) return;
    auto* c = GetNode().GetComponent<engine::AnimatorComponent>();
    if (c == nullptr) return;
    c->GetAnimator().SetTrigger(kHintTriggerName);
    ++hintCount_;
}

engine::Routine UIButton::HintTimer(float delay, float rate) {
    // A zero rate would tick every frame at best; a frame is the floor.
    const float period = std::max(rate, 0.0f);
    co_await engine::Seconds(delay);
    for (;;) {
        PlayHintAnimation();
        // PlayHintAnimation stops this very routine when hintEnabled was turned off, so the loop
        // has to end here instead of waiting again.
        if (!IsRunning(hintTimer_)) co_return;
        if (period > 0)
            co_await engine::Seconds(period);
        else
            co_await engine::NextFrame();
    }
}

}  // namespace zt::game
