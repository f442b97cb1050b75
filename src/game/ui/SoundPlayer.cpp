/*
 * Holds the registered player as a plain pointer it does not own, with null standing for the
 * silent one.
 */
#include "game/ui/SoundPlayer.hpp"

namespace zt::game {
namespace {

class SilentSoundPlayer final : public SoundPlayer {
public:
    void PlayOneShot(AudioClipEnum) override {}
};

SilentSoundPlayer& Silent() {
    static SilentSoundPlayer silent;
    return silent;
}

SoundPlayer* g_current = nullptr;

}  // namespace

SoundPlayer& SoundPlayer::Current() {
    return g_current != nullptr ? *g_current : Silent();
}

// ScopedSoundPlayer may hand back the silent player it found; storing null for it returns to the
// unregistered state.
void SoundPlayer::SetCurrent(SoundPlayer* player) {
    g_current = (player == &Silent()) ? nullptr : player;
}

}  // namespace zt::game
