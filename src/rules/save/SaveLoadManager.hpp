#pragma once
// Writes every registered record into one file and reads it back into the same
// record objects. Saving is atomic (AtomicFile) and keeps the previous save as
// "<name>.zt.bak"; loading never stops start-up: a damaged file is kept aside
// and the backup, or else the records' current values, are used instead.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/TextFile.hpp"
#include "rules/save/SaveCodec.hpp"
#include "rules/save/SaveRecords.hpp"

namespace zt::game {

class Preferences;

enum class ESaveType : std::int32_t { Binary = 0, Json = 1 };

class ISaveLoadRoot {
public:
    virtual ~ISaveLoadRoot() = default;
    virtual std::vector<SaveLoadData*> GetData() = 0;
};

struct SaveResult {
    bool ok = false;
    std::string error;  // the failing step and its reason; the previous save is intact
};

struct LoadOutcome {
    enum class Kind {
        NoFile,              // first start: records keep their values
        Loaded,              // the save was applied
        RestoredFromBackup,  // the save was missing or damaged; the backup was applied
        StartedFresh,        // save and backup unusable: records keep their values
    };
    Kind kind = Kind::NoFile;
    std::string keptAs;  // path of the damaged save kept aside, if any
    std::string detail;  // why the save (and backup) were rejected
};

class SaveLoadManager {
public:
    static constexpr std::string_view kSaveFileName = "Saves";
    // The classes a chunk may name; only these chunks are applied.
    static constexpr std::string_view kKnownClasses[] = {LockableContent::kClassTypeName,
                                                         PersistentData::kClassTypeName};
    // No real save comes near this; a bigger file is treated as damaged.
    static constexpr std::size_t kMaxFileBytes = zt::FileBound::kSave;

    // `saveFolder` is the Zentaro folder itself (see ResolveSaveFolder).
    explicit SaveLoadManager(std::string saveFolder, ESaveType type = ESaveType::Binary);

    ESaveType SaveType() const { return saveType; }
    const std::string& Extension() const { return extension; }
    const std::string& Folder() const { return folder; }
    const std::vector<SaveLoadData*>& DataList() const { return dataList; }
    const DataBuffer& Buffer() const { return dataBuffer; }

    // Records are not owned; they must outlive the manager. Null entries are skipped.
    void Register(ISaveLoadRoot& saveLoadRoot);
    void Register(const std::vector<SaveLoadData*>& records);
    // Logs a warning per id shared by several records (each stored entry would then
    // overwrite all of them) and answers how many such ids there are.
    std::size_t CheckForUniqueId() const;

    SaveResult Save(std::string_view fileName, std::string_view folderName = {});
    LoadOutcome Load(std::string_view fileName, std::string_view folderName = {});

    // folder[/folderName]/fileName + extension; creates the folder. Empty on failure.
    std::string ComputeFilePath(std::string_view fileName, std::string_view folderName,
                                std::string* error = nullptr) const;

    // Deletes the save files (damaged copies kept aside stay) and sets the
    // "Disclaimer" preference to 0. Records in memory are not touched.
    static bool DeleteAllSaves(const std::string& saveFolder);
    static bool DeleteAllSaves(const std::string& saveFolder, Preferences& preferences);

    // Checks a decoded buffer the way Load does before applying anything: every
    // record text must be a JSON object. False with the first problem.
    static bool ValidateRecords(const DataBuffer& buffer, std::string& error);
    static bool IsKnownClass(std::string_view classTypeName);

private:
    std::string folder;
    ESaveType saveType;
    std::string extension;
    std::vector<SaveLoadData*> dataList;
    DataBuffer dataBuffer;
};

}  // namespace zt::game
