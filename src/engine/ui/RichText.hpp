#pragma once
// The rich-text markup of labels: <b>, <i>, <color=#RRGGBB> (or #RRGGBBAA) and
// <size=N> (N in canvas units), each closed by its </...> tag. Tag names are
// case-insensitive. Each kind of tag keeps its own stack, so tags may nest
// (<size=40>a<size=60>b</size>c</size>) and even overlap (<b>x<i>y</b>z</i>).
// Whatever is not a well-formed known tag stays in the text as written: unknown
// tags (<u>, <br>), bad values (<color=red>, <size=-3>), a closing tag with
// nothing open, a lone "<". A tag left open runs to the end of the text.

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Color.hpp"

namespace zt::engine::ui {

struct RichStyle {
    bool bold = false;
    bool italic = false;
    bool hasColor = false;
    Color color;
    float size = 0;  // 0: the label's own size

    friend bool operator==(const RichStyle&, const RichStyle&) = default;
};

struct RichSpan {
    std::string text;
    RichStyle style;

    friend bool operator==(const RichSpan&, const RichSpan&) = default;
};

// Maximal runs of one style, in text order; empty runs are left out.
std::vector<RichSpan> ParseRichText(std::string_view markup);
// The spans as plain text (tags removed).
std::string PlainText(const std::vector<RichSpan>& spans);

}  // namespace zt::engine::ui
