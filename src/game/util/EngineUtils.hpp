#pragma once
// The shared helpers that need the engine (the interface and the translation
// service); the plain ones live in game/core/Utils.hpp, in the same namespace.

#include <cstdint>
#include <string>

#include "engine/math/Vec2.hpp"
#include "rules/core/Enums.hpp"

namespace zt::engine {
class Localization;
class TouchInput;
}  // namespace zt::engine

namespace zt::engine::ui {
class EventSystem;
}

namespace zt::game::Utils {

// Whether an interface element lies under the screen point (window pixels).
bool IsPointerOverUIObject(const engine::ui::EventSystem& events, engine::Vec2 screenPosition);
// The same at the current pointer: the first finger down; false with none.
bool IsPointerOverUIObject(const engine::ui::EventSystem& events, const engine::TouchInput& touch);

// "UI/LevelInfo/{difficulty}" translated; empty for a value outside the enumeration.
std::string GetLocalizedDifficulty(const engine::Localization& localization,
                                   EDifficulty difficulty);
// The level's limit with its unit in the form the count takes ("12 mosse", "حركتان"),
// from the counted "UI/LevelSummary/{limit}"; empty for a value outside the enumeration.
std::string GetLocalizedLimit(const engine::Localization& localization, ELimit limit,
                              std::int64_t value);

}  // namespace zt::game::Utils
