/*
 * Forwards each Invoke call to the component's own OnInvoke event.
 */
#include "game/util/GenericEvent.hpp"

namespace zt::game {

void GenericEvent::Invoke() {
    OnInvoke.Invoke();
}

}  // namespace zt::game
