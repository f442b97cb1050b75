/*
 * Turns CSV text into rows of typed cells, and a typed value back into text. Read drives the work:
 * it cuts the text into lines and the lines into cells, then types the cells, trying an integer
 * first, a decimal number next and plain text last. The cutting steps hand on string views into
 * the caller's text, so that buffer must stay alive while they are in use; finished rows own their
 * strings. No state is kept between calls.
 */
#include "base/CsvReader.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <system_error>
#include <unordered_map>

namespace zt {
namespace {

// The white space a number may be surrounded by: space and tab to carriage return.
bool IsNumberSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Narrows the view without copying; text made of white space alone ends up empty, which both
// number parsers refuse.
std::string_view TrimNumberSpace(std::string_view s) {
    while (!s.empty() && IsNumberSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsNumberSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Optional sign, decimal digits, nothing else (white space already trimmed).
std::optional<std::int32_t> ParseInt32(std::string_view s) {
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) return std::nullopt;
    // 64 bits leave room for one step past the limit: the check after each digit keeps the
    // magnitude at 2^31 or less, so the next multiplication by ten cannot overflow however long
    // the input is.
    std::int64_t magnitude = 0;
    for (char c : s) {
        if (!IsDigit(c)) return std::nullopt;
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > std::int64_t{1} << 31) return std::nullopt;
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    // The loop lets 2147483648 through because its negative is a valid int32; without a minus sign
    // it is one too large and is refused here.
    if (value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

// Sign, digits with ',' group separators after the first digit, an optional '.'
// fraction and an optional exponent; at least one digit. Invariant culture: '.' is
// the decimal point whatever the machine's locale says. Infinity and NaN words, and
// numbers beyond the float range, are not numbers here.
std::optional<float> ParseDecimal(std::string_view s) {
    // Holds the number rewritten for std::from_chars, which takes neither a leading '+' nor group
    // separators: "+1,234.5" becomes "1234.5".
    std::string normal;
    normal.reserve(s.size() + 1);
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        if (s[i] == '-') normal.push_back('-');
        ++i;
    }
    bool anyDigit = false;
    bool intDigit = false;
    for (; i < s.size(); ++i) {
        if (IsDigit(s[i])) {
            normal.push_back(s[i]);
            intDigit = anyDigit = true;
        } else if (s[i] == ',' && intDigit) {
            // Group sizes are not checked.
        } else {
            break;
        }
    }
    // ".5" becomes "0.5". A bare sign also gets this zero, but anyDigit is still false then and
    // the input is refused below.
    if (!intDigit) normal.push_back('0');
    if (i < s.size() && s[i] == '.') {
        ++i;
        normal.push_back('.');
        const std::size_t fractionStart = i;
        while (i < s.size() && IsDigit(s[i])) normal.push_back(s[i++]);
        // No digit followed the point, so it is taken back out: "5." is read as "5".
        if (i == fractionStart) normal.pop_back();
        anyDigit = anyDigit || i > fractionStart;
    }
    if (!anyDigit) return std::nullopt;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        // Looks ahead with j and moves i only once an exponent digit is found. For "1e" i stays on
        // the 'e', and the end check below turns the whole text down.
        std::size_t j = i + 1;
        std::string exponent = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) {
            if (s[j] == '-') exponent.push_back('-');
            ++j;
        }
        const std::size_t digitsStart = j;
        while (j < s.size() && IsDigit(s[j])) exponent.push_back(s[j++]);
        if (j > digitsStart) {
            normal += exponent;
            i = j;
        }
    }
    // The whole input must be used up; "12kg" stops at 'k' and stays text.
    if (i != s.size()) return std::nullopt;

    float value = 0.0f;
    const char* first = normal.data();
    const char* last = first + normal.size();
    const auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::general);
    // Besides a full match this demands a value that fits: "1e50" is out of range for a float and
    // so ends up as text.
    if (ec != std::errc{} || ptr != last || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Shortest round-trip digits in the tables' customary float form: plain notation
// while the decimal point falls within max(digits, 7) places and no more than
// three zeros follow it, otherwise "d.dddE+XX" with at least two exponent digits.
std::string FloatText(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    // -0.0f compares equal to 0.0f, so only the sign bit tells them apart.
    if (value == 0.0f) return std::signbit(value) ? "-0" : "0";

    // The scientific form without a precision gives the fewest digits that read back as the same
    // float, at most nine, so sign, point and exponent fit with room to spare.
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));

