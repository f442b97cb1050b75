/*
 * Turns styled spans into positioned pieces of shaped text. Builder::Run drives the steps in a
 * fixed order: Tokenize cuts the spans into measured words, spaces and newlines, BreakLines moves
 * those tokens into lines, the overflow mode decides how many lines stay, Ellipsize shortens those
 * that need it, and Emit orders and places the pieces. Tokens refer to their text by span index
 * and byte range, so the spans must outlive both the builder and the result, whose pieces view the
 * same text. Shaping goes through the ShapeCache, and pieces keep pointers to the runs it returns,
 * so those entries must stay in place while the result is in use.
 */
#include "engine/ui/TextLayout.hpp"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace zt::engine::ui {

namespace {

constexpr float kSlack = 0.01f;  // rounding room when comparing widths and heights
constexpr std::string_view kEllipsis = "\xE2\x80\xA6";  // U+2026
constexpr std::string_view kEllipsisAscii = "...";

enum class TokenKind { Word, Space, Newline };
enum class Direction { Neutral, Ltr, Rtl };

// A stretch of one span in one style. Once measured, `run` points at the cache's entry. The
// ellipsis is a special case: its `end` is SIZE_MAX and its `begin` picks which static text to
// show, so TextOf must not be called on it.
struct Frag {
    std::size_t span = 0;
    std::size_t begin = 0, end = 0;  // bytes in the span's text
    float size = 0;
    FontStyle style = FontStyle::Regular;
    const ShapedRun* run = nullptr;
    float width = 0;
};

// A word can hold several fragments when it crosses spans, as when half of it is bold; it still
// wraps as one unit. `width` is the sum of the fragments, and `word` is shared by all parts of a
// word that gets broken over lines.
struct Token {
    TokenKind kind = TokenKind::Word;
    std::vector<Frag> frags;
    float width = 0;
    int word = 0;
    Direction direction = Direction::Neutral;
};

struct Line {
    std::vector<Token> tokens;
    bool paragraphEnd = false;
    float width = 0;
};

// Decodes one UTF-8 sequence at `i`; bad bytes read as U+FFFD, one byte long.
std::uint32_t Decode(std::string_view s, std::size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    auto cont = [&](std::size_t k) {
        return k < s.size() && (static_cast<unsigned char>(s[k]) & 0xC0) == 0x80;
    };
    auto bits = [&](std::size_t k) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(s[k]) & 0x3F);
    };
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    if ((b0 & 0xE0) == 0xC0 && cont(i + 1)) {
        const std::uint32_t cp = ((b0 & 0x1Fu) << 6) | bits(i + 1);
        i += 2;
        return cp;
    }
    if ((b0 & 0xF0) == 0xE0 && cont(i + 1) && cont(i + 2)) {
        const std::uint32_t cp = ((b0 & 0x0Fu) << 12) | (bits(i + 1) << 6) | bits(i + 2);
        i += 3;
        return cp;
    }
    if ((b0 & 0xF8) == 0xF0 && cont(i + 1) && cont(i + 2) && cont(i + 3)) {
        const std::uint32_t cp =
            ((b0 & 0x07u) << 18) | (bits(i + 1) << 12) | (bits(i + 2) << 6) | bits(i + 3);
        i += 4;
        return cp;
    }
    ++i;
    return 0xFFFD;
}

