// Every clip the game plays, rendered once and checked by measurement: we
// cannot listen here, so levels, lengths, loop points and pitch are numbers.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <vector>

#include "SynthTestSupport.hpp"
#include "game/audio/synth/AudioTable.hpp"
#include "game/audio/synth/SynthCache.hpp"
#include "game/audio/synth/SynthRecipes.hpp"

namespace zt::game {
namespace {

using test::ClipStats;

// Rendering is shared: the table is filled once before the first test and freed after the last.
// Tests must only read it, since a change would carry over into the tests that run later.
class SynthClipsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        table_ = new AudioTable(DefaultAudioTable());
        SynthesizeAudioTable(*table_);
    }
    static void TearDownTestSuite() {
        delete table_;
        table_ = nullptr;
    }
    // The id must have a kind, because the optional is dereferenced unchecked. The table keeps the
    // clip alive, so the returned reference holds until the suite is torn down.
    static const engine::AudioClip& Clip(AudioClipEnum id) {
        const auto clip = table_->GetAudioClip(id, *AudioTypeOfId(id));
        EXPECT_NE(clip, nullptr) << AudioClipName(id);
        // A missing clip is recorded as a failure, and the caller then measures this empty one
        // instead of following a null pointer.
        static const engine::AudioClip empty;
        return clip ? *clip : empty;
    }
    static AudioTable* table_;
};

AudioTable* SynthClipsTest::table_ = nullptr;

// The accepted ranges for one kind of clip. RMS has only a lower bound, because it can't exceed
// the peak, which is capped.
struct Limits {
    float minSeconds, maxSeconds;
    double minPeakDb, maxPeakDb;
    double minRmsDb;
};

Limits LimitsOf(AudioType type) {
    switch (type) {
        case AudioType::BGM:
            return {8.0f, 16.0f, -9.0, -3.0, -30.0};
        case AudioType::AMB:
            return {6.0f, 10.0f, -12.0, -4.0, -34.0};
        case AudioType::SFX:
            // Effects leave the switch for the return at the end, which also gives a value outside
            // the enum a result.
            break;
    }
    return {0.02f, 1.5f, -10.0, -1.0, -36.0};
}

TEST_F(SynthClipsTest, EveryClipIsAudibleWithinItsKindsLevelsAndLength) {
    for (const AudioClipEnum id : AllAudioClipIds()) {
        const engine::AudioClip& clip = Clip(id);
        const AudioType type = *AudioTypeOfId(id);
        const Limits lim = LimitsOf(type);
        const ClipStats s = test::Measure(clip);
        SCOPED_TRACE(std::string(AudioClipName(id)));
        EXPECT_EQ(clip.name, AudioClipName(id));
        EXPECT_EQ(clip.channels, 1);
        EXPECT_TRUE(clip.sampleRate == 22050 || clip.sampleRate == 16000 ||
                    (type == AudioType::BGM && clip.sampleRate == 32000));
        // Narrows the check above, which would let music through at 16000 Hz.
        if (type == AudioType::BGM) {
            EXPECT_TRUE(clip.sampleRate == 22050 || clip.sampleRate == 32000);
        }
        EXPECT_GE(clip.LengthSeconds(), lim.minSeconds);
        EXPECT_LE(clip.LengthSeconds(), lim.maxSeconds);
        EXPECT_GE(s.peakDb, lim.minPeakDb);
        EXPECT_LE(s.peakDb, lim.maxPeakDb);
        EXPECT_GE(s.rmsDb, lim.minRmsDb);
        // Soft clipping bends peaks; a clip that sits at full scale is broken.
        EXPECT_LT(s.clippedFraction, 0.001);
    }
}

TEST_F(SynthClipsTest, AllClipsTogetherStayWellUnderTenMebibytes) {
    // The limit is 8 x 1024 x 1024 = 8388608 bytes, tighter than the ten mebibytes in the test's
    // name.
    EXPECT_LT(AudioTableBytes(*table_), 8u * 1024u * 1024u);
}

TEST_F(SynthClipsTest, LoopsJoinWithoutASeam) {
    for (const AudioClipEnum id : AllAudioClipIds()) {
        if (*AudioTypeOfId(id) == AudioType::SFX) continue;
        const engine::AudioClip& clip = Clip(id);
        SCOPED_TRACE(std::string(AudioClipName(id)));
        const test::Seam seam = test::MeasureSeam(clip);
        // The jump from the last sample to the first is like any other step.
        EXPECT_LE(seam.jump, 4.0 * seam.typicalStep + 40.0);
        // And the level changes across the join no more than it does between any
        // two neighbouring moments inside the loop (a fade or a gap would).
        EXPECT_LE(seam.levelChange, 1.25 * seam.largestInnerChange);
    }
}

TEST_F(SynthClipsTest, EffectsStartAndEndQuietly) {
    for (const AudioClipEnum id : AllAudioClipIds()) {
        if (*AudioTypeOfId(id) != AudioType::SFX) continue;
        const engine::AudioClip& clip = Clip(id);
        SCOPED_TRACE(std::string(AudioClipName(id)));
        // Must stop the test here, since front() and back() are undefined on an empty vector.
        ASSERT_FALSE(clip.samples.empty());
        // Against a 16-bit full scale of 32767, 2000 is about 6 percent and 300 under 1 percent:
        // an effect may start with some attack but has to end close to silence, or its end would
        // click.
        EXPECT_LT(std::abs(clip.samples.front()), 2000);
        EXPECT_LT(std::abs(clip.samples.back()), 300);
    }
}

