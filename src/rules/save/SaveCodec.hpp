#pragma once
// The save file's root structure and its two encodings. The binary form is ours:
//   "ZTSV" | version u32 | payload length u32 | CRC-32 of payload u32 | payload
// payload = chunk count u32, then per chunk: class name (u32 length + UTF-8),
// string count u32, strings (u32 length + UTF-8). All integers little-endian.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zt::game {

struct BufferChunk {
    BufferChunk() = default;
    explicit BufferChunk(std::string className) : classTypeName(std::move(className)) {}
    bool operator==(const BufferChunk&) const = default;

    std::string classTypeName;
    std::vector<std::string> jsonChunk;
};

struct DataBuffer {
    bool operator==(const DataBuffer&) const = default;

    std::vector<BufferChunk> chuncks;  // spelled as the file spells it
};

class SaveCodec {
public:
    static constexpr std::string_view kMagic = "ZTSV";
    static constexpr std::uint32_t kFormatVersion = 1;
    static constexpr std::size_t kHeaderSize = 16;

    // {"chuncks":[{"classTypeName":"...","jsonChunk":["..."]},...]}, compact.
    static std::string EncodeJson(const DataBuffer& buffer);
    static std::string EncodeBinary(const DataBuffer& buffer);

    // On failure `out` is left empty and `error` says why; nothing is half-filled.
    static bool DecodeJson(std::string_view text, DataBuffer& out, std::string& error);
    static bool DecodeBinary(std::string_view bytes, DataBuffer& out, std::string& error);

    // IEEE 802.3 CRC-32 (as zlib's crc32).
    static std::uint32_t Crc32(std::string_view bytes);
    static bool IsValidUtf8(std::string_view text);
};

}  // namespace zt::game
