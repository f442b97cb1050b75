#pragma once
// A button that can wiggle to draw the eye: while hints are on, it fires the
// "TriggerBounce" trigger of its animator after hintStartDelay seconds and then
// every hintRate seconds. A tick while the button is inactive is skipped (the
// timer keeps going); a click or SetInteractable(false) stops the hints until
// the next SetInteractable(true). The timer is a routine of the button, so it
// dies with it.

#include "engine/Scheduler.hpp"
#include "engine/ui/Button.hpp"

namespace zt::game {

class UIButton : public engine::ui::Button {
public:
    static constexpr const char* kHintTriggerName = "TriggerBounce";

    bool hintEnabled = false;
    float hintStartDelay = 0.0f;
    float hintRate = 4.0f;

    // Sets the standard interactable state, then starts or stops the hints.
    void SetInteractable(bool able);
    bool IsHintRunning() const { return IsRunning(hintTimer_); }
    // Bounces played so far (what the tests and the debug overlay read).
    int HintCount() const { return hintCount_; }

    void OnPointerClick(engine::ui::PointerEventData& data) override;
    void OnSubmit() override;

protected:
    void Start() override;
    void StartHintAnimation();
    void PlayHintAnimation();
    void StopHintAnimation();

private:
    engine::Routine HintTimer(float delay, float rate);

    engine::RoutineHandle hintTimer_;
    int hintCount_ = 0;
};

}  // namespace zt::game
