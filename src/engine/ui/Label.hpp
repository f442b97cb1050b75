#pragma once
// Rich text in an element's rectangle (see RichText.hpp for the tags and
// TextLayout.hpp for wrapping, alignment, overflow and right-to-left lines).
//  - Vertical alignment places the laid-out block at the top, middle or bottom.
//  - Auto size picks the largest font size between the minimum and maximum at
//    which the whole text fits without breaking a word (tags scale along).
//  - With the Linked overflow and an overflow label set, the text that does not
//    fit continues in that label (which then ignores its own text), keeping its
//    styles; chains of labels work the same way.
//  - SetMaxVisibleWords shows only the first words of the laid-out text, without
//    moving anything: a line printed word by word does not reflow.
// Text is laid out in canvas units and drawn with glyphs shaped at the screen's
// pixel size, so it stays sharp at any window size. Shaped runs are cached until
// the text, font size or style changes: a label re-laid out at a new width, or
// drawn again, shapes nothing. Labels take no touches unless told to.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Handle.hpp"
#include "engine/platform/TextShaper.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RichText.hpp"
#include "engine/ui/ShapeCache.hpp"
#include "engine/ui/TextLayout.hpp"

namespace zt::engine::ui {

class Label final : public Graphic {
public:
    Label();
    ~Label() override;

    const std::string& Text() const { return text_; }
    void SetText(std::string text);
    // Off: tags are shown as written.
    bool IsRichText() const { return richText_; }
    void SetRichText(bool on);
    float FontSize() const { return fontSize_; }
    void SetFontSize(float size);
    // Bold and italic of the whole text, combined with <b> and <i>.
    FontStyle BaseStyle() const { return baseStyle_; }
    void SetFontStyle(FontStyle style);

    HorizontalAlign Horizontal() const { return horizontal_; }
    VerticalAlign Vertical() const { return vertical_; }
    void SetAlignment(HorizontalAlign horizontal, VerticalAlign vertical);
    void SetHorizontalAlignment(HorizontalAlign horizontal);
    bool Wrapping() const { return wrap_; }
    void SetWrapping(bool on);
    TextOverflow Overflow() const { return overflow_; }
    void SetOverflow(TextOverflow overflow);
    bool IsRightToLeft() const { return rtl_; }
    void SetRightToLeft(bool on);
    float LineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float factor);

    bool AutoSize() const { return autoSize_; }
    float MinFontSize() const { return minSize_; }
    float MaxFontSize() const { return maxSize_; }
    void SetAutoSize(bool on, float minSize = 18, float maxSize = 72);

    // The label that takes the text this one cannot show (Linked overflow). Null unlinks.
    void SetOverflowLabel(Label* next);
    Label* OverflowLabel() const { return next_.Get(); }
    // The label whose overflow this one shows, if any.
    Label* OverflowSource() const { return source_.Get(); }

    // -1 shows every word.
    int MaxVisibleWords() const { return maxVisibleWords_; }
    void SetMaxVisibleWords(int words);

    // --- results (laid out on demand in the element's current rectangle) -------
    const TextLayoutResult& Layout();
    // The spans shown here: its own text, or a source label's overflow.
    const std::vector<RichSpan>& Spans() const;
    float PreferredHeight() { return Layout().contentHeight; }
    std::size_t LineCount() { return Layout().lines.size(); }
    bool IsOverflowing() { return Layout().overflowing; }
    int WordCount() { return Layout().wordCount; }
    // The font size used (differs from FontSize() with auto size).
    float UsedFontSize();
    std::size_t CachedRuns() const { return cache_.Size(); }
    std::uint32_t LayoutRuns() const { return layoutRuns_; }

    void Draw(UiDrawContext& context, const Rect& rect) override;
    // The scale glyphs are cut at for a canvas drawn at `deviceScale` (> 0).
    static float RasterScale(float deviceScale);

private:
    struct Key {
        std::uint32_t textVersion = 0;
        float width = -1, height = -1;
        std::uint32_t settingsVersion = 0;
        const TextShaper* shaper = nullptr;
        friend bool operator==(const Key&, const Key&) = default;
    };

    TextShaper* FindShaper();
    void EnsureLayout(TextShaper& shaper, float width, float height);
    void Relayout(TextShaper& shaper, float width, float height);
    void Reparse();
    void SettingsChanged(bool reshape);
    void SetContinuation(std::vector<RichSpan> spans);
    void Unlinked();

    std::string text_;
    std::vector<RichSpan> spans_;
    std::vector<RichSpan> continuation_;
    bool richText_ = true;
    float fontSize_ = 36;
    FontStyle baseStyle_ = FontStyle::Regular;
    HorizontalAlign horizontal_ = HorizontalAlign::Left;
    VerticalAlign vertical_ = VerticalAlign::Top;
    bool wrap_ = true;
    TextOverflow overflow_ = TextOverflow::Overflow;
    bool rtl_ = false;
    float lineSpacing_ = 1;
    bool autoSize_ = false;
    float minSize_ = 18, maxSize_ = 72;
    int maxVisibleWords_ = -1;
    Handle<Label> next_;
    Handle<Label> source_;

    ShapeCache cache_;
    ShapeCache drawCache_;
    float drawScale_ = 0;
    TextLayoutResult layout_;
    Key key_;
    std::uint32_t textVersion_ = 1;
    std::uint32_t settingsVersion_ = 1;
    std::uint32_t layoutRuns_ = 0;
    float usedSize_ = 0;
    TextShaper* lastShaper_ = nullptr;
};

}  // namespace zt::engine::ui
