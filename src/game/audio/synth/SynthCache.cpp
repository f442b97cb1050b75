/*
 * Packs the rendered clips of an audio table into one binary file and brings them back by mapping
 * it. The layout is little-endian: magic, format, recipe version, table hash and entry count, then
 * for each entry id, rate, channels, sample count and samples, and last a checksum over all that
 * precedes it. Loading verifies the checksum before it parses and fills the table only after the
 * whole file has been accepted. Loaded clips point into the mapping and share its ownership, so it
 * is unmapped when its last holder goes. Saving and loading must visit the entries in the same
 * order.
 */
#include "game/audio/synth/SynthCache.hpp"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cassert>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "base/Log.hpp"
#include "game/audio/synth/SynthRecipes.hpp"
#include "rules/save/AtomicFile.hpp"

namespace zt::game {
namespace {

constexpr char kMagic[8] = {'Z', 'T', 'S', 'Y', 'N', 'T', 'H', '1'};
constexpr std::uint32_t kFormat = 1;

// Order-sensitive, since each byte is mixed in before the multiplication; the unsigned product
// wraps by definition. Stored checksums and table hashes both depend on these constants, so
// changing one makes existing cache files fail to load.
std::uint64_t Fnv(const unsigned char* data, std::size_t size,
                  std::uint64_t h = 1469598103934665603ull) {
    for (std::size_t i = 0; i < size; ++i) {
        h ^= data[i];
        h *= 1099511628211ull;
    }
    return h;
}

template <class T>
void Put(std::vector<unsigned char>& out, T v) {
    // Lowest byte first whatever the machine: the 16-bit value 0x0102 goes out as 02 01. Widening
    // a negative value sign-extends it, but only the low sizeof(T) bytes are written, so Get
    // restores it.
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        out.push_back(static_cast<unsigned char>(static_cast<std::uint64_t>(v) >> (8 * i)));
    }
}

// A read-only private mapping of a whole file; clips share it through `keep`.
class Mapping final : public engine::ClipStorage {
public:
    Mapping(const unsigned char* data, std::size_t size) : data_(data), size_(size) {}
    ~Mapping() override { ::munmap(const_cast<unsigned char*>(data_), size_); }
    // A copy would unmap the same range a second time, so ownership is shared through shared_ptr
    // instead.
    Mapping(const Mapping&) = delete;
    Mapping& operator=(const Mapping&) = delete;
    const unsigned char* Data() const { return data_; }
    std::size_t Size() const { return size_; }

    // Drops the whole pages of the range from this process; never written, they
    // are read again from the file if the clip plays again.
    void Release(std::span<const std::int16_t> samples) const override {
        const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
        const auto from = reinterpret_cast<std::uintptr_t>(samples.data());
        const auto to = from + samples.size_bytes();
        // Rounds the start up and the end down, because the edge pages may also hold a
        // neighbouring clip's samples. With 4096-byte pages, 5000..13000 shrinks to 8192..12288,
        // one page. A range inside a single page leaves last at or below first and is skipped,
        // which also keeps the unsigned length from wrapping.
        const std::uintptr_t first = (from + page - 1) / page * page, last = to / page * page;
        if (last > first) {
            ::madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
        }
    }
    void ReleaseAll() const { ::madvise(const_cast<unsigned char*>(data_), size_, MADV_DONTNEED); }

private:
    const unsigned char* data_;
    std::size_t size_;
};

// Null for a missing, empty, oversized or non-regular file. O_NONBLOCK: opening
// a FIFO must not wait for a writer; it is refused by fstat before any read.
std::shared_ptr<const Mapping> MapFile(const std::string& path, std::size_t maxBytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // A missing file is the normal state before the first save, so it is not logged.
        if (errno != ENOENT) Log::Warning(path + ": " + std::strerror(errno));
        return nullptr;
    }
    struct stat st {};
    std::shared_ptr<const Mapping> mapping;
    if (::fstat(fd, &st) != 0) {
        Log::Warning(path + ": " + std::strerror(errno));
    } else if (!S_ISREG(st.st_mode)) {
        Log::Warning(path + ": not a regular file; the sounds are rendered again");
    } else if (st.st_size <= 0) {
        // Nothing to map; an empty cache is as good as none.
    } else if (static_cast<std::uint64_t>(st.st_size) > maxBytes) {
        Log::Warning(path + ": " + std::to_string(st.st_size) + " bytes, more than " +
                     std::to_string(maxBytes) + " a sound cache may hold; skipped");
    } else {
        const auto size = static_cast<std::size_t>(st.st_size);
        void* p = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
        if (p == MAP_FAILED) {
            Log::Warning(path + ": mmap: " + std::strerror(errno));
        } else {
            mapping = std::make_shared<const Mapping>(static_cast<const unsigned char*>(p), size);
        }
    }
    ::close(fd);
    // A mapping stays valid after its descriptor is closed; on the failed paths this is still
    // null.
    return mapping;
}

