/*
 * Passes an address to the system only after IsOpenableWebLink accepts it, and returns the
 * system's answer.
 */
#include "game/album/OpenLink.hpp"

#include "base/Log.hpp"
#include "base/WebLink.hpp"
#include "engine/platform/SystemInfo.hpp"

namespace zt::game {

bool OpenLink(engine::SystemInfo* system, const std::string& url) {
    if (!IsOpenableWebLink(url)) {
        // Cut to 200 bytes to keep a long address from filling the log.
        Log::Warning("Not opening \"" + url.substr(0, 200) +
                     "\": only absolute http and https addresses are opened");
        return false;
    }
    if (system == nullptr) return false;
    return system->OpenUrl(url);
}

}  // namespace zt::game
