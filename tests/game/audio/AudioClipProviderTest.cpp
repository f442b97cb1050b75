/*
 * Loads the authored sound table through LoadAudioClips and checks lookups by id and type, the
 * cache file that results, and the refusal when the table is absent. Each test gets a fresh
 * scratch folder, so a cache found there was written by that same test.
 */
#include "game/audio/AudioClipProvider.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace zt::game {
namespace {

class AudioClipsFromTheTable : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/zt_audio_clips_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string dir;
};

TEST_F(AudioClipsFromTheTable, LoadsTheAuthoredTableThroughTheCache) {
    const std::string table = std::string(ZT_SOURCE_DIR) + "/data/AudioTable.json";
    const std::string cache = dir + "/SynthCache.bin";
    ContentErrors errors;
    auto clips = LoadAudioClips(table, cache, errors);
    ASSERT_NE(clips, nullptr);
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(std::filesystem::exists(cache));
    const AudioClipPtr tap = clips->FindClip(AudioClipEnum::TAP_GENERIC, AudioType::SFX);
    // Fatal on purpose, as the next line dereferences the clip.
    ASSERT_NE(tap, nullptr);
    EXPECT_FALSE(tap->Samples().empty());
    EXPECT_NE(clips->FindClip(AudioClipEnum::MUSIC_INTRO, AudioType::BGM), nullptr);
    // Each id lives in its own type's set only.
    EXPECT_EQ(clips->FindClip(AudioClipEnum::TAP_GENERIC, AudioType::BGM), nullptr);
    EXPECT_EQ(clips->FindClip(AudioClipEnum::NONE, AudioType::SFX), nullptr);
    EXPECT_FLOAT_EQ(clips->MusicStopTime(), clips->Table().musicStopTime);
    EXPECT_FLOAT_EQ(clips->MusicCrossFadeTime(), clips->Table().musicCrossFadeTime);

    // The second start-up reads the same clips back from the cache.
    auto again = LoadAudioClips(table, cache, errors);
    ASSERT_NE(again, nullptr);
    // Samples are compared by value, so the two loads need not share storage.
    EXPECT_TRUE(std::ranges::equal(
        again->FindClip(AudioClipEnum::TAP_GENERIC, AudioType::SFX)->Samples(), tap->Samples()));
}

TEST_F(AudioClipsFromTheTable, AMissingTableGivesNothingAndSaysWhy) {
    ContentErrors errors;
    // The scratch folder starts empty, so this table path cannot exist.
    EXPECT_EQ(LoadAudioClips(dir + "/none.json", dir + "/cache", errors), nullptr);
    EXPECT_FALSE(errors.empty());
}

}  // namespace
}  // namespace zt::game
