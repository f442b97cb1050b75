/*
 * A host that does not override Sounds() gets the silent player.
 */
#include "game/ui/SettingsHost.hpp"

#include "game/ui/SoundPlayer.hpp"

namespace zt::game {

SoundPlayer& SettingsHost::Sounds() {
    return SoundPlayer::Silent();
}

}  // namespace zt::game
