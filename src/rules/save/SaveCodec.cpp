/*
 * Converts a DataBuffer to and from two forms, JSON text and a binary file with a checksummed
 * header. The encoders build the whole output in memory; the decoders clear `out`, build a
 * separate result and move it over only once everything has been accepted. Binary decoding runs
 * from the outside in: the header fields first, then the CRC over the payload, then PayloadReader,
 * which checks the structure in one pass and copies it in a second. The UTF-8 check is also used
 * by the preferences store.
 */
#include "rules/save/SaveCodec.hpp"

#include <algorithm>
#include <array>

#include <nlohmann/json.hpp>

namespace zt::game {
namespace {

// Eight tables so the checksum takes eight bytes per step (slicing-by-8).
using CrcTables = std::array<std::array<std::uint32_t, 256>, 8>;
// Table 0 holds the CRC step for one byte, using the bit-reversed polynomial: for i = 128 seven
// shifts bring the bit down to 1, and the eighth step gives 0xEDB88320. Table k holds the effect
// of that byte followed by k zero bytes.
constexpr CrcTables MakeCrcTables() {
    CrcTables t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1U) != 0 ? 0xEDB88320U ^ (c >> 1) : c >> 1;
        t[0][i] = c;
    }
    // Needs table 0 complete, because each entry looks up t[0] at an arbitrary index; that is why
    // this is a second loop. Each table extends the one before it by one zero byte.
    for (std::size_t i = 0; i < 256; ++i) {
        for (std::size_t k = 1; k < 8; ++k)
            t[k][i] = (t[k - 1][i] >> 8) ^ t[0][t[k - 1][i] & 0xFFU];
    }
    return t;
}
constexpr CrcTables kCrcTables = MakeCrcTables();

// Low byte first whatever the host's byte order: 0x01020304 is stored as 04 03 02 01.
void PutU32(std::string& out, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<char>(static_cast<unsigned char>((v >> shift) & 0xFFU)));
    }
}

// Does no bounds check: the caller must have made sure that four bytes exist at `at`. The cast to
// unsigned char matters, since a negative char such as 0xFF would sign-extend and overwrite the
// higher bytes.
std::uint32_t GetU32(std::string_view bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        v |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    }
    return v;
}

void PutString(std::string& out, std::string_view s) {
    PutU32(out, static_cast<std::uint32_t>(s.size()));
    out.append(s);
}

// Walks the payload twice: once to check every length against the bytes left
// (nothing allocated, so a hostile count cannot make us reserve gigabytes), then
// again to fill the buffer with exact sizes.
class PayloadReader {
public:
    explicit PayloadReader(std::string_view payload) : bytes(payload) {}

    // A null `out` means check only; otherwise the same steps fill the buffer. The position is
    // reset on entry so one reader can do both passes. The filling pass skips the UTF-8 test, so
    // it must follow a successful checking pass over the same bytes.
    bool Walk(DataBuffer* out, std::string& error) {
        pos = 0;
        std::uint32_t chunkCount = 0;
        // The smallest chunk takes 8 bytes, an empty name's length plus a string count. With 20
        // payload bytes, 16 remain after this count, so a chunk count above 2 is refused.
        if (!ReadCount(chunkCount, 8, "chunk count", error)) return false;
        if (out != nullptr) out->chuncks.reserve(chunkCount);
        for (std::uint32_t c = 0; c < chunkCount; ++c) {
            BufferChunk* chunk = nullptr;
            // The pointer is used only until the next chunk is added, and the reserve above
            // already made room for all of them, so it does not dangle.
            if (out != nullptr) chunk = &out->chuncks.emplace_back();
            if (!ReadString(chunk != nullptr ? &chunk->classTypeName : nullptr, "class name",
                            error)) {
                return false;
            }
            std::uint32_t stringCount = 0;
            // Even an empty string takes 4 bytes for its length, hence the minimum of 4.
            if (!ReadCount(stringCount, 4, "string count", error)) return false;
            if (chunk != nullptr) chunk->jsonChunk.reserve(stringCount);
            for (std::uint32_t s = 0; s < stringCount; ++s) {
                std::string* text = chunk != nullptr ? &chunk->jsonChunk.emplace_back() : nullptr;
                if (!ReadString(text, "record text", error)) return false;
            }
        }
        // The chunks must use up the payload exactly; leftover bytes mean that the counts and the
        // data disagree.
        if (pos != bytes.size()) {
            error = std::to_string(bytes.size() - pos) + " trailing bytes after the last chunk";
            return false;
        }
        return true;
    }

private:
    // Cannot wrap below zero, because `pos` advances only after a check that the bytes are there.
    std::size_t Left() const { return bytes.size() - pos; }