// Reads fields in the order Put wrote them. A failed Get leaves the position and the target
// unchanged, and Left() cannot wrap as long as callers of Take check the count first.
class Reader {
public:
    explicit Reader(std::span<const unsigned char> bytes) : bytes_(bytes) {}
    template <class T>
    bool Get(T& v) {
        if (Left() < sizeof(T)) return false;
        std::uint64_t x = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i) {
            x |= static_cast<std::uint64_t>(bytes_[pos_ + i]) << (8 * i);
        }
        v = static_cast<T>(x);
        pos_ += sizeof(T);
        return true;
    }
    std::size_t Left() const { return bytes_.size() - pos_; }
    // `count` little-endian 16-bit samples at the read position, which the caller
    // has checked are there.
    const unsigned char* Take(std::size_t count) {
        const unsigned char* p = bytes_.data() + pos_;
        pos_ += 2 * count;
        return p;
    }

private:
    std::span<const unsigned char> bytes_;
    std::size_t pos_ = 0;
};

// The clip's samples where they lie in the mapping; copied out only where the
// machine's byte order is not the file's.
void PointAt(engine::AudioClip& clip, const unsigned char* p, std::size_t count,
             const std::shared_ptr<const Mapping>& mapping) {
    // Viewing the bytes as 16-bit samples needs an even address. The mapping starts on a page
    // boundary, the first samples lie at 28 bytes of file header plus 16 of entry header, offset
    // 44, and each entry adds an even number of bytes. A new field of odd size would break this.
    if constexpr (std::endian::native == std::endian::little) {
        clip.view = {reinterpret_cast<const std::int16_t*>(p), count};
        clip.keep = mapping;
    } else {
        clip.samples.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            clip.samples[i] =
                static_cast<std::int16_t>(static_cast<std::uint16_t>(p[2 * i]) |
                                          static_cast<std::uint16_t>(p[2 * i + 1] << 8));
        }
    }
}

// The channel range is tested before the modulo, so a zero count cannot divide. `samples` counts
// all channels together: 7 samples in 2 channels is refused, while an empty clip passes.
bool Plausible(std::int32_t rate, std::int32_t channels, std::uint32_t samples) {
    return rate >= kMinCachedSampleRate && rate <= kMaxCachedSampleRate && channels >= 1 &&
           channels <= 2 && samples % static_cast<std::uint32_t>(channels) == 0;
}

template <class Fn>
void ForEachEntry(const AudioTable& table, Fn&& fn) {
    // This order of the three sets is part of the file layout and of the table hash; the loop that
    // hands out clips in LoadSynthCache has to follow it.
    for (const auto* set : {&table.sfxData, &table.bgmData, &table.ambData}) {
        for (const AudioData& d : *set) fn(d);
    }
}

void ReturnFreedMemory() {
#if defined(__GLIBC__)
    // Rendering freed tens of megabytes of float buffers in small pieces; give
    // the pages back rather than keep them resident for the whole run.
    ::malloc_trim(0);
#endif
}

}  // namespace

std::uint64_t AudioTableRecipeHash(const AudioTable& table) {
    std::vector<unsigned char> key;
    Put(key, static_cast<std::uint32_t>(kSynthRecipeVersion));
    ForEachEntry(table, [&](const AudioData& d) {
        Put(key, static_cast<std::int32_t>(d.id));
        key.insert(key.end(), d.recipe.begin(), d.recipe.end());
        // Marks where the recipe text ends, so its last characters cannot run into the bytes of
        // the next id.
        key.push_back(0);
    });
    return Fnv(key.data(), key.size());
}

