#include "game/audio/synth/SynthCache.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace zt::game {
namespace {

// Two short effects are enough to exercise the file; rendering all would be slow.
AudioTable SmallTable() {
    AudioTable t;
    t.sfxData.push_back({AudioClipEnum::TAP_GENERIC, AudioType::SFX, "tap_generic", nullptr});
    t.sfxData.push_back({AudioClipEnum::TIME_COUNTDOWN, AudioType::SFX, "time_countdown", nullptr});
    return t;
}

class SynthCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/zt_synth_cache_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        path_ = dir_ + "/sounds.cache";
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::vector<char> Bytes() const {
        std::ifstream f(path_, std::ios::binary);
        return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    }
    void Write(const std::vector<char>& bytes) const {
        std::ofstream f(path_, std::ios::binary | std::ios::trunc);
        f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    std::string dir_, path_;
};

TEST_F(SynthCacheTest, SecondStartReadsWhatTheFirstRendered) {
    AudioTable first = SmallTable();
    EXPECT_FALSE(SynthesizeAudioTableCached(first, path_));
    AudioTable second = SmallTable();
    EXPECT_TRUE(SynthesizeAudioTableCached(second, path_));
    for (std::size_t i = 0; i < first.sfxData.size(); ++i) {
        ASSERT_NE(second.sfxData[i].clip, nullptr);
        EXPECT_TRUE(std::ranges::equal(second.sfxData[i].clip->Samples(),
                                        first.sfxData[i].clip->Samples()));
        EXPECT_EQ(second.sfxData[i].clip->sampleRate, first.sfxData[i].clip->sampleRate);
        EXPECT_EQ(second.sfxData[i].clip->name, first.sfxData[i].clip->name);
    }
}

TEST_F(SynthCacheTest, AChangedTableOrADamagedFileIsRenderedAgain) {
    AudioTable table = SmallTable();
    SynthesizeAudioTableCached(table, path_);
    const std::vector<char> good = Bytes();

    AudioTable other = SmallTable();
    other.sfxData[1].recipe = "tap_generic";  // another recipe for the same id
    EXPECT_FALSE(LoadSynthCache(path_, other));
    EXPECT_EQ(other.sfxData[0].clip, nullptr) << "a refused cache fills nothing";

    std::vector<char> flipped = good;
    flipped[flipped.size() / 2] ^= 0x10;
    Write(flipped);
    AudioTable again = SmallTable();
    EXPECT_FALSE(LoadSynthCache(path_, again));

    for (const std::size_t keep :
         {std::size_t{0}, std::size_t{7}, good.size() / 2, good.size() - 1}) {
        Write(std::vector<char>(good.begin(), good.begin() + static_cast<long>(keep)));
        AudioTable cut = SmallTable();
        EXPECT_FALSE(LoadSynthCache(path_, cut)) << keep;
    }
    EXPECT_FALSE(LoadSynthCache(dir_ + "/missing.cache", again));
}

}  // namespace
}  // namespace zt::game
