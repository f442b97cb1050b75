#pragma once
// Everything in data/ read into one GameContent.

#include <string>

#include "base/ContentError.hpp"
#include "rules/content/ContentLocations.hpp"
#include "rules/content/ContentTables.hpp"

namespace zt::game {

// File names inside the data folder.
namespace ContentFiles {
inline constexpr const char* Levels = "Levels.json";
inline constexpr const char* Names = "Names.csv";
inline constexpr const char* Pills = "Pills.csv";
inline constexpr const char* Types = "Types.csv";
inline constexpr const char* Sources = "Sources.csv";
inline constexpr const char* Regions = "Regions.json";
inline constexpr const char* Settings = "GeneralSettings.json";
inline constexpr const char* Localization = "Localization.csv";
inline constexpr const char* Dialogues = "dialogues";
inline constexpr const char* Credits = "credits.json";
inline constexpr const char* Map = "map/italy.json";
inline constexpr const char* RegionLayouts = "regions";
inline constexpr const char* Tutorials = "tutorials";
inline constexpr const char* LevelEnvironments = "LevelEnvironments.csv";
}  // namespace ContentFiles

// Reads Levels.json (regions in sort order, their levels appended region by region
// in source order), Names.csv, Pills.csv, Types.csv, Sources.csv, Regions.json and
// GeneralSettings.json, and the world map and region layouts when the folder has
// map/ or regions/ (then both are required). Every file is read even when an earlier one is bad, so
// all their errors are reported together; `out` receives whatever did load. True when every file
// loaded cleanly. Cross-references are ValidateContent's job.
bool LoadContent(const std::string& dataDir, GameContent& out, ContentErrors& errors);
bool LoadContent(const std::string& dataDir, GameContent& out, ContentErrors& errors,
                 ContentLocations& locations);

}  // namespace zt::game
