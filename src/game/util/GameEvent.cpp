#include "game/util/GameEvent.hpp"

// The channels used across the game, instantiated once here.
namespace zt::game {
template class GameEventT<>;
template class GameEventT<EGuardian>;
template class GameEventT<ERegionType>;
template class GameEventListenerT<>;
template class GameEventListenerT<EGuardian>;
template class GameEventListenerT<ERegionType>;
}  // namespace zt::game
