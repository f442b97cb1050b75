/*
 * Asks the event system whether the pointer is over the interface, and turns difficulty and limit
 * values into translated text through formatted keys, keeping no state of its own.
 */
#include "game/util/EngineUtils.hpp"

#include "engine/Localization.hpp"
#include "engine/input/Touch.hpp"
#include "engine/ui/EventSystem.hpp"
#include "rules/core/LocalizationKey.hpp"

namespace zt::game::Utils {

bool IsPointerOverUIObject(const engine::ui::EventSystem& events, engine::Vec2 screenPosition) {
    return events.IsPointerOverUi(screenPosition);
}

bool IsPointerOverUIObject(const engine::ui::EventSystem& events, const engine::TouchInput& touch) {
    for (const engine::Finger& f : touch.Fingers()) {
        // The first finger that is not virtual decides alone: if it is off the interface while a
        // second one is on it, the result is false.
        if (f.virtualFinger) continue;
        return events.IsPointerOverUi(f.screenPosition);
    }
    return false;
}

std::string GetLocalizedDifficulty(const engine::Localization& localization,
                                   EDifficulty difficulty) {
    // Tested first, so no key is formatted from an undefined value.
    if (!IsDefined(difficulty)) return {};
    return localization.Translate(
        LocalizationKey::Format(LocalizationKey::LevelInfoDifficulty, difficulty));
}

std::string GetLocalizedLimit(const engine::Localization& localization, ELimit limit,
                              std::int64_t value) {
    if (!IsDefined(limit)) return {};
    return localization.TranslatePlural(
        LocalizationKey::Format(LocalizationKey::LevelSummaryLimit, limit), value);
}

}  // namespace zt::game::Utils
