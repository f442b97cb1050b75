/*
 * Replaces real sound output with a list of the requested clips, in call order.
 */
#pragma once
#include <vector>

#include "game/ui/SoundPlayer.hpp"

namespace zt::game::test {

class RecordingSoundPlayer final : public SoundPlayer {
public:
    void PlayOneShot(AudioClipEnum clip) override { played.push_back(clip); }
    std::vector<AudioClipEnum> played;
};

}  // namespace zt::game::test
