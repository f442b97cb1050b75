#pragma once
// A save folder set to a point of the game before it starts: the save a first
// run leaves, its records then changed (levels and regions opened, completed,
// starred; the player's flags and coins), written back the way the game
// writes it.

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "rules/save/SaveCodec.hpp"

namespace zt::test {

struct SaveEdits {
    // Record id -> fields to set ("Level_Veneto_Art" -> {"completed": true, "stars": 3}).
    std::map<std::string, nlohmann::json> records;
    // Fields of the player's record.
    nlohmann::json player = nlohmann::json::object();
};

// Rewrites `folder`/Saves.zt; false (with `error`) when it cannot be read or written.
inline bool EditSave(const std::string& folder, const SaveEdits& edits, std::string& error) {
    const std::string path = folder + "/Saves.zt";
    std::stringstream bytes;
    bytes << std::ifstream(path, std::ios::binary).rdbuf();
    game::DataBuffer buffer;
    if (!game::SaveCodec::DecodeBinary(bytes.str(), buffer, error)) return false;
    for (game::BufferChunk& chunk : buffer.chuncks) {
        if (chunk.jsonChunk.empty()) continue;
        nlohmann::json record = nlohmann::json::parse(chunk.jsonChunk[0], nullptr, false);
        if (!record.is_object()) continue;
        const std::string id = record.value("id", "");
        if (auto it = edits.records.find(id); it != edits.records.end()) record.update(it->second);
        if (id == "PersistentData") record.update(edits.player);
        chunk.jsonChunk[0] = record.dump();
    }
    std::filesystem::remove(path + ".bak");
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << game::SaveCodec::EncodeBinary(buffer);
    return static_cast<bool>(out);
}

// The player's record of the save in `folder`, or null.
inline nlohmann::json SavedPlayer(const std::string& folder) {
    std::stringstream bytes;
    bytes << std::ifstream(folder + "/Saves.zt", std::ios::binary).rdbuf();
    game::DataBuffer buffer;
    std::string error;
    if (!game::SaveCodec::DecodeBinary(bytes.str(), buffer, error)) return nullptr;
    for (const game::BufferChunk& chunk : buffer.chuncks) {
        if (chunk.jsonChunk.empty()) continue;
        nlohmann::json record = nlohmann::json::parse(chunk.jsonChunk[0], nullptr, false);
        if (record.is_object() && record.value("id", "") == "PersistentData") return record;
    }
    return nullptr;
}

}  // namespace zt::test
