#pragma once
// The engine's audio output: a mixer of sources over clips. The SDL backend mixes
// in float on the audio thread; the null device mixes nothing but keeps the same
// bookkeeping (what plays, at what volume), so tests can check it.

#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace zt::engine {

// Samples a clip views rather than owns (the mapped sound cache).
class ClipStorage {
public:
    virtual ~ClipStorage() = default;
    // The clip has stopped sounding: its samples may leave memory until it plays
    // again. They stay readable; reading them brings them back.
    virtual void Release(std::span<const std::int16_t> samples) const = 0;
};

// 16-bit mono or stereo PCM, played at any rate (the mixer resamples). A clip
// either owns its samples or views them in storage that `keep` holds alive, so
// a clip's pages come in when it plays, not at start-up.
struct AudioClip {
    std::string name;
    std::int32_t sampleRate = 44100;
    std::int32_t channels = 1;
    std::vector<std::int16_t> samples;  // interleaved; unused when `keep` is set
    std::span<const std::int16_t> view;
    std::shared_ptr<const ClipStorage> keep;

    std::span<const std::int16_t> Samples() const {
        return keep ? view : std::span<const std::int16_t>(samples);
    }
    void ReleaseSamples() const {
        if (keep) keep->Release(view);
    }
    float LengthSeconds() const {
        // In double: a rate and channel count from a damaged file must not overflow.
        return channels > 0 && sampleRate > 0
                   ? static_cast<float>(static_cast<double>(Samples().size()) /
                                        (static_cast<double>(channels) * sampleRate))
                   : 0.0f;
    }
};

using SourceId = std::uint32_t;
constexpr SourceId kNoSource = 0;

struct SourceState {
    std::shared_ptr<const AudioClip> clip;
    float volume = 1.0f;  // linear gain 0..1 after the group's gain
    bool loop = false;
    bool playing = false;
    double position = 0;  // seconds
    std::string group;    // mixer group ("Music", "SFX", "Ambience", "Dialogue")
};

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual SourceId CreateSource(std::string group) = 0;
    virtual void DestroySource(SourceId id) = 0;
    virtual void Play(SourceId id, std::shared_ptr<const AudioClip> clip, bool loop) = 0;
    virtual void Stop(SourceId id) = 0;
    virtual void SetVolume(SourceId id, float linear) = 0;
    virtual void SetGroupGain(const std::string& group, float linear) = 0;
    virtual SourceState State(SourceId id) const = 0;
    // Called once a frame on the main thread (advances the null device's clock).
    virtual void Update(float unscaledDeltaTime) = 0;
    // Seconds until Update has something to do on its own (a sound ends, an idle
    // device closes); a still screen sleeps that long at most.
    virtual double SecondsUntilDue() const { return std::numeric_limits<double>::infinity(); }
};

}  // namespace zt::engine
