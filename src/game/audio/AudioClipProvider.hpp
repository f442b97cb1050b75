#pragma once
// Where the audio manager gets its clips and fade times. The game hands it the
// synthesized audio table; tests hand it a few tiny clips.

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "base/ContentError.hpp"
#include "engine/platform/AudioDevice.hpp"
#include "game/audio/synth/AudioClipEnum.hpp"
#include "game/audio/synth/AudioTable.hpp"

namespace zt::game {

using AudioClipPtr = std::shared_ptr<const engine::AudioClip>;

class AudioClipProvider {
public:
    virtual ~AudioClipProvider() = default;
    // The clip of that id in the type's set, or null. Quiet: the manager logs misses.
    virtual AudioClipPtr FindClip(AudioClipEnum id, AudioType type) const = 0;
    virtual float MusicStopTime() const = 0;       // fade-out of a stopped channel
    virtual float MusicCrossFadeTime() const = 0;  // fade-out of replaced music
};

// The authored table, already synthesized.
class AudioTableClipProvider final : public AudioClipProvider {
public:
    explicit AudioTableClipProvider(AudioTable table) : table_(std::move(table)) {}
    AudioClipPtr FindClip(AudioClipEnum id, AudioType type) const override;
    float MusicStopTime() const override { return table_.musicStopTime; }
    float MusicCrossFadeTime() const override { return table_.musicCrossFadeTime; }
    const AudioTable& Table() const { return table_; }

private:
    AudioTable table_;
};

// Start-up: reads data/AudioTable.json and fills its clips from the cache beside
// the save (rendering them when the cache is stale). Null with the errors when
// the table does not load.
std::shared_ptr<AudioTableClipProvider> LoadAudioClips(const std::string& tablePath,
                                                       const std::string& cachePath,
                                                       ContentErrors& errors);

// A hand-filled set of clips (tests, tools).
class MapClipProvider final : public AudioClipProvider {
public:
    MapClipProvider(float stopTime, float crossFadeTime)
        : stopTime_(stopTime), crossFadeTime_(crossFadeTime) {}
    void Add(AudioClipEnum id, AudioType type, AudioClipPtr clip) {
        clips_[{static_cast<int>(type), static_cast<int>(id)}] = std::move(clip);
    }
    AudioClipPtr FindClip(AudioClipEnum id, AudioType type) const override;
    float MusicStopTime() const override { return stopTime_; }
    float MusicCrossFadeTime() const override { return crossFadeTime_; }

private:
    std::map<std::pair<int, int>, AudioClipPtr> clips_;
    float stopTime_, crossFadeTime_;
};

}  // namespace zt::game
