#pragma once
// The testers' shortcuts: each acts only on the screen it is made for (the
// world map, a region map or a level) and does nothing elsewhere.

#include <array>
#include <string_view>

namespace zt::game {

class ApplicationController;

enum class DebugOption {
    Reset,
    Skiptutorial,
    ViewOutro,
    UnlockAll,
    UnlockExceptLastLevels,
    CompleteRegion,
    CompleteLevel,
    LoseLevel,
};

inline constexpr std::array<DebugOption, 8> kDebugOptions = {DebugOption::Reset,
                                                             DebugOption::Skiptutorial,
                                                             DebugOption::ViewOutro,
                                                             DebugOption::UnlockAll,
                                                             DebugOption::UnlockExceptLastLevels,
                                                             DebugOption::CompleteRegion,
                                                             DebugOption::CompleteLevel,
                                                             DebugOption::LoseLevel};

std::string_view NameOf(DebugOption option);

// Whether the screen now shown is the one the option acts on (a level: one
// whose attempt is still on).
bool DebugOptionAvailable(const ApplicationController& controller, DebugOption option);
// Runs it; false (nothing done) where it is not available.
bool RunDebugOption(ApplicationController& controller, DebugOption option);

}  // namespace zt::game