    bool ReadU32(std::uint32_t& v, const char* what, std::string& error) {
        if (Left() < 4) {
            error = std::string("truncated ") + what + " at payload offset " + std::to_string(pos);
            return false;
        }
        v = GetU32(bytes, pos);
        pos += 4;
        return true;
    }

    // A count of items that each take at least `minItemBytes` cannot exceed what is left.
    bool ReadCount(std::uint32_t& n, std::size_t minItemBytes, const char* what,
                   std::string& error) {
        const std::size_t at = pos;
        if (!ReadU32(n, what, error)) return false;
        // Dividing what is left, rather than multiplying the count, keeps the test free of
        // overflow.
        if (n > Left() / minItemBytes) {
            error = std::string(what) + " " + std::to_string(n) + " at payload offset " +
                    std::to_string(at) + " exceeds the " + std::to_string(Left()) + " bytes left";
            return false;
        }
        return true;
    }

    bool ReadString(std::string* out, const char* what, std::string& error) {
        const std::size_t at = pos;
        std::uint32_t length = 0;
        if (!ReadU32(length, what, error)) return false;
        // Comparing with the bytes left avoids a sum of `pos` and `length` that could overflow.
        // The offset in the messages is that of the length field, not of the text.
        if (length > Left()) {
            error = std::string(what) + " length " + std::to_string(length) +
                    " at payload offset " + std::to_string(at) + " exceeds the " +
                    std::to_string(Left()) + " bytes left";
            return false;
        }
        const std::string_view text = bytes.substr(pos, length);
        if (out == nullptr && !SaveCodec::IsValidUtf8(text)) {
            error = std::string(what) + " at payload offset " + std::to_string(at) +
                    " is not valid UTF-8";
            return false;
        }
        if (out != nullptr) out->assign(text);
        pos += length;
        return true;
    }

    // A view only: the payload must outlive the reader.
    std::string_view bytes;
    std::size_t pos = 0;
};

}  // namespace

// Starts from all ones and inverts at the end, so empty input gives 0. The nine bytes "123456789"
// take one eight-byte step and one single-byte step and give 0xCBF43926.
std::uint32_t SaveCodec::Crc32(std::string_view bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t n = bytes.size();
    const std::uint32_t* t0 = kCrcTables[0].data();
    const std::uint32_t* t1 = kCrcTables[1].data();
    const std::uint32_t* t2 = kCrcTables[2].data();
    const std::uint32_t* t3 = kCrcTables[3].data();
    const std::uint32_t* t4 = kCrcTables[4].data();
    const std::uint32_t* t5 = kCrcTables[5].data();
    const std::uint32_t* t6 = kCrcTables[6].data();
    const std::uint32_t* t7 = kCrcTables[7].data();
    std::uint32_t c = 0xFFFFFFFFU;
    for (; n >= 8; n -= 8, p += 8) {
        // Built from single bytes, so neither the host's byte order nor the alignment of `p`
        // matters. The running checksum is mixed into these first four bytes only.
        const std::uint32_t lo =
            c ^ (static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
                 static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24);
        // Each byte uses the table numbered by how many bytes follow it in the block: p[0] has
        // seven after it and uses t7, p[7] has none and uses t0.
        c = t7[lo & 0xFFU] ^ t6[(lo >> 8) & 0xFFU] ^ t5[(lo >> 16) & 0xFFU] ^ t4[lo >> 24] ^
            t3[p[4]] ^ t2[p[5]] ^ t1[p[6]] ^ t0[p[7]];
    }
    for (; n > 0; --n, ++p) c = t0[(c ^ *p) & 0xFFU] ^ (c >> 8);
    return c ^ 0xFFFFFFFFU;
}

