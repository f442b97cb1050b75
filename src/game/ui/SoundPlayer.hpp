#pragma once
// What the UI framework needs from the audio manager: one-shot effects by id.
// The manager registers itself as the current player; until it does (and in
// tests that do not care) a silent player stands in, so a button press never
// has to ask whether there is audio.

#include "game/audio/synth/AudioClipEnum.hpp"

namespace zt::game {

class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    virtual void PlayOneShot(AudioClipEnum clip) = 0;

    // Never null: the silent player when none is registered.
    static SoundPlayer& Current();
    // Null restores the silent player. The caller unregisters before it dies.
    static void SetCurrent(SoundPlayer* player);
};

// Registers a player for as long as it lives (the audio manager holds one;
// tests put a recording player in place).
class ScopedSoundPlayer {
public:
    explicit ScopedSoundPlayer(SoundPlayer& player) : previous_(&SoundPlayer::Current()) {
        SoundPlayer::SetCurrent(&player);
    }
    ~ScopedSoundPlayer() { SoundPlayer::SetCurrent(previous_); }
    ScopedSoundPlayer(const ScopedSoundPlayer&) = delete;
    ScopedSoundPlayer& operator=(const ScopedSoundPlayer&) = delete;

private:
    SoundPlayer* previous_;
};

}  // namespace zt::game
