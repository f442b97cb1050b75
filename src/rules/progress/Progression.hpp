#pragma once
// Which regions and levels are open, completed and how many stars each holds.
// State lives in the lock records and the player record; every change is saved at
// once through the save callback (the controller's Save, which handles its own errors).
//
// Orders: regions by RegionData::sortOrder (a stable sort of the regions table, so
// equal orders keep table order; "first" is the front of that order and "final" the
// back); a region's levels are the level-table records of that region, stably
// sorted by LevelData::sortOrder. A level's record is the first LevelSave whose lock
// id equals LevelData::id; lookups are plain scans, so replacing or editing the
// tables between calls is always seen.
//
// Inconsistent data (a level without a record, a region missing from the regions
// table or from RegionSaves, a sort order with no level): the operation logs an
// error and does nothing; queries answer false, 0, null or nothing, and the queries
// answering a sort order answer -1 (0 is a valid order). IsLevelUnlocked(LevelData)
// and IsLevelCompleted(LevelData) answer false for a level without a record without
// logging: that answer is part of their contract.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "rules/content/ContentTables.hpp"
#include "rules/core/Enums.hpp"
#include "rules/core/LevelData.hpp"
#include "rules/core/RegionData.hpp"
#include "rules/progress/GameSession.hpp"
#include "rules/save/SaveRecords.hpp"

namespace zt::game {

class Progression {
public:
    using SaveCallback = std::function<void()>;

    Progression(const GameContent& content, RegionSaves& regionSaves, LevelSaves& levelSaves,
                PersistentData& persistentData, GameSession& session, SaveCallback save);

    // --- regions -------------------------------------------------------------
    // Nothing when the regions table is empty.
    std::optional<ERegionType> GetFirstRegionType() const;
    bool IsFinalRegion(ERegionType region) const;
    bool IsLastRegion(ERegionType region) const { return IsFinalRegion(region); }
    // -1 when the region is not in the regions table.
    int GetUnlockOrder(ERegionType region) const;
    // The region whose sort order is currentRegionOrder + 1; nothing after the final one.
    std::optional<ERegionType> GetNextRegionType(int currentRegionOrder) const;
    // The table's record, or null.
    const RegionData* GetRegionData(ERegionType region) const;
    // 0 when the region is not in the regions table.
    int GetLastLevelStarsNeeded(ERegionType region) const;
    int GetTotalRegions() const;
    bool IsRegionUnlocked(ERegionType region) const;
    bool IsRegionCompleted(ERegionType region) const;
    int GetTotalCompletedRegions() const;
    bool IsGameCompleted() const;
    // Nothing when no region is unlocked / completed.
    std::optional<ERegionType> GetLastUnlockedRegion() const;
    std::optional<ERegionType> GetLastCompletedRegion() const;
    // Guardian of the last completed level of the last unlocked region (or, when that
    // region has none and some region is completed, of the last completed region);
    // Art when there is no such level.
    EGuardian GetLastCompletedGuardian() const;

    // --- levels --------------------------------------------------------------
    // Pointers into the level table, in level order (a fresh list on every call).
    std::vector<const LevelData*> GetRegionLevels(ERegionType region) const;
    // The first of the region's levels with that sort order, or null.
    const LevelData* GetLevelData(ERegionType region, int sortOrder) const;
    // -1 when the region has no level.
    int GetFinalLevelSortOrder(ERegionType region) const;
    // True only for the table's own record of the region's final level: a copy with
    // equal contents answers false.
    bool IsFinalLevel(ERegionType region, const LevelData& level) const;
    int GetRegionCompletedLevels(ERegionType region) const;
    static bool IsRegionLevelSave(const LevelSave& levelSave,
                                  const std::vector<const LevelData*>& levels);
    bool IsLevelUnlocked(const LevelData& level) const;
    bool IsLevelUnlocked(ERegionType region, int sortOrder) const;
    bool IsLevelCompleted(const LevelData& level) const;
    int GetLevelStars(const LevelData& level) const;
    int GetGainedStars() const;
    int GetGainedStars(ERegionType region) const;
    int GetTotalStars() const;
    int GetTotalStars(ERegionType region) const;
    // True for any level but the region's final one (recognised by id, so a copy
    // cannot skip the threshold); for the final level, the region's gained stars
    // must reach its lastLevelStarsNeeded.
    bool CanUnlockLevel(ERegionType region, const LevelData& level) const;
    // Threshold reached and the level before the final one completed.
    bool CanUnlockLastLevel(ERegionType region) const;

    // --- changes (each saves) ------------------------------------------------
    void UnlockFirstRegion();
    void UnlockRegion(ERegionType region);
    void UnlockFirstRegionLevel(ERegionType region);
    void CompleteRegion(ERegionType region);
    void UnlockLevel(const LevelData& level);
    void UnlockRegionLevel(ERegionType region, int sortOrder);
    void CompleteLevel(const LevelData& level);
    void AutoCompleteLevel(const LevelData& level);
    void SetLevelStars(const LevelData& level, int stars);
    // Raises the level's best result; pays one coin per star gained. Never lowers.
    void GainStars(ERegionType region, int sortOrder, int stars);
    void SkipTutorial();
    void UnlockAll();
    void UnlockExceptLastLevel();

    // --- composite sequences -------------------------------------------------
    // A solved path: complete, open what follows in the session's current region,
    // pay for new stars, open the final level once the threshold is met, and flag a
    // first completion's new card. `level` must be the level table's record.
    void OnLevelCompleted(const LevelData& level, int starsEarned);
    // The region map's complete command: every level with 3 stars, next region open.
    void CompleteWholeRegion(ERegionType region);
    // A save written before a completion was whole: every region whose final
    // level is completed is completed and opens the next. Answers whether any was.
    bool RepairCompletedRegions();
    // When the first region is still locked: open it and flag the world map.
    // Answers whether it did so.
    bool FirstStart();
    // Every record back to first-start values, the first region open again.
    // `clearDisclaimer` resets the "Disclaimer" preference (0), before the first save.
    void Reset(const std::string& systemLanguage,
               const std::function<void()>& clearDisclaimer = {});

private:
    std::vector<const RegionData*> SortedRegions() const;
    const LockableContent* FindLevelRecord(const LevelData& level) const;
    LockableContent* FindLevelRecord(const LevelData& level);
    LockableContent* LevelRecordOrError(const LevelData& level, const char* operation);
    const LockableContent* RegionRecordOrError(ERegionType region, const char* operation) const;
    LockableContent* RegionRecordOrError(ERegionType region, const char* operation);
    const LevelData* LevelOrError(ERegionType region, int sortOrder, const char* operation) const;
    bool DoUnlockLevel(const LevelData& level);
    void LogLevelUnlocked(ERegionType region, const LevelData& level) const;
    // A region's final level is done: the next region opens, this one completes.
    void FinishRegion(ERegionType region, const char* operation);
    void Save() const;
    // While a composite sequence runs, its steps' saves become one at its end.
    class SaveOnce;

    const GameContent& content_;
    RegionSaves& regionSaves_;
    LevelSaves& levelSaves_;
    PersistentData& persistentData_;
    GameSession& session_;
    SaveCallback save_;
    mutable bool batching_ = false;
    mutable bool pendingSave_ = false;
};

}  // namespace zt::game