// Accepts empty text and embedded zero bytes. Lead bytes 0x80 to 0xC1 and those above 0xF4 are
// refused outright: they are stray continuations, overlong two-byte forms or values beyond
// Unicode.
bool SaveCodec::IsValidUtf8(std::string_view text) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        const auto b0 = static_cast<unsigned char>(text[i]);
        if (b0 < 0x80) {
            ++i;
            continue;
        }
        std::size_t len = 0;
        unsigned char lo = 0x80;
        unsigned char hi = 0xBF;
        if (b0 >= 0xC2 && b0 <= 0xDF) {
            len = 2;
        } else if (b0 >= 0xE0 && b0 <= 0xEF) {
            len = 3;
            if (b0 == 0xE0) lo = 0xA0;  // overlong
            if (b0 == 0xED) hi = 0x9F;  // surrogates
        } else if (b0 >= 0xF0 && b0 <= 0xF4) {
            len = 4;
            if (b0 == 0xF0) lo = 0x90;  // overlong
            if (b0 == 0xF4) hi = 0x8F;  // above U+10FFFF
        } else {
            return false;
        }
        // Must precede the reads below, which would otherwise run past the end when a sequence is
        // cut short.
        if (n - i < len) return false;
        // Only the second byte has a narrowed range. E0 80 80 fails because 0x80 is below 0xA0,
        // and ED A0 80, which would be U+D800, fails because 0xA0 is above 0x9F.
        const auto b1 = static_cast<unsigned char>(text[i + 1]);
        if (b1 < lo || b1 > hi) return false;
        for (std::size_t k = 2; k < len; ++k) {
            const auto b = static_cast<unsigned char>(text[i + k]);
            if (b < 0x80 || b > 0xBF) return false;
        }
        i += len;
    }
    return true;
}

std::string SaveCodec::EncodeJson(const DataBuffer& buffer) {
    nlohmann::ordered_json chunks = nlohmann::ordered_json::array();
    for (const auto& chunk : buffer.chuncks) {
        nlohmann::ordered_json c;
        c["classTypeName"] = chunk.classTypeName;
        c["jsonChunk"] = chunk.jsonChunk;
        chunks.push_back(std::move(c));
    }
    nlohmann::ordered_json root;
    root["chuncks"] = std::move(chunks);
    // With the replace handler, invalid UTF-8 in a record becomes U+FFFD instead of making dump
    // throw.
    return root.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// Keys other than the three looked up are ignored, but one wrong entry rejects the whole text.
// Record strings are taken as they are; any JSON inside them is not parsed here.
bool SaveCodec::DecodeJson(std::string_view text, DataBuffer& out, std::string& error) {
    out.chuncks.clear();
    const auto root = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded()) {
        error = "not valid JSON";
        return false;
    }
    if (!root.is_object()) {
        error = "the root is not an object";
        return false;
    }
    const auto chunksIt = root.find("chuncks");
    if (chunksIt == root.end() || !chunksIt->is_array()) {
        error = "no \"chuncks\" array";
        return false;
    }
    DataBuffer result;
    result.chuncks.reserve(chunksIt->size());
    std::size_t index = 0;
    for (const auto& c : *chunksIt) {
        const std::string where = "chuncks[" + std::to_string(index++) + "]";
        if (!c.is_object()) {
            error = where + " is not an object";
            return false;
        }
        const auto nameIt = c.find("classTypeName");
        if (nameIt == c.end() || !nameIt->is_string()) {
            error = where + " has no string \"classTypeName\"";
            return false;
        }
        const auto listIt = c.find("jsonChunk");
        if (listIt == c.end() || !listIt->is_array()) {
            error = where + " has no \"jsonChunk\" array";
            return false;
        }
        BufferChunk chunk(nameIt->get<std::string>());
        chunk.jsonChunk.reserve(listIt->size());
        for (const auto& s : *listIt) {
            if (!s.is_string()) {
                error = where + ".jsonChunk holds a value that is not a string";
                return false;
            }
            chunk.jsonChunk.push_back(s.get<std::string>());
        }
        result.chuncks.push_back(std::move(chunk));
    }
    out = std::move(result);
    return true;
}

