#pragma once
// A pressable control: tinted by state (see Selectable), shrinking a little
// while held (a scale tween on real time, back to its resting scale on release)
// and raising onClick for a click or a keyboard submit.

#include "engine/Event.hpp"
#include "engine/Handle.hpp"
#include "engine/Tween.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/ui/Selectable.hpp"

namespace zt::engine::ui {

class Button : public Selectable, public PointerClickHandler {
public:
    // 1 turns the press animation off.
    float PressScale() const { return pressScale_; }
    float PressDuration() const { return pressDuration_; }
    void SetPressAnimation(float scale, float duration);

    void OnPointerClick(PointerEventData& data) override;
    void OnSubmit() override;

    Event<> onClick;

protected:
    void OnStateChanged(SelectionState before, SelectionState now) override;
    void OnDisable() override;

private:
    void ScaleTo(float factor);

    float pressScale_ = 0.94f;
    float pressDuration_ = 0.08f;
    Handle<Tween> tween_;
    Vec3 restScale_ = Vec3::One();
    bool scaled_ = false;
};

}  // namespace zt::engine::ui
