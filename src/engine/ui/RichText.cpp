/*
 * Turns label markup into runs of text that share one style. ParseRichText scans from left to
 * right and gathers ordinary characters in a pending buffer. A tag is checked completely before it
 * changes anything; once accepted, it flushes the buffer first, so earlier text gets the style
 * that held before the tag. A rejected tag costs nothing: its "<" becomes plain text and the scan
 * goes on with the next character.
 */
#include "engine/ui/RichText.hpp"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>

namespace zt::engine::ui {

namespace {

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The casts are needed because std::tolower is undefined for negative values, which bytes
        // outside ASCII can be where char is signed.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

std::string_view Unquote(std::string_view v) {
    // The length check keeps a single quote character from counting as both ends of a pair.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
        return v.substr(1, v.size() - 2);
    }
    return v;
}

std::optional<Color> ParseColor(std::string_view v) {
    v = Unquote(v);
    if (v.size() != 7 && v.size() != 9) return std::nullopt;
    if (v[0] != '#') return std::nullopt;
    std::uint32_t value = 0;
    for (std::size_t i = 1; i < v.size(); ++i) {
        const char c = v[i];
        std::uint32_t digit = 0;
        if (c >= '0' && c <= '9')
            digit = static_cast<std::uint32_t>(c - '0');
        else if (c >= 'a' && c <= 'f')
            digit = static_cast<std::uint32_t>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            digit = static_cast<std::uint32_t>(c - 'A' + 10);
        else
            return std::nullopt;
        value = value * 16 + digit;
    }
    // Six digits get an opaque alpha appended: #FF8000 becomes 0xFF8000FF. Eight digits already
    // fill the 32 bits.
    if (v.size() == 7) value = value * 256 + 255;
    return Color::FromHex(value);
}

std::optional<float> ParseSize(std::string_view v) {
    v = Unquote(v);
    if (v.empty()) return std::nullopt;
    float out = 0;
    const char* end = v.data() + v.size();
    const auto result = std::from_chars(v.data(), end, out);
    // The whole value has to be a number, so "40px" is refused. The next check is needed too, as
    // from_chars also accepts "inf" and "nan".
    if (result.ec != std::errc() || result.ptr != end) return std::nullopt;
    if (!std::isfinite(out) || out <= 0) return std::nullopt;
    return out;
}

// Everything in `pending` belongs to the style that Current() returns, so Flush must run before
// any of the counters or stacks change.
struct Parser {
    std::vector<RichSpan> spans;
    int bold = 0;
    int italic = 0;
    std::vector<Color> colors;
    std::vector<float> sizes;
    std::string pending;

    RichStyle Current() const {
        RichStyle s;
        s.bold = bold > 0;
        s.italic = italic > 0;
        if (!colors.empty()) {
            s.hasColor = true;
            s.color = colors.back();
        }
        if (!sizes.empty()) s.size = sizes.back();
        return s;
    }

    void Flush() {
        if (pending.empty()) return;
        const RichStyle style = Current();
        // Joining equal neighbours keeps the runs maximal: "a<b></b>b" gives one span "ab", since
        // the empty bold run never produced a span.
        if (!spans.empty() && spans.back().style == style) {
            spans.back().text += pending;
        } else {
            spans.push_back({pending, style});
        }
        pending.clear();
    }

    // Applies the tag if it is one; false leaves it to be kept as text.
    bool Apply(std::string_view tag) {
        const bool closing = !tag.empty() && tag[0] == '/';
        std::string_view name = closing ? tag.substr(1) : tag;
        std::string_view value;
        const std::size_t eq = name.find('=');
        if (eq != std::string_view::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        if (closing && eq != std::string_view::npos) return false;
        if (EqualsNoCase(name, "b") || EqualsNoCase(name, "i")) {
            if (eq != std::string_view::npos) return false;
            int& depth = EqualsNoCase(name, "b") ? bold : italic;
            // Refusing before Flush keeps the depth from going below zero and leaves the pending
            // text whole.
            if (closing && depth == 0) return false;
            Flush();
            depth += closing ? -1 : 1;
            return true;
        }
        if (EqualsNoCase(name, "color")) {
            if (closing) {
                if (colors.empty()) return false;
                Flush();
                colors.pop_back();
                return true;
            }
            // A bare <color> arrives with an empty value, fails to parse and so stays as text;
            // <size> works the same way.
            const auto c = ParseColor(value);
            if (!c) return false;
            Flush();
            colors.push_back(*c);
            return true;
        }
        if (EqualsNoCase(name, "size")) {
            if (closing) {
                if (sizes.empty()) return false;
                Flush();
                sizes.pop_back();
                return true;
            }
            const auto s = ParseSize(value);
            if (!s) return false;
            Flush();
            sizes.push_back(*s);
            return true;
        }
        return false;
    }
};

}  // namespace

std::vector<RichSpan> ParseRichText(std::string_view markup) {
    Parser p;
    std::size_t i = 0;
    while (i < markup.size()) {
        const char c = markup[i];
        if (c == '<') {
            const std::size_t close = markup.find('>', i + 1);
            // A tag never spans another '<': "a <b <b>x" keeps "a <b " as text.
            const std::size_t nextOpen = markup.find('<', i + 1);
            if (close != std::string_view::npos &&
                (nextOpen == std::string_view::npos || close < nextOpen) &&
                p.Apply(markup.substr(i + 1, close - i - 1))) {
                i = close + 1;
                continue;
            }
        }
        // Only one character is consumed, so a valid tag later in the rejected stretch is still
        // found.
        p.pending.push_back(c);
        ++i;
    }
    // Text after the last tag is still pending, and tags left open still count in its style.
    p.Flush();
    return p.spans;
}

std::string PlainText(const std::vector<RichSpan>& spans) {
    std::string out;
    for (const RichSpan& s : spans) out += s.text;
    return out;
}

}  // namespace zt::engine::ui
