#pragma once
#include <string_view>

namespace zt::game {

// Column names of the content tables.
namespace CSVHeaders {
inline constexpr std::string_view Region = "Region";
inline constexpr std::string_view Guardian = "Guardian";
inline constexpr std::string_view Name = "Name";
inline constexpr std::string_view Id = "Id";
inline constexpr std::string_view Type = "Type";
inline constexpr std::string_view Location = "Location";
inline constexpr std::string_view IsLevelPill = "IsLevelPill";
inline constexpr std::string_view IsAvailableForQuiz = "IsAvailableForQuiz";
inline constexpr std::string_view Source = "Source";
inline constexpr std::string_view Url = "Url";
}  // namespace CSVHeaders

// Names of the text resources; the files in data/ add their extension.
namespace FilePath {
inline constexpr std::string_view Levels = "Levels";
inline constexpr std::string_view Names = "Names";
inline constexpr std::string_view Pills = "Pills";
inline constexpr std::string_view Types = "Types";
inline constexpr std::string_view Sources = "Sources";
}  // namespace FilePath

}  // namespace zt::game
