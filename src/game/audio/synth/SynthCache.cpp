#include "game/audio/synth/SynthCache.hpp"

#include <cassert>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

#include "base/Log.hpp"
#include "game/audio/synth/SynthRecipes.hpp"

namespace zt::game {
namespace {

constexpr char kMagic[8] = {'Z', 'T', 'S', 'Y', 'N', 'T', 'H', '1'};
constexpr std::uint32_t kFormat = 1;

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
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        out.push_back(static_cast<unsigned char>(static_cast<std::uint64_t>(v) >> (8 * i)));
    }
}

class Reader {
public:
    Reader(const unsigned char* data, std::size_t size) : data_(data), size_(size) {}
    template <class T>
    bool Get(T& v) {
        if (size_ - pos_ < sizeof(T)) return false;
        std::uint64_t x = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i) {
            x |= static_cast<std::uint64_t>(data_[pos_ + i]) << (8 * i);
        }
        v = static_cast<T>(x);
        pos_ += sizeof(T);
        return true;
    }
    std::size_t Left() const { return size_ - pos_; }
    // Little-endian 16-bit samples; the caller has checked that they are there.
    void Samples(std::vector<std::int16_t>& out) {
        const unsigned char* p = data_ + pos_;
        for (std::size_t i = 0; i < out.size(); ++i) {
            out[i] = static_cast<std::int16_t>(static_cast<std::uint16_t>(p[2 * i]) |
                                               static_cast<std::uint16_t>(p[2 * i + 1] << 8));
        }
        pos_ += 2 * out.size();
    }

private:
    const unsigned char* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

template <class Fn>
void ForEachEntry(const AudioTable& table, Fn&& fn) {
    for (const auto* set : {&table.sfxData, &table.bgmData, &table.ambData}) {
        for (const AudioData& d : *set) fn(d);
    }
}

}  // namespace

std::uint64_t AudioTableRecipeHash(const AudioTable& table) {
    std::vector<unsigned char> key;
    Put(key, static_cast<std::uint32_t>(kSynthRecipeVersion));
    ForEachEntry(table, [&](const AudioData& d) {
        Put(key, static_cast<std::int32_t>(d.id));
        key.insert(key.end(), d.recipe.begin(), d.recipe.end());
        key.push_back(0);
    });
    return Fnv(key.data(), key.size());
}

bool LoadSynthCache(const std::string& path, AudioTable& table) {
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) return false;
    const std::streamoff size = file.tellg();
    if (size <= 0 || size > (std::streamoff{1} << 30)) return false;
    std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
    file.seekg(0);
    if (!file.read(reinterpret_cast<char*>(bytes.data()), size)) return false;
    if (bytes.size() < sizeof kMagic + 8 || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
        return false;
    }
    const std::size_t body = bytes.size() - 8;
    std::uint64_t stored = 0;
    for (std::size_t i = 0; i < 8; ++i)
        stored |= static_cast<std::uint64_t>(bytes[body + i]) << (8 * i);
    if (Fnv(bytes.data(), body) != stored) return false;
    Reader r(bytes.data() + sizeof kMagic, body - sizeof kMagic);
    std::uint32_t format = 0, version = 0, count = 0;
    std::uint64_t hash = 0;
    if (!r.Get(format) || !r.Get(version) || !r.Get(hash) || !r.Get(count)) return false;
    if (format != kFormat || version != static_cast<std::uint32_t>(kSynthRecipeVersion) ||
        hash != AudioTableRecipeHash(table) || count != table.Size()) {
        return false;
    }
    std::vector<std::shared_ptr<const engine::AudioClip>> clips;
    bool ok = true;
    ForEachEntry(table, [&](const AudioData& d) {
        std::int32_t id = 0, rate = 0, channels = 0;
        std::uint32_t samples = 0;
        if (!ok || !r.Get(id) || !r.Get(rate) || !r.Get(channels) || !r.Get(samples) ||
            id != static_cast<std::int32_t>(d.id) || rate <= 0 || channels < 1 || channels > 2 ||
            r.Left() / 2 < samples) {
            ok = false;
            return;
        }
        auto clip = std::make_shared<engine::AudioClip>();
        clip->name = std::string(AudioClipName(d.id));
        clip->sampleRate = rate;
        clip->channels = channels;
        clip->samples.resize(samples);
        r.Samples(clip->samples);
        clips.push_back(std::move(clip));
    });
    if (!ok || r.Left() != 0) return false;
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
    ForEachEntry(table, [&](const AudioData& d) {
        if (d.clip)
            bytes += 4 * sizeof(std::uint32_t) + d.clip->samples.size() * sizeof(std::uint16_t);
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
        if (!d.clip) {
            complete = false;
            return;
        }
        Put(out, static_cast<std::int32_t>(d.id));
        Put(out, d.clip->sampleRate);
        Put(out, d.clip->channels);
        Put(out, static_cast<std::uint32_t>(d.clip->samples.size()));
        for (const std::int16_t s : d.clip->samples) Put(out, static_cast<std::uint16_t>(s));
    });
    if (!complete) {
        error = "the table has clips that were not rendered";
        return false;
    }
    Put(out, Fnv(out.data(), out.size()));
    assert(out.size() == bytes);
    const std::string temp = path + ".tmp";
    {
        std::ofstream file(temp, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(out.data()),
                   static_cast<std::streamsize>(out.size()));
        file.close();
        if (!file) {
            error = "cannot write " + temp;
            std::remove(temp.c_str());
            return false;
        }
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        error = "cannot replace " + path;
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

bool SynthesizeAudioTableCached(AudioTable& table, const std::string& cachePath) {
    if (LoadSynthCache(cachePath, table)) return true;
    SynthesizeAudioTable(table);
    std::string error;
    if (!SaveSynthCache(cachePath, table, error)) Log::Warning("Sound cache not written: " + error);
    return false;
}

}  // namespace zt::game
