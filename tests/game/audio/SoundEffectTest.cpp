/*
 * Follows sound effects from the call that makes them to the moment their node goes. An effect is
 * a node with an AudioSource under the manager's effects root; one-shots end by a timer, loops by
 * a stop, and CreateSFX nodes stay. Nodes vanish during Step, so tests that look at one afterwards
 * hold a handle. Times are counted in 1/8 s frames, and a one-shot lives for its clip's length
 * times 1.2 plus any delay.
 */
#include <gtest/gtest.h>

#include "AudioTestKit.hpp"
#include "engine/Camera.hpp"

namespace zt::game::audio_test {
namespace {

class SoundEffectTest : public AudioFixture {};

// Counts what sounding objects hand back, in place of the mapped cache.
class CountingStorage final : public engine::ClipStorage {
public:
    void Release(std::span<const std::int16_t> samples) const override {
        ++releases;
        released = samples.size();
    }
    // Release is const, so what it counts has to be mutable.
    mutable int releases = 0;
    mutable std::size_t released = 0;
};

TEST_F(SoundEffectTest, AFinishedEffectAndAFadedPieceGiveTheirSamplesBack) {
    // Static, so the samples outlive every clip and source that views them.
    static const std::vector<std::int16_t> pcm(500, 0);
    auto storage = std::make_shared<CountingStorage>();
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = "mapped";
    clip->sampleRate = 1000;
    // The clip only refers to the samples here; keep names the storage that is told when a
    // sounding object has finished with them.
    clip->view = pcm;
    clip->keep = storage;
    ASSERT_NE(manager->PlayAndDestroySFX(clip), nullptr);
    // 0.375 s have passed, so the 0.5 s clip is still in use.
    Step(3);
    EXPECT_EQ(storage->releases, 0) << "still sounding";
    Step(3);  // 0.5 s clip: gone after 0.6 s
    EXPECT_EQ(storage->releases, 1);
    EXPECT_EQ(storage->released, pcm.size());

    manager->PlayMusic(MusicChannelTypeEnum::Music, clip, 1.0f);
    Step();
    manager->StopMusic(MusicChannelTypeEnum::Music);
    // The stop fade takes 8 frames, and the channel's source then hands the samples back, a second
    // release of the same clip.
    Step(12);
    EXPECT_EQ(storage->releases, 2);
}

TEST_F(SoundEffectTest, OneShotLivesForItsLengthTimesOnePointTwo) {
    // 0.5 s clip: gone after 0.6 s, i.e. during the fifth 1/8 s frame.
    const engine::Handle<engine::Node> tap =
        engine::MakeHandle(manager->PlayAndDestroySFX(AudioClipEnum::TAP_GENERIC));
    ASSERT_TRUE(tap);
    EXPECT_EQ(tap->Name(), "SFX_TAP_GENERIC");
    EXPECT_EQ(tap->Parent(), manager->SfxRoot());
    AudioSource* s = Src(tap.Get());
    EXPECT_FLOAT_EQ(s->Volume(), 1.0f);
    EXPECT_EQ(s->Group(), "SFX");
    EXPECT_FALSE(s->loop);
    EXPECT_FLOAT_EQ(s->spatialBlend, 0.0f);
    EXPECT_TRUE(device.State(s->DeviceSource()).playing);
    Step(4);
    EXPECT_TRUE(tap);
    Step();
    EXPECT_FALSE(tap);
    EXPECT_EQ(device.SourceCount(), 0u);
}

TEST_F(SoundEffectTest, EveryCallMakesANewObject) {
    // No frame passes between the calls, so both nodes are alive when they are compared and
    // counted.
    engine::Node* a = manager->PlayAndDestroySFX(AudioClipEnum::TAP_GENERIC);
    engine::Node* b = manager->PlayAndDestroySFX(AudioClipEnum::TAP_GENERIC);
    EXPECT_NE(a, b);
    EXPECT_EQ(EffectCount(), 2u);
}

// New one-shots follow the effects switch when they are made; sounds already
// playing keep their volume.
TEST_F(SoundEffectTest, EffectsSettingOffMutesNewIdEffectsOnly) {
    // Made before the switch goes off, so its volume has to stay at 1.
    engine::Node* before = manager->PlayLoopedSFX(AudioClipEnum::TAP_GENERIC);
    manager->SetEffectsSetting(false);
    struct Case {
        const char* what;
        engine::Node* node;
        float volume;
    };
    // The effects play while this table is built, with the switch already off. A volume given by
    // the caller is used as it is, so 0.7 survives the switch.
    const Case cases[] = {
        {"id", manager->PlayAndDestroySFX(AudioClipEnum::TAP_GENERIC), 0.0f},
        {"id and loop", manager->PlayAndDestroySFX(AudioClipEnum::PATH_MOVE, true), 0.0f},
        {"looped", manager->PlayLoopedSFX(AudioClipEnum::PATH_MOVE), 0.0f},
        {"anti-flood id",
         manager->PlayAndDestroySFXAntiFlood(AudioClipEnum::TAP_GENERIC, "flood", 1.0f), 0.0f},
        {"given volume", manager->PlayAndDestroySFX(AudioClipEnum::TAP_GENERIC, 0.7f), 0.7f},
        {"playing before", before, 1.0f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        ASSERT_NE(k.node, nullptr);
        // The source and the device are both checked, since a volume that never reached the device
        // would still be heard.
        EXPECT_FLOAT_EQ(Src(k.node)->Volume(), k.volume);
        EXPECT_FLOAT_EQ(device.State(Src(k.node)->DeviceSource()).volume, k.volume);
    }
    manager->SetEffectsSetting(true);
    EXPECT_FLOAT_EQ(Src(manager->PlayAndDestroySFX(AudioClipEnum::TAP_GENERIC))->Volume(), 1.0f);
}

// The first tap plays at 0 s. At 0.25 s the 0.3 s flood time is still running, and at 0.375 s it
// is over. The refused call at 0.25 s must not restart it, or the name would stay blocked until
// 0.55 s.
TEST_F(SoundEffectTest, AntiFloodPlaysOnceWithinTheFloodTime) {
    EXPECT_NE(manager->PlayAndDestroySFXAntiFlood(AudioClipEnum::TAP_GENERIC, "tap", 0.3f),
              nullptr);
    EXPECT_EQ(manager->PlayAndDestroySFXAntiFlood(AudioClipEnum::TAP_GENERIC, "tap", 0.3f),
              nullptr);
    Step(2);  // 0.25 s
    EXPECT_EQ(manager->PlayAndDestroySFXAntiFlood(AudioClipEnum::TAP_GENERIC, "tap", 0.3f),
              nullptr);
    // Another name is another flood.
    EXPECT_NE(manager->PlayAndDestroySFXAntiFlood(AudioClipEnum::PATH_MOVE, "path", 0.3f), nullptr);
    Step();  // 0.375 s
    engine::Node* again =
        manager->PlayAndDestroySFXAntiFlood(AudioClipEnum::TAP_GENERIC, "tap", 0.3f);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Name(), "tap");
    // The first tap lives for 0.6 s, so it still counts beside the path sound and the second tap.
    EXPECT_EQ(EffectCount(), 3u);
}

TEST_F(SoundEffectTest, AntiFloodWithoutANameUsesTheClipName) {
    const AudioClipPtr clip = provider->FindClip(AudioClipEnum::TAP_GENERIC, AudioType::SFX);
    // With an empty name the clip's own name becomes both the flood key and the node's name.
    engine::Node* first = manager->PlayAndDestroySFXAntiFlood(clip, "", 1.0f);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Name(), "TAP_GENERIC");
    EXPECT_EQ(manager->PlayAndDestroySFXAntiFlood(clip, "", 1.0f), nullptr);
    // The form with a position shares the same keys, so giving the clip's name outright meets the
    // flood begun above.
    EXPECT_EQ(manager->PlayAndDestroySFXAntiFlood(clip, {1, 2, 3}, 0.5f, "TAP_GENERIC", 1.0f),
              nullptr);
}

TEST_F(SoundEffectTest, StopSFXsStopsAllAndLoopsGoAFifthOfASecondLater) {
    const auto loop = engine::MakeHandle(manager->PlayLoopedSFX(AudioClipEnum::TAP_GENERIC));
    const auto shot = engine::MakeHandle(manager->PlayAndDestroySFX(AudioClipEnum::PATH_MOVE));
    manager->StopSFXs();
    // Sound stops on the device at once, while the nodes live on for a while.
    EXPECT_FALSE(device.State(Src(loop.Get())->DeviceSource()).playing);
    EXPECT_FALSE(device.State(Src(shot.Get())->DeviceSource()).playing);
    // One frame is 0.125 s, short of the 0.2 s; the second brings 0.25 s and ends the loop.
    Step();
    EXPECT_TRUE(loop);
    Step();
    EXPECT_FALSE(loop);
    EXPECT_TRUE(shot);  // its own timer still ends it
    // Five frames in all are 0.625 s, past the shot's 0.5 x 1.2 = 0.6 s.
    Step(3);
    EXPECT_FALSE(shot);
}

TEST_F(SoundEffectTest, StopSFXFadesThenDestroys) {
    const auto loop = engine::MakeHandle(manager->PlayLoopedSFX(AudioClipEnum::TAP_GENERIC));
    // A fade of 0.5 s takes 1/4 a frame: 0.75 after one, 0.25 after three, and the fourth destroys
    // the node.
    manager->StopSFX(loop, 0.5f);
    Step();
    EXPECT_FLOAT_EQ(Src(loop.Get())->Volume(), 0.75f);
    Step(2);
    EXPECT_FLOAT_EQ(Src(loop.Get())->Volume(), 0.25f);
    Step();
    EXPECT_FALSE(loop);
    // A stopped handle and a node destroyed mid-fade are both harmless.
    manager->StopSFX(loop, 1.0f);
    const auto other = engine::MakeHandle(manager->PlayLoopedSFX(AudioClipEnum::TAP_GENERIC));
    manager->StopSFX(other, 2.0f);
    Step();
    // Destroyed after one frame of a 2 s fade, so the fade has to notice that its target is gone.
    other->Destroy();
    Step(3);
    EXPECT_EQ(EffectCount(), 0u);
}

TEST_F(SoundEffectTest, MissingIdIsLoggedOnceAndSkipped) {
    EXPECT_EQ(manager->PlayAndDestroySFX(AudioClipEnum::FIREWORKS), nullptr);
    EXPECT_EQ(manager->PlayAndDestroySFX(AudioClipEnum::FIREWORKS), nullptr);
    // The anti-flood form shares the record of ids already reported, so this third miss adds no
    // line.
    EXPECT_EQ(manager->PlayAndDestroySFXAntiFlood(AudioClipEnum::FIREWORKS, "", 1), nullptr);
    manager->PlayMusic(MusicChannelTypeEnum::Music, AudioClipEnum::MUSIC_OUTRO);
    manager->PlayMusic(MusicChannelTypeEnum::Music, AudioClipEnum::MUSIC_OUTRO);
    // Music ids are looked up in the music set only.
    manager->PlayMusic(MusicChannelTypeEnum::Ambient, AudioClipEnum::MUSIC_INTRO);
    // Five lookups of two ids and one of a third leave three lines, in the order of their first
    // miss.
    EXPECT_EQ(warnings, (std::vector<std::string>{
                            "Audio data not found for clip with Id FIREWORKS",
                            "Audio data not found for clip with Id MUSIC_OUTRO",
                            "Audio data not found for clip with Id MUSIC_INTRO",
                        }));
    EXPECT_EQ(EffectCount(), 0u);
    EXPECT_FALSE(manager->IsPlayingMusic());
    EXPECT_EQ(manager->PlayAndDestroySFX(AudioClipPtr{}), nullptr);
}

TEST_F(SoundEffectTest, DialogueGoesToItsGroupAndStartsAfterTheDelay) {
    const AudioClipPtr voice = TestClip("voice", 1.0f);
    const auto line = engine::MakeHandle(manager->PlayDialogue(voice, 0.25f));
    AudioSource* s = Src(line.Get());
    EXPECT_EQ(s->Group(), "Dialogue");
    // The source counts as playing during the delay, although the device has not started it yet.
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_FALSE(device.State(s->DeviceSource()).playing);
    Step(2);
    EXPECT_TRUE(device.State(s->DeviceSource()).playing);
    // Eleven frames so far are 1.375 s, and the node may live for 1.45 s; the twelfth brings 1.5 s
    // and ends it.
    Step(9);  // 1.375 s: still inside 1.0 x 1.2 + 0.25
    EXPECT_TRUE(line);
    Step();
    EXPECT_FALSE(line);
}

TEST_F(SoundEffectTest, CreateSFXNeedsAMainCameraAndIsNotTimed) {
    const AudioClipPtr hum = TestClip("hum", 0.25f);
    // Without a main camera there is no place to put the sound, so nothing is made.
    EXPECT_EQ(manager->CreateSFX(hum, 0.5f), nullptr);
    engine::Node& cameraNode = scene.CreateNode("Camera");
    cameraNode.GetTransform().position = {1, 2, 3};
    manager->SetMainCamera(&cameraNode.AddComponent<engine::Camera>());
    const auto made = engine::MakeHandle(manager->CreateSFX(hum, 0.5f));
    ASSERT_TRUE(made);
    EXPECT_FLOAT_EQ(Src(made.Get())->spatialBlend, 1.0f);
    EXPECT_FLOAT_EQ(made->WorldPosition().y, 2.0f);
    // Nothing new is made while the hum from the call above still exists.
    EXPECT_EQ(manager->CreateSFXOnce(hum, 0.5f), nullptr);
    // 1.25 s is far beyond the 0.3 s that a one-shot of this clip would get.
    Step(10);
    EXPECT_TRUE(made);
    // One-shots without a position sound at the camera too.
    EXPECT_FLOAT_EQ(manager->PlayAndDestroySFX(AudioClipEnum::TAP_GENERIC)->WorldPosition().z,
                    3.0f);
    cameraNode.Destroy();
    Step();
    // The manager must not hold on to a destroyed camera: the result is the same as before one was
    // set.
    EXPECT_EQ(manager->CreateSFX(hum, 0.5f), nullptr);
    // A given position needs no camera.
    EXPECT_EQ(manager->PlayAndDestroySFX(hum, engine::Vec3{})->WorldPosition().x, 0.0f);
}

TEST_F(SoundEffectTest, ComponentSourcePlaysOnceOrLogsAnError) {
    engine::Node& holder = scene.CreateNode("Speaker");
    auto& own = holder.AddComponent<AudioSource>(device, "SFX");
    // The component's own volume has to survive the call, unlike that of effects the manager makes
    // itself.
    own.SetVolume(0.4f);
    manager->PlayAudioFromComponentSource(own, TestClip("ding", 0.1f));
    EXPECT_TRUE(device.State(own.DeviceSource()).playing);
    EXPECT_EQ(device.State(own.DeviceSource()).clip->name, "ding");
    EXPECT_FLOAT_EQ(own.Volume(), 0.4f);
    engine::Node& bare = scene.CreateNode("Bare");
    auto& camera = bare.AddComponent<engine::Camera>();
    manager->PlayAudioFromComponentSource(camera, TestClip("ding", 0.1f));
    // Exactly one message also shows that the call on the proper source logged nothing.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("Bare"), std::string::npos);
}

}  // namespace
}  // namespace zt::game::audio_test
