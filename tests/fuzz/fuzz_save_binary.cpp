// The binary save decoder. Inputs starting with the magic are decoded as they
// are; any other input is taken as a payload and sealed with a valid header, so
// the structure parser is reached past the checksum. Whatever decodes must
// re-encode to the same bytes, decode again to the same buffer, survive the
// JSON form, and be safe to apply to records.
#include <cstdint>
#include <string>
#include <string_view>

#include "SaveFuzzChecks.hpp"
#include "base/Log.hpp"
#include "rules/save/SaveCodec.hpp"

namespace {

using namespace zt;
using namespace zt::game;

void PutU32(std::string& out, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

std::string Seal(std::string_view payload) {
    std::string file(SaveCodec::kMagic);
    PutU32(file, SaveCodec::kFormatVersion);
    PutU32(file, static_cast<std::uint32_t>(payload.size()));
    PutU32(file, SaveCodec::Crc32(payload));
    file.append(payload);
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Log::SetSink({});
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string bytes = input.substr(0, SaveCodec::kMagic.size()) == SaveCodec::kMagic
                                  ? std::string(input)
                                  : Seal(input);
    DataBuffer decoded;
    std::string error;
    if (!SaveCodec::DecodeBinary(bytes, decoded, error)) {
        fuzz::Check(!error.empty() && decoded.chuncks.empty());
        return 0;
    }
    fuzz::Check(SaveCodec::EncodeBinary(decoded) == bytes);
    fuzz::CheckDecodedSave(decoded);
    return 0;
}