bool LoadSynthCache(const std::string& path, AudioTable& table, std::size_t maxBytes) {
    const std::shared_ptr<const Mapping> mapping = MapFile(path, maxBytes);
    if (mapping == nullptr) return false;
    const std::span<const unsigned char> bytes(mapping->Data(), mapping->Size());
    // The size test comes first: it guarantees that the magic can be compared and that subtracting
    // the 8 checksum bytes does not wrap.
    if (bytes.size() < sizeof kMagic + 8 || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
        return false;
    }
    const std::size_t body = bytes.size() - 8;
    std::uint64_t stored = 0;
    for (std::size_t i = 0; i < 8; ++i)
        stored |= static_cast<std::uint64_t>(bytes[body + i]) << (8 * i);
    if (Fnv(bytes.data(), body) != stored) return false;
    // The reader sees only what lies between magic and checksum, so a fully parsed file leaves
    // nothing over.
    Reader r(bytes.subspan(sizeof kMagic, body - sizeof kMagic));
    std::uint32_t format = 0, version = 0, count = 0;
    std::uint64_t hash = 0;
    if (!r.Get(format) || !r.Get(version) || !r.Get(hash) || !r.Get(count)) return false;
    if (format != kFormat || version != static_cast<std::uint32_t>(kSynthRecipeVersion) ||
        hash != AudioTableRecipeHash(table) || count != table.Size()) {
        return false;
    }
    // Clips are collected here rather than in the table, so a bad entry halfway through leaves the
    // table as it was.
    std::vector<std::shared_ptr<const engine::AudioClip>> clips;
    bool ok = true;
    ForEachEntry(table, [&](const AudioData& d) {
        std::int32_t id = 0, rate = 0, channels = 0;
        std::uint32_t samples = 0;
        // ForEachEntry cannot stop early, so after a failure `ok` turns the remaining calls into
        // no-ops. Halving what is left instead of doubling `samples` avoids overflow: 10 bytes
        // left admit at most 5 samples.
        if (!ok || !r.Get(id) || !r.Get(rate) || !r.Get(channels) || !r.Get(samples) ||
            id != static_cast<std::int32_t>(d.id) || !Plausible(rate, channels, samples) ||
            r.Left() / 2 < samples) {
            ok = false;
            return;
        }
        auto clip = std::make_shared<engine::AudioClip>();
        clip->name = std::string(AudioClipName(d.id));
        clip->sampleRate = rate;
        clip->channels = channels;
        PointAt(*clip, r.Take(samples), samples, mapping);
        clips.push_back(std::move(clip));
    });
    if (!ok || r.Left() != 0) return false;
    // Checking the file read every page; they come back one clip at a time as
    // the clips play.
    mapping->ReleaseAll();
    std::size_t i = 0;
    for (auto* set : {&table.sfxData, &table.bgmData, &table.ambData}) {
        for (AudioData& d : *set) d.clip = clips[i++];
    }
    return true;
}

bool SaveSynthCache(const std::string& path, const AudioTable& table, std::string& error) {
    // One allocation of the final size: growing an 8 MB buffer by doubling leaves
    // the heap holding twice that after start-up.
    std::size_t bytes = sizeof kMagic + 3 * sizeof(std::uint32_t) + 2 * sizeof(std::uint64_t);
    // Must add up to exactly what is written below, as the assert checks. An empty table takes 36
    // bytes, and a clip of 1000 samples adds 16 + 2000.
    ForEachEntry(table, [&](const AudioData& d) {
        if (d.clip)
            bytes += 4 * sizeof(std::uint32_t) + d.clip->Samples().size() * sizeof(std::uint16_t);
    });
    std::vector<unsigned char> out;
    out.reserve(bytes);
    out.assign(kMagic, kMagic + sizeof kMagic);
    Put(out, kFormat);
    Put(out, static_cast<std::uint32_t>(kSynthRecipeVersion));
    Put(out, AudioTableRecipeHash(table));
    Put(out, static_cast<std::uint32_t>(table.Size()));
    bool complete = true;
    ForEachEntry(table, [&](const AudioData& d) {
        // The loader expects a record for each entry, so one missing clip abandons the save before
        // the file is touched.
        if (!d.clip) {
            complete = false;
            return;
        }
        const std::span<const std::int16_t> samples = d.clip->Samples();
        Put(out, static_cast<std::int32_t>(d.id));
        Put(out, d.clip->sampleRate);
        Put(out, d.clip->channels);
        Put(out, static_cast<std::uint32_t>(samples.size()));
        for (const std::int16_t s : samples) Put(out, static_cast<std::uint16_t>(s));
    });
    if (!complete) {
        error = "the table has clips that were not rendered";
        return false;
    }
    // The hash is computed before Put appends it, so it covers everything but itself, matching
    // `body` in the loader.
    Put(out, Fnv(out.data(), out.size()));
    assert(out.size() == bytes);
    const AtomicWriteResult written = AtomicFile::Write(
        path, std::string_view(reinterpret_cast<const char*>(out.data()), out.size()), false);
    if (!written.ok) error = written.error;
    return written.ok;
}

bool SynthesizeAudioTableCached(AudioTable& table, const std::string& cachePath) {
    if (LoadSynthCache(cachePath, table)) return true;
    SynthesizeAudioTable(table);
    std::string error;
    // A failed save costs only the next start: the rendered clips stay in the table and play from
    // memory. The same holds if the reload below fails, since it then leaves the table alone.
    if (!SaveSynthCache(cachePath, table, error)) {
        Log::Warning("Sound cache not written: " + error);
    } else {
        // Played from the new file like on every later start; the rendered copies go.
        LoadSynthCache(cachePath, table);
    }
    // Comes after the reload, which replaces the table's references to the rendered clips, so
    // their memory can be returned too.
    ReturnFreedMemory();
    return false;
}

}  // namespace zt::game
