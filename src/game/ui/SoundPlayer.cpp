/*
 * Supplies one shared do-nothing player, built on first use and kept until the program exits.
 */
#include "game/ui/SoundPlayer.hpp"

namespace zt::game {
namespace {

class SilentSoundPlayer final : public SoundPlayer {
public:
    void PlayOneShot(AudioClipEnum) override {}
};

}  // namespace

SoundPlayer& SoundPlayer::Silent() {
    static SilentSoundPlayer silent;
    return silent;
}

}  // namespace zt::game
