/*
 * Reads the data folder into one GameContent, plus a ContentLocations that remembers the file and
 * line its records came from. The level source comes first, because its sorted region records
 * supply the flat level list, the regions table and the line lookups. Problems gather in one error
 * list while the outcome is kept per table, so a bad table does not stop the next. Map and
 * layouts, credits and level environments may be absent without failing the load. Results are
 * built in locals and moved to the caller at the end, even when something failed.
 */
#include "rules/content/ContentLoader.hpp"

#include <filesystem>
#include <memory>
#include <utility>

#include "base/TextFile.hpp"
#include "rules/board/LevelSource.hpp"
#include "rules/content/GeneralSettingsLoader.hpp"
#include "rules/content/LevelEnvironments.hpp"
#include "rules/content/RegionLayout.hpp"
#include "rules/content/RegionsLoader.hpp"
#include "rules/content/TableImport.hpp"

namespace zt::game {
namespace {

std::string Join(const std::string& dir, const char* name) {
    return (std::filesystem::path(dir) / name).string();
}

// Reads a file and hands its text to the given importer, which fills the table and the line list.
// A file that cannot be read returns false before the importer runs, so both vectors stay as they
// were.
template <typename Import, typename Table>
bool LoadTable(const std::string& path, Import import, Table& out, std::vector<int>& lines,
               ContentErrors& errors) {
    std::string text;
    if (!ReadTextFile(path, text, errors)) return false;
    return import(text, path, out, lines, errors);
}

}  // namespace

bool LoadContent(const std::string& dataDir, GameContent& out, ContentErrors& errors) {
    ContentLocations locations;
    return LoadContent(dataDir, out, errors, locations);
}

bool LoadContent(const std::string& dataDir, GameContent& out, ContentErrors& errors,
                 ContentLocations& locations) {
    GameContent content;
    ContentLocations where;
    where.levelsFile = Join(dataDir, ContentFiles::Levels);
    where.namesFile = Join(dataDir, ContentFiles::Names);
    where.pillsFile = Join(dataDir, ContentFiles::Pills);
    where.typesFile = Join(dataDir, ContentFiles::Types);
    where.sourcesFile = Join(dataDir, ContentFiles::Sources);
    where.regionsFile = Join(dataDir, ContentFiles::Regions);
    where.settingsFile = Join(dataDir, ContentFiles::Settings);
    where.localizationFile = Join(dataDir, ContentFiles::Localization);
    where.dialoguesDir = Join(dataDir, ContentFiles::Dialogues);
    where.creditsFile = Join(dataDir, ContentFiles::Credits);

    // Levels, and the region records the regions table is made from.
    std::vector<LevelSourceRegion> ordered;
    {
        std::string text;
        std::vector<LevelSourceRegion> regions;
        where.loaded.levels = ReadTextFile(where.levelsFile, text, errors) &&
                              ParseLevelSource(text, where.levelsFile, regions, errors);
        ordered = OrderBySortOrder(std::move(regions));
        // The line list outlives this block through the shared pointer that levelLine captures.
        // Copies of the locations share one list instead of each duplicating it.
        auto lines = std::make_shared<std::vector<int>>();
        for (const LevelSourceRegion& region : ordered) {
            for (std::size_t i = 0; i < region.levels.size(); ++i) {
                // Fixes the flat level index: with two levels in the first region and three in the
                // second, index 2 is the second region's first level. Both lists must be pushed
                // together so that one index fits both.
                content.levels.levelsList.push_back(region.levels[i]);
                lines->push_back(i < region.levelLines.size() ? region.levelLines[i] : region.line);
            }
        }
        where.levelLine = [lines](std::size_t i) { return i < lines->size() ? (*lines)[i] : 0; };
    }

    const auto importNames = [](std::string_view t, const std::string& f, std::vector<LevelName>& o,
                                std::vector<int>& l,
                                ContentErrors& e) { return ImportLevelNames(t, f, o, l, e); };
    const auto importPills = [](std::string_view t, const std::string& f, std::vector<PillData>& o,
                                std::vector<int>& l,
                                ContentErrors& e) { return ImportPills(t, f, o, l, e); };
    const auto importTypes = [](std::string_view t, const std::string& f, std::vector<TypeData>& o,
                                std::vector<int>& l,
                                ContentErrors& e) { return ImportTypes(t, f, o, l, e); };
    const auto importSources = [](std::string_view t, const std::string& f,
                                  std::vector<PillSource>& o, std::vector<int>& l,
                                  ContentErrors& e) { return ImportSources(t, f, o, l, e); };
    where.loaded.names = LoadTable(where.namesFile, importNames, content.levels.levelNamesList,
                                   where.nameLines, errors);
    where.loaded.pills =
        LoadTable(where.pillsFile, importPills, content.pills.pills, where.pillLines, errors);
    where.loaded.types =
        LoadTable(where.typesFile, importTypes, content.types.types, where.typeLines, errors);
    where.loaded.sources = LoadTable(where.sourcesFile, importSources, content.sources.sources,
                                     where.sourceLines, errors);

    // Regions.json is checked on its own even when the level source is broken;
    // matching it against a half-read source would only add noise.
    {
        std::string text;
        std::vector<RegionSettingsEntry> entries;
        const bool parsed = ReadTextFile(where.regionsFile, text, errors) &&
                            ParseRegionsFile(text, where.regionsFile, entries, errors);
        // BuildRegionsTable stands left of && so that it runs even when Regions.json failed to
        // parse; its matching errors then join the parse errors, and the flag still ends up false.
        if (where.loaded.levels) {
            where.loaded.regions = BuildRegionsTable(ordered, where.levelsFile, entries,
                                                     where.regionsFile, content.regions, errors) &&
                                   parsed;
        } else {
            ContentErrors unmatched;  // every region would lack its entry: noise
            // The table is still built from the regions that were read, but with no entries to
            // match, and its errors go into a list that is dropped.
            BuildRegionsTable(ordered, where.levelsFile, {}, where.regionsFile, content.regions,
                              unmatched);
            where.loaded.regions = false;
        }
        // Runs after the table is built because both line lists must match regionsList position by
        // position; 0 stands for a line that was not found.
        for (const RegionData& record : content.regions.regionsList) {
            int sourceLine = 0;
            for (const LevelSourceRegion& r : ordered) {
                if (r.region == record.region) sourceLine = r.line;
            }
            int entryLine = 0;
            for (const RegionSettingsEntry& e : entries) {
                if (e.region == record.region && entryLine == 0) entryLine = e.line;
            }
            where.regionLines.push_back(sourceLine);
            where.regionEntryLines.push_back(entryLine);
        }
    }

    where.loaded.settings = LoadGeneralSettings(where.settingsFile, content.settings, errors);

    where.mapFile = Join(dataDir, ContentFiles::Map);
    where.layoutsFolder = Join(dataDir, ContentFiles::RegionLayouts);
    {
        // The error_code overloads of exists report a failed lookup as false instead of throwing,
        // which here counts as no maps.
        std::error_code ec;
        const auto mapFolder = std::filesystem::path(where.mapFile).parent_path();
        where.mapsPresent = std::filesystem::exists(mapFolder, ec) ||
                            std::filesystem::exists(where.layoutsFolder, ec);
    }
    // One folder is enough to load both parts, so having only map/ makes the layouts required too.
    // With neither, the map and layouts flags keep their default true and do not spoil the final
    // result.
    if (where.mapsPresent) {
        content.worldMap = WorldMap::Load(where.mapFile, errors);
        where.loaded.map = content.worldMap.has_value();
        where.loaded.layouts =
            LoadRegionLayouts(where.layoutsFolder, content.regionLayouts, errors);
    }

    bool creditsGood = true;
    {
        std::error_code ec;
        if (std::filesystem::exists(where.creditsFile, ec)) {
            Credits credits;
            creditsGood = Credits::Load(where.creditsFile, credits, errors);
            // Credits that loaded with errors are not kept; the optional stays empty, as it does
            // when the file is absent.
            if (creditsGood) content.credits = std::move(credits);
        }
    }
    const bool tutorials =
        LoadTutorialScripts(Join(dataDir, ContentFiles::Tutorials), content.tutorials, errors);
    // A folder without the table (a test's few levels) has levels without surroundings.
    bool environments = true;
    // The table is applied to levels already in the list, so it is skipped when the level source
    // failed; skipping leaves the flag true.
    if (const std::string file = Join(dataDir, ContentFiles::LevelEnvironments);
        where.loaded.levels && std::filesystem::exists(file)) {
        std::string text;
        environments = ReadTextFile(file, text, errors) &&
                       ApplyLevelEnvironments(text, file, content.levels.levelsList, errors);
    }

    out = std::move(content);
    locations = std::move(where);
    // The flags are read from locations, since where has just been moved from. Credits, tutorials
    // and environments have no flag there and join the result as separate booleans.
    const auto& l = locations.loaded;
    return l.levels && l.names && l.pills && l.types && l.sources && l.regions && l.settings &&
           l.map && l.layouts && creditsGood && tutorials && environments;
}

}  // namespace zt::game
