/*
 * Turns text into styled spans, lays them out when a size or a drawing is asked for, and draws the
 * resulting pieces. Setters do no layout themselves; those that affect it raise a version number.
 * EnsureLayout compares the versions, the size and the shaper with the last run and calls Relayout
 * only on a difference. Labels can be chained: a source lays out first and hands what did not fit
 * to the next label, which shows that instead of its own text.
 */
#include "engine/ui/Label.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "engine/ui/UiMath.hpp"

namespace zt::engine::ui {

namespace {
std::uint8_t Mul(std::uint8_t a, std::uint8_t b) {
    return static_cast<std::uint8_t>((static_cast<unsigned>(a) * b + 127u) / 255u);
}
}  // namespace

Label::Label() {
    SetRaycastTarget(false);
}

Label::~Label() {
    if (Label* next = next_.Get()) next->Unlinked();
    if (Label* source = source_.Get()) source->next_.Reset();
}

void Label::Unlinked() {
    // Back to its own text, which it has to lay out afresh.
    source_.Reset();
    continuation_.clear();
    ++textVersion_;
    cache_.Clear();
    drawCache_.Clear();
    MarkUiChanged(*this);
}

void Label::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    Reparse();
}

void Label::SetRichText(bool on) {
    if (on == richText_) return;
    richText_ = on;
    Reparse();
}

void Label::Reparse() {
    if (richText_) {
        spans_ = ParseRichText(text_);
    } else {
        spans_.clear();
        if (!text_.empty()) spans_.push_back({text_, {}});
    }
    const bool bold = baseStyle_ == FontStyle::Bold || baseStyle_ == FontStyle::BoldItalic;
    const bool italic = baseStyle_ == FontStyle::Italic || baseStyle_ == FontStyle::BoldItalic;
    // The base style is merged into each span, so markup can add bold or italic but not take it
    // away. The merge cannot be undone, which is why SetFontStyle parses again.
    for (RichSpan& s : spans_) {
        s.style.bold = s.style.bold || bold;
        s.style.italic = s.style.italic || italic;
    }
    ++textVersion_;
    cache_.Clear();
    drawCache_.Clear();
    MarkUiChanged(*this);
}

void Label::SetFontSize(float size) {
    // Zero must not get in, as auto-sizing divides by the font size.
    if (!std::isfinite(size) || size <= 0 || size == fontSize_) return;
    fontSize_ = size;
    SettingsChanged(true);
}

void Label::SetFontStyle(FontStyle style) {
    if (style == baseStyle_) return;
    baseStyle_ = style;
    Reparse();
}

void Label::SetAlignment(HorizontalAlign horizontal, VerticalAlign vertical) {
    if (horizontal == horizontal_ && vertical == vertical_) return;
    horizontal_ = horizontal;
    vertical_ = vertical;
    SettingsChanged(false);
}

void Label::SetHorizontalAlignment(HorizontalAlign horizontal) {
    SetAlignment(horizontal, vertical_);
}

void Label::SetWrapping(bool on) {
    if (on == wrap_) return;
    wrap_ = on;
    SettingsChanged(false);
}

void Label::SetOverflow(TextOverflow overflow) {
    if (overflow == overflow_) return;
    overflow_ = overflow;
    SettingsChanged(false);
}

void Label::SetRightToLeft(bool on) {
    if (on == rtl_) return;
    rtl_ = on;
    SettingsChanged(true);
}

void Label::SetLineSpacing(float factor) {
    if (!std::isfinite(factor) || factor <= 0 || factor == lineSpacing_) return;
    lineSpacing_ = factor;
    SettingsChanged(false);
}

void Label::SetAutoSize(bool on, float minSize, float maxSize) {
    if (!std::isfinite(minSize) || !std::isfinite(maxSize) || minSize <= 0) return;
    autoSize_ = on;
    minSize_ = minSize;
    maxSize_ = std::max(minSize, maxSize);
    SettingsChanged(false);
}

void Label::SetMaxVisibleWords(int words) {
    // Any negative count becomes -1, which shows all words. No version is raised, since Draw
    // merely skips pieces: revealing text word by word costs no new layout.
    const int w = std::max(-1, words);
    if (w == maxVisibleWords_) return;
    maxVisibleWords_ = w;
    MarkUiChanged(*this);
}