Direction DirectionOf(std::uint32_t cp) {
    // Tested before the left-to-right ranges, which are wider and contain some of these: U+05D0
    // also lies between 0xC0 and 0x2000, and U+10800 is above 0x10000. Swapping the two tests
    // would turn such letters into Ltr.
    if ((cp >= 0x0590 && cp <= 0x08FF) || (cp >= 0xFB1D && cp <= 0xFDFF) ||
        (cp >= 0xFE70 && cp <= 0xFEFF) || (cp >= 0x10800 && cp <= 0x10FFF) ||
        (cp >= 0x1E800 && cp <= 0x1EFFF)) {
        return Direction::Rtl;
    }
    if ((cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z') || cp == 0xAA || cp == 0xB5 ||
        cp == 0xBA || (cp >= 0xC0 && cp != 0xD7 && cp != 0xF7 && cp < 0x2000) ||
        (cp >= 0x2C00 && cp < 0xFB1D) || cp >= 0x10000) {
        return Direction::Ltr;
    }
    return Direction::Neutral;  // digits, punctuation, symbols
}

// Byte boundaries of the code points of `s` (0 and s.size() included).
void Boundaries(std::string_view s, std::vector<std::size_t>& out) {
    out.clear();
    std::size_t i = 0;
    out.push_back(0);
    while (i < s.size()) {
        Decode(s, i);
        out.push_back(i);
    }
}

class Builder {
public:
    Builder(const std::vector<RichSpan>& spans, const TextLayoutSettings& settings,
            TextShaper& shaper, ShapeCache& cache)
        : spans_(spans), s_(settings), shaper_(shaper), cache_(cache) {}

    void Run(TextLayoutResult& out);

private:
    std::string_view TextOf(const Frag& f) const {
        return std::string_view(spans_[f.span].text).substr(f.begin, f.end - f.begin);
    }
    float SizeOf(const RichStyle& style) const {
        const float base = style.size > 0 ? style.size : s_.fontSize;
        return base * s_.sizeScale;
    }
    void Measure(Frag& f) {
        // The whole fragment is shaped at once, since kerning and joined letters can make its
        // width differ from the sum of its characters. Any change to begin or end therefore needs
        // a new Measure.
        f.run = &cache_.Get(shaper_, TextOf(f), f.size, f.style, s_.rtl);
        f.width = f.run->advance;
    }
    void Tokenize();
    void BreakLines();
    void PlaceWord(Token& word);
    std::vector<Token> SplitWord(const Token& word, float firstRoom);
    void Finish(bool paragraphEnd);
    void Ellipsize(Line& line);
    void Emit(TextLayoutResult& out, std::size_t visible);

    const std::vector<RichSpan>& spans_;
    const TextLayoutSettings& s_;
    TextShaper& shaper_;
    ShapeCache& cache_;

    std::vector<Token> tokens_;
    std::vector<Line> lines_;
    // Where each line's text begins (span, byte); a line of nothing has none.
    std::vector<std::pair<std::size_t, std::size_t>> starts_;
    Line current_;
    std::vector<Token> pendingSpaces_;
    float pendingWidth_ = 0;
    bool brokeWords_ = false;
    int words_ = 0;
    std::vector<std::size_t> bounds_;
};

// Adjacent characters of the same kind share a token, even across spans, so a change of style
// inside a word gives no place to wrap. Widths are measured in a second pass, when the fragments
// have their final ends. Newline tokens stay unmeasured with a null run, which works because
// BreakLines never puts them on a line.
void Builder::Tokenize() {
    Token token;
    bool open = false;
    auto close = [&] {
        if (!open) return;
        if (token.kind == TokenKind::Word) token.word = words_++;
        tokens_.push_back(std::move(token));
        token = Token{};
        open = false;
    };
    for (std::size_t si = 0; si < spans_.size(); ++si) {
        const std::string& text = spans_[si].text;
        const float size = SizeOf(spans_[si].style);
        const FontStyle style = StyleOf(spans_[si].style);
        std::size_t i = 0;
        while (i < text.size()) {
            const char c = text[i];
            if (c == '\n') {
                close();
                Token nl;
                nl.kind = TokenKind::Newline;
                nl.frags.push_back({si, i, i + 1, size, style, nullptr, 0});
                tokens_.push_back(std::move(nl));
                ++i;
                continue;
            }
            const TokenKind kind =
                (c == ' ' || c == '\t' || c == '\r') ? TokenKind::Space : TokenKind::Word;
            if (open && token.kind != kind) close();
            if (!open) {
                token.kind = kind;
                open = true;
            }
            std::size_t next = i;
            const std::uint32_t cp = Decode(text, next);
            // The first character with a direction decides for the word: "12abc" stays Neutral
            // through the digits and becomes Ltr at 'a'. A word of digits or punctuation alone
            // stays Neutral.
            if (kind == TokenKind::Word && token.direction == Direction::Neutral) {
                token.direction = DirectionOf(cp);
            }
            // A word that runs on into the next span gets a fragment per span.
            if (token.frags.empty() || token.frags.back().span != si) {
                token.frags.push_back({si, i, next, size, style, nullptr, 0});
            } else {
                token.frags.back().end = next;
            }
            i = next;
        }
    }
    close();
    for (Token& t : tokens_) {
        if (t.kind == TokenKind::Newline) continue;
        for (Frag& f : t.frags) {
            Measure(f);
            t.width += f.width;
        }
    }
}

// Closes the current line and resets the state for the next. Pending spaces are thrown away here,
// so trailing spaces add nothing to the width and a line of spaces alone ends up empty.
void Builder::Finish(bool paragraphEnd) {
    current_.paragraphEnd = paragraphEnd;
    current_.width = 0;
    for (const Token& t : current_.tokens) current_.width += t.width;
    if (!current_.tokens.empty()) {
        const Frag& f = current_.tokens.front().frags.front();
        starts_.push_back({f.span, f.begin});
    } else {
        // Keeps starts_ parallel to lines_, which Run relies on when it looks up where the text
        // left out begins.
        starts_.push_back({SIZE_MAX, 0});
    }
    lines_.push_back(std::move(current_));
    current_ = Line{};
    pendingSpaces_.clear();
    pendingWidth_ = 0;
}

// Cuts a word into chunks, the first for `firstRoom` and the later ones for a full line. Fragments
// are taken in order; one that doesn't fit is cut at the longest prefix that does, and its
// remainder is measured again in the next chunk. The last chunk may leave room that the caller
// goes on filling.
std::vector<Token> Builder::SplitWord(const Token& word, float firstRoom) {
    std::vector<Token> chunks;
    Token chunk;
    chunk.kind = TokenKind::Word;
    chunk.word = word.word;
    chunk.direction = word.direction;
    float room = firstRoom;
    auto closeChunk = [&] {
        chunks.push_back(chunk);
        chunk.frags.clear();
        chunk.width = 0;
        room = s_.width;
    };
    for (const Frag& whole : word.frags) {
        Frag rest = whole;
        while (rest.begin < rest.end) {
            Measure(rest);
            if (chunk.width + rest.width <= room + kSlack) {
                chunk.frags.push_back(rest);
                chunk.width += rest.width;
                break;
            }
            // The longest prefix (whole characters) that still fits.
            Boundaries(TextOf(rest), bounds_);
            // Binary search over the number of characters, counting on longer prefixes being
            // wider. With room 50 and five characters of 20 each, it tries 3 (60, too wide), 1
            // (20) and 2 (40), and ends with lo = 2. Rounding mid up is needed: with lo = 1 and hi
            // = 2, rounding down would try 1 forever.
            std::size_t lo = 0, hi = bounds_.size() - 1;
            while (lo < hi) {
                const std::size_t mid = (lo + hi + 1) / 2;
                Frag probe = rest;
                probe.end = rest.begin + bounds_[mid];
                Measure(probe);
                if (chunk.width + probe.width <= room + kSlack)
                    lo = mid;
                else
                    hi = mid - 1;
            }
            // Without this a line narrower than one character would yield empty chunks endlessly.
            // If the chunk already has text, lo stays 0: the chunk is closed and the same
            // remainder tried again with a full line's room.
            if (lo == 0 && chunk.frags.empty()) lo = 1;  // at least one character a line
            if (lo > 0) {
                Frag head = rest;
                head.end = rest.begin + bounds_[lo];
                Measure(head);
                chunk.frags.push_back(head);
                chunk.width += head.width;
                rest.begin = head.end;
            }
            closeChunk();
        }
    }
    if (!chunk.frags.empty()) chunks.push_back(chunk);
    return chunks;
}

void Builder::PlaceWord(Token& word) {
    // Wrapping needs a word already on the line. Otherwise leading spaces before a long word would
    // be left behind on a line of their own.
    const bool hasWord = std::any_of(current_.tokens.begin(), current_.tokens.end(),
                                     [](const Token& t) { return t.kind == TokenKind::Word; });
    float used = 0;
    for (const Token& t : current_.tokens) used += t.width;
    // With width 100, 60 used and a pending space of 5, a word of 35 still fits, while one of 40
    // makes 105 and starts a new line. Finish also drops the pending space, so it appears on
    // neither line.
    if (s_.wrap && hasWord && used + pendingWidth_ + word.width > s_.width + kSlack) {
        Finish(false);
        used = 0;
    }
    for (Token& sp : pendingSpaces_) current_.tokens.push_back(std::move(sp));
    used += pendingWidth_;
    pendingSpaces_.clear();
    pendingWidth_ = 0;
    // Reached with a word on the line only if the new one fits, so what gets broken here stands at
    // the start of a line or after leading spaces. A long word thus moves to a fresh line before
    // it is cut.
    if (s_.wrap && word.width > s_.width - used + kSlack) {
        brokeWords_ = true;
        std::vector<Token> chunks = SplitWord(word, s_.width - used);
        for (std::size_t i = 0; i < chunks.size(); ++i) {
            current_.tokens.push_back(std::move(chunks[i]));
            // The last chunk stays on the open line, so the next word can follow it there.
            if (i + 1 < chunks.size()) Finish(false);
        }
        return;
    }
    current_.tokens.push_back(std::move(word));
}

void Builder::BreakLines() {
    for (Token& t : tokens_) {
        switch (t.kind) {
            case TokenKind::Newline:
                Finish(true);
                break;
            case TokenKind::Space:
                // Spaces where a line wrapped are dropped; a paragraph's leading ones stay.
                if (current_.tokens.empty() && !lines_.empty() && !lines_.back().paragraphEnd)
                    break;
                pendingWidth_ += t.width;
                pendingSpaces_.push_back(std::move(t));
                break;
            case TokenKind::Word:
                PlaceWord(t);
                break;
        }
    }
    // Closes the line still open after the last token. Text that ends in '\n' therefore gets a
    // blank line at its end: "a\n" makes two lines. Spans without any text make none.
    if (!tokens_.empty()) Finish(true);
}

// Shortens the line until the ellipsis fits behind it, then appends the ellipsis in the style of
// the line's last fragment before the cut. A line that already has the room loses no words. On an
// empty line the ellipsis stands alone in the base size, with the default span 0.
void Builder::Ellipsize(Line& line) {
    const Frag* styleFrom = nullptr;
    for (const Token& t : line.tokens) {
        if (!t.frags.empty()) styleFrom = &t.frags.back();
    }
    Frag dots;
    if (styleFrom != nullptr) {
        dots = *styleFrom;
    } else {
        dots.size = s_.fontSize * s_.sizeScale;
    }
    // A font without the ellipsis character gets three dots (begin = 1 marks them).
    dots.run = &cache_.Get(shaper_, kEllipsis, dots.size, dots.style, s_.rtl);
    dots.begin = 0;
    if (dots.run->missingGlyphs) {
        dots.run = &cache_.Get(shaper_, kEllipsisAscii, dots.size, dots.style, s_.rtl);
        dots.begin = 1;
    }
    dots.width = dots.run->advance;
    const float target = s_.width - dots.width;
    float width = line.width;
    while (!line.tokens.empty() && width > target + kSlack) {
        Token& last = line.tokens.back();
        const float without = width - last.width;
        // A token is dropped whole if it is a space or if the text before it already fills the
        // target. Otherwise it is cut: with width 100 and dots of 10 the target is 90, so a last
        // word of 45 after 55 of other text is split for a room of 35. A first chunk of 30 then
        // gives 85, or 95 with the dots.
        if (last.kind == TokenKind::Space || without >= target) {
            width = without;
            line.tokens.pop_back();
            continue;
        }
        std::vector<Token> chunks = SplitWord(last, target - without);
        // SplitWord hands out at least one character even where none fits, so its first chunk has
        // to be checked against the room.
        if (chunks.empty() || chunks.front().width > target - without + kSlack) {
            width = without;
            line.tokens.pop_back();
            continue;
        }
        Token head = std::move(chunks.front());
        width = without + head.width;
        last = std::move(head);
    }
    while (!line.tokens.empty() && line.tokens.back().kind == TokenKind::Space) {
        width -= line.tokens.back().width;
        line.tokens.pop_back();
    }
    Token ell;
    ell.kind = TokenKind::Word;
    ell.word = line.tokens.empty() ? 0 : line.tokens.back().word;
    // Neutral keeps the ellipsis out of any opposite-direction run that Emit reverses, so it stays
    // at the end side of the line.
    ell.direction = Direction::Neutral;
    dots.end = SIZE_MAX;  // marks the static text; the span still gives the colour
    ell.frags.push_back(dots);
    ell.width = dots.width;
    line.tokens.push_back(std::move(ell));
    line.width = width + dots.width;
}

void Builder::Emit(TextLayoutResult& out, std::size_t visible) {
    float top = 0;
    const float baseSize = s_.fontSize * s_.sizeScale;
    const ShapedRun& baseRun = cache_.Get(shaper_, " ", baseSize, FontStyle::Regular, s_.rtl);
    std::vector<std::size_t> order;
    for (std::size_t li = 0; li < visible; ++li) {
        Line& line = lines_[li];
        float ascent = 0, descent = 0, height = 0;
        for (const Token& t : line.tokens) {
            for (const Frag& f : t.frags) {
                ascent = std::max(ascent, f.run->ascent);
                descent = std::max(descent, f.run->descent);
                height = std::max(height, shaper_.LineHeight(f.size));
            }
        }
        // Blank lines have no fragments to measure, so they take the height of the base font. Run
        // applies the same height rule when it counts the lines that fit; the two must stay alike.
        if (height <= 0) {
            ascent = baseRun.ascent;
            descent = baseRun.descent;
            height = shaper_.LineHeight(baseSize);
        }
        TextLine tl;
        tl.top = top;
        tl.height = height * s_.lineSpacing;
        // The spare height is split evenly above and below the text. With a height of 40, ascent
        // 30 and descent 8, the baseline lies (40 - 38) * 0.5 + 30 = 31 below the top.
        tl.baseline = top + (tl.height - (ascent + descent)) * 0.5f + ascent;
        tl.paragraphEnd = line.paragraphEnd;
        tl.firstPiece = out.pieces.size();

        // Reading order from the start side, opposite-direction word runs kept in
        // their own order; then turned into left-to-right order for placing.
        const Direction para = s_.rtl ? Direction::Rtl : Direction::Ltr;
        const Direction other = s_.rtl ? Direction::Ltr : Direction::Rtl;
        const std::size_t n = line.tokens.size();
        order.clear();
        for (std::size_t i = 0; i < n; ++i) order.push_back(i);
        for (std::size_t i = 0; i < n;) {
            if (line.tokens[i].kind != TokenKind::Word || line.tokens[i].direction != other) {
                ++i;
                continue;
            }
            // A run reaches to the last opposite word before the next word in the paragraph's
            // direction; spaces and neutral words in between go with it, those after it don't. In
            // a left-to-right line "a R1 R2 b" the tokens 0 to 6 become 0 1 4 3 2 5 6, which puts
            // R2 to the left of R1. For right to left the full reversal below turns such runs back
            // into left-to-right order.
            std::size_t end = i;  // last word of the run
            for (std::size_t j = i + 1; j < n; ++j) {
                const Token& t = line.tokens[j];
                if (t.kind == TokenKind::Word && t.direction == para) break;
                if (t.kind == TokenKind::Word && t.direction == other) end = j;
            }
            std::reverse(order.begin() + static_cast<std::ptrdiff_t>(i),
                         order.begin() + static_cast<std::ptrdiff_t>(end + 1));
            i = end + 1;
        }
        if (s_.rtl) std::reverse(order.begin(), order.end());

        int gaps = 0;
        for (std::size_t i = 0; i < n; ++i) {
            // A leading space keeps its width and isn't stretched. The placing loop tests k > 0
            // for the same reason; if the two differed, the line would miss its right edge. For
            // example a line of 170 in a width of 200 with 3 gaps gets 10 extra in each.
            if (line.tokens[i].kind == TokenKind::Space && i > 0) ++gaps;
        }
        const bool justify = s_.horizontal == HorizontalAlign::Justified && !line.paragraphEnd &&
                             gaps > 0 && s_.wrap && line.width < s_.width;
        const float extra = justify ? (s_.width - line.width) / static_cast<float>(gaps) : 0.0f;
        float x = 0;
        switch (s_.horizontal) {
            case HorizontalAlign::Left:
                x = 0;
                break;
            case HorizontalAlign::Center:
                x = (s_.width - line.width) * 0.5f;
                break;
            case HorizontalAlign::Right:
                x = s_.width - line.width;
                break;
            case HorizontalAlign::Justified:
                x = (justify || !s_.rtl) ? 0 : s_.width - line.width;
                break;
        }
        tl.width = justify ? s_.width : line.width;
        for (std::size_t k : order) {
            const Token& t = line.tokens[k];
            if (t.kind == TokenKind::Space) {
                x += t.width + (k > 0 ? extra : 0);
                continue;
            }
            // Pieces are placed from left to right, so the fragments of a right-to-left word go in
            // last to first, which leaves its beginning at the right.
            const bool reversed =
                t.direction == Direction::Rtl || (t.direction == Direction::Neutral && s_.rtl);
            for (std::size_t m = 0; m < t.frags.size(); ++m) {
                const Frag& f = t.frags[reversed ? t.frags.size() - 1 - m : m];
                TextPiece p;
                p.text =
                    f.end == SIZE_MAX ? (f.begin == 1 ? kEllipsisAscii : kEllipsis) : TextOf(f);
                p.run = f.run;
                p.size = f.size;
                p.style = f.style;
                p.span = f.span;
                p.x = x;
                p.baseline = tl.baseline;
                p.width = f.width;
                p.word = t.word;
                out.pieces.push_back(p);
                x += f.width;
            }
        }
        tl.pieceCount = out.pieces.size() - tl.firstPiece;
        out.lines.push_back(tl);
        out.contentWidth = std::max(out.contentWidth, tl.width);
        top += tl.height;
    }
    out.contentHeight = top;
}

void Builder::Run(TextLayoutResult& out) {
    out = TextLayoutResult{};
    if (spans_.empty()) return;
    Tokenize();
    BreakLines();
    out.wordCount = words_;
    out.brokeWords = brokeWords_;
    out.totalLines = lines_.size();

    std::size_t visible = lines_.size();
    if (s_.overflow != TextOverflow::Overflow) {
        // Heights first: which lines fit the box.
        float top = 0;
        std::size_t fit = 0;
        for (const Line& line : lines_) {
            float height = 0;
            for (const Token& t : line.tokens) {
                for (const Frag& f : t.frags) height = std::max(height, shaper_.LineHeight(f.size));
            }
            if (height <= 0) height = shaper_.LineHeight(s_.fontSize * s_.sizeScale);
            top += height * s_.lineSpacing;
            if (top > s_.height + kSlack) break;
            ++fit;
        }
        // Truncate shows one line even in a box too low for it, while Linked may show none and
        // pass the whole text on.
        if (s_.overflow == TextOverflow::Truncate) fit = std::max<std::size_t>(fit, 1);
        visible = std::min(fit, lines_.size());
    }
    if (visible < lines_.size()) {
        out.overflowing = true;
        for (std::size_t i = visible; i < lines_.size(); ++i) {
            // Blank lines are skipped, so the rest starts at real text. If nothing but blank lines
            // was left out, hasRest stays false and no ellipsis is added for them, though
            // overflowing is set.
            if (starts_[i].first != SIZE_MAX) {
                out.hasRest = true;
                out.restSpan = starts_[i].first;
                out.restByte = starts_[i].second;
                break;
            }
        }
    }
    if (s_.overflow == TextOverflow::Truncate) {
        for (std::size_t i = 0; i < visible; ++i) {
            const bool cutHere = i + 1 == visible && out.hasRest;
            // Besides the last line before left-out text, this catches lines too wide for the box,
            // as happens with wrapping off.
            if (cutHere || lines_[i].width > s_.width + kSlack) {
                Ellipsize(lines_[i]);
                out.overflowing = true;
            }
        }
    }
    Emit(out, visible);
}

}  // namespace

FontStyle StyleOf(const RichStyle& style) {
    if (style.bold && style.italic) return FontStyle::BoldItalic;
    if (style.bold) return FontStyle::Bold;
    if (style.italic) return FontStyle::Italic;
    return FontStyle::Regular;
}

void LayoutText(const std::vector<RichSpan>& spans, const TextLayoutSettings& settings,
                TextShaper& shaper, ShapeCache& cache, TextLayoutResult& out) {
    Builder builder(spans, settings, shaper, cache);
    builder.Run(out);
}

std::vector<RichSpan> SpansFrom(const std::vector<RichSpan>& spans, std::size_t span,
                                std::size_t byte) {
    std::vector<RichSpan> out;
    for (std::size_t i = span; i < spans.size(); ++i) {
        RichSpan s = spans[i];
        // substr throws when the start is past the end, hence the min. Spans left empty are
        // skipped, and a `span` past the last one gives an empty result.
        if (i == span) s.text = s.text.substr(std::min(byte, s.text.size()));
        if (!s.text.empty()) out.push_back(std::move(s));
    }
    return out;
}

}  // namespace zt::engine::ui
