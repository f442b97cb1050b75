#pragma once
// Further reading in the player's browser: an address from the content goes to
// the desktop only when it is a plain absolute http/https one; anything else is
// logged and left alone.

#include <string>

namespace zt::engine {
class SystemInfo;
}

namespace zt::game {

// False when refused, when there is no desktop (null) or when it failed.
bool OpenLink(engine::SystemInfo* system, const std::string& url);

}  // namespace zt::game
