/*
 * Joins a two-column table onto levels that are already loaded, matching rows to levels by id.
 * Each row runs through a chain of checks, and the first one that fails records an error and drops
 * the row. A last pass over the levels reports those that no row named. Rows take effect as they
 * are read, so a false result can leave some levels updated.
 */
#include "rules/content/LevelEnvironments.hpp"

#include <map>

#include "base/CsvReader.hpp"

namespace zt::game {

bool ApplyLevelEnvironments(std::string_view text, const std::string& file,
                            std::vector<LevelData>& levels, ContentErrors& errors) {
    const std::size_t before = errors.size();
    std::map<std::string, std::size_t, std::less<>> byId;
    for (std::size_t i = 0; i < levels.size(); ++i) byId.emplace(levels[i].id, i);
    std::map<std::string, int, std::less<>> seen;
    for (const CsvRow& row : CSVReader::Read(text)) {
        const CsvValue* id = row.Find("Level");
        const CsvValue* name = row.Find("Environment");
        if (id == nullptr || name == nullptr) {
            errors.push_back({file, row.line, "needs a Level and an Environment"});
            continue;
        }
        const std::string level = CsvValueText(*id), value = CsvValueText(*name);
        const auto it = byId.find(level);
        if (it == byId.end()) {
            errors.push_back({file, row.line, "no level " + level});
            continue;
        }
        // The level counts as seen before its category is checked, so a bad name is reported once
        // and not again below as a missing environment.
        if (const auto [at, added] = seen.emplace(level, row.line); !added) {
            errors.push_back(
                {file, row.line,
                 level + " given twice (also at line " + std::to_string(at->second) + ")"});
            continue;
        }
        const std::optional<EEnvironmentCategory> e = EnumFromString<EEnvironmentCategory>(value);
        // A leading digit is refused whatever EnumFromString makes of it, so a number is never
        // taken for a category.
        if (!e || value.empty() || (value[0] >= '0' && value[0] <= '9')) {
            std::string allowed;
            for (const std::string_view n : EnumNames<EEnvironmentCategory>::names)
                allowed += (allowed.empty() ? "" : ", ") + std::string(n);
            errors.push_back({file, row.line,
                              level + ": \"" + value + "\" is no environment (" + allowed + ")"});
            continue;
        }
        levels[it->second].environment = *e;
    }
    for (const LevelData& level : levels) {
        if (!seen.contains(level.id)) errors.push_back({file, 0, level.id + " has no environment"});
    }
    return errors.size() == before;
}

}  // namespace zt::game
