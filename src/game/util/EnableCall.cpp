/*
 * Passes each enable of the component on to onEnabled's subscribers.
 */
#include "game/util/EnableCall.hpp"

namespace zt::game {

void EnableCall::OnEnable() {
    onEnabled.Invoke();
}

}  // namespace zt::game
