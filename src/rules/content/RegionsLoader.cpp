/*
 * Turns the text of the regions file into checked entries and merges them with the level source's
 * regions into one table. ParseRegionsFile runs first and keeps just the entries that ReadEntry
 * accepts; BuildRegionsTable then matches those entries to the level source's records by region.
 * The level source decides which regions exist, their order and their levels, while the entries
 * add the stars needed and the closing dialogue. Both steps collect problems in the shared error
 * list and carry on where they can, so one run reports many mistakes.
 */
#include "rules/content/RegionsLoader.hpp"

#include <array>

#include "base/JsonText.hpp"
#include "rules/core/Utils.hpp"

namespace zt::game {
namespace {

using Json = nlohmann::json;

// Both the unknown-key and the missing-key check in ReadEntry run over this list, so a key added
// here becomes required and also needs code there to read its value.
constexpr std::array<std::string_view, 4> kKeys = {"Region", "SortOrder", "LastLevelStarsNeeded",
                                                   "EndRegionDialogue"};

std::string RegionName(ERegionType region) {
    return std::string(ToString(region));
}

// Reports every problem of one array element instead of stopping at the first, then compares the
// sink's count with its value on entry to tell whether this element was good. On false, `entry`
// may be partly filled and must not be used.
bool ReadEntry(const Json& record, const std::string& pointer, JsonErrorSink& sink,
               RegionSettingsEntry& entry) {
    const int before = sink.Count();
    if (!record.is_object()) {
        sink.Add(pointer, "a region entry must be an object, not " + JsonKindName(record));
        return false;
    }
    for (const auto& [key, value] : record.items()) {
        bool known = false;
        for (std::string_view k : kKeys) known = known || k == key;
        if (!known) sink.Add(JsonLocator::Child(pointer, key), "unknown key \"" + key + "\"");
    }
    for (std::string_view k : kKeys) {
        if (!record.contains(std::string(k))) {
            sink.Add(pointer, "missing key \"" + std::string(k) + "\"");
        }
    }
    if (const auto it = record.find("Region"); it != record.end()) {
        std::optional<ERegionType> region;
        if (it->is_string()) {
            region = Utils::ParseEnum<ERegionType>(it->get_ref<const std::string&>());
        } else if (std::int32_t n = 0; JsonInt32(*it, n)) {
            // The number goes through ParseEnum as text, so a region given as a number meets the
            // same check for known values as one given by name.
            region = Utils::ParseEnum<ERegionType>(std::to_string(n));
        }
        if (region) {
            entry.region = *region;
        } else {
            sink.Add(JsonLocator::Child(pointer, "Region"), "unknown region " + it->dump());
        }
    }
    // An absent key is passed over here because the loop above has already reported it. Zero is
    // accepted; a negative value is written to `out` but also reported, which makes the whole
    // entry fail.
    const auto readInt = [&](std::string_view key, std::int32_t& out) {
        const auto it = record.find(std::string(key));
        if (it == record.end()) return;
        if (!JsonInt32(*it, out)) {
            sink.Add(JsonLocator::Child(pointer, key),
                     std::string(key) + " must be a 32-bit integer, not " + JsonKindName(*it));
        } else if (out < 0) {
            sink.Add(JsonLocator::Child(pointer, key), std::string(key) + " must not be negative");
        }
    };
    readInt("SortOrder", entry.sortOrder);
    readInt("LastLevelStarsNeeded", entry.lastLevelStarsNeeded);
    if (const auto it = record.find("EndRegionDialogue"); it != record.end()) {
        if (it->is_string()) {
            entry.endRegionDialogue = it->get<std::string>();
        } else {
            sink.Add(JsonLocator::Child(pointer, "EndRegionDialogue"),
                     "EndRegionDialogue must be a string, not " + JsonKindName(*it));
        }
    }
    // BuildRegionsTable quotes this line in its messages.
    entry.line = sink.Line(pointer);
    return sink.Count() == before;
}

}  // namespace

// `out` is emptied first, so text that is not JSON, or whose root is not an array, leaves no
// entries behind. An empty array is valid and gives true with no entries.
bool ParseRegionsFile(std::string_view text, const std::string& file,
                      std::vector<RegionSettingsEntry>& out, ContentErrors& errors) {
    out.clear();
    Json root;
    if (!ParseJsonText(text, file, root, errors)) return false;
    JsonErrorSink sink(text, file, errors);
    if (!root.is_array()) {
        sink.Add("", "the regions must be a JSON array, not " + JsonKindName(root));
        return false;
    }
    for (std::size_t i = 0; i < root.size(); ++i) {
        RegionSettingsEntry entry;
        // The index becomes part of the pointer, so a message leads to the right element. A bad
        // element is skipped and the ones after it are still read.
        if (ReadEntry(root[i], JsonLocator::Child("", i), sink, entry)) out.push_back(entry);
    }
    return sink.Count() == 0;
}

// Works in three passes: records from the level source, then entries matched onto them, then a
// search for records without an entry. Errors already in the list on entry do not affect the
// result.
bool BuildRegionsTable(const std::vector<LevelSourceRegion>& ordered, const std::string& levelsFile,
                       const std::vector<RegionSettingsEntry>& entries,
                       const std::string& regionsFile, RegionsTable& out, ContentErrors& errors) {
    const std::size_t errorsBefore = errors.size();
    RegionsTable table;
    // Runs parallel to table.regionsList: both must grow and be replaced together, or the
    // duplicate message would name the wrong line.
    std::vector<int> sourceLines;  // per table record, its line in the level source
    for (const LevelSourceRegion& source : ordered) {
        RegionData record(source.id, source.region, source.sortOrder, source.levels);
        bool replaced = false;
        for (std::size_t i = 0; i < table.regionsList.size(); ++i) {
            if (table.regionsList[i].region != source.region) continue;
            errors.push_back({levelsFile, source.line,
                              "region " + RegionName(source.region) +
                                  " is listed twice (also at line " +
                                  std::to_string(sourceLines[i]) + ")"});
            table.regionsList[i] = std::move(record);
            sourceLines[i] = source.line;
            replaced = true;
            break;
        }
        if (!replaced) {
            table.regionsList.push_back(std::move(record));
            sourceLines.push_back(source.line);
        }
    }

    // Sized after the first pass, when the table no longer grows, so the index of a record is
    // valid in both vectors.
    std::vector<bool> hasEntry(table.regionsList.size(), false);
    std::vector<int> entryLine(table.regionsList.size(), 0);
    for (const RegionSettingsEntry& entry : entries) {
        RegionData* record = nullptr;
        std::size_t index = 0;
        for (; index < table.regionsList.size(); ++index) {
            if (table.regionsList[index].region == entry.region) {
                record = &table.regionsList[index];
                break;
            }
        }
        if (record == nullptr) {
            errors.push_back({regionsFile, entry.line,
                              "region " + RegionName(entry.region) + " is not in " + levelsFile});
            continue;
        }
        // Among entries the first one wins, unlike in the level source: a repeat is reported and
        // its values are dropped.
        if (hasEntry[index]) {
            errors.push_back({regionsFile, entry.line,
                              "region " + RegionName(entry.region) +
                                  " is listed twice (also at line " +
                                  std::to_string(entryLine[index]) + ")"});
            continue;
        }
        hasEntry[index] = true;
        entryLine[index] = entry.line;
        // A mismatch is reported but the level source's SortOrder stays in the record, and the
        // entry's other values are still applied below.
        if (entry.sortOrder != record->sortOrder) {
            errors.push_back({regionsFile, entry.line,
                              "region " + RegionName(entry.region) + " has SortOrder " +
                                  std::to_string(entry.sortOrder) + " but " + levelsFile +
                                  " gives " + std::to_string(record->sortOrder)});
        }
        record->lastLevelStarsNeeded = entry.lastLevelStarsNeeded;
        record->endRegionDialogue = entry.endRegionDialogue;
    }
    for (std::size_t i = 0; i < table.regionsList.size(); ++i) {
        if (!hasEntry[i]) {
            errors.push_back({regionsFile, 0,
                              "region " + RegionName(table.regionsList[i].region) + " of " +
                                  levelsFile + " has no entry"});
        }
    }
    // The table is handed over even when errors were found, so the return value alone tells
    // whether it is complete and consistent.
    out = std::move(table);
    return errors.size() == errorsBefore;
}

}  // namespace zt::game
