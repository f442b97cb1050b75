// Wrapping, alignment, justification, right-to-left lines and overflow, on a
// shaper whose characters are all 0.5 of the size wide (size 20: 10 units).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.hpp"
#include "engine/ui/TextLayout.hpp"

namespace zt::engine::ui {
namespace {

// A flat copy of one laid-out piece with the index of its line beside it, so that a whole result
// can be written as one string and compared.
struct Placed {
    std::string text;
    float x;
    std::size_t line;
};

class TextLayoutFixture : public ::testing::Test {
protected:
    // Leaves the parsed spans in the member because restSpan and restByte index into them. The
    // next call replaces those spans, so the rest of a result has to be read before it. Only width
    // and height are set here; the other settings keep what the test gave them. The default height
    // holds 40 lines of size 20.
    TextLayoutResult Run(const std::string& markup, float width, float height = 1000) {
        settings.width = width;
        settings.height = height;
        TextLayoutResult out;
        spans = ParseRichText(markup);
        LayoutText(spans, settings, shaper, cache, out);
        return out;
    }
    // Each line names its pieces as a first index and a count into one array shared by all lines.
    // The stored order is kept, so a test checks that order as well as the positions.
    static std::vector<Placed> Pieces(const TextLayoutResult& r) {
        std::vector<Placed> out;
        for (std::size_t li = 0; li < r.lines.size(); ++li) {
            const TextLine& l = r.lines[li];
            for (std::size_t i = l.firstPiece; i < l.firstPiece + l.pieceCount; ++i) {
                out.push_back({std::string(r.pieces[i].text), r.pieces[i].x, li});
            }
        }
        return out;
    }
    // The cast to int drops fractions, so 33.3 would read as 33. Every piece is followed by a
    // space, the last one too, which is why the expected strings end with one.
    static std::string Describe(const std::vector<Placed>& pieces) {
        std::string s;
        for (const Placed& p : pieces) {
            s += std::to_string(p.line) + ":" + p.text + "@" +
                 std::to_string(static_cast<int>(p.x)) + " ";
        }
        return s;
    }

