/*
 * Changes the player's settings through a SettingsHost and keeps no state of its own. A change is
 * written to the player record and pushed to what it affects: localization, audio, the quality
 * level or the animation event. Language steps and SetValue() end with a save.
 */
#include "game/ui/SettingsActions.hpp"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "base/Log.hpp"
#include "engine/Localization.hpp"
#include "game/audio/AudioManager.hpp"
#include "rules/save/SaveRecords.hpp"

namespace zt::game {

bool SettingsActions::SetNextLanguage(SettingsHost& host) {
    return StepLanguage(host, +1);
}

bool SettingsActions::SetPreviousLanguage(SettingsHost& host) {
    return StepLanguage(host, -1);
}

// Finds the stored language in the service's list and moves one place in `direction` (+1 or -1),
// wrapping at both ends.
bool SettingsActions::StepLanguage(SettingsHost& host, int direction) {
    engine::Localization* localization = host.GetLocalization();
    if (localization == nullptr || localization->Languages().empty()) {
        Log::Warning("Settings: no language to step to");
        return false;
    }
    const std::vector<std::string>& languages = localization->Languages();
    PersistentData& data = host.GetPersistentData();
    const auto found = std::find(languages.begin(), languages.end(), data.gameLanguage);
    const std::size_t count = languages.size();
    std::size_t next = 0;
    if (found == languages.end()) {
        // A device language the game does not offer: either end of the list will do.
        next = direction > 0 ? 0 : count - 1;
    } else {
        const auto at = static_cast<std::size_t>(found - languages.begin());
        // The wrap is spelled out because `at` is unsigned, so 0 - 1 would become a huge index.
        // With three languages, forward from 2 gives 0 and back from 0 gives 2.
        next = direction > 0 ? (at + 1 == count ? 0 : at + 1) : (at == 0 ? count - 1 : at - 1);
    }
    // Copy: the list may be rebuilt by a listener of the language change.
    const std::string language = languages[next];
    localization->SetCurrentLanguage(language);
    Log::Debug("- Set language: " + language);
    data.gameLanguage = language;
    // Comes after the record holds the new language, so a screen that refills itself here can read
    // it.
    host.OnLanguageStepped();
    host.Save();
    return true;
}

// Does not save by itself; SetValue() saves after calling it. The record is written first, so
// listeners that read it see the new value.
void SettingsActions::SetAnimationSetting(SettingsHost& host, bool value) {
    host.GetPersistentData().animationSettings = value;
    host.AnimationSettingChanged().Invoke(value);
}

bool SettingsActions::GetValue(SettingsHost& host, ESettingType type) {
    const PersistentData& data = host.GetPersistentData();
    switch (type) {
        case ESettingType::Effects:
            return data.sfxSettings;
        case ESettingType::Music:
            return data.bgmSettings;
        case ESettingType::Quality:
            return data.qualitySettings;
        case ESettingType::Animation:
            return data.animationSettings;
    }
    // Reached only by a value outside the enumeration, such as one cast from an integer.
    return false;
}

bool SettingsActions::SetValue(SettingsHost& host, ESettingType type, bool value) {
    PersistentData& data = host.GetPersistentData();
    switch (type) {
        case ESettingType::Effects:
            data.sfxSettings = value;
            if (AudioManager* audio = host.GetAudioManager()) audio->SetEffectsSetting(value);
            break;
        case ESettingType::Music:
            // The music keeps playing and fades towards the new target volume.
            data.bgmSettings = value;
            if (AudioManager* audio = host.GetAudioManager()) audio->SetMusicSetting(value);
            break;
        case ESettingType::Quality:
            data.qualitySettings = value;
            host.SetQualityLevel(value ? 1 : 0);
            break;
        case ESettingType::Animation:
            SetAnimationSetting(host, value);
            break;
        default:
            // Returns before the save, since nothing was changed.
            return false;
    }
    host.Save();
    return true;
}

}  // namespace zt::game
