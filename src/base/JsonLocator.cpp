/*
 * Finds the text offset of a JSON value named by a pointer and turns offsets into line numbers.
 * Walk follows the pointer one token at a time, using FindMember in objects and FindElement in
 * arrays, and both step over unwanted values with SkipValue. The public queries start from Walk
 * and count newlines up to the offset it gives; the two bulk queries then carry on through the
 * array themselves. The scanning checks only as much syntax as it needs to move on, and stops
 * where the text makes no sense. The text is held as a view, so its buffer must outlive the
 * locator.
 */
#include "base/JsonLocator.hpp"

#include <algorithm>
#include <charconv>
#include <cstdint>

namespace zt {
namespace {

constexpr std::size_t npos = std::string_view::npos;

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// May return text.size(), so callers test the bound before they read the character there.
std::size_t SkipSpace(std::string_view text, std::size_t pos) {
    while (pos < text.size() && IsSpace(text[pos])) ++pos;
    return pos;
}

// The lead byte carries the top bits and each following byte six more: 0xE9 gives 0xC3 (0xC0 | 3)
// and 0xA9 (0x80 | 0x29).
void AppendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// On failure value may hold the digits read so far, so it counts only when the result is true.
bool ReadHex4(std::string_view text, std::size_t pos, std::uint32_t& value) {
    if (pos + 4 > text.size()) return false;
    value = 0;
    for (std::size_t i = pos; i < pos + 4; ++i) {
        const char c = text[i];
        std::uint32_t digit = 0;
        if (c >= '0' && c <= '9') {
            digit = static_cast<std::uint32_t>(c - '0');
        } else if (c >= 'a' && c <= 'f') {
            digit = static_cast<std::uint32_t>(c - 'a' + 10);
        } else if (c >= 'A' && c <= 'F') {
            digit = static_cast<std::uint32_t>(c - 'A' + 10);
        } else {
            return false;
        }
        value = value * 16 + digit;
    }
    return true;
}

// Reads the string starting at the quote at `pos`; returns the offset after the
// closing quote, or npos when the string never ends.
std::size_t ReadString(std::string_view text, std::size_t pos, std::string& out) {
    out.clear();
    ++pos;  // opening quote
    while (pos < text.size()) {
        const char c = text[pos];
        if (c == '"') return pos + 1;
        if (c != '\\') {
            out.push_back(c);
            ++pos;
            continue;
        }
        if (pos + 1 >= text.size()) return npos;
        const char e = text[pos + 1];
        // From here pos is past the escape letter, so the 'u' case finds its four hex digits right
        // at pos.
        pos += 2;
        switch (e) {
            case 'b':
                out.push_back('\b');
                break;
            case 'f':
                out.push_back('\f');
                break;
            case 'n':
                out.push_back('\n');
                break;
            case 'r':
                out.push_back('\r');
                break;
            case 't':
                out.push_back('\t');
                break;
            case 'u': {
                std::uint32_t cp = 0;
                if (!ReadHex4(text, pos, cp)) return npos;
                pos += 4;
                std::uint32_t low = 0;
                if (cp >= 0xD800 && cp < 0xDC00 && pos + 1 < text.size() && text[pos] == '\\' &&
                    text[pos + 1] == 'u' && ReadHex4(text, pos + 2, low) && low >= 0xDC00 &&
                    low < 0xE000) {
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                    pos += 6;
                }
                AppendUtf8(out, cp);
                break;
            }
            default:
                out.push_back(e);
                break;  // \" \\ \/
        }
    }
    return npos;
}

// Offset just after the value starting at `pos`, or npos. Containers are skipped
// by bracket counting, without recursion, so deep nesting costs no stack.
std::size_t SkipValue(std::string_view text, std::size_t pos) {
    if (pos >= text.size()) return npos;
    const char c = text[pos];
    if (c == '"') {
        std::string ignored;
        return ReadString(text, pos, ignored);
    }
    if (c != '{' && c != '[') {
        // A number or literal runs up to the next separator and is not checked for being well
        // formed.
        while (pos < text.size() && !IsSpace(text[pos]) && text[pos] != ',' && text[pos] != ']' &&
               text[pos] != '}')
            ++pos;
        return pos;
    }
    std::size_t depth = 0;
    while (pos < text.size()) {
        const char d = text[pos];
        if (d == '"') {
            // Skip the string without decoding it.
            ++pos;
            while (pos < text.size() && text[pos] != '"') pos += text[pos] == '\\' ? 2u : 1u;
            if (pos >= text.size()) return npos;
        } else if (d == '{' || d == '[') {
            ++depth;
        } else if (d == '}' || d == ']') {
            // The value began with an opening bracket, so depth is at least 1 here. Both bracket
            // kinds share one counter and are not matched against each other.
            if (--depth == 0) return pos + 1;
        }
        ++pos;
    }
    return npos;
}

// Start of the member `key` of the object at `pos` (the last one if repeated).
std::size_t FindMember(std::string_view text, std::size_t pos, const std::string& key) {
    // Overwritten at each match, which is why the scan runs on to the end of the object. If the
    // text breaks off later, the last match so far is still returned.
    std::size_t found = npos;
    std::string name;
    pos = SkipSpace(text, pos + 1);
    while (pos < text.size() && text[pos] == '"') {
        pos = ReadString(text, pos, name);
        if (pos == npos) break;
        pos = SkipSpace(text, pos);
        if (pos >= text.size() || text[pos] != ':') break;
        pos = SkipSpace(text, pos + 1);
        if (name == key) found = pos;
        pos = SkipValue(text, pos);
        if (pos == npos) break;
        pos = SkipSpace(text, pos);
        if (pos >= text.size() || text[pos] != ',') break;
        pos = SkipSpace(text, pos + 1);
    }
    return found;
}

// Start of element `index` of the array at `pos`.
std::size_t FindElement(std::string_view text, std::size_t pos, std::size_t index) {
    pos = SkipSpace(text, pos + 1);
    if (pos >= text.size() || text[pos] == ']') return npos;
    for (std::size_t i = 0;; ++i) {
        if (i == index) return pos;
        pos = SkipValue(text, pos);
        if (pos == npos) return npos;
        pos = SkipSpace(text, pos);
        // No comma means the array ended before the wanted index, or the text is broken; either
        // way there is no such element.
        if (pos >= text.size() || text[pos] != ',') return npos;
        pos = SkipSpace(text, pos + 1);
    }
}

bool ParseIndex(std::string_view token, std::size_t& index) {
    // "0" is an index but "01" is not. An empty token, a sign or trailing letters are refused too,
    // since from_chars must consume the whole token as an unsigned number.
    if (token.empty() || (token.size() > 1 && token[0] == '0')) return false;
    const auto [ptr, ec] = std::from_chars(token.data(), token.data() + token.size(), index);
    return ec == std::errc{} && ptr == token.data() + token.size();
}

std::string Unescape(std::string_view token) {
    std::string out;
    out.reserve(token.size());
    // One pass from left to right keeps the escapes apart: "~01" becomes "~1", whereas replacing
    // all "~0" first and "~1" after would wrongly give "/".
    for (std::size_t i = 0; i < token.size(); ++i) {
        if (token[i] == '~' && i + 1 < token.size() &&
            (token[i + 1] == '0' || token[i + 1] == '1')) {
            out.push_back(token[i + 1] == '0' ? '~' : '/');
            ++i;
        } else {
            out.push_back(token[i]);
        }
    }
    return out;
}

}  // namespace

std::size_t JsonLocator::Walk(std::string_view pointer, bool& complete) const {
    complete = false;
    std::size_t pos = SkipSpace(text_, 0);
    if (pos >= text_.size()) return npos;
    if (pointer.empty()) {
        complete = true;
        return pos;
    }
    // A pointer that is not empty must begin with a slash; otherwise the root is returned with
    // complete still false.
    if (pointer[0] != '/') return pos;
    std::size_t start = 1;
    while (true) {
        const std::size_t slash = pointer.find('/', start);
        const std::string_view raw = pointer.substr(start, slash == npos ? npos : slash - start);
        std::size_t next = npos;
        // Reading text_[pos] needs pos inside the text; the check at the start and the one after
        // each step keep it so. A scalar has no children, so next stays npos for it.
        if (text_[pos] == '{') {
            next = FindMember(text_, pos, Unescape(raw));
        } else if (text_[pos] == '[') {
            std::size_t index = 0;
            if (ParseIndex(raw, index)) next = FindElement(text_, pos, index);
        }
        // The token was not found, so the value that should have held it is the answer. In
        // {"a":[1]} the pointer "/a/5" ends at offset 5, the start of the array, with complete
        // false.
        if (next == npos || next >= text_.size()) return pos;
        pos = next;
        if (slash == npos) break;
        start = slash + 1;
    }
    complete = true;
    return pos;
}

// Leaves line untouched when it returns false.
bool JsonLocator::Find(std::string_view pointer, int& line) const {
    bool complete = false;
    const std::size_t pos = Walk(pointer, complete);
    if (!complete) return false;
    line = LineOfOffset(pos);
    return true;
}

// Ignores complete on purpose of the fallback: whatever depth Walk reached supplies the line.
int JsonLocator::Line(std::string_view pointer) const {
    bool complete = false;
    const std::size_t pos = Walk(pointer, complete);
    return pos == npos ? 0 : LineOfOffset(pos);
}

std::vector<int> JsonLocator::ElementLines(std::string_view pointer) const {
    std::vector<int> lines;
    bool complete = false;
    std::size_t pos = Walk(pointer, complete);
    if (!complete || pos == npos || text_[pos] != '[') return lines;
    // Lines are counted forward from the array's own start.
    int line = LineOfOffset(pos);
    std::size_t counted = pos;
    pos = SkipSpace(text_, pos + 1);
    while (pos < text_.size() && text_[pos] != ']') {
        // Counts only the newlines since the previous element, so the array is gone through once
        // for counting however many elements it has.
        line +=
            static_cast<int>(std::count(text_.begin() + static_cast<std::ptrdiff_t>(counted),
                                        text_.begin() + static_cast<std::ptrdiff_t>(pos), '\n'));
        counted = pos;
        // Recorded before the value is skipped, so an element that never ends still gets its line.
        lines.push_back(line);
        pos = SkipValue(text_, pos);
        if (pos == npos) break;
        pos = SkipSpace(text_, pos);
        if (pos >= text_.size() || text_[pos] != ',') break;
        pos = SkipSpace(text_, pos + 1);
    }
    return lines;
}

std::vector<std::vector<int>> JsonLocator::MemberElementLines(
    std::string_view pointer, const std::function<bool(std::string_view)>& isKey) const {
    std::vector<std::vector<int>> out;
    bool complete = false;
    std::size_t pos = Walk(pointer, complete);
    if (!complete || pos == npos || text_[pos] != '[') return out;
    // Offsets asked for only grow, so lines are counted forward, once.
    std::size_t counted = 0;
    int line = 1;
    // Works only for offsets that do not go down: a smaller one would make the range passed to
    // std::count run backwards. The walk below meets elements in text order, which satisfies this.
    const auto lineAt = [&](std::size_t offset) {
        line +=
            static_cast<int>(std::count(text_.begin() + static_cast<std::ptrdiff_t>(counted),
                                        text_.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
        counted = offset;
        return line;
    };
    // Calls `each` with the start of every element of the array at `at`.
    const auto elements = [&](std::size_t at, const auto& each) {
        at = SkipSpace(text_, at + 1);
        while (at < text_.size() && text_[at] != ']') {
            each(at);
            at = SkipValue(text_, at);
            if (at == npos) return;
            at = SkipSpace(text_, at);
            if (at >= text_.size() || text_[at] != ',') return;
            at = SkipSpace(text_, at + 1);
        }
    };
    std::string name;
    elements(pos, [&](std::size_t element) {
        // Added before the element is looked at, so out[i] belongs to element i even if that is
        // not an object. The reference stays valid because out does not grow again until this
        // callback has returned.
        std::vector<int>& lines = out.emplace_back();
        if (text_[element] != '{') return;
        std::size_t at = SkipSpace(text_, element + 1);
        while (at < text_.size() && text_[at] == '"') {
            at = ReadString(text_, at, name);
            // Leaves only this element's callback; the outer walk then tries to skip the element
            // by itself.
            if (at == npos) return;
            at = SkipSpace(text_, at);
            if (at >= text_.size() || text_[at] != ':') return;
            at = SkipSpace(text_, at + 1);
            // The bracket test comes first, so isKey is asked only about members that hold an
            // array.
            if (at < text_.size() && text_[at] == '[' && isKey(name)) {
                // A later accepted array replaces the lines of an earlier one instead of adding to
                // them.
                lines.clear();
                elements(at, [&](std::size_t inner) { lines.push_back(lineAt(inner)); });
            }
            at = SkipValue(text_, at);
            if (at == npos) return;
            at = SkipSpace(text_, at);
            if (at >= text_.size() || text_[at] != ',') return;
            at = SkipSpace(text_, at + 1);
        }
    });
    return out;
}

// Counts '\n' alone, so CR LF is one break and a lone CR is none. An offset that sits on a newline
// belongs to the line which that newline ends.
int JsonLocator::LineOfOffset(std::size_t offset) const {
    const std::size_t end = std::min(offset, text_.size());
    const auto newlines =
        std::count(text_.begin(), text_.begin() + static_cast<std::ptrdiff_t>(end), '\n');
    return static_cast<int>(newlines) + 1;
}

// Reverses Unescape: the key "a/b~c" is appended as "/a~1b~0c". The pointer passed in must already
// be escaped, as it is copied unchanged.
std::string JsonLocator::Child(std::string_view pointer, std::string_view key) {
    std::string out(pointer);
    out.push_back('/');
    for (char c : key) {
        if (c == '~') {
            out += "~0";
        } else if (c == '/') {
            out += "~1";
        } else {
            out.push_back(c);
        }
    }
    return out;
}

// An index is only digits and needs no escaping: "/0" and 3 give "/0/3".
std::string JsonLocator::Child(std::string_view pointer, std::size_t index) {
    return std::string(pointer) + "/" + std::to_string(index);
}

}  // namespace zt
