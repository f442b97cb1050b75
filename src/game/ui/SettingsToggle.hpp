#pragma once
// One option of the settings popup on its on/off toggle. It reads the stored
// value when it is created, applies and saves it again every time it is enabled
// (so opening the popup re-applies every option), and applies and saves a change
// made by the player. The animator, if any, hears "Trigger_On"/"Trigger_Off" for
// a change by the player and the "_Auto" pair when the value is re-applied.

#include "engine/Component.hpp"
#include "engine/Event.hpp"
#include "engine/Handle.hpp"
#include "game/ui/SettingsHost.hpp"

namespace zt::engine {
class AnimatorComponent;
}
namespace zt::engine::ui {
class Toggle;
}

namespace zt::game {

class SettingsToggle final : public engine::Component {
public:
    // Set by the builder before the toggle wakes.
    ESettingType settingsType = ESettingType::Effects;
    engine::Handle<engine::ui::Toggle> toggleComponent;
    engine::Handle<engine::AnimatorComponent> animator;
    // Null: the option reads off and a flip changes nothing stored.
    SettingsHost* host = nullptr;
    // Plays the tap when the player flips the toggle.
    bool tapSoundOnChange = true;

    bool IsOn() const { return isOn_; }

    bool GetValue();
    void SetValue(bool value);
    void OnToggleValueChanged(bool value);
    void PlayToggleSfx();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    SettingsHost* Host();
    void Fire(const char* trigger);

    bool isOn_ = false;
    engine::Connection toggleChanged_;
};

}  // namespace zt::game
