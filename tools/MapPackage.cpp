/*
 * Turns the text of a map package into location and package records. ReadLocations loads the file,
 * drops a byte order mark and picks a reader by the first non-blank character: '<' goes to
 * ReadSvg, anything else to ReadModule. Both readers get the untrimmed text, because the line
 * numbers they print are counted from offsets into it. They keep going after a faulty location
 * where they can, so the output may hold incomplete entries and counts only when the result is
 * true. ReadInfo works separately, on the package.json in the same directory.
 */
#include "MapPackage.hpp"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string_view>

#include "ToolCommand.hpp"

namespace zt::tool {
namespace {

using nlohmann::json;

int LineAt(std::string_view text, std::size_t offset) {
    offset = std::min(offset, text.size());
    return 1 + static_cast<int>(std::count(
                   text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

// A line of 0 or less means the position is unknown, and the message then names the file alone.
void Report(const std::string& file, int line, const std::string& message) {
    if (line > 0) {
        std::cerr << file << ":" << line << ": " << message << "\n";
    } else {
        std::cerr << file << ": " << message << "\n";
    }
}

// The result is a view into the argument, so it lives no longer than that text. Blank input gives
// an empty view.
std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}

// ---- index.js / JSON -----------------------------------------------------------

bool ReadModule(const std::string& file, std::string_view text, std::vector<MapLocation>& out) {
    // The outermost braces bound the object, so nested ones stay inside and the text on both sides
    // can be checked on its own.
    const std::size_t open = text.find('{');
    const std::size_t close = text.rfind('}');
    if (open == std::string_view::npos || close == std::string_view::npos || close < open) {
        Report(file, 1, "no map object found (expected 'export default {...}' or a JSON object)");
        return false;
    }
    // The comparison is exact after trimming: "export default" passes, but two spaces between the
    // words do not.
    const std::string_view prefix = Trim(text.substr(0, open));
    if (prefix != "" && prefix != "export default" && prefix != "module.exports =" &&
        prefix != "module.exports=") {
        Report(file, LineAt(text, open),
               "unexpected text before the map object: only 'export default' is understood");
        return false;
    }
    const std::string_view suffix = Trim(text.substr(close + 1));
    if (suffix != "" && suffix != ";") {
        Report(file, LineAt(text, close + 1), "unexpected text after the map object");
        return false;
    }
    json root;
    try {
        root = json::parse(text.begin() + static_cast<std::ptrdiff_t>(open),
                           text.begin() + static_cast<std::ptrdiff_t>(close) + 1);
    } catch (const json::parse_error& e) {
        // The byte in the exception is 1-based and counted from the opening brace. With "export
        // default {" the brace is at offset 15, so byte 4 means offset 18 in the text.
        Report(file, LineAt(text, open + (e.byte > 0 ? e.byte - 1 : 0)),
               "the map object is not plain JSON");
        // Must come after the parse_error handler, which it would otherwise swallow; other JSON
        // errors carry no position.
        return false;
    } catch (const json::exception& e) {
        Report(file, 0, std::string("the map object is not plain JSON: ") + e.what());
        return false;
    }
    const auto locations = root.find("locations");
    if (locations == root.end() || !locations->is_array()) {
        Report(file, 0, "the map object has no \"locations\" array");
        return false;
    }
    // From here on a bad location no longer stops the reading, so one run reports the faults of
    // the whole array.
    bool ok = true;
    for (std::size_t i = 0; i < locations->size(); ++i) {
        const json& loc = (*locations)[i];
        const std::string where = "location " + std::to_string(i);
        // A skipped entry leaves no gap in the output, so later positions there can be lower than
        // the index in the messages.
        if (!loc.is_object()) {
            Report(file, 0, where + ": expected an object");
            ok = false;
            continue;
        }
        MapLocation location;
        // A missing key leaves its field empty without a message, while a value of another type is
        // an error. A path that is not a string gets two messages, as the field is then empty as
        // well.
        for (const auto& [key, target] :
             {std::pair{"id", &location.id}, std::pair{"name", &location.name},
              std::pair{"path", &location.path}}) {
            const auto it = loc.find(key);
            if (it != loc.end() && it->is_string()) {
                *target = it->get<std::string>();
            } else if (it != loc.end()) {
                Report(file, 0, where + ": \"" + key + "\" is not a string");
                ok = false;
            }
        }
        if (location.path.empty()) {
            Report(file, 0, where + " (\"" + location.id + "\"): no path data");
            ok = false;
        }
        // The line stays 0 here, since the parsed JSON keeps no positions.
        out.push_back(std::move(location));
    }
    return ok;
}

// ---- SVG -----------------------------------------------------------------------

std::string DecodeEntities(std::string_view s) {
    std::string out;
    // Decoding only shortens text, so this one reservation is enough.
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '&') {
            out.push_back(s[i]);
            continue;
        }
        const std::size_t end = s.find(';', i);
        // The distance limit keeps a stray '&' from pairing with a semicolon far away. Only the
        // '&' is copied here, and the characters after it go through the loop as usual.
        if (end == std::string_view::npos || end - i > 10) {
            out.push_back('&');
            continue;
        }
        const std::string_view name = s.substr(i + 1, end - i - 1);
        std::string replacement;
        if (name == "amp")
            replacement = "&";
        else if (name == "lt")
            replacement = "<";
        else if (name == "gt")
            replacement = ">";
        else if (name == "quot")
            replacement = "\"";
        else if (name == "apos")
            replacement = "'";
        if (replacement.empty()) {
            out.push_back('&');  // numeric or unknown entities stay as written
            continue;
        }
        out += replacement;
        // Moves to the semicolon, which the loop then steps over. Replaced text is not scanned
        // again, so "&amp;lt;" becomes "&lt;" and not "<".
        i = end;
    }
    return out;
}

// The colon admits prefixed attribute names. ReadSvg also uses this test to find where an element
// name ends.
bool IsNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == ':';
}

// The attributes of the element whose name ends at `pos`; `pos` moves past '>'.
bool ReadAttributes(std::string_view text, std::size_t& pos,
                    std::vector<std::pair<std::string, std::string>>& attributes) {
    while (pos < text.size()) {
        while (pos < text.size() &&
               (text[pos] == ' ' || text[pos] == '\t' || text[pos] == '\n' || text[pos] == '\r')) {
            ++pos;
        }
        if (pos >= text.size()) return false;
        if (text[pos] == '>') return ++pos, true;
        if (text.substr(pos, 2) == "/>") return pos += 2, true;
        const std::size_t nameStart = pos;
        while (pos < text.size() && IsNameChar(text[pos])) ++pos;
        // The '=' must follow the name directly, and the quote must follow the '='.
        if (pos == nameStart || pos >= text.size() || text[pos] != '=') return false;
        ++pos;
        if (pos >= text.size() || (text[pos] != '"' && text[pos] != '\'')) return false;
        const char quote = text[pos++];
        // The search is for the same quote that opened the value, so the value may hold '>' or the
        // other kind of quote.
        const std::size_t end = text.find(quote, pos);
        if (end == std::string_view::npos) return false;
        // By now pos is past the '=' and the opening quote, hence the 2. For d="M" with the name
        // at 10, pos is 13 and the length is 1.
        attributes.emplace_back(std::string(text.substr(nameStart, pos - 2 - nameStart)),
                                DecodeEntities(text.substr(pos, end - pos)));
        pos = end + 1;
    }
    return false;
}

// Scans for '<' instead of building a tree, so paths are found at any depth and other elements are
// stepped over.
bool ReadSvg(const std::string& file, std::string_view text, std::vector<MapLocation>& out) {
    bool ok = true;
    std::size_t pos = 0;
    while ((pos = text.find('<', pos)) != std::string_view::npos) {
        // Comments are skipped whole so that a <path> inside one is not read. An unclosed comment
        // ends the scan, and the paths found before it stand.
        if (text.substr(pos, 4) == "<!--") {
            const std::size_t end = text.find("-->", pos + 4);
            if (end == std::string_view::npos) break;
            pos = end + 3;
            continue;
        }
        // The character after the name must end it, so "<path " and "<path>" match but a longer
        // element name does not.
        const bool isPath =
            text.substr(pos, 5) == "<path" && pos + 5 < text.size() && !IsNameChar(text[pos + 5]);
        if (!isPath) {
            ++pos;
            continue;
        }
        const int line = LineAt(text, pos);
        pos += 5;
        std::vector<std::pair<std::string, std::string>> attributes;
        // Stops at once, because the scan no longer knows where this element ends.
        if (!ReadAttributes(text, pos, attributes)) {
            Report(file, line, "cannot read the attributes of this <path>");
            return false;
        }
        MapLocation location;
        location.line = line;
        std::string title;
        // A repeated key overwrites the earlier value. Since name and aria-label share a field,
        // the later of the two wins, and title fills in only if that field is still empty.
        for (const auto& [key, value] : attributes) {
            if (key == "id") location.id = value;
            if (key == "d") location.path = value;
            if (key == "name" || key == "aria-label") location.name = value;
            if (key == "title") title = value;
        }
        if (location.name.empty()) location.name = title;
        if (location.path.empty()) {
            Report(file, line, "<path> without path data");
            ok = false;
        }
        out.push_back(std::move(location));
    }
    if (ok && out.empty()) {
        Report(file, 0, "no <path> elements");
        return false;
    }
    return ok;
}

}  // namespace

