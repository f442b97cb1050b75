#pragma once
// What the UI framework needs from the audio manager: one-shot effects by id.
// Screens and popups are handed the one to use when they are built; until they
// are (and in tests that do not care) the silent player stands in, so a button
// press never has to ask whether there is audio.

#include "game/audio/synth/AudioClipEnum.hpp"

namespace zt::game {

class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    virtual void PlayOneShot(AudioClipEnum clip) = 0;

    // Plays nothing.
    static SoundPlayer& Silent();
    // `player`, or the silent one when null.
    static SoundPlayer& Or(SoundPlayer* player) { return player != nullptr ? *player : Silent(); }
};

}  // namespace zt::game