    std::string out;
    std::string digits;
    std::size_t i = 0;
    if (text[i] == '-') {
        out.push_back('-');
        ++i;
    }
    for (; i < text.size() && text[i] != 'e'; ++i) {
        if (text[i] != '.') digits.push_back(text[i]);
    }
    int exponent = 0;
    if (i < text.size()) {
        // std::from_chars accepts a '-' but not a '+', so a plus sign is stepped over.
        std::from_chars(text.data() + i + 1 + (text[i + 1] == '+' ? 1 : 0),
                        text.data() + text.size(), exponent);
    }
    const int count = static_cast<int>(digits.size());
    const int pointPos = exponent + 1;  // digits before the decimal point
    // 1e9f has one digit and pointPos 10, above 7, and gives "1E+09". 0.0001f has pointPos -3 and
    // stays plain, while 0.00001f has -4 and gives "1E-05".
    if (pointPos > std::max(count, 7) || pointPos < -3) {
        out.push_back(digits[0]);
        if (count > 1) {
            out.push_back('.');
            out.append(digits, 1);
        }
        out.push_back('E');
        out.push_back(exponent < 0 ? '-' : '+');
        const int magnitude = std::abs(exponent);
        if (magnitude < 10) out.push_back('0');
        out += std::to_string(magnitude);
        return out;
    }
    if (pointPos > 0) {
        for (int d = 0; d < pointPos; ++d) {
            // Places beyond the known digits are filled with zeros: 2e6f has the digit "2" and
            // pointPos 7, giving "2000000".
            out.push_back(d < count ? digits[static_cast<std::size_t>(d)] : '0');
        }
    } else {
        out.push_back('0');
    }
    // Digits remain for the fraction. For 0.05f the digit is "5" and pointPos is -1, so one zero
    // goes in after the point before the digit.
    if (count > pointPos) {
        out.push_back('.');
        for (int z = pointPos; z < 0; ++z) out.push_back('0');
        out.append(digits, static_cast<std::size_t>(std::max(pointPos, 0)));
    }
    return out;
}

}  // namespace

std::string CsvValueText(const CsvValue& value) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) return std::to_string(*i);
    if (const auto* f = std::get_if<float>(&value)) return FloatText(*f);
    return std::get<std::string>(value);
}

void CsvRow::Set(std::string column, CsvValue value) {
    for (auto& cell : cells_) {
        if (cell.first == column) {
            cell.second = std::move(value);
            return;
        }
    }
    cells_.emplace_back(std::move(column), std::move(value));
}

// The pointer refers into the row's own storage: a later Set that adds a column may move the cells
// and leave it dangling. A missing column gives null.
const CsvValue* CsvRow::Find(std::string_view column) const {
    for (const auto& cell : cells_) {
        if (cell.first == column) return &cell.second;
    }
    return nullptr;
}

// Gives at least one line, even for empty text, and a final break adds an empty last line:
// "a\nb\n" yields "a", "b" and "".
std::vector<std::string_view> CSVReader::SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c != '\r' && c != '\n') {
            ++i;
            continue;
        }
        lines.push_back(text.substr(start, i - start));
        // Only two different characters make a pair. "\n\n" is two breaks, which keeps the blank
        // line and with it the line numbers that Read stores.
        const bool pair =
            i + 1 < text.size() && (text[i + 1] == '\r' || text[i + 1] == '\n') && text[i + 1] != c;
        i += pair ? 2 : 1;
        start = i;
    }
    lines.push_back(text.substr(start));
    return lines;
}

