#pragma once
// Where each loaded record came from, so that checks over the whole content can
// name a file and line.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace zt::game {

struct ContentLocations {
    std::string levelsFile = "Levels.json";
    std::string namesFile = "Names.csv";
    std::string pillsFile = "Pills.csv";
    std::string typesFile = "Types.csv";
    std::string sourcesFile = "Sources.csv";
    std::string regionsFile = "Regions.json";
    std::string settingsFile = "GeneralSettings.json";
    // The translation table and the texts that name its keys; empty = not checked.
    std::string localizationFile;
    std::string dialoguesDir;
    std::string creditsFile;
    std::string mapFile = "map/italy.json";
    std::string layoutsFolder = "regions";
    // Whether the content has a world map and region layouts to check: set by
    // LoadContent when the folder has map/ or regions/ (a folder of tables only
    // skips those checks).
    bool mapsPresent = false;

    // Per record of the matching table, in table order; 0 = unknown.
    std::vector<int> regionLines;       // regionsList -> Levels.json
    std::vector<int> regionEntryLines;  // regionsList -> Regions.json
    std::vector<int> nameLines;         // levelNamesList -> Names.csv
    std::vector<int> pillLines;         // pills -> Pills.csv
    std::vector<int> typeLines;         // types -> Types.csv
    std::vector<int> sourceLines;       // sources -> Sources.csv

    // Line of levelsList[i] in Levels.json.
    std::function<int(std::size_t)> levelLine;

    // Which tables loaded without error; checks that need a table that did not are
    // skipped, so one broken file does not bury the report under follow-on errors.
    struct Loaded {
        bool levels = true, names = true, pills = true, types = true, sources = true,
             regions = true, settings = true, map = true, layouts = true;
    } loaded;

    int LevelLine(std::size_t index) const { return levelLine ? levelLine(index) : 0; }
    static int At(const std::vector<int>& lines, std::size_t index) {
        return index < lines.size() ? lines[index] : 0;
    }
};

}  // namespace zt::game
