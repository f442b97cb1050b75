#include "game/audio/synth/SynthCache.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "game/audio/synth/SynthRecipes.hpp"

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
        // mkdtemp writes the unique suffix over the X characters, so the pattern has to be a
        // writable array, not a string literal.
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

// One clip entry as the file lays it out.
struct Entry {
    AudioClipEnum id;
    std::int32_t rate;
    std::int32_t channels;
    std::uint32_t samples;
};

template <class T>
void Put(std::vector<char>& out, T v) {
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        out.push_back(static_cast<char>(static_cast<std::uint64_t>(v) >> (8 * i)));
    }
}

// A cache for SmallTable() whose checksum and keys are right, so only the
// entries' own values can make it refused.
std::vector<char> CraftedCache(const std::vector<Entry>& entries) {
    std::vector<char> out = {'Z', 'T', 'S', 'Y', 'N', 'T', 'H', '1'};
    Put(out, std::uint32_t{1});  // format
    Put(out, static_cast<std::uint32_t>(kSynthRecipeVersion));
    Put(out, AudioTableRecipeHash(SmallTable()));
    Put(out, static_cast<std::uint32_t>(entries.size()));
    for (const Entry& e : entries) {
        Put(out, static_cast<std::int32_t>(e.id));
        Put(out, e.rate);
        Put(out, e.channels);
        Put(out, e.samples);
        out.insert(out.end(), 2 * std::size_t{e.samples}, '\0');
    }
    std::uint64_t h = 1469598103934665603ull;
    for (const char c : out) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    Put(out, h);
    return out;
}

// Runs `fn` in a child, so a hang or a crash fails this test instead of the
// whole run: the child's exit code, or minus the signal that ended it.
int InChild(const std::function<int()>& fn) {
    const pid_t pid = fork();
    if (pid == 0) {
        alarm(20);  // a guard against a hang, not a measure of speed
        _exit(fn());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAsan = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAsan = true;
#else
constexpr bool kAsan = false;
#endif
#else
constexpr bool kAsan = false;
#endif

// Caps the child's address space at what it uses now plus `extra`, so reading a
// big file whole fails loudly (ASan reserves terabytes: there the cap is left off).
void CapAddressSpace(std::size_t extra) {
    if (kAsan) return;
    std::ifstream status("/proc/self/status");
    std::string key;
    std::size_t kib = 0;
    while (status >> key) {
        if (key == "VmSize:" && status >> kib) break;
    }
    const rlim_t cap = static_cast<rlim_t>(kib * 1024 + extra);
    const rlimit limit{cap, cap};
    setrlimit(RLIMIT_AS, &limit);
}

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
        // Both play from the file: the first start drops its rendered copies too.
        EXPECT_NE(first.sfxData[i].clip->keep, nullptr);
        EXPECT_NE(second.sfxData[i].clip->keep, nullptr);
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
    // One flipped bit in the middle keeps the file's length, so a length check alone could not
    // notice it.
    flipped[flipped.size() / 2] ^= 0x10;
    Write(flipped);
    AudioTable again = SmallTable();
    EXPECT_FALSE(LoadSynthCache(path_, again));

    // The cuts keep nothing, seven bytes, half the file, and all but the last byte.
    for (const std::size_t keep :
         {std::size_t{0}, std::size_t{7}, good.size() / 2, good.size() - 1}) {
        Write(std::vector<char>(good.begin(), good.begin() + static_cast<long>(keep)));
        AudioTable cut = SmallTable();
        EXPECT_FALSE(LoadSynthCache(path_, cut)) << keep;
    }
    EXPECT_FALSE(LoadSynthCache(dir_ + "/missing.cache", again));
}

TEST_F(SynthCacheTest, HeaderValuesOutsideTheirBoundsAreRefused) {
    const auto tap = AudioClipEnum::TAP_GENERIC;
    const auto count = AudioClipEnum::TIME_COUNTDOWN;
    constexpr std::int32_t kHuge = std::numeric_limits<std::int32_t>::max();
    struct Case {
        const char* what;
        Entry first;
        bool loads;
    };
    const std::vector<Case> cases = {
        {"plain mono", {tap, 22050, 1, 100}, true},
        {"lowest rate, stereo", {tap, 8000, 2, 100}, true},
        {"highest rate", {tap, 192000, 1, 100}, true},
        {"rate below 8 kHz", {tap, 7999, 1, 100}, false},
        {"rate above 192 kHz", {tap, 192001, 1, 100}, false},
        {"rate that overflows rate x channels", {tap, kHuge, 2, 100}, false},
        {"negative rate", {tap, -22050, 1, 100}, false},
        {"no channels", {tap, 22050, 0, 100}, false},
        {"three channels", {tap, 22050, 3, 99}, false},
        {"stereo with half a frame", {tap, 22050, 2, 101}, false},
    };
    for (const Case& c : cases) {
        Write(CraftedCache({c.first, {count, 22050, 1, 10}}));
        AudioTable table = SmallTable();
        EXPECT_EQ(LoadSynthCache(path_, table), c.loads) << c.what;
        if (!c.loads) {
            EXPECT_EQ(table.sfxData[0].clip, nullptr) << c.what;
        }
    }

    // A sample count past the end of the file, checksum and all.
    std::vector<char> longer = CraftedCache({{tap, 22050, 1, 100}, {count, 22050, 1, 10}});
    const std::size_t samplesField = 8 + 4 + 4 + 8 + 4 + 3 * 4;
    longer[samplesField] = longer[samplesField + 1] = longer[samplesField + 2] =
        static_cast<char>(0xff);
    Write(longer);
    AudioTable table = SmallTable();
    EXPECT_FALSE(LoadSynthCache(path_, table));
}

TEST_F(SynthCacheTest, ASymlinkAtTheTemporaryNameIsReplacedNotFollowed) {
    const std::string victim = dir_ + "/victim";
    {
        std::ofstream f(victim);
        f << "keep me";
    }
    ASSERT_EQ(symlink(victim.c_str(), (path_ + ".tmp").c_str()), 0);
    AudioTable table = SmallTable();
    SynthesizeAudioTable(table);
    std::string error;
    ASSERT_TRUE(SaveSynthCache(path_, table, error)) << error;
    std::ifstream f(victim);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(f), {}), "keep me");
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(path_)));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(path_ + ".tmp")));
    AudioTable again = SmallTable();
    EXPECT_TRUE(LoadSynthCache(path_, again));
}

