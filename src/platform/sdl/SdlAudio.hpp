#pragma once
#include <SDL2/SDL.h>

#include <map>
#include <string>

#include "engine/platform/AudioDevice.hpp"

namespace zt::platform {

// Mixes 16-bit clips into float stereo on SDL's audio thread. Every change from
// the main thread happens under the device lock; volumes glide over one buffer
// so a change never clicks.
class SdlAudio final : public engine::AudioDevice {
public:
    SdlAudio();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    std::int32_t SampleRate() const { return sampleRate_; }

    engine::SourceId CreateSource(std::string group) override;
    void DestroySource(engine::SourceId id) override;
    void Play(engine::SourceId id, std::shared_ptr<const engine::AudioClip> clip,
              bool loop) override;
    void Stop(engine::SourceId id) override;
    void SetVolume(engine::SourceId id, float linear) override;
    void SetGroupGain(const std::string& group, float linear) override;
    engine::SourceState State(engine::SourceId id) const override;
    void Update(float unscaledDeltaTime) override;
    double SecondsUntilDue() const override;

private:
    struct Voice {
        engine::SourceState state;
        double frame = 0;       // read position in clip frames
        float appliedGain = 0;  // gain reached at the end of the last buffer
    };

    static void Callback(void* self, Uint8* stream, int len);
    void Mix(float* out, int frames);
    float GroupGain(const std::string& group) const;
    bool PauseWhenSilent();  // caller holds the lock; true when nothing plays
    bool OpenDevice();
    void CloseDevice();

    static constexpr float kCloseAfterSilence = 3.0f;  // seconds

    SDL_AudioDeviceID device_ = 0;
    std::int32_t sampleRate_ = 48000;
    std::map<engine::SourceId, Voice> voices_;
    std::map<std::string, float> groupGains_;
    engine::SourceId nextId_ = 1;
    float silentFor_ = 0;
    bool openFailed_ = false;  // tried once: a machine without sound stays quiet
};

}  // namespace zt::platform
