// The label markup: which tags are tags, and what stays text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/RichText.hpp"

namespace zt::engine::ui {
namespace {

// One expected span: text, then "b", "i", "bi" or "" and colour / size.
struct Want {
    std::string text;
    std::string flags;
    // Since 0 stands for no colour, fully transparent black can't be expected here. Opaque black
    // can, because its alpha makes it 0x000000FF.
    std::uint32_t color = 0;  // 0xRRGGBBAA, 0 = none
    // 0 means that no size tag applies; it is compared with the span's size as it stands.
    float size = 0;
};

struct ParseCase {
    const char* name;
    const char* markup;
    // Left empty for markup that yields no text at all, such as a bold tag opened and closed at
    // once.
    std::vector<Want> spans;
};

// The rows fix these rules: a colour without alpha becomes opaque, so #FF8000 gives 0xFF8000FF.
// Closing a nested colour or size brings back the outer one. Bold and italic are tracked
// separately, so in the overlapping row z stays italic after bold has closed. Anything not
// accepted as a tag remains in the text without splitting the span around it.
const ParseCase kCases[] = {
    {"plain", "Hello", {{"Hello", ""}}},
    {"bold", "a <b>bold</b> word", {{"a ", ""}, {"bold", "b"}, {" word", ""}}},
    {"italic upper case", "<I>x</I>y", {{"x", "i"}, {"y", ""}}},
    {"nested bold and italic", "<b>B<i>BI</i></b>", {{"B", "b"}, {"BI", "bi"}}},
    {"overlapping tags", "<b>x<i>y</b>z</i>", {{"x", "b"}, {"y", "bi"}, {"z", "i"}}},
    {"colour", "<color=#FF8000>o</color>", {{"o", "", 0xFF8000FF}}},
    {"colour with alpha", "<color=#11223380>t</color>", {{"t", "", 0x11223380}}},
    {"quoted colour", "<color=\"#00ff00\">g</color>", {{"g", "", 0x00FF00FF}}},
    {"nested colours",
     "<color=#FF0000>r<color=#0000FF>b</color>r</color>",
     {{"r", "", 0xFF0000FF}, {"b", "", 0x0000FFFF}, {"r", "", 0xFF0000FF}}},
    {"size", "<size=48>big</size> small", {{"big", "", 0, 48}, {" small", ""}}},
    {"nested sizes",
     "<size=40>a<size=60>b</size>c</size>",
     {{"a", "", 0, 40}, {"b", "", 0, 60}, {"c", "", 0, 40}}},
    {"decimal size", "<size=12.5>s</size>", {{"s", "", 0, 12.5f}}},
    {"unknown tag kept", "<u>under</u>", {{"<u>under</u>", ""}}},
    {"unknown inside known", "<b><br>x</b>", {{"<br>x", "b"}}},
    {"named colour kept", "<color=red>x</color>", {{"<color=red>x</color>", ""}}},
    {"short colour kept", "<color=#FFF>x", {{"<color=#FFF>x", ""}}},
    {"negative size kept", "<size=-3>x</size>", {{"<size=-3>x</size>", ""}}},
    {"size without number kept", "<size=>x", {{"<size=>x", ""}}},
    {"closing without opening kept", "a</b>c", {{"a</b>c", ""}}},
    {"unclosed bold runs to the end", "<b>never closed", {{"never closed", "b"}}},
    {"unclosed colour runs to the end", "x<color=#000000>y", {{"x", ""}, {"y", "", 0x000000FF}}},
    {"lone angle bracket", "1 < 2 and 3 > 2", {{"1 < 2 and 3 > 2", ""}}},
    {"bracket before a tag", "a <<b>x</b>", {{"a <", ""}, {"x", "b"}}},
    {"tag with a value it does not take", "<b=1>x</b>", {{"<b=1>x</b>", ""}}},
    {"closing tag with a value", "<b>x</b=1>", {{"x</b=1>", "b"}}},
    {"empty tags leave nothing", "<b></b>", {}},
    {"unicode text", "<i>città</i> perché", {{"città", "i"}, {" perché", ""}}},
    {"newlines are text", "<b>a\nb</b>", {{"a\nb", "b"}}},
};

TEST(RichText, ParsesTheTableOfCases) {
    for (const ParseCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::vector<RichSpan> spans = ParseRichText(c.markup);
        // Has to stop here on a mismatch, because the loop below indexes both lists by the same i.
        // The trace above names the row that failed.
        ASSERT_EQ(spans.size(), c.spans.size());
        for (std::size_t i = 0; i < spans.size(); ++i) {
            const Want& w = c.spans[i];
            const RichStyle& s = spans[i].style;
            EXPECT_EQ(spans[i].text, w.text);
            // The letters are looked up one by one, so "bi" demands both styles and an empty
            // string demands that neither is set.
            EXPECT_EQ(s.bold, w.flags.find('b') != std::string::npos) << w.text;
            EXPECT_EQ(s.italic, w.flags.find('i') != std::string::npos) << w.text;
            EXPECT_EQ(s.hasColor, w.color != 0) << w.text;
            // The colour is compared only where one is expected; for other spans it is enough that
            // hasColor is false.
            if (w.color != 0) {
                EXPECT_EQ(s.color, Color::FromHex(w.color)) << w.text;
            }
            EXPECT_EQ(s.size, w.size) << w.text;
        }
    }
}

TEST(RichText, PlainTextDropsTheTagsOnly) {
    // The unknown <x> survives because it never was a tag; the text of the remaining spans is
    // simply joined.
    EXPECT_EQ(PlainText(ParseRichText("<b>Hi</b>, <color=#102030>you</color> <x>")), "Hi, you <x>");
}

}  // namespace
}  // namespace zt::engine::ui
