/*
 * Keeps one on/off option in step between the stored settings, the toggle on screen and the
 * animator. isOn_ is the copy they share: waking fills it from the stored value, a flip by the
 * player overwrites it, and enabling writes it back out. Waking must therefore come before
 * enabling, or the initial false would be saved over the stored value.
 */
#include "game/ui/SettingsToggle.hpp"

#include "base/Log.hpp"
#include "engine/AnimatorComponent.hpp"
#include "engine/ui/Toggle.hpp"
#include "game/ui/SettingsActions.hpp"
#include "game/ui/SoundPlayer.hpp"
#include "game/util/AnimatorTriggers.hpp"

namespace zt::game {

SettingsHost* SettingsToggle::Host() {
    return host;
}

void SettingsToggle::Awake() {
    isOn_ = GetValue();
    if (engine::ui::Toggle* toggle = toggleComponent.Get()) {
        // The handler captures this, so the connection is held in a member and goes with the
        // component.
        toggleChanged_ = toggle->onValueChanged.Subscribe([this](bool v) {
            // The tap is requested before the new value is applied, so flipping an option that
            // affects sound still taps under the old setting.
            if (tapSoundOnChange) PlayToggleSfx();
            OnToggleValueChanged(v);
        });
        // Without notifying: taking the stored value is not a change by the player.
        toggle->SetIsOnWithoutNotify(isOn_);
    }
}

void SettingsToggle::OnEnable() {
    SetValue(isOn_);
    Fire(isOn_ ? AnimatorTriggers::TRIGGER_ON_AUTO : AnimatorTriggers::TRIGGER_OFF_AUTO);
}

bool SettingsToggle::GetValue() {
    SettingsHost* h = Host();
    if (h == nullptr) {
        Log::Warning("SettingsToggle: no settings host");
        return false;
    }
    return SettingsActions::GetValue(*h, settingsType);
}

void SettingsToggle::SetValue(bool value) {
    if (SettingsHost* h = Host()) SettingsActions::SetValue(*h, settingsType, value);
}

void SettingsToggle::OnToggleValueChanged(bool value) {
    // Updated along with the stored value, since the next OnEnable() saves isOn_ again and would
    // bring the old value back.
    isOn_ = value;
    SetValue(value);
    Fire(value ? AnimatorTriggers::TRIGGER_ON : AnimatorTriggers::TRIGGER_OFF);
}

void SettingsToggle::PlayToggleSfx() {
    if (SettingsHost* h = Host()) h->Sounds().PlayOneShot(AudioClipEnum::TAP_GENERIC);
}

void SettingsToggle::Fire(const char* trigger) {
    engine::AnimatorComponent* component = animator.Get();
    // Both callers store the value before firing, so without an animator only the motion is lost.
    if (component == nullptr) return;
    engine::Animator& a = component->GetAnimator();
    // A trigger left pending by a quick double flip must not play after the new one.
    for (const char* t : {AnimatorTriggers::TRIGGER_ON, AnimatorTriggers::TRIGGER_OFF,
                          AnimatorTriggers::TRIGGER_ON_AUTO, AnimatorTriggers::TRIGGER_OFF_AUTO}) {
        if (a.HasParameter(t, engine::AnimatorParameterType::Trigger)) a.ResetTrigger(t);
    }
    // An animator without this trigger keeps its state, though its other pending triggers are
    // already cleared.
    if (a.HasParameter(trigger, engine::AnimatorParameterType::Trigger)) a.SetTrigger(trigger);
}

}  // namespace zt::game
