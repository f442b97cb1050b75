// zentaro-tool csv FILE: the rows the game's CSV reader makes of FILE, as one
// line of JSON with every value tagged by the kind it was read as.

#include <iostream>
#include <string>

#include "ToolCommand.hpp"
#include "base/CsvReader.hpp"

namespace {

// JSON string with control characters escaped and broken UTF-8 replaced, so the
// output stays valid JSON whatever bytes the file holds.
void AppendJsonString(std::string& out, std::string_view text) {
    // Walks the text byte by byte and picks one of four cases: escape with a backslash, escape as
    // hex, copy plain ASCII, or check a multi-byte sequence before copying it whole.
    out.push_back('"');
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            out.push_back('\\');
            out.push_back(static_cast<char>(c));
            ++i;
        } else if (c < 0x20) {
            static const char* hex = "0123456789abcdef";
            out += "\\u00";
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
            ++i;
        } else if (c < 0x80) {
            out.push_back(static_cast<char>(c));
            ++i;
        } else {
            // Length of a well-formed sequence starting here, or 0.
            std::size_t length = 0;
            // Smallest code point that needs this many bytes. It exposes overlong forms: E0 80 80
            // decodes to 0, which is below 0x800.
            std::uint32_t min = 0;
            // Lead bytes outside the three ranges keep length 0: 80 to BF are continuation bytes,
            // C0 and C1 could only start overlong forms, and F5 upwards lies beyond Unicode.
            if (c >= 0xC2 && c <= 0xDF) {
                length = 2;
                min = 0x80;
            } else if (c >= 0xE0 && c <= 0xEF) {
                length = 3;
                min = 0x800;
            } else if (c >= 0xF0 && c <= 0xF4) {
                length = 4;
                min = 0x10000;
            }
            std::uint32_t cp = c & (length == 2 ? 0x1Fu : length == 3 ? 0x0Fu : 0x07u);
            // Must hold before the loop reads text[i + k]; a sequence cut off by the end of the
            // text fails here.
            bool good = length > 0 && i + length <= text.size();
            for (std::size_t k = 1; good && k < length; ++k) {
                const auto b = static_cast<unsigned char>(text[i + k]);
                good = (b & 0xC0) == 0x80;
                cp = (cp << 6) | (b & 0x3Fu);
            }
            // Also refuses surrogates and values above 10FFFF, which have no valid UTF-8 form.
            good = good && cp >= min && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
            if (good) {
                out.append(text.substr(i, length));
                i += length;
            } else {
                out += "\\ufffd";
                ++i;
            }
        }
    }
    out.push_back('"');
}

int RunCsv(const zt::tool::Args& args) {
    if (args.size() != 1) return zt::tool::UsageError("csv");
    std::string text;
    if (!zt::tool::ReadFile(args[0], text)) return 2;

    // The whole line is built in memory and printed once at the end. A table without rows gives
    // [].
    std::string out = "[";
    bool firstRow = true;
    for (const zt::CsvRow& row : zt::CSVReader::Read(text)) {
        if (!firstRow) out.push_back(',');
        firstRow = false;
        out.push_back('{');
        bool firstCell = true;
        for (const auto& [column, value] : row.Cells()) {
            if (!firstCell) out.push_back(',');
            firstCell = false;
            AppendJsonString(out, column);
            out.push_back(':');
            // The value holds an int, a float or a string; the last branch relies on that, since
            // std::get throws for another kind.
            if (std::holds_alternative<std::int32_t>(value)) {
                out += "[\"int\"," + zt::CsvValueText(value) + "]";
            } else if (std::holds_alternative<float>(value)) {
                out += "[\"float\"," + zt::CsvValueText(value) + "]";
            } else {
                out += "[\"string\",";
                AppendJsonString(out, std::get<std::string>(value));
                out += "]";
            }
        }
        out.push_back('}');
    }
    out += "]\n";
    std::cout << out;
    return 0;
}

}  // namespace

ZT_TOOL_COMMAND("csv", "csv FILE",
                "print the rows of a CSV table as JSON, each value tagged int, float or string",
                RunCsv);
