/*
 * Plays the game's music, ambience and sound effects, and sets the gain of the mixer groups. Music
 * and ambience run on fixed channels made in Start and moved on by Update; effects are nodes under
 * one root, each with its own source. Calls that name a clip by id look it up through the
 * provider, then join the calls that bring a clip themselves. The two switches in settings_ set
 * the channels' target volumes and the volume of effects started by id alone. Awake has to run
 * before Start, and channels exist only after Start.
 */
#include "game/audio/AudioManager.hpp"

#include <algorithm>
#include <cmath>

#include "base/Log.hpp"
#include "engine/EngineLoop.hpp"
#include "engine/Node.hpp"
#include "engine/Scene.hpp"
#include "engine/Wait.hpp"

namespace zt::game {
namespace {

std::string IdText(AudioClipEnum id) {
    const std::string_view name = AudioClipName(id);
    return name.empty() ? std::to_string(static_cast<std::int32_t>(id)) : std::string(name);
}

// The exposed parameter that each mixer group follows (besides the master).
constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kGroupParameters = {{
    {AudioManager::MUSIC_AUDIO_GROUP, AudioManager::MUSIC_VOLUME_KEY},
    {AudioManager::AMBIENT_AUDIO_GROUP, AudioManager::AMBIENT_VOLUME_KEY},
    {AudioManager::SFX_AUDIO_GROUP, AudioManager::SFX_VOLUME_KEY},
    {AudioManager::DIALOGUE_AUDIO_GROUP, AudioManager::DIALOGUE_VOLUME_KEY},
}};

// Takes a handle, since the manager may be destroyed while the routine sleeps between frames; the
// wait then ends. With nothing playing it ends before the first wait.
engine::Routine WaitWhilePlaying(engine::Handle<AudioManager> manager) {
    while (true) {
        const AudioManager* m = manager.Get();
        if (m == nullptr || !m->IsPlayingMusic()) co_return;
        co_await engine::NextFrame();
    }
}

}  // namespace

// Without a provider the fade times keep their defaults and clip lookups find nothing. The device
// is held by reference and must outlive the manager.
AudioManager::AudioManager(engine::AudioDevice& device,
                           std::shared_ptr<const AudioClipProvider> clips)
    : device_(device), clips_(std::move(clips)) {
    if (clips_ != nullptr) {
        fades_.musicStopTime = clips_->MusicStopTime();
        fades_.musicCrossFadeTime = clips_->MusicCrossFadeTime();
    }
    for (std::string_view key : {MASTER_VOLUME_KEY, MUSIC_VOLUME_KEY, AMBIENT_VOLUME_KEY,
                                 SFX_VOLUME_KEY, DIALOGUE_VOLUME_KEY}) {
        mixerDb_.emplace_back(std::string(key), MAX_VOLUME_DB);
    }
}

AudioManager::~AudioManager() = default;

// Finds the one manager in charge. A manager whose Awake is still running has not set awake_, so
// it cannot find itself here, and Awake relies on that.
AudioManager* AudioManager::Of(engine::EngineLoop& engine) {
    for (AudioManager* m : engine.Scenes().FindObjectsOfType<AudioManager>(true)) {
        if (m->awake_ && !m->duplicate_ && !m->destroyed_) return m;
    }
    return nullptr;
}

// The first manager to wake stays; a later one marks itself as duplicate and destroys itself,
// without roots or channels. The flag also stops Start, should it still run before the node is
// gone.
void AudioManager::Awake() {
    if (Of(Engine()) != nullptr) {
        duplicate_ = true;
        Destroy();
        return;
    }
    awake_ = true;
    Engine().Scenes().DontDestroyOnLoad(GetNode());
    musicRoot_ = GetNode().AddChild("MusicRoot").GetHandle();
    sfxRoot_ = GetNode().AddChild("SFXRoot").GetHandle();
    ApplyGroupGains();
}

void AudioManager::Start() {
    if (duplicate_) return;
    engine::Node* root = musicRoot_.Get();
    if (root == nullptr) return;
    musicChannels_.clear();
    // Channel() uses the enum value as an index, so kChannels has to list the types in the order
    // of their values.
    for (MusicChannelTypeEnum type : kChannels) {
        musicChannels_.emplace_back(type, *root, std::string(GetAudioMixerGroup(type)));
    }
    // Settings given before Start reached no channel, because none existed, but they were kept in
    // settings_ and take effect here.
    ApplySoundSettings(settings_);
    isReady_ = true;
    OnReady.Invoke();
}

void AudioManager::OnDestroy() {
    // Sources are children and die with the node; drop every handle so no
    // fade can run on after this.
    isReady_ = false;
    destroyed_ = true;
    musicChannels_.clear();
    fadeSounds_.clear();
}

void AudioManager::Update() {
    if (!isReady_) return;
    const engine::Time& time = Engine().GetTime();
    for (MusicChannelData& channel : musicChannels_) {
        // Channels get both the unscaled and the scaled frame time, while the effect fades below
        // use the scaled one alone and so stand still when game time is stopped.
        channel.Update(time.UnscaledDeltaTime(), time.DeltaTime(), fades_);
    }
    UpdateEffectFades(time.DeltaTime());
}

bool AudioManager::IsSettled() const {
    if (!fadeSounds_.empty()) return false;
    return std::all_of(musicChannels_.begin(), musicChannels_.end(),
                       [](const MusicChannelData& c) { return c.IsSettled(); });
}

void AudioManager::UpdateEffectFades(float deltaTime) {
    // Finished or destroyed sources are dropped first, which is why the loop below may use the
    // handle without a null check.
    std::erase_if(fadeSounds_, [](const FadeSound& f) {
        const AudioSource* s = f.source.Get();
        return s == nullptr || s->Volume() <= 0.0f;
    });
    for (FadeSound& f : fadeSounds_) {
        AudioSource* s = f.source.Get();
        // fadeTime is the time from full volume to silence, not from the present volume. With 0.5
        // s and frames of 0.1 s each step takes off 0.2: about five frames from 1.0, two from 0.4.
        // A fadeTime of 0 silences at once and avoids the division.
        s->SetVolume(f.fadeTime > 0.0f ? s->Volume() - deltaTime / f.fadeTime : 0.0f);
    }
}

// --- channels ---

MusicChannelData* AudioManager::Channel(MusicChannelTypeEnum channel) {
    // Null before Start, when there are no channels yet, and for values past the last one; callers
    // treat both as nothing to do.
    const auto index = static_cast<std::size_t>(channel);
    return index < musicChannels_.size() ? &musicChannels_[index] : nullptr;
}

const MusicChannelData* AudioManager::Channel(MusicChannelTypeEnum channel) const {
    const auto index = static_cast<std::size_t>(channel);
    return index < musicChannels_.size() ? &musicChannels_[index] : nullptr;
}

const MusicChannelData* AudioManager::GetChannel(MusicChannelTypeEnum channel) const {
    return Channel(channel);
}

// Music follows the music switch, ambience the effects switch. A switched-off channel still gets
// its clip, with a target of 0, so the setters only have to raise the target later. The SFX
// channels are not served here; they need the form with a volume.
void AudioManager::PlayMusic(MusicChannelTypeEnum channel, AudioClipEnum id) {
    switch (channel) {
        case MusicChannelTypeEnum::Music:
            PlayMusic(channel, id, settings_.bgmSettings ? 1.0f : 0.0f);
            return;
        case MusicChannelTypeEnum::Ambient:
            PlayMusic(channel, id, SfxVolume());
            return;
        case MusicChannelTypeEnum::SFX1:
        case MusicChannelTypeEnum::SFX2:
        case MusicChannelTypeEnum::SFX3:
            return;
    }
}

void AudioManager::PlayMusic(MusicChannelTypeEnum channel, AudioClipEnum id, float volume) {
    const std::optional<AudioType> type = GetAudioTypeFromChannel(channel);
    if (!type || Channel(channel) == nullptr) return;
    if (AudioClipPtr clip = GetAudioClip(id, *type)) PlayMusic(channel, clip, volume);
}

void AudioManager::PlayMusic(MusicChannelTypeEnum channel, const AudioClipPtr& clip, float volume) {
    MusicChannelData* c = Channel(channel);
    if (c == nullptr || clip == nullptr) return;
    // clamp would let NaN through, so non-finite values become 0 first; 1.7 becomes 1 and -0.2
    // becomes 0.
    c->targetVolume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    c->Play(device_, clip, c->targetVolume);
}

void AudioManager::PlayMusic(MusicChannelTypeEnum channel, const AudioClipPtr& clip) {
    if (MusicChannelData* c = Channel(channel)) c->Play(device_, clip, 0.0f);
}

void AudioManager::StopMusic() {
    for (MusicChannelData& c : musicChannels_) c.Stop();
}

void AudioManager::StopMusic(MusicChannelTypeEnum channel) {
    if (MusicChannelData* c = Channel(channel)) c->Stop();
}

bool AudioManager::IsPlayingMusic() const {
    return std::any_of(musicChannels_.begin(), musicChannels_.end(),
                       [](const MusicChannelData& c) { return c.IsPlaying(); });
}

bool AudioManager::IsPlayingMusic(MusicChannelTypeEnum channel) const {
    const MusicChannelData* c = Channel(channel);
    return c != nullptr && c->IsPlaying();
}

void AudioManager::SetMusicChannelVolume(MusicChannelTypeEnum channel, float volume) {
    if (MusicChannelData* c = Channel(channel)) {
        c->targetVolume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    }
}

float AudioManager::GetMusicChannelVolume(MusicChannelTypeEnum channel) const {
    const MusicChannelData* c = Channel(channel);
    return c != nullptr ? c->targetVolume : 0.0f;
}

engine::Routine AudioManager::WaitUntilMusicStops() const {
    return WaitWhilePlaying(engine::MakeHandle(this));
}

// Any playing channel holds the choice back, ambience included, so music that should sound
// together with ambience has to be started first.
void AudioManager::PlayCorrectMusic(const MusicPlace& place) {
    if (IsPlayingMusic()) return;
    PlayMusic(MusicChannelTypeEnum::Music, ChooseCorrectMusic(place));
}

void AudioManager::PlayAmbientMusic(const MusicPlace& place) {
    if (const std::optional<AudioClipEnum> id = ChooseAmbientMusic(place)) {
        PlayMusic(MusicChannelTypeEnum::Ambient, *id);
    }
}

// --- settings ---

void AudioManager::ApplySoundSettings(SoundSettings settings) {
    SetEffectsSetting(settings.sfxSettings);
    SetMusicSetting(settings.bgmSettings);
}

// Ambience belongs to the effects switch, in step with PlayMusic, which takes the ambient volume
// from SfxVolume(). Effects already running under sfxRoot_ keep their volume; only later ones see
// the change.
void AudioManager::SetEffectsSetting(bool on) {
    settings_.sfxSettings = on;
    for (MusicChannelTypeEnum c : {MusicChannelTypeEnum::SFX1, MusicChannelTypeEnum::SFX2,
                                   MusicChannelTypeEnum::SFX3, MusicChannelTypeEnum::Ambient}) {
        SetMusicChannelVolume(c, on ? 1.0f : 0.0f);
    }
}

void AudioManager::SetMusicSetting(bool on) {
    settings_.bgmSettings = on;
    SetMusicChannelVolume(MusicChannelTypeEnum::Music, on ? 1.0f : 0.0f);
}

// --- effects ---

std::optional<engine::Vec3> AudioManager::MainCameraPosition() const {
    const engine::Camera* camera = mainCamera_.Get();
    if (camera == nullptr) return std::nullopt;
    return camera->GetNode().WorldPosition();
}

// The common path behind the Play and the Create calls. The position falls back from the given one
// to the main camera and then to the origin. The node gets no end time here, so the caller decides
// how long it lives.
engine::Node* AudioManager::CreateSound(const AudioClipPtr& clip, const SoundEffectParams& params,
                                        engine::Node* parent, std::string_view group) {
    if (clip == nullptr || parent == nullptr || parent->IsDestroyPending()) return nullptr;
    engine::Node& node = parent->AddChild("SFX_" + clip->name);
    node.SetWorldPosition(params.position.value_or(MainCameraPosition().value_or(engine::Vec3{})));
    auto& source = node.AddComponent<AudioSource>(device_, std::string(group));
    source.clip = clip;
    source.loop = params.loop;
    source.pitch = params.pitch;
    source.spatialBlend = params.spatialBlend;
    source.minDistance = params.minDistance;
    source.maxDistance = params.maxDistance;
    source.SetVolume(params.volume);
    source.PlayDelayed(params.delay);
    return &node;
}

// Gives one-shots a lifetime of 1.2 times the clip's length plus the delay: a 2 s clip delayed by
// 0.5 s is removed after 2.9 s. A negative delay counts as 0. Looped sounds get no end and play
// until StopSFX or StopSFXs.
engine::Node* AudioManager::PlayAndDestroy(const AudioClipPtr& clip,
                                           const SoundEffectParams& params,
                                           std::string_view group) {
    engine::Node* node = CreateSound(clip, params, sfxRoot_.Get(), group);
    if (node != nullptr && !params.loop) {
        node->GetComponent<AudioSource>()->DestroyAfter(clip->LengthSeconds() * 1.2f +
                                                        std::max(params.delay, 0.0f));
    }
    return node;
}

engine::Node* AudioManager::PlayAndDestroySFX(AudioClipEnum id) {
    return PlayAndDestroySFX(id, false);
}

engine::Node* AudioManager::PlayAndDestroySFX(AudioClipEnum id, bool loop) {
    SoundEffectParams p;
    p.volume = SfxVolume();
    p.loop = loop;
    return PlayAndDestroySFX(id, p);
}

engine::Node* AudioManager::PlayLoopedSFX(AudioClipEnum id) {
    return PlayAndDestroySFX(id, true);
}

// The volume is the caller's and is used as given; the effects switch is read only by the id forms
// that take no volume.
engine::Node* AudioManager::PlayAndDestroySFX(AudioClipEnum id, float volume, float pitch) {
    SoundEffectParams p;
    p.volume = volume;
    p.pitch = pitch;
    return PlayAndDestroySFX(id, p);
}

engine::Node* AudioManager::PlayAndDestroySFX(AudioClipEnum id, engine::Vec3 position, float volume,
                                              float pitch) {
    SoundEffectParams p;
    p.position = position;
    p.volume = volume;
    p.pitch = pitch;
    return PlayAndDestroySFX(id, p);
}

engine::Node* AudioManager::PlayAndDestroySFX(AudioClipEnum id, const SoundEffectParams& params) {
    AudioClipPtr clip = GetAudioClip(id);
    return clip != nullptr ? PlayAndDestroy(clip, params) : nullptr;
}

engine::Node* AudioManager::PlayAndDestroySFX(const AudioClipPtr& clip) {
    return PlayAndDestroy(clip, SoundEffectParams{});
}

engine::Node* AudioManager::PlayAndDestroySFX(const AudioClipPtr& clip, bool loop) {
    SoundEffectParams p;
    p.loop = loop;
    return PlayAndDestroy(clip, p);
}

engine::Node* AudioManager::PlayAndDestroySFX(const AudioClipPtr& clip, float volume, float pitch) {
    SoundEffectParams p;
    p.volume = volume;
    p.pitch = pitch;
    return PlayAndDestroy(clip, p);
}

engine::Node* AudioManager::PlayAndDestroySFX(const AudioClipPtr& clip, engine::Vec3 position,
                                              float volume, float pitch) {
    SoundEffectParams p;
    p.position = position;
    p.volume = volume;
    p.pitch = pitch;
    return PlayAndDestroy(clip, p);
}

engine::Node* AudioManager::PlayAndDestroySFX(const AudioClipPtr& clip,
                                              const SoundEffectParams& params) {
    return PlayAndDestroy(clip, params);
}

// Covers whatever plays below sfxRoot_, dialogue included, but not the music and ambience
// channels, which have a root of their own.
std::vector<AudioSource*> AudioManager::EffectSources() const {
    std::vector<AudioSource*> out;
    if (const engine::Node* root = sfxRoot_.Get()) root->GetComponentsInChildren(out, true);
    return out;
}

// Refuses a sound while another of the same flood name has played for less than floodTime. With
// 0.1 s, a call 0.05 s after the first gives null and one after 0.15 s plays. Without a flood name
// the limit goes by the clip's name.
engine::Node* AudioManager::AntiFlood(const AudioClipPtr& clip, const SoundEffectParams& params,
                                      std::string floodName, float floodTime) {
    if (clip == nullptr) return nullptr;
    if (floodName.empty()) floodName = clip->name;
    for (const AudioSource* s : EffectSources()) {
        if (s->GetNode().Name() == floodName &&
            s->PlayedSeconds() < static_cast<double>(floodTime)) {
            return nullptr;
        }
    }
    engine::Node* node = PlayAndDestroy(clip, params);
    // CreateSound named the node with an SFX_ prefix; without this new name the search above would
    // not find it on the next call.
    if (node != nullptr) node->SetName(std::move(floodName));
    return node;
}

engine::Node* AudioManager::PlayAndDestroySFXAntiFlood(AudioClipEnum id, std::string floodName,
                                                       float floodTime) {
    // Like every id form, it follows the effects switch.
    SoundEffectParams p;
    p.volume = SfxVolume();
    AudioClipPtr clip = GetAudioClip(id);
    return clip != nullptr ? AntiFlood(clip, p, std::move(floodName), floodTime) : nullptr;
}

engine::Node* AudioManager::PlayAndDestroySFXAntiFlood(const AudioClipPtr& clip,
                                                       std::string floodName, float floodTime) {
    return AntiFlood(clip, SoundEffectParams{}, std::move(floodName), floodTime);
}

engine::Node* AudioManager::PlayAndDestroySFXAntiFlood(const AudioClipPtr& clip,
                                                       engine::Vec3 position, float volume,
                                                       std::string floodName, float floodTime) {
    SoundEffectParams p;
    p.position = position;
    p.volume = volume;
    return AntiFlood(clip, p, std::move(floodName), floodTime);
}

// Gives null without a main camera, where CreateSound would fall back to the origin. The Create
// forms set no end time, so the node stays until it is destroyed or handed to StopSFX.
engine::Node* AudioManager::CreateSFX(const AudioClipPtr& clip, float volume) {
    const std::optional<engine::Vec3> at = MainCameraPosition();
    if (!at) return nullptr;
    SoundEffectParams p;
    p.position = at;
    p.volume = volume;
    p.spatialBlend = 1.0f;
    return CreateSound(clip, p, sfxRoot_.Get(), SFX_AUDIO_GROUP);
}

engine::Node* AudioManager::CreateSFX(std::span<const AudioClipPtr> clips, float volume) {
    return clips.empty() ? nullptr : CreateSFX(clips.front(), volume);
}

engine::Node* AudioManager::CreateSFXOnce(const AudioClipPtr& clip, float volume) {
    if (clip == nullptr) return nullptr;
    for (const AudioSource* s : EffectSources()) {
        // Compares pointers, so a different clip object with the same name does not count. A
        // source that has ended still blocks a new one until its node is marked for destruction.
        if (s->clip == clip && !s->GetNode().IsDestroyPending()) return nullptr;
    }
    return CreateSFX(clip, volume);
}

engine::Node* AudioManager::CreateSFX(const AudioClipPtr& clip, engine::Vec3 position, float volume,
                                      float pitch) {
    SoundEffectParams p;
    p.position = position;
    p.volume = volume;
    p.pitch = pitch;
    p.spatialBlend = 1.0f;
    return CreateSFX(clip, p);
}

engine::Node* AudioManager::CreateSFX(const AudioClipPtr& clip, const SoundEffectParams& params) {
    return CreateSound(clip, params, sfxRoot_.Get(), SFX_AUDIO_GROUP);
}

// Lies under the effects root but goes through the dialogue mixer group, so its loudness follows
// the dialogue parameter while StopSFXs still reaches it.
engine::Node* AudioManager::PlayDialogue(const AudioClipPtr& clip, float delay) {
    SoundEffectParams p;
    p.delay = delay;
    return PlayAndDestroy(clip, p, DIALOGUE_AUDIO_GROUP);
}

// UpdateEffectFades lowers the volume frame by frame, and the timer set at the end removes the
// source after the same time. A negative or non-finite fadeTime counts as 0.
void AudioManager::StopSFX(engine::Handle<engine::Node> go, float fadeTime) {
    engine::Node* node = go.Get();
    if (node == nullptr) return;
    AudioSource* source = node->GetComponent<AudioSource>();
    if (source == nullptr) return;
    const float time = std::isfinite(fadeTime) ? std::max(fadeTime, 0.0f) : 0.0f;
    const engine::Handle<AudioSource> handle = engine::MakeHandle(source);
    // A second stop replaces the first; with two entries the volume would drop twice in each
    // frame.
    std::erase_if(fadeSounds_, [&](const FadeSound& f) { return f.source == handle; });
    fadeSounds_.push_back({handle, time});
    source->DestroyAfter(time);
}

void AudioManager::StopSFXs() {
    for (AudioSource* s : EffectSources()) {
        s->Stop();
        // One-shots from PlayAndDestroy already have their end set; looped ones have none, so they
        // get it here.
        if (s->loop) s->DestroyAfter(0.2f);
    }
}

// Uses the source already on the component's own node and leaves its volume and pitch alone; only
// the clip and the loop flag change. Nothing plays before Start has made the manager ready.
void AudioManager::PlayAudioFromComponentSource(const engine::Component& component,
                                                const AudioClipPtr& clip) {
    if (!isReady_) return;
    AudioSource* source = component.GetNode().GetComponent<AudioSource>();
    if (source == nullptr) {
        Log::Error("No sound source on '" + component.GetNode().Name() + "'");
        return;
    }
    source->Stop();
    source->clip = clip;
    source->loop = false;
    source->Play();
}

// --- clips and mixer ---

AudioClipPtr AudioManager::Missing(AudioClipEnum id) {
    // insert tells whether the id is new, so each id is reported once, however often it is asked
    // for. The null result lets the lookups return this call directly.
    if (reportedMissing_.insert(static_cast<std::int32_t>(id)).second) {
        Log::Warning("Audio data not found for clip with Id " + IdText(id));
    }
    return nullptr;
}

AudioClipPtr AudioManager::GetAudioClip(AudioClipEnum id) {
    if (clips_ != nullptr) {
        // The order decides when an id is in more than one set: an effect wins over music, and
        // music over ambience.
        for (AudioType type : {AudioType::SFX, AudioType::BGM, AudioType::AMB}) {
            if (AudioClipPtr clip = clips_->FindClip(id, type)) return clip;
        }
    }
    return Missing(id);
}

AudioClipPtr AudioManager::GetAudioClip(AudioClipEnum id, AudioType type) {
    AudioClipPtr clip = clips_ != nullptr ? clips_->FindClip(id, type) : nullptr;
    return clip != nullptr ? clip : Missing(id);
}

std::optional<AudioType> AudioManager::GetAudioTypeFromChannel(MusicChannelTypeEnum channel) {
    switch (channel) {
        case MusicChannelTypeEnum::Music:
            return AudioType::BGM;
        case MusicChannelTypeEnum::SFX1:
        case MusicChannelTypeEnum::SFX2:
        case MusicChannelTypeEnum::SFX3:
            return AudioType::SFX;
        case MusicChannelTypeEnum::Ambient:
            return AudioType::AMB;
    }
    Log::Warning("Unexpected type '" + std::to_string(static_cast<std::int32_t>(channel)) +
                 "' case");
    return std::nullopt;
}

std::string_view AudioManager::GetAudioMixerGroup(MusicChannelTypeEnum channel) {
    switch (channel) {
        case MusicChannelTypeEnum::Music:
            return MUSIC_AUDIO_GROUP;
        case MusicChannelTypeEnum::Ambient:
            return AMBIENT_AUDIO_GROUP;
        case MusicChannelTypeEnum::SFX1:
        case MusicChannelTypeEnum::SFX2:
        case MusicChannelTypeEnum::SFX3:
            break;
    }
    return SFX_AUDIO_GROUP;
}

// Takes a volume and stores it as decibels; a name not in mixerDb_ is ignored. All groups are
// applied anew, since a change of the master moves each of them.
void AudioManager::SetVolume(float volume, std::string_view parameter) {
    for (auto& [name, db] : mixerDb_) {
        if (name == parameter) {
            db = VolumeToDecibels(volume);
            ApplyGroupGains();
            return;
        }
    }
}

std::optional<float> AudioManager::GetMixerFloat(std::string_view parameter) const {
    for (const auto& [name, db] : mixerDb_) {
        if (name == parameter) return db;
    }
    return std::nullopt;
}

void AudioManager::ApplyGroupGains() {
    // Every group runs through the master, so their decibels add up.
    const float master = GetMixerFloat(MASTER_VOLUME_KEY).value_or(MAX_VOLUME_DB);
    for (const auto& [group, parameter] : kGroupParameters) {
        const float db = GetMixerFloat(parameter).value_or(MAX_VOLUME_DB);
        // Decibels only approach silence, so at or below ZERO_VOLUME_DB on either side the gain
        // becomes a true 0. Otherwise -6 dB on the master and -4 dB on a group give -10 dB, a gain
        // of about 0.32.
        const bool silent = master <= ZERO_VOLUME_DB || db <= ZERO_VOLUME_DB;
        device_.SetGroupGain(std::string(group), silent ? 0.0f : DecibelsToGain(master + db));
    }
}

}  // namespace zt::game
