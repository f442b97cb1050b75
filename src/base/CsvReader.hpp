#pragma once
// The small CSV dialect of the card, type, credit and level-name tables.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace zt {

// A cell reads as a 32-bit integer, else as a decimal number, else as text.
using CsvValue = std::variant<std::int32_t, float, std::string>;

// The text of a value: an integer's decimal digits, a float's shortest round-trip
// form ("1.5", "1E+09"), a text as it is.
std::string CsvValueText(const CsvValue& value);

// One data line: cells keyed by header, in header order, with the line it came from.
class CsvRow {
public:
    using Cell = std::pair<std::string, CsvValue>;

    // An equal header seen again replaces the value but keeps the first position.
    void Set(std::string column, CsvValue value);
    const CsvValue* Find(std::string_view column) const;
    bool Has(std::string_view column) const { return Find(column) != nullptr; }

    const std::vector<Cell>& Cells() const { return cells_; }
    std::size_t Size() const { return cells_.size(); }

    int line = 0;  // 1-based line of the source text

private:
    friend class CSVReader;  // builds rows whose columns are already distinct
    std::vector<Cell> cells_;
};

using CsvRows = std::vector<CsvRow>;

class CSVReader {
public:
    // The header is line 1 (after a UTF-8 byte order mark, if any); every later
    // line with a non-empty first cell is a row.
    static CsvRows Read(std::string_view text);

    // Cells of one line: a comma separates only when an even number of double
    // quotes follows it on the line, so quoted commas stay inside their cell.
    static std::vector<std::string_view> SplitCells(std::string_view line);

    // Lines at CR LF, LF CR, LF or CR (the two-character pairs count as one break).
    static std::vector<std::string_view> SplitLines(std::string_view text);

    // Quotes trimmed at both ends, every backslash removed, then typed.
    static CsvValue ParseValue(std::string_view cell);
};

}  // namespace zt
