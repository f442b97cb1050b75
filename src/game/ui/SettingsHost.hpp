#pragma once
// What the settings screen needs from the game: the player record and its save,
// the localization service, the audio manager, the platform's quality switch and
// the animation-setting event. The application controller is the host in the
// game; tests use a small fake. The settings code reaches the host it is given,
// or else the registered one, so a toggle built by a scene builder needs no
// wiring of its own.

#include <cstdint>
#include <optional>

#include "engine/Event.hpp"
#include "rules/core/Enums.hpp"

namespace zt::engine {
class Localization;
}

namespace zt::game {

class AudioManager;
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
    // Null: sound settings are stored but nothing is heard. The default is the
    // running audio manager, if any.
    virtual AudioManager* GetAudioManager();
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

    // Null when none is registered.
    static SettingsHost* Current();
    // Null unregisters. The caller unregisters before it dies.
    static void SetCurrent(SettingsHost* host);
};

// Registers a host for as long as it lives.
class ScopedSettingsHost {
public:
    explicit ScopedSettingsHost(SettingsHost& host) : previous_(SettingsHost::Current()) {
        SettingsHost::SetCurrent(&host);
    }
    ~ScopedSettingsHost() { SettingsHost::SetCurrent(previous_); }
    ScopedSettingsHost(const ScopedSettingsHost&) = delete;
    ScopedSettingsHost& operator=(const ScopedSettingsHost&) = delete;

private:
    SettingsHost* previous_;
};

}  // namespace zt::game
