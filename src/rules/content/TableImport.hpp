#pragma once
// Rows of the card, type, credit and level-name tables turned into records.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/ContentError.hpp"
#include "base/CsvReader.hpp"
#include "rules/content/TableNames.hpp"
#include "rules/core/LevelData.hpp"
#include "rules/core/PillData.hpp"

namespace zt::game {

// "true" or "false" in any letter case, white space around ignored; anything else,
// a number included, is false.
bool CsvBool(const CsvValue& value);

// A card number with at least four digits: 7 -> "0007", 12345 -> "12345".
std::string FormatPillId(std::int32_t id);

// One row each; on failure `problem` says what is wrong ("missing column \"Type\"").
bool RowToPill(const CsvRow& row, PillData& out, std::string& problem);
bool RowToType(const CsvRow& row, TypeData& out, std::string& problem);
bool RowToSource(const CsvRow& row, PillSource& out, std::string& problem);
bool RowToLevelName(const CsvRow& row, LevelName& out, std::string& problem);

// Whole tables from CSV text. Each stops at the first bad row with one error
// "FILE:LINE: problem"; the rows before it stay in `out`.
bool ImportPills(std::string_view text, const std::string& file, std::vector<PillData>& out,
                 ContentErrors& errors);
bool ImportTypes(std::string_view text, const std::string& file, std::vector<TypeData>& out,
                 ContentErrors& errors);
bool ImportSources(std::string_view text, const std::string& file, std::vector<PillSource>& out,
                   ContentErrors& errors);
bool ImportLevelNames(std::string_view text, const std::string& file, std::vector<LevelName>& out,
                      ContentErrors& errors);

// The same, keeping each record's source line (for messages about cross-references).
bool ImportPills(std::string_view text, const std::string& file, std::vector<PillData>& out,
                 std::vector<int>& lines, ContentErrors& errors);
bool ImportTypes(std::string_view text, const std::string& file, std::vector<TypeData>& out,
                 std::vector<int>& lines, ContentErrors& errors);
bool ImportSources(std::string_view text, const std::string& file, std::vector<PillSource>& out,
                   std::vector<int>& lines, ContentErrors& errors);
bool ImportLevelNames(std::string_view text, const std::string& file, std::vector<LevelName>& out,
                      std::vector<int>& lines, ContentErrors& errors);

}  // namespace zt::game
