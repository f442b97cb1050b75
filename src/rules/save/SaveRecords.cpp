/*
 * Converts the save records to JSON text and back, and resets them. Writing and reading mirror
 * each other: PersistentData runs one field list in both directions with different callbacks,
 * while LockableContent names its three fields in each. Reading goes through the Assign overloads,
 * which change a field only when the stored value fits its type, so a missing or odd member leaves
 * the current value standing. LevelSaves and RegionSaves hand out pointers into their own vectors,
 * so loading through those pointers changes the tables directly.
 */
#include "rules/save/SaveRecords.hpp"

#include <cstdint>
#include <limits>

namespace zt::game {
namespace {

// Stored text must never make dump() throw, whatever bytes a caller put in a field.
std::string CompactText(const nlohmann::ordered_json& j) {
    // Indent -1 keeps the text on one line. Invalid UTF-8 is written as U+FFFD where the default
    // handler would throw, so such bytes do not read back as they were.
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// Each overload accepts only its own JSON type; anything else leaves the field as it is.
void Assign(const nlohmann::json& j, const char* name, bool& field) {
    const auto it = j.find(name);
    if (it != j.end() && it->is_boolean()) field = it->get<bool>();
}

void Assign(const nlohmann::json& j, const char* name, std::int32_t& field) {
    const auto it = j.find(name);
    if (it == j.end()) return;
    // Unsigned has to be tested first, because is_number_integer is true for unsigned values too.
    // Read as int64, 18446744073709551615 would turn into -1 and pass the range check.
    // Out-of-range numbers are ignored, not clamped: 2147483647 is taken, 2147483648 leaves the
    // field alone, and so does a float such as 3.0.
    if (it->is_number_unsigned()) {
        const auto v = it->get<std::uint64_t>();
        if (v <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
            field = static_cast<std::int32_t>(v);
        }
    } else if (it->is_number_integer()) {
        const auto v = it->get<std::int64_t>();
        if (v >= std::numeric_limits<std::int32_t>::min() &&
            v <= std::numeric_limits<std::int32_t>::max()) {
            field = static_cast<std::int32_t>(v);
        }
    }
}

void Assign(const nlohmann::json& j, const char* name, std::string& field) {
    const auto it = j.find(name);
    if (it != j.end() && it->is_string()) field = it->get<std::string>();
}

// One list of the stored fields, in file order, shared by writing and reading so
// the two cannot drift apart.
template <typename Self, typename F>
void ForEachField(Self& d, F&& f) {
    // `Self` is const when called from ToJson and mutable from OverwriteFrom. The strings are the
    // keys in the file, so renaming one makes existing saves lose that value.
    f("firstIntroSeen", d.firstIntroSeen);
    f("coins", d.coins);
    f("moveBoosts", d.moveBoosts);
    f("timeBoosts", d.timeBoosts);
    f("sfxSettings", d.sfxSettings);
    f("bgmSettings", d.bgmSettings);
    f("qualitySettings", d.qualitySettings);
    f("animationSettings", d.animationSettings);
    f("gameLanguage", d.gameLanguage);
    f("newPillUnlocked", d.newPillUnlocked);
    f("newPillToSee", d.newPillToSee);
    f("hasCompletedRegion", d.hasCompletedRegion);
    f("tutorialWorldMapCompleted", d.tutorialWorldMapCompleted);
    f("tutorialRegionMapFirstCompleted", d.tutorialRegionMapFirstCompleted);
    f("tutorialRegionMapSecondCompleted", d.tutorialRegionMapSecondCompleted);
    f("tutorialRegionMapLastCompleted", d.tutorialRegionMapLastCompleted);
    f("tutorialRegionMapBoostCompleted", d.tutorialRegionMapBoostCompleted);
    f("tutorialFirstLevelCompleted", d.tutorialFirstLevelCompleted);
    f("tutorialSecondLevelCompleted", d.tutorialSecondLevelCompleted);
    f("tutorialThirdLevelCompleted", d.tutorialThirdLevelCompleted);
    f("tutorialLastLevelCompleted", d.tutorialLastLevelCompleted);
    f("tutorialBoostCompleted", d.tutorialBoostCompleted);
    f("tutorialQuizCompleted", d.tutorialQuizCompleted);
    f("tutorialPillCompleted", d.tutorialPillCompleted);
}

}  // namespace

void SaveLoadData::Save(std::vector<std::string>& saveList) const {
    saveList.push_back(CompactText(ToJson()));
}

void SaveLoadData::Load(const std::vector<std::string>& loadList) {
    for (const auto& text : loadList) {
        const auto j = nlohmann::json::parse(text, nullptr, false);
        // A bad text is skipped and the rest still load, unlike SaveLoadManager's file load, where
        // one bad record rejects the whole file.
        if (!j.is_object()) continue;
        const auto idIt = j.find("id");
        if (idIt == j.end() || !idIt->is_string()) continue;
        if (GetDataById(idIt->get_ref<const std::string&>()) == this) OverwriteFrom(j);
    }
}

nlohmann::ordered_json LockableContent::ToJson() const {
    // ordered_json keeps insertion order; plain json sorts its keys and would put "completed"
    // before "id".
    nlohmann::ordered_json j;
    j["id"] = id;
    j["unlocked"] = unlocked;
    j["completed"] = completed;
    j["stars"] = stars;
    return j;
}

// The stored id is not read: matching an entry to this record is the caller's job, and the record
// keeps its own id.
void LockableContent::OverwriteFrom(const nlohmann::json& j) {
    if (!j.is_object()) return;
    Assign(j, "unlocked", unlocked);
    Assign(j, "completed", completed);
    Assign(j, "stars", stars);
}

nlohmann::ordered_json PersistentData::ToJson() const {
    nlohmann::ordered_json j;
    j["id"] = id;
    ForEachField(*this, [&j](const char* name, const auto& field) { j[name] = field; });
    return j;
}

void PersistentData::OverwriteFrom(const nlohmann::json& j) {
    if (!j.is_object()) return;
    // The type of each field picks the Assign overload, so a field of a new type needs an overload
    // of its own.
    ForEachField(*this, [&j](const char* name, auto& field) { Assign(j, name, field); });
}

// Assigning in place keeps the object's address, so registered pointers stay valid. Fields with a
// default initializer are reset without being named here.
void PersistentData::DeleteAllSaves(const std::string& systemLanguage) {
    // Every setting comes back on, as on a first start; the id stays.
    PersistentData fresh(id, systemLanguage);
    *this = fresh;
}

std::vector<SaveLoadData*> LevelSaves::GetData() {
    std::vector<SaveLoadData*> data;
    data.reserve(levelSaves.size());
    // The reference matters: a copy would yield pointers to a loop variable that is gone after
    // each pass.
    for (auto& save : levelSaves) data.push_back(&save.lockContent);
    return data;
}

// Reset changes only the lock fields, so ids and the pointers from GetData survive.
void LevelSaves::DeleteAllSaves() {
    for (auto& save : levelSaves) save.lockContent.Reset();
}

std::vector<SaveLoadData*> RegionSaves::GetData() {
    std::vector<SaveLoadData*> data;
    data.reserve(regionSaves.size());
    for (auto& entry : regionSaves) data.push_back(&entry.second.lockContent);
    return data;
}

void RegionSaves::DeleteAllSaves() {
    for (auto& entry : regionSaves) entry.second.lockContent.Reset();
}

// Linear search; if a region were listed twice, the first entry would be returned. The pointer
// refers into the vector and lasts only until that reallocates.
RegionSave* RegionSaves::Find(ERegionType region) {
    for (auto& entry : regionSaves) {
        if (entry.first == region) return &entry.second;
    }
    return nullptr;
}

const RegionSave* RegionSaves::Find(ERegionType region) const {
    for (const auto& entry : regionSaves) {
        if (entry.first == region) return &entry.second;
    }
    return nullptr;
}

}  // namespace zt::game
