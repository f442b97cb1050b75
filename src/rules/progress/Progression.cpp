/*
 * Applies the rules for unlocking and completing levels and regions, and for earning stars and
 * coins. Static order and thresholds come from the content tables, while the player's state lives
 * in the save records, joined to them by level id or region. Finishing a level marks it, opens
 * what follows, credits its stars and then checks the final level's threshold again, an order the
 * results depend on. Changes write straight into the records and ask for a save, and a scope
 * object can merge those requests into one. Lookups that fail give a neutral answer, many of them
 * with a log line.
 */
#include "rules/progress/Progression.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

#include "base/Log.hpp"
#include "rules/progress/ContentQueries.hpp"

namespace zt::game {
namespace {

// The stars written by the shortcuts that complete levels without play. It is fixed here and does
// not follow maxStarsPerLevel from the settings.
constexpr int kAutoCompleteStars = 3;

// Falls back to the number for a value without a name, so a log line still tells which region was
// meant: 42 would read #42.
std::string Name(ERegionType region) {
    const auto name = ToString(region);
    return name.empty() ? "#" + std::to_string(static_cast<std::int32_t>(region))
                        : std::string(name);
}

// Sort orders come from data, so the neighbour of an extreme value does not exist.
std::optional<int> Neighbour(int order, int delta) {
    // Added in 64 bits, so that the largest int plus 1 can be seen to be out of range instead of
    // overflowing.
    const auto n = static_cast<std::int64_t>(order) + delta;
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return {};
    return static_cast<int>(n);
}

// Also serves with a = 0 to narrow a 64-bit sum to the int range.
std::int32_t SaturatingAdd(std::int32_t a, std::int64_t b) {
    const auto sum = static_cast<std::int64_t>(a) + b;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        sum, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

Progression::Progression(const GameContent& content, RegionSaves& regionSaves,
                         LevelSaves& levelSaves, PersistentData& persistentData,
                         GameSession& session, SaveCallback save)
    : content_(content),
      regionSaves_(regionSaves),
      levelSaves_(levelSaves),
      persistentData_(persistentData),
      session_(session),
      save_(std::move(save)) {}

// While one of these is alive, Save only notes that a save is wanted; the outermost one performs
// it once at the end of its scope. The batching flags are changed through a const reference
// because Save itself is const.
class Progression::SaveOnce {
public:
    // outer_ remembers whether a batch was already running before the flag is set, so a nested
    // object knows it is not the one to save.
    explicit SaveOnce(const Progression& p) : p_(p), outer_(p.batching_) { p_.batching_ = true; }
    ~SaveOnce() {
        if (outer_) return;
        // Must be cleared before Save is called, or Save would merely note the request again and
        // nothing would be written.
        p_.batching_ = false;
        if (p_.pendingSave_) {
            p_.pendingSave_ = false;
            p_.Save();
        }
    }
    SaveOnce(const SaveOnce&) = delete;
    SaveOnce& operator=(const SaveOnce&) = delete;

private:
    const Progression& p_;
    bool outer_;
};

// The single way to the save callback. An empty callback is allowed and makes saving do nothing.
void Progression::Save() const {
    if (batching_) {
        pendingSave_ = true;
        return;
    }
    if (save_) save_();
}

// ---------------------------------------------------------------------------
// lookups

std::vector<const RegionData*> Progression::SortedRegions() const {
    // Holds pointers into the content table, so they stay valid only as long as that table is not
    // changed. Regions with equal sort orders keep their table order.
    std::vector<const RegionData*> regions;
    regions.reserve(content_.regions.regionsList.size());
    for (const auto& r : content_.regions.regionsList) regions.push_back(&r);
    std::stable_sort(regions.begin(), regions.end(), [](const RegionData* a, const RegionData* b) {
        return a->sortOrder < b->sortOrder;
    });
    return regions;
}

// Compares ids and takes the first match. Null is an ordinary answer here and is not logged;
// LevelRecordOrError is the variant for changes that need the record.
const LockableContent* Progression::FindLevelRecord(const LevelData& level) const {
    for (const auto& save : levelSaves_.levelSaves) {
        if (save.lockContent.Id() == level.id) return &save.lockContent;
    }
    return nullptr;
}

LockableContent* Progression::FindLevelRecord(const LevelData& level) {
    for (auto& save : levelSaves_.levelSaves) {
        if (save.lockContent.Id() == level.id) return &save.lockContent;
    }
    return nullptr;
}

// The pointer leads into the save list itself, so what callers write through it is what the next
// save stores.
LockableContent* Progression::LevelRecordOrError(const LevelData& level, const char* operation) {
    LockableContent* record = FindLevelRecord(level);
    if (record == nullptr) {
        Log::Error(std::string(operation) + ": no save record for level \"" + level.id + "\"");
    }
    return record;
}

const LockableContent* Progression::RegionRecordOrError(ERegionType region,
                                                        const char* operation) const {
    const RegionSave* save = regionSaves_.Find(region);
    if (save == nullptr) {
        Log::Error(std::string(operation) + ": no save record for region " + Name(region));
        return nullptr;
    }
    return &save->lockContent;
}

LockableContent* Progression::RegionRecordOrError(ERegionType region, const char* operation) {
    RegionSave* save = regionSaves_.Find(region);
    if (save == nullptr) {
        Log::Error(std::string(operation) + ": no save record for region " + Name(region));
        return nullptr;
    }
    return &save->lockContent;
}

// The operation name only serves the log, to show which public call asked for a missing level.
const LevelData* Progression::LevelOrError(ERegionType region, int sortOrder,
                                           const char* operation) const {
    const LevelData* level = GetLevelData(region, sortOrder);
    if (level == nullptr) {
        Log::Error(std::string(operation) + ": " + Name(region) + " has no level with sort order " +
                   std::to_string(sortOrder));
    }
    return level;
}

// ---------------------------------------------------------------------------
// regions

std::optional<ERegionType> Progression::GetFirstRegionType() const {
    const auto regions = SortedRegions();
    if (regions.empty()) {
        Log::Error("GetFirstRegionType: the regions table is empty");
        return std::nullopt;
    }
    return regions.front()->region;
}

// Final means last in sort order, not last in the table. With an empty table no region is final.
bool Progression::IsFinalRegion(ERegionType region) const {
    const auto regions = SortedRegions();
    return !regions.empty() && regions.back()->region == region;
}

// A missing region gives -1, which callers must test before using the number as an order.
int Progression::GetUnlockOrder(ERegionType region) const {
    const RegionData* data = GetRegionData(region);
    if (data == nullptr) {
        Log::Error("GetUnlockOrder: " + Name(region) + " is not in the regions table");
        return -1;
    }
    return data->sortOrder;
}

// Looks for exactly the next number, so a gap ends the chain: with orders 0, 1 and 3, nothing
// follows 1.
std::optional<ERegionType> Progression::GetNextRegionType(int currentRegionOrder) const {
    const auto next = Neighbour(currentRegionOrder, 1);
    if (!next) return std::nullopt;
    for (const auto& r : content_.regions.regionsList) {
        if (r.sortOrder == *next) return r.region;
    }
    return std::nullopt;
}

const RegionData* Progression::GetRegionData(ERegionType region) const {
    return content_.regions.Find(region);
}

// The 0 for an unknown region is a threshold that any non-negative star count meets, so the unlock
// checks test that the region exists before they rely on it.
int Progression::GetLastLevelStarsNeeded(ERegionType region) const {
    const RegionData* data = GetRegionData(region);
    if (data == nullptr) {
        Log::Error("GetLastLevelStarsNeeded: " + Name(region) + " is not in the regions table");
        return 0;
    }
    return data->lastLevelStarsNeeded;
}

int Progression::GetTotalRegions() const {
    return static_cast<int>(content_.regions.regionsList.size());
}

// A region without a save record counts as locked, and the miss is logged.
bool Progression::IsRegionUnlocked(ERegionType region) const {
    const LockableContent* record = RegionRecordOrError(region, "IsRegionUnlocked");
    return record != nullptr && record->unlocked;
}

bool Progression::IsRegionCompleted(ERegionType region) const {
    const LockableContent* record = RegionRecordOrError(region, "IsRegionCompleted");
    return record != nullptr && record->completed;
}

int Progression::GetTotalCompletedRegions() const {
    return static_cast<int>(
        std::count_if(regionSaves_.regionSaves.begin(), regionSaves_.regionSaves.end(),
                      [](const auto& entry) { return entry.second.lockContent.completed; }));
}

// Compares the number of completed save records with the number of table rows, so it relies on
// both covering the same regions.
bool Progression::IsGameCompleted() const {
    return GetTotalCompletedRegions() == GetTotalRegions();
}

// Walks in sort order and lets each hit replace the one before, so the highest unlocked region
// wins even if a lower one is still locked.
std::optional<ERegionType> Progression::GetLastUnlockedRegion() const {
    std::optional<ERegionType> last;
    for (const RegionData* r : SortedRegions()) {
        if (IsRegionUnlocked(r->region)) last = r->region;
    }
    return last;
}

std::optional<ERegionType> Progression::GetLastCompletedRegion() const {
    std::optional<ERegionType> last;
    for (const RegionData* r : SortedRegions()) {
        if (IsRegionCompleted(r->region)) last = r->region;
    }
    return last;
}

// Prefers the furthest unlocked region. If that one has no completed level yet, as right after it
// opens, and some region is completed, it uses the last completed region instead. Within the
// region the completed level with the highest sort order decides; Art is the answer when there is
// none.
EGuardian Progression::GetLastCompletedGuardian() const {
    std::optional<ERegionType> region = GetLastUnlockedRegion();
    if ((!region || GetRegionCompletedLevels(*region) == 0) && GetTotalCompletedRegions() > 0) {
        if (const auto completed = GetLastCompletedRegion()) region = completed;
    }
    if (!region) return EGuardian::Art;
    std::optional<EGuardian> guardian;
    for (const LevelData* level : GetRegionLevels(*region)) {
        if (IsLevelCompleted(*level)) guardian = level->guardian;
    }
    return guardian.value_or(EGuardian::Art);
}

// ---------------------------------------------------------------------------
// levels

std::vector<const LevelData*> Progression::GetRegionLevels(ERegionType region) const {
    // The pointers lead to the table's own elements, which IsFinalLevel relies on when it compares
    // addresses. The table may list levels in any order, as the result is sorted.
    std::vector<const LevelData*> levels;
    for (const auto& level : content_.levels.levelsList) {
        if (level.region == region) levels.push_back(&level);
    }
    std::stable_sort(levels.begin(), levels.end(), [](const LevelData* a, const LevelData* b) {
        return a->sortOrder < b->sortOrder;
    });
    return levels;
}

// sortOrder is matched by value and is not a position in the list, so gaps in the numbering are
// harmless.
const LevelData* Progression::GetLevelData(ERegionType region, int sortOrder) const {
    for (const LevelData* level : GetRegionLevels(region)) {
        if (level->sortOrder == sortOrder) return level;
    }
    return nullptr;
}

int Progression::GetFinalLevelSortOrder(ERegionType region) const {
    const auto levels = GetRegionLevels(region);
    if (levels.empty()) {
        Log::Error("GetFinalLevelSortOrder: " + Name(region) + " has no level");
        return -1;
    }
    return levels.back()->sortOrder;
}

// Compares addresses, so the level must be the table's element itself; a copy with the same id is
// not recognised as final.
bool Progression::IsFinalLevel(ERegionType region, const LevelData& level) const {
    const auto levels = GetRegionLevels(region);
    return !levels.empty() && levels.back() == &level;
}

bool Progression::IsRegionLevelSave(const LevelSave& levelSave,
                                    const std::vector<const LevelData*>& levels) {
    return std::any_of(levels.begin(), levels.end(), [&](const LevelData* level) {
        return level != nullptr && level->id == levelSave.lockContent.Id();
    });
}

// Counts save records rather than table levels, so a level without a record is not counted.
int Progression::GetRegionCompletedLevels(ERegionType region) const {
    const auto levels = GetRegionLevels(region);
    return static_cast<int>(std::count_if(
        levelSaves_.levelSaves.begin(), levelSaves_.levelSaves.end(), [&](const LevelSave& save) {
            return save.lockContent.completed && IsRegionLevelSave(save, levels);
        }));
}

// A missing record simply reads as locked, without a log line.
bool Progression::IsLevelUnlocked(const LevelData& level) const {
    const LockableContent* record = FindLevelRecord(level);
    return record != nullptr && record->unlocked;
}

bool Progression::IsLevelUnlocked(ERegionType region, int sortOrder) const {
    const LevelData* level = LevelOrError(region, sortOrder, "IsLevelUnlocked");
    return level != nullptr && IsLevelUnlocked(*level);
}

bool Progression::IsLevelCompleted(const LevelData& level) const {
    const LockableContent* record = FindLevelRecord(level);
    return record != nullptr && record->completed;
}

int Progression::GetLevelStars(const LevelData& level) const {
    const LockableContent* record = FindLevelRecord(level);
    if (record == nullptr) {
        Log::Error("GetLevelStars: no save record for level \"" + level.id + "\"");
        return 0;
    }
    return record->stars;
}

// Adds up every saved record, including one whose level is no longer in the table; the version for
// one region goes through the table instead.
int Progression::GetGainedStars() const {
    std::int64_t sum = 0;
    for (const auto& save : levelSaves_.levelSaves) sum += save.lockContent.stars;
    return SaturatingAdd(0, sum);
}

// A level without a save record adds 0, and GetLevelStars logs it.
int Progression::GetGainedStars(ERegionType region) const {
    std::int64_t sum = 0;
    for (const LevelData* level : GetRegionLevels(region)) sum += GetLevelStars(*level);
    return SaturatingAdd(0, sum);
}

// Multiplied in 64 bits: 3 stars for each of 50 levels gives 150, and an extreme setting ends at
// the int limit.
int Progression::GetTotalStars() const {
    return SaturatingAdd(0, static_cast<std::int64_t>(content_.settings.maxStarsPerLevel) *
                                static_cast<std::int64_t>(content_.levels.levelsList.size()));
}

int Progression::GetTotalStars(ERegionType region) const {
    return SaturatingAdd(0, static_cast<std::int64_t>(content_.settings.maxStarsPerLevel) *
                                static_cast<std::int64_t>(GetRegionLevels(region).size()));
}

// Only the region's last level has a condition; for any other level the answer is yes, and whether
// the level before it is completed is not asked here.
bool Progression::CanUnlockLevel(ERegionType region, const LevelData& level) const {
    const auto levels = GetRegionLevels(region);
    if (levels.empty()) {
        Log::Error("CanUnlockLevel: " + Name(region) + " has no level");
        return false;
    }
    if (levels.back()->id != level.id) return true;
    if (GetRegionData(region) == nullptr) {
        Log::Error("CanUnlockLevel: " + Name(region) + " is not in the regions table");
        return false;
    }
    // Reaching the threshold is enough: with 12 needed, 12 stars pass and 11 do not.
    return GetGainedStars(region) >= GetLastLevelStarsNeeded(region);
}

// Stricter than CanUnlockLevel: besides the stars, the level numbered just before the final one
// must be completed. With the final level at order 4, that is order 3. The cheap star check comes
// early, so a region short of stars leaves without logging a missing predecessor.
bool Progression::CanUnlockLastLevel(ERegionType region) const {
    if (GetRegionData(region) == nullptr) {
        Log::Error("CanUnlockLastLevel: " + Name(region) + " is not in the regions table");
        return false;
    }
    if (GetGainedStars(region) < GetLastLevelStarsNeeded(region)) return false;
    const auto levels = GetRegionLevels(region);
    if (levels.empty()) {
        Log::Error("CanUnlockLastLevel: " + Name(region) + " has no level");
        return false;
    }
    const auto before = Neighbour(levels.back()->sortOrder, -1);
    const LevelData* previous =
        before ? LevelOrError(region, *before, "CanUnlockLastLevel") : nullptr;
    return previous != nullptr && IsLevelCompleted(*previous);
}

// ---------------------------------------------------------------------------
// changes

void Progression::UnlockFirstRegion() {
    if (const auto first = GetFirstRegionType()) UnlockRegion(*first);
}

// The first level is handled even when the region was already open, so a region saved as unlocked
// with its first level still locked is put right by calling this again.
void Progression::UnlockRegion(ERegionType region) {
    LockableContent* record = RegionRecordOrError(region, "UnlockRegion");
    if (record == nullptr) return;
    if (!record->unlocked) {
        record->unlocked = true;
        Save();
        Log::Debug("- New region unlocked: " + Name(region));
    }
    UnlockFirstRegionLevel(region);
}

void Progression::UnlockFirstRegionLevel(ERegionType region) {
    const auto levels = GetRegionLevels(region);
    if (levels.empty()) {
        Log::Error("UnlockFirstRegionLevel: " + Name(region) + " has no level");
        return;
    }
    const LevelData& first = *levels.front();
    // Leaves early so that repeated calls neither save nor log the level as new.
    if (IsLevelUnlocked(first)) return;
    if (DoUnlockLevel(first)) LogLevelUnlocked(region, first);
}

// Marks the region and raises hasCompletedRegion. It does not check the levels; deciding that the
// region is finished is up to the caller.
void Progression::CompleteRegion(ERegionType region) {
    LockableContent* record = RegionRecordOrError(region, "CompleteRegion");
    if (record == nullptr) return;
    if (!record->completed) {
        record->completed = true;
        persistentData_.hasCompletedRegion = true;
        Save();
        Log::Debug("- Region completed: " + Name(region));
    } else if (IsLastRegion(region)) {
        // Replaying the final region's last level lets the world map celebrate again.
        persistentData_.hasCompletedRegion = true;
        Save();
    }
}

// Unlocks without any condition and reports whether a record was there, so that callers log only a
// change that took place.
bool Progression::DoUnlockLevel(const LevelData& level) {
    LockableContent* record = LevelRecordOrError(level, "UnlockLevel");
    if (record == nullptr) return false;
    record->unlocked = true;
    Save();
    return true;
}

void Progression::LogLevelUnlocked(ERegionType region, const LevelData& level) const {
    Log::Debug("- New level unlocked: " + Name(region) + " level " +
               std::to_string(level.sortOrder));
}

// Bypasses the star threshold; UnlockRegionLevel is the one that respects it.
void Progression::UnlockLevel(const LevelData& level) {
    DoUnlockLevel(level);
}

void Progression::UnlockRegionLevel(ERegionType region, int sortOrder) {
    const LevelData* level = LevelOrError(region, sortOrder, "UnlockRegionLevel");
    if (level == nullptr) return;
    // Being refused for lack of stars is normal and stays silent, as is a level that is already
    // open.
    if (!CanUnlockLevel(region, *level) || IsLevelUnlocked(*level)) return;
    if (DoUnlockLevel(*level)) LogLevelUnlocked(region, *level);
}

// Sets only the completed flag; stars, coins and the next level are handled separately in
// OnLevelCompleted.
void Progression::CompleteLevel(const LevelData& level) {
    LockableContent* record = LevelRecordOrError(level, "CompleteLevel");
    if (record == nullptr) return;
    record->completed = true;
    Save();
}

// Overwrites the stars directly instead of using GainStars, so no coins are earned.
void Progression::AutoCompleteLevel(const LevelData& level) {
    LockableContent* record = LevelRecordOrError(level, "AutoCompleteLevel");
    if (record == nullptr) return;
    record->unlocked = true;
    record->completed = true;
    record->stars = kAutoCompleteStars;
    Save();
}

// Stores the value as given, even if it is lower than before. GainStars is what keeps a worse
// attempt from reducing the stars.
void Progression::SetLevelStars(const LevelData& level, int stars) {
    LockableContent* record = LevelRecordOrError(level, "SetLevelStars");
    if (record == nullptr) return;
    record->stars = stars;
    Save();
}

// Pays one coin for each star beyond the best so far. A level at 1 star finished with 3 gains 2
// coins; finishing it again with 2 gives -1 and changes nothing.
void Progression::GainStars(ERegionType region, int sortOrder, int stars) {
    const LevelData* level = LevelOrError(region, sortOrder, "GainStars");
    if (level == nullptr) return;
    const LockableContent* record = LevelRecordOrError(*level, "GainStars");
    if (record == nullptr) return;
    // Taken before SetLevelStars, because record points at the live entry: afterwards its stars
    // equal the new value and the difference would always be 0.
    const std::int64_t gain = static_cast<std::int64_t>(stars) - record->stars;
    if (gain <= 0) return;
    SetLevelStars(*level, stars);
    persistentData_.coins = SaturatingAdd(persistentData_.coins, gain);
    Save();
    // The number names the current region's level, as the player sees it.
    const int number = ComputeLevelNumber(content_, session_.currentRegion, sortOrder).value_or(-1);
    Log::Debug(std::to_string(stars) + " unlocked for level " + std::to_string(number) +
               ". Earned " + std::to_string(gain) + " coins");
}

void Progression::SkipTutorial() {
    auto& p = persistentData_;
    p.tutorialWorldMapCompleted = true;
    p.tutorialRegionMapFirstCompleted = true;
    p.tutorialRegionMapSecondCompleted = true;
    p.tutorialRegionMapLastCompleted = true;
    p.tutorialRegionMapBoostCompleted = true;
    p.tutorialFirstLevelCompleted = true;
    p.tutorialSecondLevelCompleted = true;
    p.tutorialThirdLevelCompleted = true;
    p.tutorialLastLevelCompleted = true;
    p.tutorialBoostCompleted = true;
    p.tutorialQuizCompleted = true;
    Save();
}

// Writes straight into all save records, whether or not the content tables still list them. Coins
// stay unchanged.
void Progression::UnlockAll() {
    for (auto& entry : regionSaves_.regionSaves) {
        entry.second.lockContent.unlocked = true;
        entry.second.lockContent.completed = true;
    }
    for (auto& save : levelSaves_.levelSaves) {
        save.lockContent.unlocked = true;
        save.lockContent.completed = true;
        save.lockContent.stars = kAutoCompleteStars;
    }
    SkipTutorial();
    Save();
}

void Progression::UnlockExceptLastLevel() {
    for (auto& entry : regionSaves_.regionSaves) entry.second.lockContent.unlocked = true;
    // Walks the content table instead of the save list, because telling the final level needs the
    // level data. The reference is to the table's element, as IsFinalLevel requires.
    for (const auto& level : content_.levels.levelsList) {
        LockableContent* record = LevelRecordOrError(level, "UnlockExceptLastLevel");
        if (record == nullptr) continue;
        record->unlocked = true;
        if (IsFinalLevel(level.region, level)) {
            // Only the stars are cleared and the level is open; its completed flag keeps the value
            // it had.
            record->stars = 0;
        } else {
            record->completed = true;
            record->stars = kAutoCompleteStars;
        }
    }
    SkipTutorial();
    Save();
}

// ---------------------------------------------------------------------------
// sequences

void Progression::OnLevelCompleted(const LevelData& level, int starsEarned) {
    // The session's region is used throughout, so it must be the region the level belongs to; with
    // another one, IsFinalLevel would not recognise the level.
    const ERegionType region = session_.currentRegion;
    // Checked up front, so that without a record no later step opens levels or pays coins.
    if (LevelRecordOrError(level, "OnLevelCompleted") == nullptr) return;
    // All of it or none of it on disk: a kill half-way must not leave a region
    // whose final level is completed but which never opens the next.
    const SaveOnce once(*this);
    // Has to be read before CompleteLevel sets the flag, as the new card is announced only the
    // first time.
    const bool completedBefore = IsLevelCompleted(level);

    CompleteLevel(level);
    Save();
    const auto name = FindLevelName(content_.levels, level.region, level.guardian);
    if (!name) Log::Error("OnLevelCompleted: no name for level \"" + level.id + "\"");
    Log::Debug("- Completed level: " + name.value_or(std::string()));

    if (IsFinalLevel(region, level)) {
        FinishRegion(region, "OnLevelCompleted");
    } else if (const auto following = Neighbour(level.sortOrder, 1)) {
        // If the following level is the final one, this attempt still counts the old stars and may
        // be refused. With 12 needed and 10 held, a gain of 3 is credited only below, and the
        // second check then opens the level at 13.
        if (!IsLevelUnlocked(region, *following)) UnlockRegionLevel(region, *following);
    }

    // Comes after the unlocking above and before the threshold check below. A replay pays only for
    // the stars it improves on.
    GainStars(region, level.sortOrder, starsEarned);

    // After the gain above, so this attempt's stars count towards the threshold.
    if (CanUnlockLastLevel(region)) {
        const int finalOrder = GetFinalLevelSortOrder(region);
        // Keeps a replay from unlocking and logging a level that is already open.
        if (!IsLevelUnlocked(region, finalOrder)) {
            Log::Debug("- Unlocking last region level for " + Name(region));
            UnlockRegionLevel(region, finalOrder);
        }
    }

    if (!completedBefore) {
        // Replays skip this block, so they neither touch the album request nor mark a card as new
        // again.
        session_.mustOpenAlbum = false;
        persistentData_.newPillUnlocked = true;
        persistentData_.newPillToSee = true;
        Save();
    }
}

// Completes the levels first and then takes the same closing step as normal play, so the next
// region opens here too. Nothing batches the saves, so each level asks for its own.
void Progression::CompleteWholeRegion(ERegionType region) {
    for (const LevelData* level : GetRegionLevels(region)) AutoCompleteLevel(*level);
    FinishRegion(region, "CompleteWholeRegion");
}

// Opens the next region, then completes this one. A missing successor is logged but does not stop
// the completion, and a next region that is already open is left alone.
void Progression::FinishRegion(ERegionType region, const char* operation) {
    if (!IsFinalRegion(region)) {
        const int order = GetUnlockOrder(region);
        // The test for a negative order matters: GetNextRegionType(-1) would look for order 0 and
        // could return the first region as the successor.
        const auto next = order >= 0 ? GetNextRegionType(order) : std::nullopt;
        if (!next) {
            Log::Error(std::string(operation) + ": no region follows " + Name(region));
        } else if (!IsRegionUnlocked(*next)) {
            UnlockRegion(*next);
        }
    }
    CompleteRegion(region);
}

// Finds regions whose final level is completed but which are not marked completed themselves, and
// closes them as normal play would. A second run finds nothing more to do, and the batch saves at
// most once, or not at all when nothing changed.
bool Progression::RepairCompletedRegions() {
    const SaveOnce once(*this);
    bool repaired = false;
    for (const RegionData* data : SortedRegions()) {
        // For a region without levels the order is -1 and the lookup gives null, which the check
        // below skips.
        const LevelData* last = GetLevelData(data->region, GetFinalLevelSortOrder(data->region));
        if (last == nullptr || !IsLevelCompleted(*last) || IsRegionCompleted(data->region))
            continue;
        Log::Warning("- Region " + Name(data->region) +
                     " finished on its last level: completing it");
        FinishRegion(data->region, "RepairCompletedRegions");
        repaired = true;
    }
    return repaired;
}

// A locked first region is the sign that the game has not been started on this save. Once it is
// open, later calls return false and change nothing.
bool Progression::FirstStart() {
    const auto first = GetFirstRegionType();
    if (!first || IsRegionUnlocked(*first)) return false;
    UnlockFirstRegion();
    persistentData_.hasCompletedRegion = true;
    Save();
    return true;
}

// Wipes all records first and only then opens the first region, as the wipe would undo an earlier
// unlock. The unlock needs the region's and its first level's records to exist after the wipe. The
// session is not touched, so its current region and level stay as they were.
void Progression::Reset(const std::string& systemLanguage,
                        const std::function<void()>& clearDisclaimer) {
    persistentData_.DeleteAllSaves(systemLanguage);
    regionSaves_.DeleteAllSaves();
    levelSaves_.DeleteAllSaves();
    if (clearDisclaimer) clearDisclaimer();
    Save();
    UnlockFirstRegion();
    // Set after the wipe so that the wipe cannot overwrite it; FirstStart raises the same flag, so
    // both ways into a new game leave it set.
    persistentData_.hasCompletedRegion = true;
    Save();
}

}  // namespace zt::game
