/*
 * Runs one device source for its node: created in the constructor, destroyed in the destructor.
 * Play and an expired delay both go through StartNow, which hands the clip to the device and notes
 * the start time. Update counts the delay down in real time and the remaining life in scaled time,
 * so a paused game holds back only the destruction.
 */
#include "game/audio/AudioSource.hpp"

#include <algorithm>
#include <cmath>

#include "engine/EngineLoop.hpp"
#include "engine/Node.hpp"

namespace zt::game {

AudioSource::AudioSource(engine::AudioDevice& device, std::string group)
    : device_(device), group_(std::move(group)) {
    // Reads group_, since the parameter has already been moved from.
    source_ = device_.CreateSource(group_);
    device_.SetVolume(source_, volume_);
}

AudioSource::~AudioSource() {
    device_.DestroySource(source_);
    // A mapped clip's pages need not stay once nothing plays it; another source
    // still playing it just reads them back.
    if (clip) clip->ReleaseSamples();
}

void AudioSource::SetVolume(float volume) {
    // clamp would let NaN through, so it is caught first; infinity also becomes 0, not 1.
    volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    device_.SetVolume(source_, volume_);
}

void AudioSource::Play() {
    delayLeft_.reset();
    StartNow();
}

void AudioSource::PlayDelayed(float delay) {
    // Written as a negation so that NaN starts at once too.
    if (!(delay > 0.0f)) {
        Play();
        return;
    }
    device_.Stop(source_);
    startedAt_.reset();
    delayLeft_ = delay;
}

void AudioSource::Stop() {
    delayLeft_.reset();
    startedAt_.reset();
    device_.Stop(source_);
}

bool AudioSource::IsPlaying() const {
    return delayLeft_.has_value() || device_.State(source_).playing;
}

double AudioSource::PlayedSeconds() const {
    if (!startedAt_) return 0.0;
    return Engine().GetTime().UnscaledTimeSinceStart() - *startedAt_;
}

void AudioSource::DestroyAfter(float seconds) {
    // NaN and infinity count as 0 and destroy the node now.
    lifeLeft_ = std::isfinite(seconds) ? std::max(seconds, 0.0f) : 0.0f;
    if (*lifeLeft_ <= 0.0f) GetNode().Destroy();
}

void AudioSource::StartNow() {
    startedAt_ = Engine().GetTime().UnscaledTimeSinceStart();
    device_.Play(source_, clip, loop);
}

void AudioSource::Update() {
    const engine::Time& time = Engine().GetTime();
    if (delayLeft_) {
        *delayLeft_ -= time.UnscaledDeltaTime();
        if (*delayLeft_ <= 0.0f) {
            delayLeft_.reset();
            StartNow();
        }
    }
    if (lifeLeft_ && !GetNode().IsDestroyPending()) {
        *lifeLeft_ -= time.DeltaTime();
        if (*lifeLeft_ <= 0.0f) GetNode().Destroy();
    }
}

}  // namespace zt::game
