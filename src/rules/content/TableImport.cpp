/*
 * Converts CSV text into card, type, credit and level-name records. Each import function passes
 * its row converter to ImportTable, which checks the quotes of the whole text, reads the rows and
 * converts them one by one until the first failure. The converters are chains of small column
 * readers that look a cell up by its header name, so column order does not matter. A reader that
 * fails writes a short problem text, to which ImportTable adds the file and line.
 */
#include "rules/content/TableImport.hpp"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "rules/core/Utils.hpp"

namespace zt::game {
namespace {

// Shared by the column readers so that an absent column reads the same in every message.
std::string MissingColumn(std::string_view column) {
    return "missing column \"" + std::string(column) + "\"";
}

// The value of `column` as text; false (with the problem) when the row lacks it.
bool TextOf(const CsvRow& row, std::string_view column, std::string& out, std::string& problem) {
    const CsvValue* value = row.Find(column);
    if (value == nullptr) {
        problem = MissingColumn(column);
        return false;
    }
    out = CsvValueText(*value);
    return true;
}

// Needs a cell that the CSV reader stored as an integer; a text cell is refused with its content
// quoted. The number is then put in the padded form, so cards and credits get their ids in the
// same format.
bool IdOf(const CsvRow& row, std::string& out, std::string& problem) {
    const CsvValue* value = row.Find(CSVHeaders::Id);
    if (value == nullptr) {
        problem = MissingColumn(CSVHeaders::Id);
        return false;
    }
    const auto* number = std::get_if<std::int32_t>(value);
    if (number == nullptr) {
        problem = "Id \"" + CsvValueText(*value) + "\" is not an integer";
        return false;
    }
    out = FormatPillId(*number);
    return true;
}

// `what` is the word used for the value in the message, as in: unknown region "Atlantis". `out` is
// written only once the text has been recognised.
template <typename E>
bool EnumOf(const CsvRow& row, std::string_view column, std::string_view what, E& out,
            std::string& problem) {
    std::string text;
    if (!TextOf(row, column, text, problem)) return false;
    const std::optional<E> parsed = Utils::ParseEnum<E>(text);
    if (!parsed) {
        problem = "unknown " + std::string(what) + " \"" + text + "\"";
        return false;
    }
    out = *parsed;
    return true;
}

// Fails only when the column is absent. A cell that is neither true nor false is no error: CsvBool
// reads it as false.
bool BoolOf(const CsvRow& row, std::string_view column, bool& out, std::string& problem) {
    const CsvValue* value = row.Find(column);
    if (value == nullptr) {
        problem = MissingColumn(column);
        return false;
    }
    out = CsvBool(*value);
    return true;
}

// `lines` may be null; otherwise it is filled in step with `out`, so lines[i] is the source line
// of out[i]. Both are cleared first, and text without data rows succeeds with an empty table.
template <typename Record, typename Convert>
bool ImportTable(std::string_view text, const std::string& file, std::vector<Record>& out,
                 std::vector<int>* lines, ContentErrors& errors, Convert convert) {
    out.clear();
    if (lines != nullptr) lines->clear();
    // Cells never span lines, so a quote left open would quietly take the commas after
    // it into its cell and shift every later column of the row.
    const std::vector<std::string_view> textLines = CSVReader::SplitLines(text);
    // This pass covers the whole text before any row is converted, so an open quote on the last
    // line still leaves `out` empty. Counting parity is enough because a quote escaped by doubling
    // adds two: "a ""b""" has six quotes and passes, while "a,b has one and fails.
    for (std::size_t i = 0; i < textLines.size(); ++i) {
        if (std::count(textLines[i].begin(), textLines[i].end(), '"') % 2 != 0) {
            errors.push_back({file, static_cast<int>(i) + 1,
                              "unbalanced double quote: a quoted cell is not closed on its line"});
            return false;
        }
    }
    for (const CsvRow& row : CSVReader::Read(text)) {
        // A fresh record for each row keeps values from one row out of the next, and a half-filled
        // record from a failed conversion is dropped with it.
        Record record;
        std::string problem;
        if (!convert(row, record, problem)) {
            errors.push_back({file, row.line, problem});
            return false;
        }
        out.push_back(std::move(record));
        if (lines != nullptr) lines->push_back(row.line);
    }
    return true;
}

}  // namespace

// A cell that does not hold text gives false at once, so a numeric 1 does not count as true. For
// text, " TRUE " is trimmed and lowered to "true" and matches, while "yes" or an empty cell does
// not.
bool CsvBool(const CsvValue& value) {
    const auto* text = std::get_if<std::string>(&value);
    if (text == nullptr) return false;
    std::string_view s = *text;
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    std::string lower;
    // The cast to unsigned char matters here and in the trimming above: the <cctype> functions are
    // undefined for negative values, which a plain char can hold for bytes outside ASCII.
    for (char c : s)
        lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    return lower == "true";
}

std::string FormatPillId(std::int32_t id) {
    // Widened to 64 bits before negation, because the lowest 32-bit value, -2147483648, has no
    // positive counterpart in 32 bits.
    const std::int64_t wide = id;
    std::string digits = std::to_string(wide < 0 ? -wide : wide);
    // Padding counts digits only and the sign is added afterwards, so -7 becomes "-0007".
    if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
    return wide < 0 ? "-" + digits : digits;
}

// The && chain stops at the first column that fails, so `problem` describes that column and the
// fields after it keep their earlier values. The same holds for the other row converters.
bool RowToPill(const CsvRow& row, PillData& out, std::string& problem) {
    return IdOf(row, out.id, problem) &&
           EnumOf(row, CSVHeaders::Region, "region", out.region, problem) &&
           EnumOf(row, CSVHeaders::Guardian, "guardian", out.guardian, problem) &&
           TextOf(row, CSVHeaders::Type, out.pillType, problem) &&
           TextOf(row, CSVHeaders::Location, out.location, problem) &&
           BoolOf(row, CSVHeaders::IsLevelPill, out.isLevelPill, problem);
}

bool RowToType(const CsvRow& row, TypeData& out, std::string& problem) {
    return TextOf(row, CSVHeaders::Name, out.name, problem) &&
           BoolOf(row, CSVHeaders::IsAvailableForQuiz, out.isAvailableForQuiz, problem);
}

bool RowToSource(const CsvRow& row, PillSource& out, std::string& problem) {
    return IdOf(row, out.id, problem) && TextOf(row, CSVHeaders::Source, out.source, problem) &&
           TextOf(row, CSVHeaders::Url, out.url, problem);
}

// Level names carry no Id column; a row is identified by its region and guardian. Repeated pairs
// are not checked here.
bool RowToLevelName(const CsvRow& row, LevelName& out, std::string& problem) {
    return EnumOf(row, CSVHeaders::Region, "region", out.region, problem) &&
           EnumOf(row, CSVHeaders::Guardian, "guardian", out.guardian, problem) &&
           TextOf(row, CSVHeaders::Name, out.name, problem);
}

// These four overloads also hand back the line of each record, for checks that run after the
// import.
bool ImportPills(std::string_view text, const std::string& file, std::vector<PillData>& out,
                 std::vector<int>& lines, ContentErrors& errors) {
    return ImportTable(text, file, out, &lines, errors, RowToPill);
}
bool ImportTypes(std::string_view text, const std::string& file, std::vector<TypeData>& out,
                 std::vector<int>& lines, ContentErrors& errors) {
    return ImportTable(text, file, out, &lines, errors, RowToType);
}
bool ImportSources(std::string_view text, const std::string& file, std::vector<PillSource>& out,
                   std::vector<int>& lines, ContentErrors& errors) {
    return ImportTable(text, file, out, &lines, errors, RowToSource);
}
bool ImportLevelNames(std::string_view text, const std::string& file, std::vector<LevelName>& out,
                      std::vector<int>& lines, ContentErrors& errors) {
    return ImportTable(text, file, out, &lines, errors, RowToLevelName);
}

// Without a line vector the import behaves the same; the null pointer just turns off the recording
// of lines.
bool ImportPills(std::string_view text, const std::string& file, std::vector<PillData>& out,
                 ContentErrors& errors) {
    return ImportTable(text, file, out, nullptr, errors, RowToPill);
}
bool ImportTypes(std::string_view text, const std::string& file, std::vector<TypeData>& out,
                 ContentErrors& errors) {
    return ImportTable(text, file, out, nullptr, errors, RowToType);
}
bool ImportSources(std::string_view text, const std::string& file, std::vector<PillSource>& out,
                   ContentErrors& errors) {
    return ImportTable(text, file, out, nullptr, errors, RowToSource);
}
bool ImportLevelNames(std::string_view text, const std::string& file, std::vector<LevelName>& out,
                      ContentErrors& errors) {
    return ImportTable(text, file, out, nullptr, errors, RowToLevelName);
}

}  // namespace zt::game
