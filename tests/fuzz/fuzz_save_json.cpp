// The JSON form of the save. Whatever decodes must encode and decode back to
// the same buffer, in both forms, and be safe to apply to records.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/core/Log.hpp"
#include "game/save/SaveCodec.hpp"
#include "game/save/SaveLoadManager.hpp"
#include "game/save/SaveRecords.hpp"

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zt::game;
    Log::SetSink({});
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    DataBuffer decoded;
    std::string error;
    if (!SaveCodec::DecodeJson(text, decoded, error)) {
        Check(!error.empty() && decoded.chuncks.empty());
        return 0;
    }
    const std::string json = SaveCodec::EncodeJson(decoded);
    DataBuffer again;
    Check(SaveCodec::DecodeJson(json, again, error));
    Check(again == decoded);
    Check(SaveCodec::EncodeJson(again) == json);  // the encoder's form is a fixed point
    DataBuffer viaBinary;
    Check(SaveCodec::DecodeBinary(SaveCodec::EncodeBinary(decoded), viaBinary, error));
    Check(viaBinary == decoded);

    if (SaveLoadManager::ValidateRecords(decoded, error)) {
        LockableContent lock("level-0");
        PersistentData player(std::string(SaveLoadId::PersistentDataId), "English");
        for (const auto& chunk : decoded.chuncks) {
            lock.Load(chunk.jsonChunk);
            player.Load(chunk.jsonChunk);
        }
        std::vector<std::string> texts;
        lock.Save(texts);
        player.Save(texts);
    }
    return 0;
}
