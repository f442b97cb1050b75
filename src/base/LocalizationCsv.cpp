/*
 * Splits CSV text into records in one forward pass over a byte index. The outer loop builds one
 * record per turn and the inner loop one cell; both share the index and the line counter with
 * takeLineBreak, so a break is counted once, inside quotes or out. Each finished cell goes through
 * IsValidUtf8, quoted or not. Only an unterminated quote ends the pass early; other problems are
 * recorded and reading goes on.
 */
#include "base/LocalizationCsv.hpp"

#include <cstddef>
#include <cstdint>

namespace zt {
namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// A bare line break still yields one empty cell, and so does a line holding just "". A line with a
// single comma has two cells and is kept.
bool IsBlank(const CsvRecord& record) {
    return record.cells.size() == 1 && record.cells.front().empty();
}

}  // namespace

bool LocalizationCsv::Parse(std::string_view text, const std::string& fileName,
                            std::vector<CsvRecord>& records, ContentErrors& errors) {
    // `errors` may already hold entries from elsewhere, so success is judged by whether it grew,
    // not by whether it is empty.
    const std::size_t errorsBefore = errors.size();
    if (text.substr(0, kBom.size()) == kBom) text.remove_prefix(kBom.size());

    int line = 1;
    std::size_t i = 0;
    const std::size_t n = text.size();

    // Consumes one line break at i (CRLF, LF or CR); returns false if there is none.
    auto takeLineBreak = [&](std::string* into) {
        if (i >= n) return false;
        if (text[i] == '\r') {
            ++i;
            if (i < n && text[i] == '\n') ++i;
        } else if (text[i] == '\n') {
            ++i;
        } else {
            return false;
        }
        ++line;
        if (into != nullptr) into->push_back('\n');
        return true;
    };

    while (i < n) {
        CsvRecord record;
        record.line = line;
        bool recordDone = false;
        while (!recordDone) {
            std::string cell;
            // A quoted cell can span lines, so its first line is kept: an unterminated quote is
            // reported where it opened, not where the text ran out.
            const int cellLine = line;
            if (i < n && text[i] == '"') {
                ++i;
                bool closed = false;
                while (i < n) {
                    if (text[i] == '"') {
                        // A doubled quote is one literal quote, so "a""b" reads as a"b. It has to
                        // be checked before the quote is taken as the closing one.
                        if (i + 1 < n && text[i + 1] == '"') {
                            cell.push_back('"');
                            i += 2;
                            continue;
                        }
                        ++i;
                        closed = true;
                        break;
                    }
                    if (!takeLineBreak(&cell)) cell.push_back(text[i++]);
                }
                if (!closed) {
                    errors.push_back({fileName, cellLine, "unterminated quoted cell"});
                    // The record being built is dropped here, since the open quote has swallowed
                    // the rest of the text.
                    return false;
                }
                if (i < n && text[i] != ',' && text[i] != '\r' && text[i] != '\n') {
                    errors.push_back({fileName, line, "unexpected text after a closing quote"});
                    // Skip to the end of the cell so the rest of the file is still read.
                    while (i < n && text[i] != ',' && text[i] != '\r' && text[i] != '\n') ++i;
                }
            } else {
                while (i < n && text[i] != ',' && text[i] != '\r' && text[i] != '\n') {
                    cell.push_back(text[i++]);
                }
            }
            if (!IsValidUtf8(cell)) {
                errors.push_back({fileName, cellLine, "cell is not valid UTF-8"});
            }
            record.cells.push_back(std::move(cell));
            if (i < n && text[i] == ',') {
                ++i;
                // A comma promises another cell, so "a," gives two cells, the second empty, even
                // at the very end of the text.
                continue;
            }
            takeLineBreak(nullptr);
            recordDone = true;
        }
        if (!IsBlank(record)) records.push_back(std::move(record));
    }
    return errors.size() == errorsBefore;
}

bool LocalizationCsv::IsValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<std::uint8_t>(text[i]);
        std::size_t extra = 0;
        std::uint32_t code = 0;
        std::uint32_t minimum = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            code = c & 0x1Fu;
            minimum = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            code = c & 0x0Fu;
            minimum = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            code = c & 0x07u;
            minimum = 0x10000;
        } else {
            return false;
        }
        if (i + extra >= text.size()) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<std::uint8_t>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3Fu);
        }
        // `minimum` catches overlong forms: C0 80 decodes to 0, which is below 0x80. Lead bytes F5
        // to F7 pass the mask above but decode to at least 0x140000, over the upper limit.
        if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

}  // namespace zt