bool MapPackage::ReadLocations(const std::string& file, std::vector<MapLocation>& out) {
    out.clear();
    // Owns the bytes that the views below point into; the readers copy what they keep into
    // strings.
    std::string raw;
    if (!ReadFile(file, raw)) return false;
    std::string_view text = raw;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    const std::string_view body = Trim(text);
    if (body.empty()) {
        Report(file, 0, "empty file");
        return false;
    }
    return body.front() == '<' ? ReadSvg(file, text, out) : ReadModule(file, text, out);
}

bool MapPackage::ReadInfo(const std::string& file, MapPackageInfo& out) {
    const std::string path =
        (std::filesystem::path(file).parent_path() / "package.json").lexically_normal().string();
    std::string text;
    if (!ReadFile(path, text)) return false;
    // With exceptions turned off, bad JSON comes back as a discarded value, which the next test
    // catches.
    const json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        Report(path, 0, "not a JSON object");
        return false;
    }
    // Missing keys and values that are not strings both become an empty string, so optional fields
    // need no checks of their own.
    const auto text_of = [&](const json& object, const char* key) -> std::string {
        const auto it = object.find(key);
        return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    out.name = text_of(root, "name");
    out.version = text_of(root, "version");
    out.license = text_of(root, "license");
    out.author = text_of(root, "author");
    // The author may be a string or an object. For an object the line above gave an empty string,
    // and its name is used instead.
    if (const auto it = root.find("author"); it != root.end() && it->is_object()) {
        out.author = text_of(*it, "name");
    }
    // "Name <mail> (url)" keeps only the name.
    out.author = std::string(Trim(out.author.substr(0, out.author.find_first_of("<("))));
    if (const auto it = root.find("repository"); it != root.end()) {
        out.url = it->is_object()   ? text_of(*it, "url")
                  : it->is_string() ? it->get<std::string>()
                                    : "";
    }
    // The homepage stands in when the repository gave no text.
    if (out.url.empty()) out.url = text_of(root, "homepage");
    // Name and version are required, while license, author and url may stay empty.
    if (out.name.empty() || out.version.empty()) {
        Report(path, 0, "no package name or version");
        return false;
    }
    return true;
}

}  // namespace zt::tool
