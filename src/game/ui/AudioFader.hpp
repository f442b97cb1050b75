#pragma once
// Fades a sound source's volume (the credits music). The source is any
// component that is a FadableSound.

#include "game/ui/AbstractFader.hpp"
#include "game/ui/FadableSound.hpp"

namespace zt::game {

class AudioFader : public AbstractFader<FadableSound> {
public:
    float TargetValue() const override;
    // Clamped to 0..1.
    void UpdateTargetValue(float newValue) override;

    bool IsAudioClipPlaying() const;
    void PlayAudioClip();
    void StopAudioClip();
};

}  // namespace zt::game
