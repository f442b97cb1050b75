/*
 * Drives an audio device that makes no sound but keeps a clock, source states and a log of events.
 * Time moves only through Update, so the tests step it by hand and then read position, volume and
 * log. The clips are silent buffers whose length alone matters.
 */
#include "platform/headless/NullAudioDevice.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace zt::platform {
namespace {

// Builds silence at 1000 frames per second, so a length in seconds is easy to convert: 0.5 s in
// stereo gives 500 × 2 = 1000 samples. A length of 0 gives an empty clip.
std::shared_ptr<const engine::AudioClip> Clip(const char* name, float seconds,
                                              std::int32_t channels = 1) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = name;
    clip->sampleRate = 1000;
    clip->channels = channels;
    clip->samples.assign(
        static_cast<std::size_t>(seconds * 1000.0f) * static_cast<std::size_t>(channels), 0);
    return clip;
}

// A rate and channel count read from a damaged file once overflowed here.
TEST(AudioClipLength, HoldsForAnyRateAndChannelCount) {
    engine::AudioClip clip;
    clip.samples.assign(4, 0);
    clip.channels = 2;
    clip.sampleRate = std::numeric_limits<std::int32_t>::max();
    EXPECT_GT(clip.LengthSeconds(), 0.0f);
    // Four samples in two channels are two frames, so the length is 2 / 2147483647, about 9.3e-10
    // seconds.
    EXPECT_NEAR(clip.LengthSeconds(), 2.0 / std::numeric_limits<std::int32_t>::max(), 1e-15);
    // Now there are far more channels than samples. Counting whole frames by integer division
    // would give 0, yet the length must stay positive.
    clip.channels = std::numeric_limits<std::int32_t>::max();
    EXPECT_GT(clip.LengthSeconds(), 0.0f);
}

TEST(NullAudioDevice, PlayAdvancesAndEnds) {
    NullAudioDevice audio;
    const engine::SourceId s = audio.CreateSource("SFX");
    audio.Play(s, Clip("tap", 0.5f, 2), false);
    EXPECT_TRUE(audio.State(s).playing);
    audio.Update(0.2f);
    EXPECT_NEAR(audio.State(s).position, 0.2, 1e-6);
    audio.Update(0.2f);
    EXPECT_TRUE(audio.State(s).playing);
    // The third step brings the clock to 0.6, past the end of the 0.5 s clip. The position stops
    // at the clip's length, while the End entry carries the clock time of the update that noticed
    // it, 0.6.
    audio.Update(0.2f);
    EXPECT_FALSE(audio.State(s).playing);
    EXPECT_NEAR(audio.State(s).position, 0.5, 1e-6);
    ASSERT_EQ(audio.PlayLog().size(), 2u);
    EXPECT_EQ(audio.PlayLog()[0].ToString(), "0.000 play 1 SFX tap");
    EXPECT_EQ(audio.PlayLog()[1].kind, AudioLogEntry::Kind::End);
    EXPECT_NEAR(audio.PlayLog()[1].time, 0.6, 1e-6);
}

TEST(NullAudioDevice, LoopsWrapAround) {
    NullAudioDevice audio;
    const engine::SourceId s = audio.CreateSource("Music");
    audio.Play(s, Clip("theme", 1.0f), true);
    for (int i = 0; i < 25; ++i) audio.Update(0.1f);
    EXPECT_TRUE(audio.State(s).playing);
    // 25 steps of 0.1 make 2.5 s on a 1 s clip: it wraps at 1 and 2, leaving 0.5. The wider
    // tolerance absorbs the rounding that adds up over the steps.
    EXPECT_NEAR(audio.State(s).position, 0.5, 1e-3);
    int loops = 0;
    for (const auto& e : audio.PlayLog()) loops += e.kind == AudioLogEntry::Kind::Loop ? 1 : 0;
    EXPECT_EQ(loops, 2);
    audio.Stop(s);
    EXPECT_FALSE(audio.State(s).playing);
    EXPECT_EQ(audio.PlayLog().back().kind, AudioLogEntry::Kind::Stop);
}

TEST(NullAudioDevice, VolumesIncludeTheGroupGain) {
    NullAudioDevice audio;
    const engine::SourceId music = audio.CreateSource("Music");
    const engine::SourceId sfx = audio.CreateSource("SFX");
    audio.SetVolume(music, 0.8f);
    audio.SetGroupGain("Music", 0.5f);
    // The reported volume is the product of source volume and group gain, 0.8 × 0.5 = 0.4. The
    // other group is unaffected.
    EXPECT_FLOAT_EQ(audio.State(music).volume, 0.4f);
    EXPECT_FLOAT_EQ(audio.State(sfx).volume, 1.0f);
    const engine::SourceId later = audio.CreateSource("Music");  // joins with the group's gain
    EXPECT_FLOAT_EQ(audio.State(later).volume, 0.5f);
    audio.SetVolume(sfx, 7.0f);  // clamped
    EXPECT_FLOAT_EQ(audio.State(sfx).volume, 1.0f);
    // NaN passes through ordinary range comparisons, so it is tested apart from 7.0. It ends as
    // silence, not as full volume.
    audio.SetVolume(sfx, std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(audio.State(sfx).volume, 0.0f);
    EXPECT_FLOAT_EQ(audio.GroupGain("Dialogue"), 1.0f);
}

TEST(NullAudioDevice, UnknownAndDestroyedSourcesAreHarmless) {
    NullAudioDevice audio;
    const engine::SourceId s = audio.CreateSource("SFX");
    audio.Play(s, Clip("a", 1), false);
    EXPECT_EQ(audio.PlayingCount(), 1u);
    audio.DestroySource(s);
    EXPECT_EQ(audio.SourceCount(), 0u);
    audio.Play(s, Clip("a", 1), false);
    audio.Stop(99);
    audio.SetVolume(99, 1);
    EXPECT_FALSE(audio.State(s).playing);
    EXPECT_EQ(audio.State(99).clip, nullptr);
    // Nothing to play, and a clip of no length.
    const engine::SourceId t = audio.CreateSource("SFX");
    audio.Play(t, nullptr, false);
    EXPECT_FALSE(audio.State(t).playing);
    // A looping clip of zero length could wrap forever without using up any time. The source has
    // to be stopped after the update instead.
    audio.Play(t, Clip("empty", 0), true);
    audio.Update(0.1f);
    EXPECT_FALSE(audio.State(t).playing);
    audio.Update(-5.0f);
    audio.Update(std::numeric_limits<float>::quiet_NaN());
    // Only the one step of 0.1 counts: negative and NaN steps leave the clock where it was.
    EXPECT_NEAR(audio.Time(), 0.1, 1e-6);
}

}  // namespace
}  // namespace zt::platform
