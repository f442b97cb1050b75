#pragma once
// The flow's trigger ids, hashed once from their names in table order, and the
// one way screens leave: cover the screen with the screen cover, then set the
// trigger.

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/Event.hpp"

namespace zt::engine {
class Animator;
}

namespace zt::game {

class ScreenCover;

class FSM_Trigger {
public:
    static constexpr std::int32_t Invalid = -1;
    static constexpr std::array<std::string_view, 11> kNames = {
        "Proceed", "Back",  "Intro",   "WorldMap", "RegionMap", "Game",
        "Repeat",  "Reset", "Credits", "Outro",    "Unlock"};

    static std::int32_t Proceed();
    static std::int32_t Back();
    static std::int32_t Intro();
    static std::int32_t WorldMap();
    static std::int32_t RegionMap();
    static std::int32_t Game();
    static std::int32_t Repeat();
    static std::int32_t Reset();
    static std::int32_t Credits();
    static std::int32_t Outro();
    static std::int32_t Unlock();
    // The id of a trigger name, or Invalid for a name not in the table.
    static std::int32_t IdOf(std::string_view name);

    // Fades `cover` in and sets `trigger` on `machine` once it is complete.
    // Without a cover the trigger is set at once. The returned connection
    // cancels the pending trigger when dropped (the state left early).
    static engine::Connection Fire(engine::Animator& machine, std::int32_t trigger,
                                   ScreenCover* cover);

private:
    static const std::array<std::int32_t, 11>& Ids();
};

}  // namespace zt::game
