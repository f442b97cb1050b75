/*
 * Forwards the component's Start callback to the OnStart event.
 */
#include "game/util/StartCall.hpp"

namespace zt::game {

void StartCall::Start() {
    OnStart.Invoke();
}

}  // namespace zt::game
