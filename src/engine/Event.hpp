#pragma once
// The engine uses the game's multicast event; one type for both layers.
#include "game/core/Event.hpp"

namespace zt::engine {
using zt::game::Connection;
using zt::game::Event;
}  // namespace zt::engine