void Label::SettingsChanged(bool reshape) {
    ++settingsVersion_;
    // Font size and direction make the shaped runs stale; the other settings only rearrange them,
    // so the runs stay cached.
    if (reshape) {
        cache_.Clear();
        drawCache_.Clear();
    }
    MarkUiChanged(*this);
}

void Label::SetOverflowLabel(Label* next) {
    if (next == next_.Get()) return;
    // No loops: the new label may not be this one or feed into it.
    for (Label* l = this; l != nullptr; l = l->source_.Get()) {
        // A loop would make EnsureLayout call itself through the sources without end.
        if (l == next) return;
    }
    if (Label* old = next_.Get()) old->Unlinked();
    next_ = Handle<Label>(next);
    if (next != nullptr) {
        if (Label* otherSource = next->source_.Get()) otherSource->next_.Reset();
        next->source_ = Handle<Label>(this);
        ++next->textVersion_;
    }
    // Makes this label lay out again; with an unchanged key it would return early and not hand its
    // rest to the new one.
    SettingsChanged(false);
}

void Label::SetContinuation(std::vector<RichSpan> spans) {
    // Relayout calls this on each run, so an equal rest must leave this label's layout alone.
    if (spans == continuation_) return;
    continuation_ = std::move(spans);
    ++textVersion_;
    cache_.Clear();
    drawCache_.Clear();
    MarkUiChanged(*this);
}

const std::vector<RichSpan>& Label::Spans() const {
    return source_.Get() != nullptr ? continuation_ : spans_;
}

TextShaper* Label::FindShaper() {
    if (UiCanvas* canvas = OwnerCanvas()) {
        if (canvas->Shaper() != nullptr) return canvas->Shaper();
    }
    return lastShaper_;
}

const TextLayoutResult& Label::Layout() {
    if (TextShaper* shaper = FindShaper()) {
        const Rect r = GetRectTransform().GetRect();
        EnsureLayout(*shaper, r.w, r.h);
    }
    return layout_;
}

float Label::UsedFontSize() {
    Layout();
    return usedSize_ > 0 ? usedSize_ : fontSize_;
}

void Label::EnsureLayout(TextShaper& shaper, float width, float height) {
    // A continued label shows what its source leaves over: that goes first.
    if (Label* source = source_.Get()) source->Layout();
    // Built only after the source has run, because that may call SetContinuation here and raise
    // textVersion_.
    const Key key{textVersion_, width, height, settingsVersion_, &shaper};
    if (key == key_) return;
    if (key_.shaper != nullptr && key_.shaper != &shaper) {
        cache_.Clear();
        drawCache_.Clear();
    }
    Relayout(shaper, width, height);
    key_ = key;
}

void Label::Relayout(TextShaper& shaper, float width, float height) {
    ++layoutRuns_;
    lastShaper_ = &shaper;
    const std::vector<RichSpan>& spans = Spans();
    TextLayoutSettings settings;
    settings.fontSize = fontSize_;
    settings.width = std::max(0.0f, width);
    settings.height = std::max(0.0f, height);
    settings.wrap = wrap_;
    settings.horizontal = horizontal_;
    settings.overflow = overflow_;
    settings.rtl = rtl_;
    settings.lineSpacing = lineSpacing_;
    usedSize_ = fontSize_;
    if (autoSize_) {
        // A size fits if the height holds, no word had to be broken and, without wrapping, the
        // width holds too; the 0.01 absorbs rounding.
        auto fits = [&](float size) {
            TextLayoutSettings probe = settings;
            probe.sizeScale = size / fontSize_;
            probe.overflow = TextOverflow::Overflow;
            LayoutText(spans, probe, shaper, cache_, layout_);
            return layout_.contentHeight <= settings.height + 0.01f && !layout_.brokeWords &&
                   (wrap_ || layout_.contentWidth <= settings.width + 0.01f);
        };
        float chosen = minSize_;
        if (fits(maxSize_)) {
            chosen = maxSize_;
        } else {
            // Halves the range between a size taken to fit and one known not to. With 10 to 20 and
            // text that fits up to 16.8, it tries 15, 17.5, 16.5 and 17 and settles on 16.5. If
            // nothing fits, the minimum is used anyway.
            float lo = minSize_, hi = maxSize_;
            // Half-unit steps keep the number of sizes shaped (and cached) small.
            while (hi - lo > 0.5f) {
                const float mid = std::round((lo + hi)) * 0.5f;
                if (mid <= lo || mid >= hi) break;
                if (fits(mid))
                    lo = mid;
                else
                    hi = mid;
            }
            chosen = lo;
        }
        usedSize_ = chosen;
        settings.sizeScale = chosen / fontSize_;
    }
    // Needed after the probes too: they write to layout_ and set aside the label's own overflow
    // mode.
    LayoutText(spans, settings, shaper, cache_, layout_);
    if (Label* next = next_.Get()) {
        if (overflow_ == TextOverflow::Linked && layout_.hasRest) {
            next->SetContinuation(SpansFrom(spans, layout_.restSpan, layout_.restByte));
        } else {
            // While the link stands the next label is emptied, not returned to its own text.
            next->SetContinuation({});
        }
    }
}

