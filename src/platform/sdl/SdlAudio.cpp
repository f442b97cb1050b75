/*
 * Mixes the playing voices into one stereo float stream through an SDL callback. Game calls change
 * the voice table under the device lock, and the callback reads it, moves the play heads and marks
 * finished one-shots on SDL's audio thread. The device opens on the first Play that needs it, is
 * paused once no voice plays, and is closed by Update after a spell of silence. Voices outlive the
 * device, so a later Play can open it again.
 */
#include "platform/sdl/SdlAudio.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <span>

#include "base/Log.hpp"

namespace zt::platform {
namespace {

// Holds SDL's device lock for one scope.
class AudioLock {
public:
    // Keeps its own copy of the id, so the device unlocked is the one that was locked. Zero means
    // no device is open, hence no callback to keep out.
    explicit AudioLock(SDL_AudioDeviceID device) : device_(device) {
        if (device_ != 0) SDL_LockAudioDevice(device_);
    }
    ~AudioLock() {
        if (device_ != 0) SDL_UnlockAudioDevice(device_);
    }
    AudioLock(const AudioLock&) = delete;
    AudioLock& operator=(const AudioLock&) = delete;

private:
    SDL_AudioDeviceID device_;
};

}  // namespace

SdlAudio::SdlAudio() = default;

// The device must close before the members go, because the callback reads the voices through
// `this`.
SdlAudio::~SdlAudio() {
    CloseDevice();
}

// The device and SDL's audio subsystem exist only while something plays: an open
// ALSA backend keeps a hotplug thread waking ten times a second, which is most of
// what a still screen would cost.
bool SdlAudio::OpenDevice() {
    if (device_ != 0) return true;
    // One failure is final for this object: later calls return here without trying again or
    // repeating the warning.
    if (openFailed_) return false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        openFailed_ = true;
        zt::Log::Warning(std::string("audio disabled: ") + SDL_GetError());
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudio::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // Only the frequency may differ from the request; SDL converts the rest. Mix can therefore
    // count on two float channels but must use the rate in `have`.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        // No sound card is not a reason to stop the game.
        openFailed_ = true;
        zt::Log::Warning(std::string("audio disabled: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    sampleRate_ = have.freq;
    silentFor_ = 0;
    return true;
}

// Must be called without the device lock, since closing waits for the audio thread to finish.
// Quitting the subsystem balances the SDL_InitSubSystem call in OpenDevice.
void SdlAudio::CloseDevice() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

engine::SourceId SdlAudio::CreateSource(std::string group) {
    AudioLock lock(device_);
    const engine::SourceId id = nextId_++;
    Voice& v = voices_[id];
    v.state.group = std::move(group);
    return id;
}

void SdlAudio::DestroySource(engine::SourceId id) {
    AudioLock lock(device_);
    voices_.erase(id);
    PauseWhenSilent();
}

void SdlAudio::Play(engine::SourceId id, std::shared_ptr<const engine::AudioClip> clip, bool loop) {
    // Opened before taking the lock: a new device starts paused, so nothing mixes yet.
    if (clip && voices_.count(id) != 0) OpenDevice();
    AudioLock lock(device_);
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    it->second.state.clip = std::move(clip);
    it->second.state.loop = loop;
    // A null clip leaves the source silent, so Play with null acts as a stop that also drops the
    // old clip.
    it->second.state.playing = it->second.state.clip != nullptr;
    it->second.frame = 0;
    it->second.appliedGain = 0;  // start from silence: no click at the attack
    if (device_ != 0 && it->second.state.playing) {
        silentFor_ = 0;
        SDL_PauseAudioDevice(device_, 0);
    }
}

void SdlAudio::Stop(engine::SourceId id) {
    AudioLock lock(device_);
    if (auto it = voices_.find(id); it != voices_.end()) it->second.state.playing = false;
    PauseWhenSilent();
}

void SdlAudio::SetVolume(engine::SourceId id, float linear) {
    AudioLock lock(device_);
    if (auto it = voices_.find(id); it != voices_.end()) {
        it->second.state.volume = std::clamp(linear, 0.0f, 1.0f);
    }
}

void SdlAudio::SetGroupGain(const std::string& group, float linear) {
    AudioLock lock(device_);
    groupGains_[group] = std::clamp(linear, 0.0f, 1.0f);
}

engine::SourceState SdlAudio::State(engine::SourceId id) const {
    AudioLock lock(device_);
    auto it = voices_.find(id);
    if (it == voices_.end()) return {};
    engine::SourceState s = it->second.state;
    // The play head counts the clip's own frames, so dividing by the clip's rate gives seconds
    // whatever rate the device runs at.
    if (s.clip && s.clip->sampleRate > 0) s.position = it->second.frame / s.clip->sampleRate;
    return s;
}

void SdlAudio::Update(float unscaledDeltaTime) {
    bool silent = false;
    {
        AudioLock lock(device_);
        // Mix only marks a one-shot as finished; this call, made on each Update, is what pauses
        // the device afterwards. The lock's scope ends before CloseDevice can run below.
        silent = PauseWhenSilent();
    }
    if (device_ == 0) return;
    silentFor_ = silent ? silentFor_ + unscaledDeltaTime : 0;
    if (silentFor_ >= kCloseAfterSilence) CloseDevice();
}

// Tells how long until this object next has something to do: the earliest end of a one-shot or,
// with nothing playing, the moment the idle device may be closed. Infinity means no deadline, as
// when only loops play. A one-shot of 48000 frames at 48000 Hz with its head at 12000 is due in
// 0.75 s.
double SdlAudio::SecondsUntilDue() const {
    if (device_ == 0) return std::numeric_limits<double>::infinity();
    AudioLock lock(device_);
    // A looping sound never ends by itself; a one-shot's end pauses the device.
    double due = std::numeric_limits<double>::infinity();
    bool playing = false;
    for (const auto& [id, voice] : voices_) {
        if (!voice.state.playing) continue;
        playing = true;
        const auto& clip = voice.state.clip;
        if (voice.state.loop || !clip || clip->sampleRate <= 0 || clip->channels <= 0) continue;
        const double frames =
            static_cast<double>(clip->Samples().size() / static_cast<std::size_t>(clip->channels));
        due = std::min(due, (frames - voice.frame) / clip->sampleRate);
    }
    if (!playing) due = static_cast<double>(kCloseAfterSilence - silentFor_);
    // The head can step past the last frame before Mix notices the end, which would make the
    // difference negative.
    return std::max(0.0, due);
}

// Call with the device lock held, as it reads flags the callback writes. True means nothing is
// playing or no device is open.
bool SdlAudio::PauseWhenSilent() {
    if (device_ == 0) return true;
    for (const auto& [id, voice] : voices_) {
        if (voice.state.playing) return false;
    }
    SDL_PauseAudioDevice(device_, 1);
    return true;
}

// A group whose gain was never set plays at full level. Mix calls this from the callback, so
// changes to the map need the device lock.
float SdlAudio::GroupGain(const std::string& group) const {
    auto it = groupGains_.find(group);
    return it == groupGains_.end() ? 1.0f : it->second;
}

void SdlAudio::Callback(void* self, Uint8* stream, int len) {
    auto* audio = static_cast<SdlAudio*>(self);
    auto* out = reinterpret_cast<float*>(stream);
    // A frame is two floats, 8 bytes, so 8192 bytes are 1024 frames. The buffer is cleared first
    // because SDL does not do it and Mix adds to what is there.
    const int frames = len / static_cast<int>(2 * sizeof(float));
    std::fill(out, out + frames * 2, 0.0f);
    audio->Mix(out, frames);
}

void SdlAudio::Mix(float* out, int frames) {
    for (auto& [id, voice] : voices_) {
        const auto& clip = voice.state.clip;
        if (!voice.state.playing || !clip || clip->channels <= 0 || clip->sampleRate <= 0) continue;
        const std::span<const std::int16_t> samples = clip->Samples();
        const std::size_t clipFrames = samples.size() / static_cast<std::size_t>(clip->channels);
        if (clipFrames == 0) continue;
        const float target = voice.state.volume * GroupGain(voice.state.group);
        const float start = voice.appliedGain;
        // Clip frames advanced per output frame: a 24000 Hz clip on a 48000 Hz device steps by
        // 0.5, so each of its frames is heard twice.
        const double step = static_cast<double>(clip->sampleRate) / sampleRate_;
        for (int i = 0; i < frames; ++i) {
            auto index = static_cast<std::size_t>(voice.frame);
            if (index >= clipFrames) {
                if (!voice.state.loop) {
                    voice.state.playing = false;
                    break;
                }
                // The remainder keeps the fraction, so looping does not drift: in a clip of 100
                // frames, 100.5 becomes 0.5.
                voice.frame = std::fmod(voice.frame, static_cast<double>(clipFrames));
                index = static_cast<std::size_t>(voice.frame);
            }
            // The gain slides from the last buffer's value to the new target across this buffer,
            // so volume changes do not jump. From 0 to 1 over 1024 frames it is 0.5 at frame 512.
            const float gain =
                start + (target - start) * (static_cast<float>(i) / static_cast<float>(frames));
            const std::size_t base = index * static_cast<std::size_t>(clip->channels);
            const float left = samples[base] / 32768.0f;
            const float right = clip->channels > 1 ? samples[base + 1] / 32768.0f : left;
            out[2 * i] += left * gain;
            out[2 * i + 1] += right * gain;
            voice.frame += step;
        }
        voice.appliedGain = target;
    }
    // Voices are summed at full scale, so several loud ones can exceed the float range of -1 to 1.
    for (int i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace zt::platform