std::string SaveCodec::EncodeBinary(const DataBuffer& buffer) {
    // Mirrors the writes below so that the reserve is exact. One chunk named "A" holding the
    // string "{}" needs 4 + (4 + 1 + 4) + (4 + 2) = 19 bytes, or 35 with the header.
    std::size_t payloadSize = 4;
    for (const auto& chunk : buffer.chuncks) {
        payloadSize += 4 + chunk.classTypeName.size() + 4;
        for (const auto& s : chunk.jsonChunk) payloadSize += 4 + s.size();
    }
    std::string payload;
    payload.reserve(payloadSize);
    PutU32(payload, static_cast<std::uint32_t>(buffer.chuncks.size()));
    for (const auto& chunk : buffer.chuncks) {
        PutString(payload, chunk.classTypeName);
        PutU32(payload, static_cast<std::uint32_t>(chunk.jsonChunk.size()));
        for (const auto& s : chunk.jsonChunk) PutString(payload, s);
    }

    // The payload is finished before the header because its length and checksum come first in the
    // file.
    std::string out;
    out.reserve(kHeaderSize + payload.size());
    out.append(kMagic);
    PutU32(out, kFormatVersion);
    PutU32(out, static_cast<std::uint32_t>(payload.size()));
    PutU32(out, Crc32(payload));
    out.append(payload);
    return out;
}

bool SaveCodec::DecodeBinary(std::string_view bytes, DataBuffer& out, std::string& error) {
    out.chuncks.clear();
    // Compares only as many magic bytes as there are, so a file cut to "ZT" is reported as a
    // truncated header, 2 of 16 bytes, while one starting with other letters is reported as bad
    // magic.
    const std::size_t magicBytes = std::min(bytes.size(), kMagic.size());
    if (bytes.substr(0, magicBytes) != kMagic.substr(0, magicBytes)) {
        error = "not a Zentaro save (bad magic)";
        return false;
    }
    if (bytes.size() < kHeaderSize) {
        error = "truncated header (" + std::to_string(bytes.size()) + " of " +
                std::to_string(kHeaderSize) + " bytes)";
        return false;
    }
    const std::uint32_t version = GetU32(bytes, 4);
    if (version != kFormatVersion) {
        error = "unsupported format version " + std::to_string(version);
        return false;
    }
    const std::uint32_t length = GetU32(bytes, 8);
    const std::size_t available = bytes.size() - kHeaderSize;
    if (length > available) {
        error = "truncated: payload length " + std::to_string(length) + " but " +
                std::to_string(available) + " bytes follow the header";
        return false;
    }
    if (length < available) {
        error = std::to_string(available - length) + " trailing bytes after the payload";
        return false;
    }
    // The two length checks leave exactly the declared payload here, so no end is needed.
    const std::string_view payload = bytes.substr(kHeaderSize);
    const std::uint32_t crc = GetU32(bytes, 12);
    if (Crc32(payload) != crc) {
        error = "checksum mismatch";
        return false;
    }
    // A matching checksum does not prove that the counts and lengths inside fit together, so the
    // first walk checks them before anything is allocated for the result.
    PayloadReader reader(payload);
    if (!reader.Walk(nullptr, error)) return false;
    DataBuffer result;
    if (!reader.Walk(&result, error)) return false;
    out = std::move(result);
    return true;
}

}  // namespace zt::game
