/*
 * Builds the stage on which the audio tests play: SetUp fills a provider with silent clips, adds
 * the manager to a scene and runs one frame. After that a test moves time with Step and reads the
 * result through the channel and effect helpers. Messages above Debug level are collected in
 * warnings.
 */
#pragma once
// A live engine with one audio manager on the null device, tiny clips, and fade
// times chosen so every step is exact in binary (1/8 s frames).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/Log.hpp"
#include "engine/EngineLoop.hpp"
#include "engine/Node.hpp"
#include "engine/Scene.hpp"
#include "game/audio/AudioManager.hpp"
#include "platform/headless/NullAudioDevice.hpp"

namespace zt::game::audio_test {

constexpr float kDt = 0.125f;
constexpr float kStopTime = 1.0f;       // a stopped channel empties in 8 frames
constexpr float kCrossFadeTime = 2.0f;  // replaced music fades 1/16 a frame

inline AudioClipPtr TestClip(const std::string& name, float seconds) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = name;
    clip->sampleRate = 1000;
    // The length is truncated to whole samples: 0.5 s at 1000 a second gives 500 zeros.
    clip->samples.assign(static_cast<std::size_t>(seconds * 1000.0f), 0);
    return clip;
}

class AudioFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Tests of missing clips rely on FIREWORKS and MUSIC_OUTRO staying out of this list.
        for (auto [id, type] : {std::pair{AudioClipEnum::MUSIC_MAIN_FIRST, AudioType::BGM},
                                {AudioClipEnum::MUSIC_MAIN_SECOND, AudioType::BGM},
                                {AudioClipEnum::MUSIC_GAME_FOOD, AudioType::BGM},
                                {AudioClipEnum::MUSIC_INTRO, AudioType::BGM},
                                {AudioClipEnum::AMBIENT_CITY, AudioType::AMB},
                                {AudioClipEnum::AMBIENT_NIGHT, AudioType::AMB},
                                {AudioClipEnum::TAP_GENERIC, AudioType::SFX},
                                {AudioClipEnum::PATH_MOVE, AudioType::SFX}}) {
            provider->Add(id, type, TestClip(std::string(AudioClipName(id)), 0.5f));
        }
        manager = &scene.CreateNode("AudioManager").AddComponent<AudioManager>(device, provider);
        Step();  // the first step makes the channels
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Frame(kDt);
    }
    // Passes a null node through as null, so the result of a refused play can be handed in
    // directly.
    static AudioSource* Src(const engine::Node* node) {
        return node != nullptr ? node->GetComponent<AudioSource>() : nullptr;
    }
    // Dereferences without a check, so it may be used only after the first step has made the
    // channels.
    const MusicChannelData& Channel(MusicChannelTypeEnum c) const {
        return *manager->GetChannel(c);
    }
    AudioSource* Current(MusicChannelTypeEnum c) const { return Channel(c).Current(); }
    std::size_t EffectCount() const { return manager->SfxRoot()->ChildCount(); }

    std::vector<std::string> warnings;
    // Declared after warnings and so destroyed before it: whatever is logged while the engine goes
    // down still lands in a live vector.
    ScopedLogSink sink{[this](LogLevel level, std::string_view text) {
        if (level != LogLevel::Debug) warnings.emplace_back(text);
    }};
    std::shared_ptr<MapClipProvider> provider =
        std::make_shared<MapClipProvider>(kStopTime, kCrossFadeTime);
    platform::NullAudioDevice device;  // outlives the engine, as in the game
    engine::EngineLoop engine;
    engine::Scene& scene = engine.Scenes().CreateScene("Test");
    AudioManager* manager = nullptr;
};

}  // namespace zt::game::audio_test
