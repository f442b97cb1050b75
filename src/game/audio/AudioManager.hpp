#pragma once
// The one audio manager: music and ambience on cross-fading channels, effects as
// throw-away sound objects, dialogue voice, and the mixer's group volumes. It
// lives on a node that survives scene changes; everything it keeps about other
// objects is a handle, so nothing it does can reach a destroyed source.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Camera.hpp"
#include "engine/Component.hpp"
#include "engine/Event.hpp"
#include "engine/Handle.hpp"
#include "engine/Routine.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/platform/AudioDevice.hpp"
#include "game/audio/AudioClipProvider.hpp"
#include "game/audio/AudioSource.hpp"
#include "game/audio/AudioVolume.hpp"
#include "game/audio/MusicChannel.hpp"
#include "game/audio/MusicPlace.hpp"

namespace zt::game {

// Everything a sound effect can be given; what a call leaves out takes these.
struct SoundEffectParams {
    std::optional<engine::Vec3> position;  // nothing: at the main camera
    float volume = 1.0f;
    float pitch = 1.0f;
    float delay = 0.0f;
    bool loop = false;
    float spatialBlend = 0.0f;
    float minDistance = 1.0f;
    float maxDistance = 30.0f;
};

// The player's two sound switches, as saved.
struct SoundSettings {
    bool sfxSettings = true;  // effects and ambience
    bool bgmSettings = true;  // music
};

class AudioManager final : public engine::Component {
public:
    using MusicChannelTypeEnum = zt::game::MusicChannelTypeEnum;

    static constexpr std::string_view MUSIC_AUDIO_GROUP = "Music";
    static constexpr std::string_view AMBIENT_AUDIO_GROUP = "Ambient";
    static constexpr std::string_view SFX_AUDIO_GROUP = "SFX";
    static constexpr std::string_view DIALOGUE_AUDIO_GROUP = "Dialogue";
    static constexpr std::string_view MASTER_VOLUME_KEY = "MasterVolume";
    static constexpr std::string_view MUSIC_VOLUME_KEY = "MusicVolume";
    static constexpr std::string_view AMBIENT_VOLUME_KEY = "AmbientVolume";
    static constexpr std::string_view SFX_VOLUME_KEY = "SFXVolume";
    static constexpr std::string_view DIALOGUE_VOLUME_KEY = "DialogueVolume";
    static constexpr std::array<MusicChannelTypeEnum, 5> kChannels = {
        MusicChannelTypeEnum::Music, MusicChannelTypeEnum::SFX1, MusicChannelTypeEnum::SFX2,
        MusicChannelTypeEnum::SFX3, MusicChannelTypeEnum::Ambient};

    AudioManager(engine::AudioDevice& device, std::shared_ptr<const AudioClipProvider> clips);
    ~AudioManager() override;

    // The engine's one manager (a second one destroys itself), or null.
    static AudioManager* Of(engine::EngineLoop& engine);
    // Channels exist (from the manager's first frame on).
    bool IsReady() const { return isReady_; }
    engine::Event<> OnReady;

    // --- music and ambience ---
    // Volume by the saved setting: music on Music, effects on Ambient; the SFX
    // channels take no id.
    void PlayMusic(MusicChannelTypeEnum channel, AudioClipEnum id);
    void PlayMusic(MusicChannelTypeEnum channel, AudioClipEnum id, float volume);
    void PlayMusic(MusicChannelTypeEnum channel, const AudioClipPtr& clip, float volume);
    // Starts silent and rises to the channel's target volume.
    void PlayMusic(MusicChannelTypeEnum channel, const AudioClipPtr& clip);
    void StopMusic();
    void StopMusic(MusicChannelTypeEnum channel);
    bool IsPlayingMusic() const;
    bool IsPlayingMusic(MusicChannelTypeEnum channel) const;
    void SetMusicChannelVolume(MusicChannelTypeEnum channel, float volume);
    float GetMusicChannelVolume(MusicChannelTypeEnum channel) const;
    // Waits a frame at a time while any channel plays; ends if the manager goes.
    engine::Routine WaitUntilMusicStops() const;
    const MusicChannelData* GetChannel(MusicChannelTypeEnum channel) const;
    // No channel or effect is fading: a still screen may stop ticking.
    bool IsSettled() const;

    // The music for the place, unless something already plays.
    void PlayCorrectMusic(const MusicPlace& place);
    // The ambience for the place; the same clip keeps playing.
    void PlayAmbientMusic(const MusicPlace& place);

    // --- settings ---
    // Stores the switches and sets the channels' target volumes: a switched-off
    // channel fades towards silence but keeps playing.
    void ApplySoundSettings(SoundSettings settings);
    void SetEffectsSetting(bool on);
    void SetMusicSetting(bool on);
    SoundSettings GetSoundSettings() const { return settings_; }

