/*
 * Moves registered records to a save file and back through a DataBuffer, whose chunks each pair a
 * class name with JSON record texts. Save fills the buffer from the records, encodes it and passes
 * the bytes to AtomicFile. Load works in two phases: ReadSaveFile reads, decodes and parses a
 * whole file, and only then does ApplyRecords change the records, trying the main file first and
 * its backup second. Records must be registered before Load, because an entry that matches no
 * registered record is dropped. Both directions build the path with ComputeFilePath, so folder,
 * file name and save type must agree between them.
 */
#include "rules/save/SaveLoadManager.hpp"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <unordered_map>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "base/Log.hpp"
#include "rules/save/AtomicFile.hpp"
#include "rules/save/Preferences.hpp"
#include "rules/save/SaveFolder.hpp"

namespace zt::game {
namespace {

// An empty folder leaves the name relative, and a trailing slash is not doubled: "a" and "a/"
// joined with "b" both give "a/b".
std::string Join(const std::string& folder, std::string_view name) {
    if (folder.empty()) return std::string(name);
    if (folder.back() == '/') return folder + std::string(name);
    return folder + "/" + std::string(name);
}

struct ParsedRecord {
    std::string id;
    nlohmann::json json;
};

// Parses every record text of the buffer. Nothing is applied until all of them
// are known to be good, so a damaged file never leaves records half-loaded.
bool ParseRecords(const DataBuffer& buffer, std::vector<ParsedRecord>* known, std::string& error) {
    for (std::size_t c = 0; c < buffer.chuncks.size(); ++c) {
        const auto& chunk = buffer.chuncks[c];
        const bool isKnown = SaveLoadManager::IsKnownClass(chunk.classTypeName);
        for (std::size_t s = 0; s < chunk.jsonChunk.size(); ++s) {
            // With exceptions turned off, broken text parses to a discarded value. That is not an
            // object either, so the one check below catches both bad syntax and a wrong top-level
            // type.
            auto j = nlohmann::json::parse(chunk.jsonChunk[s], nullptr, false);
            if (!j.is_object()) {
                error = "record " + std::to_string(s) + " of chunk " + std::to_string(c) +
                        (j.is_discarded() ? " is not valid JSON" : " is not a JSON object");
                return false;
            }
            // Records of unknown classes have passed the JSON check by now, so a broken one still
            // rejects the file, but they are not collected. A null `known` is how ValidateRecords
            // asks for the check alone.
            if (!isKnown || known == nullptr) continue;
            const auto idIt = j.find("id");
            if (idIt == j.end() || !idIt->is_string()) continue;  // matches no record
            // The id is copied out before `j` is moved, since `idIt` points into `j`.
            std::string id = idIt->get<std::string>();
            known->push_back({std::move(id), std::move(j)});
        }
    }
    return true;
}

// Reads, decodes and checks one file; `records` gets the entries to apply.
bool ReadSaveFile(const std::string& path, ESaveType type, DataBuffer& out,
                  std::vector<ParsedRecord>& records, std::string& error, bool& missing) {
    out.chuncks.clear();
    records.clear();
    std::string bytes;
    if (!AtomicFile::Read(path, bytes, error, SaveLoadManager::kMaxFileBytes, &missing)) {
        return false;
    }
    std::string reason;
    const bool decoded = type == ESaveType::Json ? SaveCodec::DecodeJson(bytes, out, reason)
                                                 : SaveCodec::DecodeBinary(bytes, out, reason);
    if (!decoded || !ParseRecords(out, &records, reason)) {
        // Drops whatever was decoded before the failure, so a rejected file hands nothing to the
        // caller.
        out.chuncks.clear();
        records.clear();
        error = path + ": " + reason;
        return false;
    }
    return true;
}

// Each record takes, in file order, every entry carrying its id (so the last
// duplicate wins field by field); entries matching no record are ignored.
void ApplyRecords(const DataBuffer& buffer, const std::vector<ParsedRecord>& entries,
                  const std::vector<SaveLoadData*>& dataList) {
    std::unordered_set<std::string_view> unknown;
    for (const auto& chunk : buffer.chuncks) {
        // The set insert succeeds once per name, so a class with many chunks is warned about a
        // single time.
        if (!SaveLoadManager::IsKnownClass(chunk.classTypeName) &&
            unknown.insert(chunk.classTypeName).second) {
            Log::Warning("Save Load Manager, unknown record class skipped: " + chunk.classTypeName);
        }
    }
    // Maps each id to its positions in file order. Ids A, B, A give A the list 0, 2: record A
    // takes entry 0 and then entry 2, and a field found only in entry 0 survives. The keys are
    // views into `entries`, which must stay unchanged while the map is in use.
    std::unordered_map<std::string_view, std::vector<std::size_t>> byId;
    for (std::size_t i = 0; i < entries.size(); ++i) byId[entries[i].id].push_back(i);
    for (SaveLoadData* record : dataList) {
        const auto it = byId.find(record->Id());
        if (it == byId.end()) continue;
        for (const std::size_t i : it->second) {
            if (record->GetDataById(entries[i].id) == record) {
                record->OverwriteFrom(entries[i].json);
            }
        }
    }
}

}  // namespace

// The extension follows the format, so a Json manager and a Binary manager on the same folder look
// for different files.
SaveLoadManager::SaveLoadManager(std::string saveFolder, ESaveType type)
    : folder(std::move(saveFolder)),
      saveType(type),
      extension(type == ESaveType::Json ? ".json" : ".zt") {}

void SaveLoadManager::Register(ISaveLoadRoot& saveLoadRoot) {
    Register(saveLoadRoot.GetData());
}

// Only the pointers are stored, so the records must also stay at the same address after
// registration. Registering adds to the list and does not replace earlier records.
void SaveLoadManager::Register(const std::vector<SaveLoadData*>& records) {
    for (SaveLoadData* record : records) {
        if (record != nullptr) dataList.push_back(record);
    }
}

std::size_t SaveLoadManager::CheckForUniqueId() const {
    std::unordered_set<std::string_view> seen;
    std::unordered_set<std::string_view> reported;
    for (const SaveLoadData* record : dataList) {
        // The second set makes each shared id count once: ids a, a, a, b, b log two warnings and
        // return 2.
        if (!seen.insert(record->Id()).second && reported.insert(record->Id()).second) {
            Log::Warning("Save Load Manager, id shared by several records: " + record->Id());
        }
    }
    return reported.size();
}

bool SaveLoadManager::IsKnownClass(std::string_view classTypeName) {
    return std::find(std::begin(kKnownClasses), std::end(kKnownClasses), classTypeName) !=
           std::end(kKnownClasses);
}

bool SaveLoadManager::ValidateRecords(const DataBuffer& buffer, std::string& error) {
    return ParseRecords(buffer, nullptr, error);
}

std::string SaveLoadManager::ComputeFilePath(std::string_view fileName, std::string_view folderName,
                                             std::string* error) const {
    const std::string dir = folderName.empty() ? folder : Join(folder, folderName);
    std::error_code ec;
    // A folder that already exists is no error here, so `ec` alone tells failure. An empty `dir`
    // skips the call and leaves the path relative to the working directory.
    if (!dir.empty()) std::filesystem::create_directories(dir, ec);
    if (ec) {
        if (error != nullptr) *error = "cannot create " + dir + ": " + ec.message();
        return {};
    }
    std::string path = Join(dir, fileName);
    // Appended rather than substituted, so a dot in the name survives: "a.b" becomes "a.b.zt".
    path += extension;
    Log::Debug("Save Load Manager: Path = " + path);
    return path;
}

SaveResult SaveLoadManager::Save(std::string_view fileName, std::string_view folderName) {
    SaveResult result;
    const std::string path = ComputeFilePath(fileName, folderName, &result.error);
    // Empty can only mean failure, because a successful path ends in the extension.
    if (path.empty()) {
        Log::Warning("Save Load Manager, save failed: " + result.error);
        return result;
    }
    dataBuffer.chuncks.clear();
    dataBuffer.chuncks.reserve(dataList.size());
    // Each record gets a chunk of its own, even when classes repeat: three LockableContent records
    // make three chunks with one text each.
    for (const SaveLoadData* record : dataList) {
        BufferChunk chunk{std::string(record->ClassTypeName())};
        record->Save(chunk.jsonChunk);
        dataBuffer.chuncks.push_back(std::move(chunk));
    }
    const std::string bytes = saveType == ESaveType::Json ? SaveCodec::EncodeJson(dataBuffer)
                                                          : SaveCodec::EncodeBinary(dataBuffer);
    const auto written = AtomicFile::Write(path, bytes, true);
    result.ok = written.ok;
    result.error = written.error;
    if (!result.ok) Log::Warning("Save Load Manager, save failed: " + result.error);
    return result;
}

LoadOutcome SaveLoadManager::Load(std::string_view fileName, std::string_view folderName) {
    LoadOutcome outcome;
    // Cleared up front so that Buffer() is empty after a load that applies nothing, instead of
    // showing an earlier save.
    dataBuffer.chuncks.clear();
    const std::string path = ComputeFilePath(fileName, folderName, &outcome.detail);
    if (path.empty()) {
        Log::Warning("Save Load Manager, load skipped: " + outcome.detail);
        return outcome;
    }
    // A tmp is only ever complete once renamed; a leftover one is from a crash.
    const std::string tmp = AtomicFile::TmpPath(path);
    // The call also fails when there is no such file, which is the normal case, so failure is not
    // logged.
    if (::unlink(tmp.c_str()) == 0)
        Log::Debug("Save Load Manager, unfinished save removed: " + tmp);

    DataBuffer buffer;
    std::vector<ParsedRecord> records;
    std::string error;
    bool missing = false;
    if (ReadSaveFile(path, saveType, buffer, records, error, missing)) {
        // Must come before the move below, because ApplyRecords still reads the class names in
        // `buffer`.
        ApplyRecords(buffer, records, dataList);
        dataBuffer = std::move(buffer);
        outcome.kind = LoadOutcome::Kind::Loaded;
        return outcome;
    }
    // The file is there but could not be used. It is put aside before the backup is tried, and
    // failing to do so is logged without ending the load.
    if (!missing) {
        outcome.detail = error;
        std::string keepError;
        if (AtomicFile::KeepAside(path, outcome.keptAs, keepError)) {
            Log::Warning("Save Load Manager, damaged save kept as " + outcome.keptAs + ": " +
                         error);
        } else {
            Log::Warning("Save Load Manager, damaged save (" + error +
                         ") could not be kept aside: " + keepError);
        }
    }

    const std::string bak = AtomicFile::BackupPath(path);
    bool bakMissing = false;
    std::string bakError;
    // Reached for a missing main file as well as a damaged one. `buffer` and `records` can be
    // reused because ReadSaveFile clears them first. After a restore, `outcome.detail` still holds
    // the main file's error, or stays empty if that file was missing.
    if (ReadSaveFile(bak, saveType, buffer, records, bakError, bakMissing)) {
        ApplyRecords(buffer, records, dataList);
        dataBuffer = std::move(buffer);
        outcome.kind = LoadOutcome::Kind::RestoredFromBackup;
        Log::Warning("Save Load Manager, save restored from " + bak);
        return outcome;
    }
    // The kind is still its default, NoFile. A damaged main file with no backup does not stop here
    // and ends as StartedFresh.
    if (missing && bakMissing) return outcome;  // first start

    if (!bakMissing) {
        // With both files damaged the detail reads "main error; backup error", while `keptAs`
        // below prefers the main file's copy and names the backup's only if there is none.
        outcome.detail += (outcome.detail.empty() ? "" : "; ") + bakError;
        std::string bakKept;
        std::string keepError;
        if (AtomicFile::KeepAside(bak, bakKept, keepError)) {
            Log::Warning("Save Load Manager, damaged backup kept as " + bakKept + ": " + bakError);
            if (outcome.keptAs.empty()) outcome.keptAs = bakKept;
        } else {
            Log::Warning("Save Load Manager, damaged backup (" + bakError +
                         ") could not be kept aside: " + keepError);
        }
    }
    outcome.kind = LoadOutcome::Kind::StartedFresh;
    Log::Warning("Save Load Manager, no usable save; starting fresh");
    return outcome;
}

bool SaveLoadManager::DeleteAllSaves(const std::string& saveFolder) {
    Preferences preferences(saveFolder);
    return DeleteAllSaves(saveFolder, preferences);
}

bool SaveLoadManager::DeleteAllSaves(const std::string& saveFolder, Preferences& preferences) {
    // Both steps run before their results are combined; joining the calls directly with && would
    // skip the preference whenever a file could not be removed.
    const bool deleted = DeleteSaveFiles(saveFolder, kSaveFileName);
    const bool stored = preferences.SetInt(PreferenceKeys::Disclaimer, 0);
    return deleted && stored;
}

}  // namespace zt::game
