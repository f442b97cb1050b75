#pragma once
// The settings operations the controller offers: stepping through the enabled
// languages, the animation switch, and reading or applying one of the four
// player settings. Each change is stored in the player record and saved.

#include "game/ui/SettingsHost.hpp"

namespace zt::game {

class SettingsActions {
public:
    // The language after (before) the stored one in the service's list, wrapping
    // around. A stored language the service does not offer steps to the first
    // (going forward) or the last (going back). False, changing nothing, when
    // there is no service or it offers no language.
    static bool SetNextLanguage(SettingsHost& host);
    static bool SetPreviousLanguage(SettingsHost& host);

    static void SetAnimationSetting(SettingsHost& host, bool value);

    // The stored value; false for a type out of range.
    static bool GetValue(SettingsHost& host, ESettingType type);
    // Stores, applies (channel volumes, quality level, animation event) and saves.
    // A type out of range changes nothing and does not save (false).
    static bool SetValue(SettingsHost& host, ESettingType type, bool value);

private:
    static bool StepLanguage(SettingsHost& host, int direction);
};

}  // namespace zt::game