float Label::RasterScale(float deviceScale) {
    // Glyphs are cut at sizes on a fine ladder (steps of 2 %, drawn at most 1 %
    // off): a zoom or a popup's scale-in would otherwise leave a set of glyphs
    // in the atlas at every frame's size, for the rest of the run.
    constexpr float kSteps = 32;
    // Rounds the exponent to 1/32: 1.5 and 1.51 both come out as about 1.509 and share glyphs. The
    // scale must be above zero, which Draw ensures.
    return std::exp2(std::round(std::log2(deviceScale) * kSteps) / kSteps);
}

void Label::Draw(UiDrawContext& context, const Rect& rect) {
    TextShaper* shaper = context.shaper != nullptr ? context.shaper : FindShaper();
    if (shaper == nullptr) return;
    EnsureLayout(*shaper, rect.w, rect.h);
    if (layout_.pieces.empty()) return;

    float offsetY = 0;
    // Text taller than the box gets a negative offset: 40 in 30 gives -5 here and -10 at the
    // bottom.
    if (vertical_ == VerticalAlign::Middle) offsetY = (rect.h - layout_.contentHeight) * 0.5f;
    if (vertical_ == VerticalAlign::Bottom) offsetY = rect.h - layout_.contentHeight;

    const Color base = DrawColor();
    const Color tint = Tint();
    const std::vector<RichSpan>& spans = Spans();
    // A scale of zero, below zero or NaN counts as native too, so it never reaches the logarithm
    // or the division.
    const bool native = std::fabs(context.deviceScale - 1) < 1e-3f || !(context.deviceScale > 0);
    const float scale = native ? 1.0f : RasterScale(context.deviceScale);
    if (!native && scale != drawScale_) {
        drawCache_.Clear();
        drawScale_ = scale;
    }
    Canvas& canvas = context.canvas;
    for (const TextPiece& p : layout_.pieces) {
        if (maxVisibleWords_ >= 0 && p.word >= maxVisibleWords_) continue;
        Color color = base;
        if (p.span < spans.size() && spans[p.span].style.hasColor) {
            const Color c = spans[p.span].style.color;
            // A span's colour replaces the label's but still takes the tint and the label's alpha,
            // so fading the label fades coloured words as well.
            color = {Mul(c.r, tint.r), Mul(c.g, tint.g), Mul(c.b, tint.b),
                     Mul(Mul(c.a, tint.a), GetColor().a)};
        }
        const PointF origin{rect.x + p.x, rect.y + offsetY + p.baseline};
        if (native) {
            canvas.DrawShapedRun(*p.run, origin, color);
            continue;
        }
        // Glyphs at the screen's pixel size, placed where the layout put them.
        const ShapedRun& run = drawCache_.Get(*shaper, p.text, p.size * scale, p.style, rtl_);
        // The run was shaped larger or smaller by scale, so that is undone here: size 20 at scale
        // 2 is shaped at 40 and drawn at one half, back in canvas units.
        canvas.PushTransform();
        canvas.Translate(origin.x, origin.y);
        canvas.Scale(1 / scale, 1 / scale);
        canvas.DrawShapedRun(run, {0, 0}, color);
        canvas.PopTransform();
    }
}

}  // namespace zt::engine::ui
