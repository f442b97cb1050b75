/*
 * Checks the path from a settings volume to decibels and on to the gain a device group gets. The
 * first tests take the two conversions alone; the fixture test then sets volumes on a live manager
 * and reads the result both from the mixer and from the null device. The last test covers the
 * static mapping from channels to clip types and groups.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "AudioTestKit.hpp"

namespace zt::game::audio_test {
namespace {

// Between 0 and 1 the level is 40 * (volume - 1) dB, so 0.25 gives -30. Zero, negative and NaN
// input drops straight to -80, and anything above 1 is held at 0 dB.
TEST(AudioVolume, SettingsVolumeToDecibels) {
    const struct {
        float volume, db;
    } cases[] = {
        {0.0f, -80.0f},  {-0.5f, -80.0f}, {0.001f, -39.96f},
        {0.25f, -30.0f}, {0.5f, -20.0f},  {0.75f, -10.0f},
        {1.0f, 0.0f},    {3.0f, 0.0f},    {std::numeric_limits<float>::quiet_NaN(), -80.0f},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.volume);
        EXPECT_NEAR(VolumeToDecibels(k.volume), k.db, 1e-4);
    }
}

// The gain is 10^(dB / 20), so -20 dB gives 0.1. From -80 down it is exactly 0, not the 0.0001 the
// formula would give.
TEST(AudioVolume, DecibelsToDeviceGain) {
    EXPECT_FLOAT_EQ(DecibelsToGain(0.0f), 1.0f);
    EXPECT_NEAR(DecibelsToGain(-20.0f), 0.1f, 1e-6);
    EXPECT_NEAR(DecibelsToGain(-40.0f), 0.01f, 1e-7);
    EXPECT_FLOAT_EQ(DecibelsToGain(-80.0f), 0.0f);
    EXPECT_FLOAT_EQ(DecibelsToGain(-200.0f), 0.0f);
}

class AudioMixerTest : public AudioFixture {};

TEST_F(AudioMixerTest, GroupVolumesAreSetInDecibelsAndAddToTheMaster) {
    for (std::string_view p :
         {"MasterVolume", "MusicVolume", "AmbientVolume", "SFXVolume", "DialogueVolume"}) {
        EXPECT_EQ(manager->GetMixerFloat(p), 0.0f);
    }
    EXPECT_FALSE(manager->GetMixerFloat("Nope"));
    const struct {
        float master, music, sfx;
        float musicGain, sfxGain;
    } cases[] = {
        {1.0f, 1.0f, 1.0f, 1.0f, 1.0f},  {1.0f, 0.5f, 1.0f, 0.1f, 1.0f},
        {0.5f, 0.5f, 1.0f, 0.01f, 0.1f}, {1.0f, 0.0f, 0.75f, 0.0f, 0.316228f},
        {0.0f, 1.0f, 1.0f, 0.0f, 0.0f},
    };
    // Adding decibels multiplies gains: master 0.5 and music 0.5 are -20 dB each, together -40 dB,
    // a gain of 0.01.
    for (const auto& k : cases) {
        manager->SetMasterVolume(k.master);
        manager->SetMusicVolume(k.music);
        manager->SetSFXVolume(k.sfx);
        EXPECT_FLOAT_EQ(*manager->GetMixerFloat("MusicVolume"), VolumeToDecibels(k.music));
        EXPECT_NEAR(device.GroupGain("Music"), k.musicGain, 1e-5);
        EXPECT_NEAR(device.GroupGain("SFX"), k.sfxGain, 1e-5);
        // Dialogue keeps its own 0 dB through the loop, so its gain shows the master's share
        // alone.
        EXPECT_NEAR(device.GroupGain("Dialogue"),
                    k.master > 0 ? DecibelsToGain(VolumeToDecibels(k.master)) : 0.0f, 1e-5);
    }
    // The second argument is the one applied: 0.5 gives -20 dB, while 1.0 would give 0.
    manager->OnDialogueVolumeChanged(1.0f, 0.5f);
    EXPECT_FLOAT_EQ(*manager->GetMixerFloat("DialogueVolume"), -20.0f);
}

TEST(AudioMixerChannels, ChannelsMapToTypesAndGroups) {
    using Ch = MusicChannelTypeEnum;
    EXPECT_EQ(AudioManager::GetAudioTypeFromChannel(Ch::Music), AudioType::BGM);
    EXPECT_EQ(AudioManager::GetAudioTypeFromChannel(Ch::SFX3), AudioType::SFX);
    EXPECT_EQ(AudioManager::GetAudioTypeFromChannel(Ch::Ambient), AudioType::AMB);
    EXPECT_EQ(AudioManager::GetAudioMixerGroup(Ch::SFX1), "SFX");
    EXPECT_EQ(AudioManager::GetAudioMixerGroup(Ch::Music), "Music");
    EXPECT_EQ(AudioManager::GetAudioMixerGroup(Ch::Ambient), "Ambient");
    std::vector<std::string> logged;
    ScopedLogSink sink([&](LogLevel, std::string_view t) { logged.emplace_back(t); });
    EXPECT_FALSE(AudioManager::GetAudioTypeFromChannel(static_cast<Ch>(9)));
    EXPECT_EQ(logged, (std::vector<std::string>{"Unexpected type '9' case"}));
}

}  // namespace
}  // namespace zt::game::audio_test
