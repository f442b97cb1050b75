#pragma once
// What the settings screen needs from the game: the player record and its save,
// the localization service, the audio manager, the platform's quality switch and
// the animation-setting event. The application controller is the host in the
// game; tests use a small fake. Each popup and toggle is handed its host when
// it is built.

#include <cstdint>
#include <optional>

#include "engine/Event.hpp"
#include "rules/core/Enums.hpp"

namespace zt::engine {
class Localization;
}

namespace zt::game {

class AudioManager;
class SoundPlayer;
class PersistentData;
struct GeneralSettings;

enum class ESettingType : std::int32_t { Effects = 0, Music = 1, Quality = 2, Animation = 3 };

class SettingsHost {
public:
    virtual ~SettingsHost() = default;

    virtual PersistentData& GetPersistentData() = 0;
    virtual bool Save() = 0;
    // Null: languages cannot be stepped.
    virtual engine::Localization* GetLocalization() = 0;
    // Null: sound settings are stored but nothing is heard.
    virtual AudioManager* GetAudioManager() { return nullptr; }
    // The taps of the settings' buttons; silent unless the host plays them.
    virtual SoundPlayer& Sounds();
    // The platform's graphics quality level (0 low, 1 high).
    virtual void SetQualityLevel(int level) = 0;
    // Raised with the new value after the animation setting changed.
    virtual engine::Event<bool>& AnimationSettingChanged() = 0;
    // After a language step, before the save: screens whose texts are not bound
    // to the language (the world map's region popup) fill themselves again.
    virtual void OnLanguageStepped() {}
    // Colour and picture tables for reskinning; null when not loaded.
    virtual const GeneralSettings* GetGeneralSettings() { return nullptr; }
    // The guardian of the level being played, if one is.
    virtual std::optional<EGuardian> CurrentLevelGuardian() { return std::nullopt; }
};

}  // namespace zt::game
