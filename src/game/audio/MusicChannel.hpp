#pragma once
// One long-lived music or ambience channel. The last source is the current one;
// the others are fading out. A new piece starts at once while the old one fades,
// so there is never a gap of silence between two pieces.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Handle.hpp"
#include "engine/Node.hpp"
#include "engine/platform/AudioDevice.hpp"
#include "game/audio/AudioSource.hpp"

namespace zt::game {

enum class MusicChannelTypeEnum : std::int32_t {
    Music = 0,
    SFX1 = 1,
    SFX2 = 2,
    SFX3 = 3,
    Ambient = 4
};

struct MusicFadeTimes {
    float musicStopTime = 1.0f;
    float musicCrossFadeTime = 1.5f;
};

class MusicChannelData {
public:
    MusicChannelData(MusicChannelTypeEnum channelType, engine::Node& root, std::string group)
        : type(channelType), sourcesRoot(root.GetHandle()), mixerGroup(std::move(group)) {}

    MusicChannelTypeEnum type;
    engine::Handle<engine::Node> sourcesRoot;
    std::vector<engine::Handle<AudioSource>> sources;
    bool isStopping = false;
    std::string mixerGroup;
    float targetVolume = 1.0f;

    // Makes the clip current: an existing source of it is brought back (not
    // restarted); otherwise a new looping source starts at startVolume.
    void Play(engine::AudioDevice& device, const AudioClipPtr& clip, float startVolume);
    void Stop() { isStopping = true; }
    // Fade-outs run on real time so a paused game still cross-fades; the approach
    // to the target volume follows the game clock.
    void Update(float unscaledDeltaTime, float deltaTime, const MusicFadeTimes& fades);

    bool IsPlaying() const { return !isStopping && !sources.empty(); }
    // Nothing left to fade: one source at most, at its target volume (or none).
    bool IsSettled() const;
    bool IsStopped() const { return sources.empty(); }
    AudioSource* Current() const;

private:
    // Drops sources whose node went away behind the channel's back.
    void Prune();
};

}  // namespace zt::game
