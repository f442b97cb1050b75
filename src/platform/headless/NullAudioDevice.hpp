#pragma once
// An AudioDevice that makes no sound but keeps every piece of bookkeeping: which
// sources exist, what they play, at what volume, where the play head is (moved
// by Update), looping, and a log of what happened, for tests to read.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/platform/AudioDevice.hpp"

namespace zt::platform {

struct AudioLogEntry {
    enum class Kind { Play, Stop, End, Loop } kind = Kind::Play;
    double time = 0;  // device clock, seconds
    engine::SourceId source = engine::kNoSource;
    std::string clip;
    std::string group;

    std::string ToString() const;  // "1.500 play 3 Music theme"
};

class NullAudioDevice final : public engine::AudioDevice {
public:
    engine::SourceId CreateSource(std::string group) override;
    void DestroySource(engine::SourceId id) override;
    void Play(engine::SourceId id, std::shared_ptr<const engine::AudioClip> clip,
              bool loop) override;
    void Stop(engine::SourceId id) override;
    void SetVolume(engine::SourceId id, float linear) override;
    void SetGroupGain(const std::string& group, float linear) override;
    engine::SourceState State(engine::SourceId id) const override;
    void Update(float unscaledDeltaTime) override;

    float GroupGain(const std::string& group) const;
    double Time() const { return time_; }
    std::size_t SourceCount() const { return sources_.size(); }
    std::size_t PlayingCount() const;
    const std::vector<AudioLogEntry>& PlayLog() const { return log_; }
    void ClearLog() { log_.clear(); }

private:
    struct Source {
        engine::SourceState state;
        float volume = 1;  // before the group's gain
    };
    void Record(AudioLogEntry::Kind kind, engine::SourceId id, const Source& source);

    std::map<engine::SourceId, Source> sources_;
    std::map<std::string, float> groupGains_;
    engine::SourceId nextId_ = 1;
    double time_ = 0;
    std::vector<AudioLogEntry> log_;
};

}  // namespace zt::platform
