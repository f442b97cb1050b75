#pragma once
// Lays rich text out in a box: words wrap at spaces (a word longer than the line
// is broken between characters), '\n' starts a new paragraph, each line is as
// tall as its largest text, and lines are aligned left, centred, right or
// justified (the last line of a paragraph then sits at the start side).
//
// Right to left: each piece of text is shaped with the right-to-left paragraph
// direction, and words are placed from the right edge of the line. Inside such a
// line a run of left-to-right words (a name, a number with its unit) keeps its
// own order, and the same holds the other way round in left-to-right lines:
// word-level bidi ordering, which is what interface text needs.
//
// Overflow: Overflow shows every line; Truncate keeps the lines that fit (at
// least one) and ends the last with an ellipsis; Linked keeps the lines that fit
// and reports where the rest begins, for a linked label to continue the text.
// Positions are in the box's space: (0,0) its top-left corner, y down.

#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/platform/TextShaper.hpp"
#include "engine/ui/RichText.hpp"
#include "engine/ui/ShapeCache.hpp"

namespace zt::engine::ui {

enum class HorizontalAlign { Left = 0, Center = 1, Right = 2, Justified = 3 };
enum class VerticalAlign { Top = 0, Middle = 1, Bottom = 2 };
enum class TextOverflow { Overflow = 0, Truncate = 1, Linked = 2 };

struct TextLayoutSettings {
    float fontSize = 36;
    // Multiplies every size, <size> tags included (auto sizing shrinks with it).
    float sizeScale = 1;
    float width = 0;
    float height = 0;
    bool wrap = true;
    HorizontalAlign horizontal = HorizontalAlign::Left;
    TextOverflow overflow = TextOverflow::Overflow;
    bool rtl = false;
    float lineSpacing = 1;  // times the font's line height
};

struct TextPiece {
    std::string_view text;  // a view into the spans (or a static ellipsis)
    const ShapedRun* run = nullptr;
    float size = 0;
    FontStyle style = FontStyle::Regular;
    std::size_t span = 0;
    float x = 0;  // left end of the run
    float baseline = 0;
    float width = 0;
    int word = 0;  // which word of the text it belongs to, in reading order
};

struct TextLine {
    float top = 0;
    float height = 0;
    float baseline = 0;
    float width = 0;
    std::size_t firstPiece = 0;
    std::size_t pieceCount = 0;
    bool paragraphEnd = false;
};

struct TextLayoutResult {
    std::vector<TextPiece> pieces;
    std::vector<TextLine> lines;  // the visible ones
    std::size_t totalLines = 0;   // before Truncate or Linked kept only some
    float contentWidth = 0;
    float contentHeight = 0;
    bool overflowing = false;  // lines were left out or a line was cut short
    bool brokeWords = false;   // a word was wider than the line
    int wordCount = 0;
    // Where the text left out begins (Truncate and Linked).
    bool hasRest = false;
    std::size_t restSpan = 0;
    std::size_t restByte = 0;
};

void LayoutText(const std::vector<RichSpan>& spans, const TextLayoutSettings& settings,
                TextShaper& shaper, ShapeCache& cache, TextLayoutResult& out);

// The spans from (span, byte) on: what a linked label continues with.
std::vector<RichSpan> SpansFrom(const std::vector<RichSpan>& spans, std::size_t span,
                                std::size_t byte);

FontStyle StyleOf(const RichStyle& style);

}  // namespace zt::engine::ui
