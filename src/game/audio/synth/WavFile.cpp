/*
 * Encodes a clip as a 16-bit PCM WAV image in memory, a 44-byte header followed by the samples,
 * and writes that image to disk in one go. The fields are put out byte by byte, lowest first, so
 * the result does not depend on the machine's byte order.
 */
#include "game/audio/synth/WavFile.hpp"

#include <cerrno>
#include <cstring>
#include <fstream>

namespace zt::game {
namespace {

void Put32(std::vector<unsigned char>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
void Put16(std::vector<unsigned char>& out, std::uint16_t v) {
    out.push_back(static_cast<unsigned char>(v & 0xffu));
    out.push_back(static_cast<unsigned char>(v >> 8));
}
void PutTag(std::vector<unsigned char>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(tag[i]));
}

}  // namespace

std::vector<unsigned char> EncodeWav(const engine::AudioClip& clip) {
    // A zero or negative channel count or rate becomes 1, so the header fields derived from them
    // are not zero.
    const auto channels = static_cast<std::uint16_t>(clip.channels > 0 ? clip.channels : 1);
    const auto rate = static_cast<std::uint32_t>(clip.sampleRate > 0 ? clip.sampleRate : 1);
    const auto dataBytes = static_cast<std::uint32_t>(clip.Samples().size() * 2);
    std::vector<unsigned char> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // Counts what follows this field: the 44-byte header less its first 8 bytes, plus the samples.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, channels);
    Put32(out, rate);
    // Bytes per second: 22050 Hz mono gives 44100.
    Put32(out, rate * channels * 2u);
    Put16(out, static_cast<std::uint16_t>(channels * 2u));
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (const std::int16_t s : clip.Samples()) Put16(out, static_cast<std::uint16_t>(s));
    return out;
}

bool WriteWavFile(const std::string& path, const engine::AudioClip& clip, std::string& error) {
    const std::vector<unsigned char> bytes = EncodeWav(clip);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        error = std::strerror(errno);
        return false;
    }
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    file.close();
    // Tested after close, which flushes the buffer, so a late failure such as a full disk is
    // reported too.
    if (!file) {
        error = "write failed";
        return false;
    }
    return true;
}

}  // namespace zt::game