std::vector<std::string_view> CSVReader::SplitCells(std::string_view line) {
    // Counts down as quotes are passed, so at each comma it holds the number of quotes still to
    // come. In a,"b,c",d the commas see 2, 1 and 0, and the middle one does not split.
    std::size_t quotesAfter = static_cast<std::size_t>(std::count(line.begin(), line.end(), '"'));
    std::vector<std::string_view> cells;
    std::size_t start = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') {
            --quotesAfter;
        } else if (line[i] == ',' && quotesAfter % 2 == 0) {
            cells.push_back(line.substr(start, i - start));
            start = i + 1;
        }
    }
    cells.push_back(line.substr(start));
    return cells;
}

CsvValue CSVReader::ParseValue(std::string_view cell) {
    while (!cell.empty() && cell.front() == '"') cell.remove_prefix(1);
    while (!cell.empty() && cell.back() == '"') cell.remove_suffix(1);
    std::string value;
    value.reserve(cell.size());
    for (char c : cell) {
        if (c != '\\') value.push_back(c);
    }
    // Only the number attempt ignores surrounding white space; a cell that stays text keeps its
    // spaces.
    const std::string_view number = TrimNumberSpace(value);
    // The order decides the type: "7" is an integer, while "7.0", "1,000" and "3000000000" fail
    // here and become floats.
    if (auto i = ParseInt32(number)) return *i;
    if (auto f = ParseDecimal(number)) return *f;
    return value;
}

CsvRows CSVReader::Read(std::string_view text) {
    // Spreadsheet programs start UTF-8 files with a byte order mark; it is not
    // part of the first header.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    const std::vector<std::string_view> lines = SplitLines(text);
    if (lines.size() < 2) return {};

    // Each header cell names a slot; a repeated header shares the slot of its first
    // appearance so a later cell overwrites an earlier one in place.
    const std::vector<std::string_view> headers = SplitCells(lines[0]);
    std::vector<std::string> slotNames;
    std::vector<std::size_t> slotOf(headers.size());
    std::unordered_map<std::string_view, std::size_t> slotByName;
    for (std::size_t j = 0; j < headers.size(); ++j) {
        auto [it, added] = slotByName.emplace(headers[j], slotNames.size());
        if (added) slotNames.emplace_back(headers[j]);
        slotOf[j] = it->second;
    }

    CsvRows rows;
    // Shared by all lines to save allocations, so every filled slot must be emptied again before
    // the next line starts.
    std::vector<std::optional<CsvValue>> slots(slotNames.size());
    for (std::size_t n = 1; n < lines.size(); ++n) {
        const std::vector<std::string_view> cells = SplitCells(lines[n]);
        // Tests the raw cell, before quotes are trimmed: a line starting with a comma is skipped,
        // one starting with "" is kept.
        if (cells.empty() || cells[0].empty()) continue;
        // Cells beyond the last header are dropped. A short line simply lacks the later columns,
        // so Find returns null for them.
        const std::size_t used = std::min(cells.size(), headers.size());
        std::size_t lastSlot = 0;
        for (std::size_t j = 0; j < used; ++j) {
            slots[slotOf[j]] = ParseValue(cells[j]);
            lastSlot = std::max(lastSlot, slotOf[j] + 1);
        }
        CsvRow row;
        row.line = static_cast<int>(std::min<std::size_t>(n + 1, std::numeric_limits<int>::max()));
        for (std::size_t s = 0; s < lastSlot; ++s) {
            if (slots[s]) {
                row.cells_.emplace_back(slotNames[s], std::move(*slots[s]));
                // A moved-from optional still counts as filled; without the reset a shorter line
                // after this one could pick up a stale cell.
                slots[s].reset();
            }
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace zt
