#pragma once
// A sound source on a node: one device source, owned for the node's lifetime.
// Music channels and effect objects are nodes with one of these; others refer
// to them by handle, which reads as null once the node is gone.

#include <optional>
#include <string>

#include "engine/Component.hpp"
#include "engine/platform/AudioDevice.hpp"
#include "game/audio/AudioClipProvider.hpp"

namespace zt::game {

class AudioSource final : public engine::Component {
public:
    // The device must outlive every scene (the platform owns it past the engine).
    AudioSource(engine::AudioDevice& device, std::string group);
    ~AudioSource() override;

    AudioClipPtr clip;
    bool loop = false;
    // Kept for the 3-D mixer to come; the device mixes everything flat for now.
    float pitch = 1.0f;
    float spatialBlend = 0.0f;
    float minDistance = 1.0f;
    float maxDistance = 30.0f;

    float Volume() const { return volume_; }
    void SetVolume(float volume);  // clamped to 0..1; NaN is silence

    void Play();
    // Starts after `delay` seconds of real time (0 or less: now).
    void PlayDelayed(float delay);
    void Stop();
    // Sounding, or waiting on its delay to start.
    bool IsPlaying() const;
    // Real seconds since it started sounding; 0 while waiting on a delay.
    double PlayedSeconds() const;

    // Destroys the node after that many seconds of scaled time (0: this frame).
    void DestroyAfter(float seconds);

    engine::SourceId DeviceSource() const { return source_; }
    const std::string& Group() const { return group_; }

protected:
    void Update() override;

private:
    void StartNow();

    engine::AudioDevice& device_;
    std::string group_;
    engine::SourceId source_ = engine::kNoSource;
    float volume_ = 1.0f;
    std::optional<float> delayLeft_;
    std::optional<float> lifeLeft_;
    std::optional<double> startedAt_;
};

}  // namespace zt::game
