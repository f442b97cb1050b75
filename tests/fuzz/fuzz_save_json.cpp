// The JSON form of the save. Whatever decodes must encode and decode back to
// the same buffer, in both forms, and be safe to apply to records.
#include <cstdint>
#include <string>
#include <string_view>

#include "SaveFuzzChecks.hpp"
#include "base/Log.hpp"
#include "rules/save/SaveCodec.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zt;
    using namespace zt::game;
    Log::SetSink({});
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    DataBuffer decoded;
    std::string error;
    if (!SaveCodec::DecodeJson(text, decoded, error)) {
        fuzz::Check(!error.empty() && decoded.chuncks.empty());
        return 0;
    }
    const std::string json = SaveCodec::EncodeJson(decoded);
    DataBuffer again;
    fuzz::Check(SaveCodec::DecodeJson(json, again, error));
    fuzz::Check(SaveCodec::EncodeJson(again) == json);  // the encoder's form is a fixed point
    fuzz::CheckDecodedSave(decoded);
    return 0;
}