TEST_F(SynthClipsTest, TileSelectionsRiseStepByStep) {
    const AudioClipEnum tiles[] = {
        AudioClipEnum::TILE_SELECTED_01, AudioClipEnum::TILE_SELECTED_02,
        AudioClipEnum::TILE_SELECTED_03, AudioClipEnum::TILE_SELECTED_04,
        AudioClipEnum::TILE_SELECTED_05, AudioClipEnum::TILE_SELECTED_06};
    // Starting from zero lets the first tile pass with any positive pitch; its real pitch is
    // checked after the loop.
    double previous = 0.0;
    for (const AudioClipEnum id : tiles) {
        const double hz = test::EstimatePitch(Clip(id), 0.02, 0.12, 200.0, 2000.0);
        SCOPED_TRACE(std::string(AudioClipName(id)) + " at " + std::to_string(hz) + " Hz");
        // A semitone is a ratio of about 1.059, so a rise of one semitone still passes. After
        // 523.25 Hz the next tile must be above 549.4 Hz.
        EXPECT_GT(hz, previous * 1.05);
        previous = hz;
    }
    // The series starts at C5.
    EXPECT_NEAR(
        test::EstimatePitch(Clip(AudioClipEnum::TILE_SELECTED_01), 0.02, 0.12, 200.0, 2000.0),
        523.25, 8.0);
}

TEST_F(SynthClipsTest, CameraWhooshesSweepUpForZoomInAndDownForZoomOut) {
    const auto in = test::CentroidTrack(Clip(AudioClipEnum::GAME_CAMERA_ZOOM_IN));
    const auto out = test::CentroidTrack(Clip(AudioClipEnum::GAME_CAMERA_ZOOM_OUT));
    // With six points or more, each third that is averaged below has at least two.
    ASSERT_GE(in.size(), 6u);
    ASSERT_GE(out.size(), 6u);
    EXPECT_GT(test::Slope(in), 0.0);
    EXPECT_LT(test::Slope(out), 0.0);
    // Clearly, not by a hair: the last third sits well above (below) the first.
    EXPECT_GT(test::MeanOfLastThird(in), 1.5 * test::MeanOfFirstThird(in));
    // 0.67 is about 1 / 1.5, so the fall has to be as marked as the rise.
    EXPECT_LT(test::MeanOfLastThird(out), 0.67 * test::MeanOfFirstThird(out));
}

TEST_F(SynthClipsTest, CorrectAnswerGoesUpAndWrongAnswerGoesDownLow) {
    const auto& correct = Clip(AudioClipEnum::QUIZ_ANSWER_CORRECT);
    const double first = test::EstimatePitch(correct, 0.02, 0.1, 200.0, 2000.0);
    // Measures a later stretch of the clip, where the second note should sound. If the first reads
    // 500 Hz, this one must be above 600 Hz.
    const double second = test::EstimatePitch(correct, 0.2, 0.3, 400.0, 2000.0);
    EXPECT_GT(second, first * 1.2);
    const auto& wrong = Clip(AudioClipEnum::QUIZ_ANSWER_WRONG);
    // The search band reaches up to 400 Hz, so a start that is too high can still be measured and
    // fail the 250 Hz limit below.
    const double start = test::EstimatePitch(wrong, 0.02, 0.12, 60.0, 400.0);
    const double end = test::EstimatePitch(wrong, 0.3, 0.42, 60.0, 400.0);
    EXPECT_LT(start, 250.0);
    EXPECT_LT(end, start);
}

// The cache stands in for a fresh render, which is only sound if rendering gives the same samples
// each time.
TEST_F(SynthClipsTest, RenderingTwiceGivesTheSameBytes) {
    AudioTable again = DefaultAudioTable();
    SynthesizeAudioTable(again);
    for (const AudioClipEnum id : AllAudioClipIds()) {
        const auto clip = again.GetAudioClip(id, *AudioTypeOfId(id));
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->samples, Clip(id).samples) << AudioClipName(id);
        EXPECT_EQ(clip->sampleRate, Clip(id).sampleRate);
    }
}

// The game plays every clip from the mapped cache: it must hold exactly what
// the synthesizer made, sample for sample.
TEST_F(SynthClipsTest, TheMappedCacheHoldsTheRenderedBytes) {
    // A writable array, because mkdtemp() puts the folder's real name in place of the X's; the
    // path and the cleanup below both use it.
    char pattern[] = "/tmp/zt_synth_clips_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string path = std::string(pattern) + "/AudioCache.bin";
    std::string error;
    ASSERT_TRUE(SaveSynthCache(path, *table_, error)) << error;
    AudioTable mapped = DefaultAudioTable();
    ASSERT_TRUE(LoadSynthCache(path, mapped));
    for (const AudioClipEnum id : AllAudioClipIds()) {
        const auto clip = mapped.GetAudioClip(id, *AudioTypeOfId(id));
        ASSERT_NE(clip, nullptr);
        EXPECT_NE(clip->keep, nullptr) << AudioClipName(id) << " was copied, not mapped";
        // A mapped clip leaves its own vector empty, so its data has to be read through Samples().
        // A rendered clip holds its data in `samples`.
        EXPECT_TRUE(clip->samples.empty());
        EXPECT_TRUE(std::ranges::equal(clip->Samples(), Clip(id).Samples())) << AudioClipName(id);
        EXPECT_EQ(clip->sampleRate, Clip(id).sampleRate);
        EXPECT_EQ(clip->channels, Clip(id).channels);
        EXPECT_FLOAT_EQ(clip->LengthSeconds(), Clip(id).LengthSeconds());
        // Pages handed back after a clip played are read again, unchanged.
        clip->ReleaseSamples();
        EXPECT_TRUE(std::ranges::equal(clip->Samples(), Clip(id).Samples())) << AudioClipName(id);
    }
    mapped = AudioTable{};  // unmaps before the folder goes
    std::filesystem::remove_all(pattern);
}

}  // namespace
}  // namespace zt::game