TEST_F(SynthCacheTest, ANonRegularFileIsRefusedWithoutBlocking) {
    const std::string fifo = dir_ + "/fifo", folder = dir_ + "/folder", device = dir_ + "/zero";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directory(folder);
    std::filesystem::create_symlink("/dev/zero", device);
    for (const std::string& path : {fifo, folder, device}) {
        // A FIFO without a writer once hung start-up in open().
        EXPECT_EQ(InChild([&] {
                      AudioTable table = SmallTable();
                      return LoadSynthCache(path, table) ? 1 : 0;
                  }),
                  0)
            << path;
    }
    // The start-up path renders instead and puts a real cache in the FIFO's place.
    EXPECT_EQ(InChild([&] {
                  AudioTable table = SmallTable();
                  const bool cached = SynthesizeAudioTableCached(table, fifo);
                  return !cached && table.sfxData[0].clip != nullptr ? 0 : 1;
              }),
              0);
    EXPECT_TRUE(std::filesystem::is_regular_file(fifo));
}

TEST_F(SynthCacheTest, AFileOverTheBoundIsSkippedNotReadWhole) {
    AudioTable table = SmallTable();
    SynthesizeAudioTableCached(table, path_);
    const auto size = static_cast<std::size_t>(std::filesystem::file_size(path_));
    AudioTable under = SmallTable();
    EXPECT_TRUE(LoadSynthCache(path_, under, size));
    AudioTable over = SmallTable();
    EXPECT_FALSE(LoadSynthCache(path_, over, size - 1));
    EXPECT_EQ(over.sfxData[0].clip, nullptr);

    // Half a gigabyte of holes: once read into memory whole before being refused.
    std::filesystem::resize_file(path_, std::size_t{512} << 20);
    EXPECT_EQ(InChild([&] {
                  CapAddressSpace(std::size_t{256} << 20);
                  AudioTable big = SmallTable();
                  return LoadSynthCache(path_, big) ? 1 : 0;
              }),
              0);
}

}  // namespace
}  // namespace zt::game