    // gtest builds a new fixture for each test, so a setting changed in one test does not reach
    // the next.
    TextLayoutSettings settings = [] {
        TextLayoutSettings s;
        s.fontSize = 20;
        return s;
    }();
    test::FakeTextShaper shaper;
    // Lives as long as the fixture, so one Run can reuse what an earlier Run in the same test had
    // shaped.
    ShapeCache cache;
    std::vector<RichSpan> spans;
};

struct LayoutCase {
    const char* name;
    const char* markup;
    float width;
    HorizontalAlign align;
    bool rtl;
    const char* expected;  // "line:text@x " for every piece, left to right
};

// Hebrew letters stand for right-to-left words (two letters: 20 units at size 20).
const LayoutCase kLayoutCases[] = {
    {"wraps at spaces", "aaa bbb ccc ddd", 100, HorizontalAlign::Left, false,
     "0:aaa@0 0:bbb@40 1:ccc@0 1:ddd@40 "},
    {"a word that fits exactly stays", "aaaa bbbbb", 100, HorizontalAlign::Left, false,
     "0:aaaa@0 0:bbbbb@50 "},
    {"breaks a word longer than the line", "abcdefghijklmnop", 100, HorizontalAlign::Left, false,
     "0:abcdefghij@0 1:klmnop@0 "},
    {"newline starts a paragraph", "ab\ncd", 100, HorizontalAlign::Left, false, "0:ab@0 1:cd@0 "},
    {"spaces at a wrap are dropped", "aaaaaaa    bbb", 100, HorizontalAlign::Left, false,
     "0:aaaaaaa@0 1:bbb@0 "},
    {"leading spaces of a paragraph stay", "  ab", 100, HorizontalAlign::Left, false, "0:ab@20 "},
    {"centred", "aaa bbb", 100, HorizontalAlign::Center, false, "0:aaa@15 0:bbb@55 "},
    {"right aligned", "aaa bbb", 100, HorizontalAlign::Right, false, "0:aaa@30 0:bbb@70 "},
    {"justified spreads the gaps, last line at the start", "aa bb cc dd ee", 100,
     HorizontalAlign::Justified, false, "0:aa@0 0:bb@40 0:cc@80 1:dd@0 1:ee@30 "},
    {"justified paragraph end is not spread", "aa bb\ncc", 100, HorizontalAlign::Justified, false,
     "0:aa@0 0:bb@30 1:cc@0 "},
    {"styles split a word into pieces", "ab<b>cd</b>ef", 100, HorizontalAlign::Left, false,
     "0:ab@0 0:cd@20 0:ef@40 "},
    {"right to left words from the right edge", "אב גד", 100, HorizontalAlign::Right, true,
     "0:גד@50 0:אב@80 "},
    {"right to left wrapped lines", "אב גד הו זח טי", 100, HorizontalAlign::Right, true,
     "0:הו@20 0:גד@50 0:אב@80 1:טי@50 1:זח@80 "},
    {"left-to-right run inside right-to-left", "אב Hello World גד", 200, HorizontalAlign::Right,
     true, "0:גד@30 0:Hello@60 0:World@120 0:אב@180 "},
    {"right-to-left run inside left-to-right", "one אב גד two", 200, HorizontalAlign::Left, false,
     "0:one@0 0:גד@40 0:אב@70 0:two@100 "},
    {"a right-to-left word of two styles", "א<b>ב</b>", 100, HorizontalAlign::Right, true,
     "0:ב@80 0:א@90 "},
    {"justified right to left spreads from the right", "אב גד הו זח טי", 100,
     HorizontalAlign::Justified, true, "0:הו@0 0:גד@40 0:אב@80 1:טי@50 1:זח@80 "},
};

// Both settings are assigned for every row because the rows share one fixture. As an example, the
// justified row fits "aa bb cc" into 100 units: three words of 20 and two spaces of 10 make 80,
// and the 20 left over widen each gap from 10 to 20, which puts the words at 0, 40 and 80. "dd ee"
// is the last line and keeps its plain gap, so "ee" lands at 30.
TEST_F(TextLayoutFixture, PlacesWordsAsTheTableSays) {
    for (const LayoutCase& c : kLayoutCases) {
        SCOPED_TRACE(c.name);
        settings.horizontal = c.align;
        settings.rtl = c.rtl;
        EXPECT_EQ(Describe(Pieces(Run(c.markup, c.width))), c.expected);
    }
}

// Each line is as tall as its largest text: 25, 50 and 25, which puts the tops at 0, 25 and 75.
// The pieces are ab, CD, ef and gh, so indexes 1 and 2 are the two sizes on the middle line.
TEST_F(TextLayoutFixture, LinesStackByTheirTallestText) {
    const TextLayoutResult r = Run("ab\n<size=40>CD</size>ef\ngh", 1000);
    ASSERT_EQ(r.lines.size(), 3u);
    EXPECT_FLOAT_EQ(r.lines[0].height, 25);
    EXPECT_FLOAT_EQ(r.lines[1].height, 50);  // line height of size 40
    EXPECT_FLOAT_EQ(r.lines[1].top, 25);
    EXPECT_FLOAT_EQ(r.lines[2].top, 75);
    EXPECT_FLOAT_EQ(r.contentHeight, 100);
    // Both sizes share one baseline: 40 * 0.8 below the line's top plus its slack.
    EXPECT_FLOAT_EQ(r.pieces[1].baseline, r.pieces[2].baseline);
    // The line's top is 25, half of the 10 units between line height and glyph height adds 5, and
    // the ascent of size 40 adds 32: 62 in all.
    EXPECT_FLOAT_EQ(r.pieces[1].baseline, 25 + (50 - 40) * 0.5f + 32);
    EXPECT_FLOAT_EQ(r.pieces[2].x, 40);  // CD at size 40 is 40 wide
}

// A line of 25 becomes 37.5. The last line is scaled as well, so two lines make 75.
TEST_F(TextLayoutFixture, LineSpacingScalesLineHeights) {
    settings.lineSpacing = 1.5f;
    const TextLayoutResult r = Run("a\nb", 100);
    EXPECT_FLOAT_EQ(r.lines[1].top, 37.5f);
    EXPECT_FLOAT_EQ(r.contentHeight, 75);
}

// The words wrap into three lines of two, and a height of 50 holds two lines of 25. "ddd" ends at
// 70, so the ellipsis fits behind it and no letter has to go.
TEST_F(TextLayoutFixture, TruncateKeepsTheLinesThatFitAndEndsWithAnEllipsis) {
    settings.overflow = TextOverflow::Truncate;
    const TextLayoutResult r = Run("aaa bbb ccc ddd eee fff", 100, 50);  // room for two lines
    EXPECT_EQ(r.totalLines, 3u);
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_TRUE(r.overflowing);
    EXPECT_EQ(Describe(Pieces(r)), "0:aaa@0 0:bbb@40 1:ccc@0 1:ddd@40 1:\xE2\x80\xA6@70 ");
    EXPECT_TRUE(r.hasRest);
    // The rest starts at the next word; the space at the wrap belongs to neither part.
    EXPECT_EQ(spans[r.restSpan].text.substr(r.restByte), "eee fff");
}

TEST_F(TextLayoutFixture, TruncateCutsAWordToMakeRoomForTheEllipsis) {
    settings.overflow = TextOverflow::Truncate;
    // One line of room; "abcdefghi" (90) plus the ellipsis (10) just fits, the
    // second line's word does not, and the first line has to give way.
    EXPECT_EQ(Describe(Pieces(Run("abcdefghij klm", 100, 30))), "0:abcdefghi@0 0:\xE2\x80\xA6@90 ");
    // Unwrapped, the cut falls in the second word: it starts at 40 and must end by 90 to leave 10
    // for the ellipsis, which is room for five letters.
    settings.wrap = false;
    EXPECT_EQ(Describe(Pieces(Run("abc defghijkl", 100, 30))),
              "0:abc@0 0:defgh@40 0:\xE2\x80\xA6@90 ");
}

// A height of 5 is less than one line of 25, yet the first line is kept. Linked differs: with too
// little height it keeps no line at all.
TEST_F(TextLayoutFixture, TruncateShowsAtLeastOneLine) {
    settings.overflow = TextOverflow::Truncate;
    const TextLayoutResult r = Run("aaa bbb", 40, 5);
    ASSERT_EQ(r.lines.size(), 1u);
}

// "aaa bbb" takes 70 of the 80 units and "ccc" would need 110, so the break falls inside the bold
// span. Unlike Truncate, no ellipsis is added.
TEST_F(TextLayoutFixture, LinkedKeepsWhatFitsAndTellsWhereTheRestBegins) {
    settings.overflow = TextOverflow::Linked;
    const TextLayoutResult r = Run("aaa <b>bbb ccc</b> ddd", 80, 30);  // one line of room
    ASSERT_EQ(r.lines.size(), 1u);
    EXPECT_EQ(Describe(Pieces(r)), "0:aaa@0 0:bbb@40 ");
    ASSERT_TRUE(r.hasRest);
    // The rest keeps its styles: the bold word goes on bold.
    const std::vector<RichSpan> rest = SpansFrom(spans, r.restSpan, r.restByte);
    // The first span is the tail of the bold one, and the second is the untouched plain span with
    // its leading space.
    ASSERT_EQ(rest.size(), 2u);
    EXPECT_EQ(rest[0].text, "ccc");
    EXPECT_TRUE(rest[0].style.bold);
    EXPECT_EQ(rest[1].text, " ddd");
    EXPECT_FALSE(rest[1].style.bold);
    // Too little room for even one line: everything is left over.
    const TextLayoutResult none = Run("aaa", 80, 10);
    EXPECT_TRUE(none.lines.empty());
    EXPECT_TRUE(none.hasRest);
    EXPECT_EQ(none.restByte, 0u);
    // Nothing left over: no rest.
    EXPECT_FALSE(Run("aaa", 80, 50).hasRest);
}

// Eleven characters, spaces included, of 10 units each make 110, so contentWidth may exceed the
// width that was asked for.
TEST_F(TextLayoutFixture, WithoutWrappingALineRunsOnPastTheBox) {
    settings.wrap = false;
    const TextLayoutResult r = Run("aaa bbb ccc", 50);
    ASSERT_EQ(r.lines.size(), 1u);
    EXPECT_FLOAT_EQ(r.contentWidth, 110);
}

// Pieces lie left to right while word numbers, counted from 0, follow reading order. At width 1000
// all three words share one line, so back() is the first word read.
TEST_F(TextLayoutFixture, WordsAreCountedInReadingOrder) {
    settings.rtl = true;
    const TextLayoutResult r = Run("אב גד הו", 1000);
    EXPECT_EQ(r.wordCount, 3);
    // The rightmost piece is the first word.
    EXPECT_EQ(r.pieces.back().word, 0);
    EXPECT_EQ(r.pieces.front().word, 2);
}

// The longest word is 50 units and fits even the width of 60, so no word has to be split. The two
// later runs only break the lines anew from shapes already in the cache.
TEST_F(TextLayoutFixture, RelayingOutAtAnotherWidthShapesNothingNew) {
    Run("the quick brown fox", 1000);
    const int calls = shaper.calls;
    Run("the quick brown fox", 60);
    Run("the quick brown fox", 300);
    EXPECT_EQ(shaper.calls, calls);
}

// Empty text gives no line at all, rather than one blank line of height 25.
TEST_F(TextLayoutFixture, EmptyTextHasNoLines) {
    const TextLayoutResult r = Run("", 100);
    EXPECT_TRUE(r.lines.empty());
    EXPECT_EQ(r.contentHeight, 0);
}

// The input holds a lead byte without its continuation, two bytes that never occur in UTF-8, and a
// three-byte character cut short at the end. The width of 30 holds three characters, so line
// breaking is tried on such text too. Only the presence of lines is checked, not their text.
TEST_F(TextLayoutFixture, BrokenUtf8NeverCrashes) {
    const std::string bad = std::string("ab\xC3") + "\xFF\xFE z \xE2\x82";
    const TextLayoutResult r = Run(bad, 30);
    EXPECT_FALSE(r.lines.empty());
}

}  // namespace
}  // namespace zt::engine::ui
