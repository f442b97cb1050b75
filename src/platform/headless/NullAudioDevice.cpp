/*
 * Simulates playback by moving play heads along a clock that Update advances, and logs each start,
 * stop, end and loop. A source keeps its own volume apart from the effective one in its state,
 * which is recomputed as own volume times group gain when either changes. Calls that name an
 * unknown source change nothing, and State then returns a default state.
 */
#include "platform/headless/NullAudioDevice.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace zt::platform {
namespace {

float Clamp01(float v) {
    // std::clamp would pass NaN through, so a non-finite value becomes silence first.
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}

const char* KindName(AudioLogEntry::Kind kind) {
    switch (kind) {
        case AudioLogEntry::Kind::Play:
            return "play";
        case AudioLogEntry::Kind::Stop:
            return "stop";
        case AudioLogEntry::Kind::End:
            return "end";
        case AudioLogEntry::Kind::Loop:
            return "loop";
    }
    return "?";
}

}  // namespace

std::string AudioLogEntry::ToString() const {
    char head[48];
    std::snprintf(head, sizeof head, "%.3f %s %u ", time, KindName(kind),
                  static_cast<unsigned>(source));
    return head + group + " " + clip;
}

engine::SourceId NullAudioDevice::CreateSource(std::string group) {
    const engine::SourceId id = nextId_++;
    Source& s = sources_[id];
    s.state.group = std::move(group);
    // The source's own volume starts at 1, so the effective volume is simply the group's gain.
    s.state.volume = GroupGain(s.state.group);
    return id;
}

void NullAudioDevice::DestroySource(engine::SourceId id) {
    sources_.erase(id);
}

void NullAudioDevice::Play(engine::SourceId id, std::shared_ptr<const engine::AudioClip> clip,
                           bool loop) {
    auto it = sources_.find(id);
    if (it == sources_.end()) return;
    Source& s = it->second;
    s.state.clip = std::move(clip);
    s.state.loop = loop;
    s.state.position = 0;
    // A null clip silences the source without a log entry. Update reads the clip's length
    // unchecked and relies on `playing` implying a clip.
    s.state.playing = s.state.clip != nullptr;
    if (s.state.playing) Record(AudioLogEntry::Kind::Play, id, s);
}

void NullAudioDevice::Stop(engine::SourceId id) {
    auto it = sources_.find(id);
    // A source that has already ended gets no extra Stop entry.
    if (it == sources_.end() || !it->second.state.playing) return;
    it->second.state.playing = false;
    it->second.state.position = 0;
    Record(AudioLogEntry::Kind::Stop, id, it->second);
}

void NullAudioDevice::SetVolume(engine::SourceId id, float linear) {
    auto it = sources_.find(id);
    if (it == sources_.end()) return;
    // Keeping the own volume lets a gain change be undone: 0.5 under gain 0.5 plays at 0.25, and
    // at 0.5 again once the gain is back to 1.
    it->second.volume = Clamp01(linear);
    it->second.state.volume = it->second.volume * GroupGain(it->second.state.group);
}

void NullAudioDevice::SetGroupGain(const std::string& group, float linear) {
    groupGains_[group] = Clamp01(linear);
    for (auto& [id, s] : sources_) {
        if (s.state.group == group) s.state.volume = s.volume * groupGains_[group];
    }
}

float NullAudioDevice::GroupGain(const std::string& group) const {
    auto it = groupGains_.find(group);
    return it == groupGains_.end() ? 1.0f : it->second;
}

engine::SourceState NullAudioDevice::State(engine::SourceId id) const {
    auto it = sources_.find(id);
    return it == sources_.end() ? engine::SourceState{} : it->second.state;
}

std::size_t NullAudioDevice::PlayingCount() const {
    return static_cast<std::size_t>(
        std::count_if(sources_.begin(), sources_.end(),
                      [](const auto& entry) { return entry.second.state.playing; }));
}

void NullAudioDevice::Update(float unscaledDeltaTime) {
    // A negative or non-finite step counts as zero, so the clock never runs backwards.
    const double dt = std::isfinite(unscaledDeltaTime) && unscaledDeltaTime > 0
                          ? static_cast<double>(unscaledDeltaTime)
                          : 0.0;
    time_ += dt;
    for (auto& [id, s] : sources_) {
        if (!s.state.playing) continue;
        const auto length = static_cast<double>(s.state.clip->LengthSeconds());
        s.state.position += dt;
        if (s.state.position < length) continue;
        if (s.state.loop && length > 0) {
            // The overshoot is kept: a 2 s clip at 1.9 s moved by 0.5 s continues at 0.4 s. A step
            // spanning several lengths still logs one Loop.
            s.state.position = std::fmod(s.state.position, length);
            Record(AudioLogEntry::Kind::Loop, id, s);
        } else {
            s.state.playing = false;
            // An ended source parks its head at the end of the clip, whereas Stop rewinds it to 0.
            s.state.position = length;
            Record(AudioLogEntry::Kind::End, id, s);
        }
    }
}

void NullAudioDevice::Record(AudioLogEntry::Kind kind, engine::SourceId id, const Source& source) {
    log_.push_back({kind, time_, id,
                    source.state.clip != nullptr ? source.state.clip->name : std::string(),
                    source.state.group});
}

}  // namespace zt::platform
