// libFuzzer: the sound cache reader on arbitrary files. Each input is tried as
// it is and with its checksum made right, so the fuzzer reaches the entries
// rather than stopping at the checksum. A cache it accepts gives every entry a
// clip whose values are in bounds and whose samples all lie in the file.

#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "game/audio/synth/SynthCache.hpp"

namespace {

void Check(bool condition) {
    if (!condition) __builtin_trap();
}

// The entries the seeds were written for (their recipe hash is in the seeds).
zt::game::AudioTable SmallTable() {
    using namespace zt::game;
    AudioTable t;
    t.sfxData.push_back({AudioClipEnum::TAP_GENERIC, AudioType::SFX, "tap_generic", nullptr});
    t.sfxData.push_back({AudioClipEnum::TIME_COUNTDOWN, AudioType::SFX, "time_countdown", nullptr});
    return t;
}

const std::string& Path() {
    static const std::string path = "/tmp/zt_fuzz_audio_cache_" + std::to_string(::getpid());
    return path;
}

void WriteFile(const std::vector<std::uint8_t>& bytes) {
    const int fd = ::open(Path().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    Check(fd >= 0);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        Check(n > 0);
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
}

void TryLoad(const std::vector<std::uint8_t>& bytes) {
    using namespace zt::game;
    WriteFile(bytes);
    AudioTable table = SmallTable();
    if (!LoadSynthCache(Path(), table)) {
        for (const AudioData& d : table.sfxData) Check(d.clip == nullptr);
        return;
    }
    std::size_t total = 0;
    for (const AudioData& d : table.sfxData) {
        Check(d.clip != nullptr);
        Check(d.clip->sampleRate >= kMinCachedSampleRate &&
              d.clip->sampleRate <= kMaxCachedSampleRate);
        Check(d.clip->channels == 1 || d.clip->channels == 2);
        const auto samples = d.clip->Samples();
        Check(samples.size() % static_cast<std::size_t>(d.clip->channels) == 0);
        const float length = d.clip->LengthSeconds();
        Check(length >= 0.0f && length < 1e6f);
        static volatile long sink = 0;
        long sum = 0;
        for (const std::int16_t s : samples) sum += s;  // every sample is readable
        sink = sum;
        total += 2 * samples.size();
    }
    Check(total < bytes.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> bytes(data, data + size);
    TryLoad(bytes);
    if (bytes.size() >= 16) {
        std::uint64_t h = 1469598103934665603ull;
        for (std::size_t i = 0; i + 8 < bytes.size(); ++i) {
            h ^= bytes[i];
            h *= 1099511628211ull;
        }
        for (std::size_t i = 0; i < 8; ++i) {
            bytes[bytes.size() - 8 + i] = static_cast<std::uint8_t>(h >> (8 * i));
        }
        TryLoad(bytes);
    }
    return 0;
}
