/*
 * Lets the base fader read and write a sound's volume. With no target it reports valueFadeOut, and
 * volume writes and play or stop calls do nothing.
 */
#include "game/ui/AudioFader.hpp"

#include <algorithm>
#include <cmath>

namespace zt::game {

float AudioFader::TargetValue() const {
    const FadableSound* s = Target();
    return s != nullptr ? s->Volume() : valueFadeOut;
}

void AudioFader::UpdateTargetValue(float newValue) {
    FadableSound* s = Target();
    // std::clamp cannot bring NaN into range, so NaN is dropped first and the volume stays.
    if (s == nullptr || std::isnan(newValue)) return;
    s->SetVolume(std::clamp(newValue, 0.0f, 1.0f));
}

bool AudioFader::IsAudioClipPlaying() const {
    const FadableSound* s = Target();
    return s != nullptr && s->IsPlaying();
}

void AudioFader::PlayAudioClip() {
    if (FadableSound* s = Target()) s->Play();
}

void AudioFader::StopAudioClip() {
    if (FadableSound* s = Target()) s->Stop();
}

}  // namespace zt::game
