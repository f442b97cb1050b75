#pragma once
// The records the save file holds. Field order is the order of each record's
// JSON members after `id`; keep it when adding fields (append only).

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "rules/core/Enums.hpp"

namespace zt::game {

class SaveLoadData {
public:
    explicit SaveLoadData(std::string recordId) : id(std::move(recordId)) {}
    virtual ~SaveLoadData() = default;
    SaveLoadData(const SaveLoadData&) = default;
    SaveLoadData& operator=(const SaveLoadData&) = default;

    const std::string& Id() const { return id; }

    // Written to the chunk's class name and resolved back on load.
    virtual std::string_view ClassTypeName() const = 0;
    // The record as JSON: `id` first, then the stored fields in declaration order.
    virtual nlohmann::ordered_json ToJson() const = 0;
    // Members present in `j` replace field values; absent ones keep theirs; unknown
    // members and members of the wrong JSON type are ignored.
    virtual void OverwriteFrom(const nlohmann::json& j) = 0;

    // Appends the record's compact JSON text.
    void Save(std::vector<std::string>& saveList) const;
    // For each text in order: when its `id` equals this record's, overwrite from it.
    void Load(const std::vector<std::string>& loadList);
    SaveLoadData* GetDataById(std::string_view otherId) { return otherId == id ? this : nullptr; }

protected:
    std::string id;
};

class LockableContent final : public SaveLoadData {
public:
    static constexpr std::string_view kClassTypeName = "Zentaro.LockableContent";
    explicit LockableContent(std::string recordId) : SaveLoadData(std::move(recordId)) {}

    std::string_view ClassTypeName() const override { return kClassTypeName; }
    nlohmann::ordered_json ToJson() const override;
    void OverwriteFrom(const nlohmann::json& j) override;
    void Reset() { unlocked = false, completed = false, stars = 0; }

    bool unlocked = false;
    bool completed = false;
    std::int32_t stars = 0;
};

struct SaveLoadId {
    static constexpr std::string_view PersistentDataId = "PersistentData";
};

class PersistentData final : public SaveLoadData {
public:
    static constexpr std::string_view kClassTypeName = "Zentaro.PersistentData";
    // `systemLanguage` is the English name of the device's language ("Italian").
    PersistentData(std::string recordId, std::string systemLanguage)
        : SaveLoadData(std::move(recordId)), gameLanguage(std::move(systemLanguage)) {}

    std::string_view ClassTypeName() const override { return kClassTypeName; }
    nlohmann::ordered_json ToJson() const override;
    void OverwriteFrom(const nlohmann::json& j) override;

    // Back to first-start values (every setting on, language = system language).
    void DeleteAllSaves(const std::string& systemLanguage);

    bool firstIntroSeen = false;
    std::int32_t coins = 0;
    std::int32_t moveBoosts = 0;
    std::int32_t timeBoosts = 0;
    bool sfxSettings = true;
    bool bgmSettings = true;
    bool qualitySettings = true;
    bool animationSettings = true;
    std::string gameLanguage;
    bool newPillUnlocked = false;
    bool newPillToSee = false;
    bool hasCompletedRegion = false;
    bool tutorialWorldMapCompleted = false;
    bool tutorialRegionMapFirstCompleted = false;
    bool tutorialRegionMapSecondCompleted = false;
    bool tutorialRegionMapLastCompleted = false;
    bool tutorialRegionMapBoostCompleted = false;
    bool tutorialFirstLevelCompleted = false;
    bool tutorialSecondLevelCompleted = false;
    bool tutorialThirdLevelCompleted = false;
    bool tutorialLastLevelCompleted = false;
    bool tutorialBoostCompleted = false;
    bool tutorialQuizCompleted = false;
    bool tutorialPillCompleted = false;
};

struct LevelSave {
    explicit LevelSave(std::string lockId) : lockContent(lockId), id(std::move(lockId)) {}
    LockableContent lockContent;
    std::string id;
};

struct RegionSave {
    explicit RegionSave(std::string lockId) : lockContent(lockId), id(std::move(lockId)) {}
    LockableContent lockContent;
    std::string id;
};

// One lock record per level, in content order (regions by sort order, levels in
// source order). Pointers handed out by GetData stay valid while the table lives:
// the vector is sized once and never grows afterwards.
class LevelSaves {
public:
    LevelSaves() = default;
    explicit LevelSaves(std::vector<LevelSave> saves) : levelSaves(std::move(saves)) {}
    std::vector<SaveLoadData*> GetData();
    void DeleteAllSaves();
    std::vector<LevelSave> levelSaves;
};

// One lock record per region, in region sort order.
class RegionSaves {
public:
    RegionSaves() = default;
    explicit RegionSaves(std::vector<std::pair<ERegionType, RegionSave>> saves)
        : regionSaves(std::move(saves)) {}
    std::vector<SaveLoadData*> GetData();
    void DeleteAllSaves();
    // The region's record, or null when the table has none.
    RegionSave* Find(ERegionType region);
    const RegionSave* Find(ERegionType region) const;
    std::vector<std::pair<ERegionType, RegionSave>> regionSaves;
};

}  // namespace zt::game
