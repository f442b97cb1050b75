/*
 * Pins down how music channels start, cross-fade, stop and come back. Tests ask the manager for a
 * piece, step a counted number of 1/8 s frames and compare volumes, so the expected numbers follow
 * from the fixture's two fade times. Where it matters the null device is asked as well, since a
 * source object and the sound behind it can differ. The teardown tests destroy the manager or the
 * whole engine in mid-fade and expect no device source to remain.
 */
#include <gtest/gtest.h>

#include "AudioTestKit.hpp"
#include "engine/Wait.hpp"

namespace zt::game::audio_test {
namespace {

using Ch = MusicChannelTypeEnum;

class MusicChannelTest : public AudioFixture {};

TEST_F(MusicChannelTest, StartsReadyWithOneChannelPerKindAndDuplicatesDestroyThemselves) {
    EXPECT_TRUE(manager->IsReady());
    EXPECT_EQ(AudioManager::Of(engine), manager);
    for (Ch c : AudioManager::kChannels) {
        ASSERT_NE(manager->GetChannel(c), nullptr);
        EXPECT_FLOAT_EQ(manager->GetMusicChannelVolume(c), 1.0f);
        EXPECT_TRUE(Channel(c).IsStopped());
    }
    EXPECT_EQ(Channel(Ch::Ambient).mixerGroup, "Ambient");
    EXPECT_EQ(Channel(Ch::SFX2).mixerGroup, "SFX");

    // Subscribed after the first manager became ready, so the zero below means that the duplicate
    // does not make it announce itself again.
    int readies = 0;
    engine::Connection c = manager->OnReady.Subscribe([&] { ++readies; });
    auto& second = scene.CreateNode("Again").AddComponent<AudioManager>(device, provider);
    // The duplicate is gone after the next step, so it is watched through a handle, which then
    // tests false, and not through the reference.
    const engine::Handle<AudioManager> handle = engine::MakeHandle(&second);
    Step();
    EXPECT_FALSE(handle);
    EXPECT_EQ(AudioManager::Of(engine), manager);
    EXPECT_EQ(readies, 0);
}

// A new piece starts at full volume at once; the old one fades over the
// cross-fade time (1/16 per frame here) and is then destroyed.
TEST_F(MusicChannelTest, CrossFadeVolumesOverTime) {
    struct Case {
        int frames;
        float oldVolume;  // < 0: the old source is gone
    };
    // Each frame takes 1/16 from the old source: after 4 frames 1 - 4/16 = 0.75, after 15 frames
    // 0.0625. The 16th reaches zero and destroys it, which -1 stands for.
    const Case cases[] = {{0, 1.0f}, {1, 0.9375f}, {4, 0.75f}, {8, 0.5f}, {15, 0.0625f}, {16, -1}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.frames);
        // Every case needs an empty channel, or sources from the case before would mix into the
        // fade. Stopping takes 8 frames, so 10 are enough.
        manager->StopMusic();
        Step(10);  // empty channel
        ASSERT_TRUE(Channel(Ch::Music).IsStopped());
        manager->PlayMusic(Ch::Music, AudioClipEnum::MUSIC_MAIN_FIRST);
        Step(2);
        const engine::Handle<AudioSource> old = engine::MakeHandle(Current(Ch::Music));
        // The device id is kept apart from the handle, because the device is still asked about it
        // once the source object is gone.
        const engine::SourceId oldDevice = old->DeviceSource();
        manager->PlayMusic(Ch::Music, AudioClipEnum::MUSIC_GAME_FOOD);
        AudioSource* fresh = Current(Ch::Music);
        ASSERT_NE(fresh, old.Get());
        EXPECT_EQ(fresh->clip->name, "MUSIC_GAME_FOOD");
        EXPECT_FLOAT_EQ(fresh->Volume(), 1.0f);
        Step(k.frames);
        EXPECT_FLOAT_EQ(Current(Ch::Music)->Volume(), 1.0f);
        // A frame loop may sleep only once nothing fades any more.
        EXPECT_EQ(manager->IsSettled(), k.oldVolume < 0);
        if (k.oldVolume < 0) {
            EXPECT_FALSE(old);
            EXPECT_EQ(Channel(Ch::Music).sources.size(), 1u);
            EXPECT_FALSE(device.State(oldDevice).playing);
        } else {
            ASSERT_TRUE(old);
            EXPECT_FLOAT_EQ(old->Volume(), k.oldVolume);
            EXPECT_FLOAT_EQ(device.State(oldDevice).volume, k.oldVolume);
        }
        EXPECT_TRUE(manager->IsPlayingMusic(Ch::Music));
    }
}

TEST_F(MusicChannelTest, SettlesOnceAStopHasFadedOut) {
    // An id starts at its target volume, so nothing is fading and the manager is settled without
    // waiting for a rise.
    manager->PlayMusic(Ch::Music, AudioClipEnum::MUSIC_MAIN_FIRST);
    Step(2);
    EXPECT_TRUE(manager->IsSettled());
    manager->StopMusic();
    Step(1);
    EXPECT_FALSE(manager->IsSettled()) << "still fading out";
    // 40 frames are 5 s, well past the 1 s stop time.
    Step(40);
    EXPECT_TRUE(manager->IsSettled());
}

TEST_F(MusicChannelTest, StoppingFadesOverTheStopTimeEvenWhilePaused) {
    manager->PlayMusic(Ch::Music, AudioClipEnum::MUSIC_MAIN_FIRST);
    manager->PlayMusic(Ch::Ambient, AudioClipEnum::AMBIENT_CITY);
    Step();
    // With the time scale at zero the fade has to run on unscaled time, or the volumes below would
    // stay at 1.
    engine.GetTime().SetTimeScale(0);
    manager->StopMusic(Ch::Music);
    // A stopping channel counts as not playing at once, although its source sounds on until the
    // fade ends.
    EXPECT_FALSE(manager->IsPlayingMusic(Ch::Music));
    EXPECT_TRUE(manager->IsPlayingMusic());  // the ambience goes on
    // The stop time of 1 s takes 1/8 a frame, so seven frames still have a source and the eighth
    // empties the channel.
    const float expected[] = {0.875f, 0.75f, 0.625f, 0.5f, 0.375f, 0.25f, 0.125f};
    for (float v : expected) {
        Step();
        ASSERT_NE(Current(Ch::Music), nullptr);
        EXPECT_FLOAT_EQ(Current(Ch::Music)->Volume(), v);
    }
    Step();
    EXPECT_TRUE(Channel(Ch::Music).IsStopped());
    EXPECT_FLOAT_EQ(Current(Ch::Ambient)->Volume(), 1.0f);

    // Time is still paused here; the ambience fades out in the same 8 frames.
    manager->StopMusic();
    Step(8);
    EXPECT_FALSE(manager->IsPlayingMusic());
    EXPECT_EQ(device.SourceCount(), 0u);
    // Playing again leaves the stopping state.
    manager->PlayMusic(Ch::Music, AudioClipEnum::MUSIC_MAIN_FIRST);
    EXPECT_TRUE(manager->IsPlayingMusic(Ch::Music));
}

TEST_F(MusicChannelTest, TheSameCurrentPieceIsNotRestarted) {
    manager->PlayMusic(Ch::Music, AudioClipEnum::MUSIC_MAIN_FIRST);
    Step(3);
    // Clears the entry of the first start, so that an empty log afterwards proves the second
    // request started nothing on the device.
    device.ClearLog();
    const AudioSource* current = Current(Ch::Music);
    manager->PlayMusic(Ch::Music, AudioClipEnum::MUSIC_MAIN_FIRST);
    EXPECT_EQ(Current(Ch::Music), current);
    EXPECT_EQ(Channel(Ch::Music).sources.size(), 1u);
    EXPECT_TRUE(device.PlayLog().empty());
}

// Asked for again while fading out, a piece comes back as the current source
// and rises to the target instead of starting over.
TEST_F(MusicChannelTest, APieceFadingOutComesBackAndRises) {
    manager->PlayMusic(Ch::Music, AudioClipEnum::MUSIC_MAIN_FIRST);
    Step();
    AudioSource* first = Current(Ch::Music);
    manager->PlayMusic(Ch::Music, AudioClipEnum::MUSIC_GAME_FOOD);
    AudioSource* food = Current(Ch::Music);
    Step(4);
    // Four frames at 1/16 each have brought the replaced piece down to 0.75 before it is asked for
    // again.
    ASSERT_FLOAT_EQ(first->Volume(), 0.75f);
    device.ClearLog();
    manager->PlayMusic(Ch::Music, AudioClipEnum::MUSIC_MAIN_FIRST);
    EXPECT_EQ(Current(Ch::Music), first);
    EXPECT_TRUE(device.PlayLog().empty());
    Step();
    // A rise closes 1/16 of the remaining gap each frame, here 0.75 + 0.25/16 = 0.765625, while
    // the piece now replaced loses a plain 1/16 of full volume.
    EXPECT_FLOAT_EQ(first->Volume(), 0.75f + 0.25f / 16.0f);
    EXPECT_FLOAT_EQ(food->Volume(), 0.9375f);
}

TEST_F(MusicChannelTest, PlayingAClipWithoutVolumeStartsSilentAndRises) {
    manager->PlayMusic(Ch::SFX1, provider->FindClip(AudioClipEnum::PATH_MOVE, AudioType::SFX));
    EXPECT_FLOAT_EQ(Current(Ch::SFX1)->Volume(), 0.0f);
    Step();
    // One frame closes 1/16 of the gap between 0 and the channel's target of 1.
    EXPECT_FLOAT_EQ(Current(Ch::SFX1)->Volume(), 0.0625f);
    EXPECT_TRUE(Current(Ch::SFX1)->loop);
    // The id form plays nothing on an effects channel.
    manager->PlayMusic(Ch::SFX2, AudioClipEnum::TAP_GENERIC);
    EXPECT_TRUE(Channel(Ch::SFX2).IsStopped());
    // A volume form sets the target and the start.
    manager->PlayMusic(Ch::SFX3, AudioClipEnum::TAP_GENERIC, 0.5f);
    EXPECT_FLOAT_EQ(manager->GetMusicChannelVolume(Ch::SFX3), 0.5f);
    EXPECT_FLOAT_EQ(Current(Ch::SFX3)->Volume(), 0.5f);
}

TEST_F(MusicChannelTest, MusicOffPlaysSilentlyAndSwitchingOnRisesSmoothly) {
    // The second value is the music switch, the first the effects switch.
    manager->ApplySoundSettings({true, false});
    manager->PlayMusic(Ch::Music, AudioClipEnum::MUSIC_MAIN_FIRST);
    AudioSource* s = Current(Ch::Music);
    ASSERT_NE(s, nullptr);
    EXPECT_FLOAT_EQ(s->Volume(), 0.0f);
    // The piece really runs at volume zero, so switching music on later only has to raise it.
    EXPECT_TRUE(device.State(s->DeviceSource()).playing);
    Step(3);
    EXPECT_FLOAT_EQ(s->Volume(), 0.0f);
    manager->SetMusicSetting(true);
    float previous = 0.0f;
    for (int i = 0; i < 10; ++i) {
        Step();
        // Strictly rising and still below the target: switching on must neither jump to full
        // volume nor stall.
        EXPECT_GT(s->Volume(), previous);
        EXPECT_LT(s->Volume(), 1.0f);
        previous = s->Volume();
    }
    // Each frame leaves 15/16 of the gap, so ten frames give 1 - (15/16)^10, about 0.476. Rounding
    // adds up over the frames, hence the tolerance.
    EXPECT_NEAR(s->Volume(), 1.0f - std::pow(15.0f / 16.0f, 10.0f), 1e-5);
}

TEST_F(MusicChannelTest, MusicOffFadesTowardsSilenceWithoutStopping) {
    manager->PlayMusic(Ch::Music, AudioClipEnum::MUSIC_MAIN_FIRST);
    Step();
    AudioSource* s = Current(Ch::Music);
    manager->SetMusicSetting(false);
    // The channel's target drops at once; the source follows it over the next frames.
    EXPECT_FLOAT_EQ(manager->GetMusicChannelVolume(Ch::Music), 0.0f);
    Step();
    EXPECT_FLOAT_EQ(s->Volume(), 0.9375f);
    Step(200);
    // The same source must still be current after 25 s. StopMusic would have emptied the channel
    // long before.
    EXPECT_EQ(Current(Ch::Music), s);
    EXPECT_LT(s->Volume(), 0.01f);
    EXPECT_TRUE(manager->IsPlayingMusic(Ch::Music));
    EXPECT_TRUE(device.State(s->DeviceSource()).playing);
}

TEST_F(MusicChannelTest, EffectsSettingDrivesAmbienceAndEffectChannels) {
    manager->SetEffectsSetting(false);
    for (Ch c : {Ch::SFX1, Ch::SFX2, Ch::SFX3, Ch::Ambient}) {
        EXPECT_FLOAT_EQ(manager->GetMusicChannelVolume(c), 0.0f);
    }
    EXPECT_FLOAT_EQ(manager->GetMusicChannelVolume(Ch::Music), 1.0f);
    manager->PlayMusic(Ch::Ambient, AudioClipEnum::AMBIENT_CITY);
    // The target is already zero when the ambience is asked for, so it starts silent instead of
    // fading down.
    EXPECT_FLOAT_EQ(Current(Ch::Ambient)->Volume(), 0.0f);
    EXPECT_EQ(Current(Ch::Ambient)->Group(), "Ambient");
}

TEST_F(MusicChannelTest, ASourceDestroyedBehindTheChannelsBackIsDropped) {
    manager->PlayMusic(Ch::Music, AudioClipEnum::MUSIC_MAIN_FIRST);
    manager->PlayMusic(Ch::Music, AudioClipEnum::MUSIC_GAME_FOOD);
    // Both the current and the fading source are destroyed through their nodes, without telling
    // the manager. A cross-fade would need 16 frames, so a channel empty after 3 shows that dead
    // sources are dropped and not waited for.
    Current(Ch::Music)->GetNode().Destroy();
    Channel(Ch::Music).sources.front()->GetNode().Destroy();
    Step(3);
    EXPECT_TRUE(Channel(Ch::Music).IsStopped());
    manager->PlayMusic(Ch::Music, AudioClipEnum::MUSIC_GAME_FOOD);
    EXPECT_TRUE(manager->IsPlayingMusic(Ch::Music));
}

// The flag is written through a pointer after the wait, so it has to outlive the routine.
engine::Routine WaitThenMark(const AudioManager* manager, bool* done) {
    co_await manager->WaitUntilMusicStops();
    *done = true;
}

TEST_F(MusicChannelTest, WaitUntilMusicStopsEndsWhenEveryChannelIsSilent) {
    engine::RoutineHost host(engine.GetScheduler());
    manager->PlayMusic(Ch::Music, AudioClipEnum::MUSIC_MAIN_FIRST);
    bool done = false;
    host.StartRoutine(WaitThenMark(manager, &done));
    // The routine must still be waiting here, or the check after the stop would prove nothing.
    Step(3);
    EXPECT_FALSE(done);
    manager->StopMusic();
    Step(2);
    EXPECT_TRUE(done);  // stopping counts as not playing
}

TEST_F(MusicChannelTest, TearingTheManagerDownMidFadeLeavesNothingToRead) {
    engine::RoutineHost host(engine.GetScheduler());
    manager->PlayMusic(Ch::Music, AudioClipEnum::MUSIC_MAIN_FIRST);
    manager->PlayMusic(Ch::Music, AudioClipEnum::MUSIC_GAME_FOOD);
    engine::Node* effect = manager->PlayLoopedSFX(AudioClipEnum::TAP_GENERIC);
    // The fade of 5 s is far from over when the manager goes, so an effect fade, a cross-fade and
    // a waiting routine are all pending at that moment.
    manager->StopSFX(engine::MakeHandle(effect), 5.0f);
    bool done = false;
    host.StartRoutine(WaitThenMark(manager, &done));
    manager->GetNode().Destroy();
    Step(3);
    EXPECT_EQ(AudioManager::Of(engine), nullptr);
    // Destroying the manager has to end the wait too, or the routine would hang on a manager that
    // no longer exists.
    EXPECT_TRUE(done);
    EXPECT_EQ(device.SourceCount(), 0u);
}

TEST(AudioManagerTeardown, AnEngineDestroyedMidFadeReleasesEverySource) {
    // Device and provider stand outside the inner block, so they outlive the engine and the device
    // can be asked after its destruction.
    platform::NullAudioDevice device;
    auto provider = std::make_shared<MapClipProvider>(kStopTime, kCrossFadeTime);
    provider->Add(AudioClipEnum::MUSIC_INTRO, AudioType::BGM, TestClip("intro", 1));
    provider->Add(AudioClipEnum::MUSIC_OUTRO, AudioType::BGM, TestClip("outro", 1));
    provider->Add(AudioClipEnum::TAP_GENERIC, AudioType::SFX, TestClip("tap", 1));
    {
        engine::EngineLoop engine;
        auto& m = engine.Scenes().CreateScene("S").CreateNode("Audio").AddComponent<AudioManager>(
            device, provider);
        // The first frame makes the channels, which PlayMusic needs.
        engine.Frame(kDt);
        m.PlayMusic(MusicChannelTypeEnum::Music, AudioClipEnum::MUSIC_INTRO);
        m.PlayMusic(MusicChannelTypeEnum::Music, AudioClipEnum::MUSIC_OUTRO);
        m.StopSFX(engine::MakeHandle(m.PlayLoopedSFX(AudioClipEnum::TAP_GENERIC)), 3.0f);
        engine.Frame(kDt);
        // The fading intro, the current outro and the fading loop: one frame of 1/8 s finishes
        // neither the cross-fade nor the 3 s fade.
        EXPECT_EQ(device.SourceCount(), 3u);
    }
    EXPECT_EQ(device.SourceCount(), 0u);
}

}  // namespace
}  // namespace zt::game::audio_test
