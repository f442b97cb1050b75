#pragma once
// What both save fuzzers ask of a buffer that decoded: it survives a trip
// through either form, and applying it to the records neither crashes nor
// leaves them unsaveable. A failed check aborts, which the fuzzer reports.

#include <cstdlib>
#include <string>
#include <vector>

#include "rules/save/SaveCodec.hpp"
#include "rules/save/SaveLoadManager.hpp"
#include "rules/save/SaveRecords.hpp"

namespace zt::game::fuzz {

inline void Check(bool ok) {
    if (!ok) std::abort();
}

inline void CheckDecodedSave(const DataBuffer& decoded) {
    std::string error;
    DataBuffer viaBinary;
    Check(SaveCodec::DecodeBinary(SaveCodec::EncodeBinary(decoded), viaBinary, error));
    Check(viaBinary == decoded);
    DataBuffer viaJson;
    Check(SaveCodec::DecodeJson(SaveCodec::EncodeJson(decoded), viaJson, error));
    Check(viaJson == decoded);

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
}

}  // namespace zt::game::fuzz