    // --- effects: each call makes one sound object (a node) or nothing ---
    engine::Node* PlayAndDestroySFX(AudioClipEnum id);  // effects-setting volume
    engine::Node* PlayAndDestroySFX(AudioClipEnum id, bool loop);
    engine::Node* PlayLoopedSFX(AudioClipEnum id);
    engine::Node* PlayAndDestroySFX(AudioClipEnum id, float volume, float pitch = 1.0f);
    engine::Node* PlayAndDestroySFX(AudioClipEnum id, engine::Vec3 position, float volume = 1.0f,
                                    float pitch = 1.0f);
    engine::Node* PlayAndDestroySFX(AudioClipEnum id, const SoundEffectParams& params);
    engine::Node* PlayAndDestroySFX(const AudioClipPtr& clip);
    engine::Node* PlayAndDestroySFX(const AudioClipPtr& clip, bool loop);
    engine::Node* PlayAndDestroySFX(const AudioClipPtr& clip, float volume, float pitch = 1.0f);
    engine::Node* PlayAndDestroySFX(const AudioClipPtr& clip, engine::Vec3 position,
                                    float volume = 1.0f, float pitch = 1.0f);
    engine::Node* PlayAndDestroySFX(const AudioClipPtr& clip, const SoundEffectParams& params);
    // Skipped while an effect of that name is younger than floodTime; the
    // effect's node takes the name (empty: the clip's name).
    engine::Node* PlayAndDestroySFXAntiFlood(AudioClipEnum id, std::string floodName,
                                             float floodTime);
    engine::Node* PlayAndDestroySFXAntiFlood(const AudioClipPtr& clip, std::string floodName,
                                             float floodTime);
    engine::Node* PlayAndDestroySFXAntiFlood(const AudioClipPtr& clip, engine::Vec3 position,
                                             float volume, std::string floodName, float floodTime);
    // Three-dimensional, at the main camera, kept until stopped; nothing without a camera.
    engine::Node* CreateSFX(const AudioClipPtr& clip, float volume);
    engine::Node* CreateSFX(std::span<const AudioClipPtr> clips, float volume);
    engine::Node* CreateSFXOnce(const AudioClipPtr& clip, float volume);
    engine::Node* CreateSFX(const AudioClipPtr& clip, engine::Vec3 position, float volume = 1.0f,
                            float pitch = 1.0f);
    engine::Node* CreateSFX(const AudioClipPtr& clip, const SoundEffectParams& params);
    // On the dialogue group, gone after the clip's length x 1.2 + delay.
    engine::Node* PlayDialogue(const AudioClipPtr& clip, float delay);

    void StopSFX(engine::Handle<engine::Node> go, float fadeTime);
    void StopSFXs();
    void PlayAudioFromComponentSource(const engine::Component& component, const AudioClipPtr& clip);

    // --- clips and mixer ---
    // SFX, then BGM, then AMB. A missing id is logged the first time only.
    AudioClipPtr GetAudioClip(AudioClipEnum id);
    AudioClipPtr GetAudioClip(AudioClipEnum id, AudioType type);
    static std::optional<AudioType> GetAudioTypeFromChannel(MusicChannelTypeEnum channel);
    static std::string_view GetAudioMixerGroup(MusicChannelTypeEnum channel);

    void SetMasterVolume(float volume) { SetVolume(volume, MASTER_VOLUME_KEY); }
    void SetMusicVolume(float volume) { SetVolume(volume, MUSIC_VOLUME_KEY); }
    void SetSFXVolume(float volume) { SetVolume(volume, SFX_VOLUME_KEY); }
    void SetDialogueVolume(float volume) { SetVolume(volume, DIALOGUE_VOLUME_KEY); }
    void SetAmbientVolume(float volume) { SetVolume(volume, AMBIENT_VOLUME_KEY); }
    void OnGlobalVolumeChanged(float, float value) { SetMasterVolume(value); }
    void OnMusicVolumeChanged(float, float value) { SetMusicVolume(value); }
    void OnSFXVolumeChanged(float, float value) { SetSFXVolume(value); }
    void OnDialogueVolumeChanged(float, float value) { SetDialogueVolume(value); }
    // Sets an exposed parameter from a 0..1 volume (see VolumeToDecibels).
    void SetVolume(float volume, std::string_view parameter);
    // The exposed parameter in dB, or nothing for an unknown name.
    std::optional<float> GetMixerFloat(std::string_view parameter) const;

    // Effects without a position sound at this camera (the origin without one).
    void SetMainCamera(const engine::Camera* camera) { mainCamera_ = engine::MakeHandle(camera); }
    engine::Node* MusicRoot() const { return musicRoot_.Get(); }
    engine::Node* SfxRoot() const { return sfxRoot_.Get(); }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct FadeSound {
        engine::Handle<AudioSource> source;
        float fadeTime = 0;
    };

    float SfxVolume() const { return settings_.sfxSettings ? 1.0f : 0.0f; }
    MusicChannelData* Channel(MusicChannelTypeEnum channel);
    const MusicChannelData* Channel(MusicChannelTypeEnum channel) const;
    std::optional<engine::Vec3> MainCameraPosition() const;
    engine::Node* CreateSound(const AudioClipPtr& clip, const SoundEffectParams& params,
                              engine::Node* parent, std::string_view group);
    engine::Node* PlayAndDestroy(const AudioClipPtr& clip, const SoundEffectParams& params,
                                 std::string_view group = SFX_AUDIO_GROUP);
    engine::Node* AntiFlood(const AudioClipPtr& clip, const SoundEffectParams& params,
                            std::string floodName, float floodTime);
    std::vector<AudioSource*> EffectSources() const;
    void ApplyGroupGains();
    void UpdateEffectFades(float deltaTime);
    AudioClipPtr Missing(AudioClipEnum id);

    engine::AudioDevice& device_;
    std::shared_ptr<const AudioClipProvider> clips_;
    MusicFadeTimes fades_;
    SoundSettings settings_;
    engine::Handle<engine::Node> musicRoot_, sfxRoot_;
    engine::Handle<engine::Camera> mainCamera_;
    std::vector<MusicChannelData> musicChannels_;  // in MusicChannelTypeEnum order
    std::vector<FadeSound> fadeSounds_;
    std::vector<std::pair<std::string, float>> mixerDb_;  // exposed parameters, dB
    std::set<std::int32_t> reportedMissing_;
    bool isReady_ = false;
    bool duplicate_ = false;
    bool awake_ = false;
    bool destroyed_ = false;
};

}  // namespace zt::game
