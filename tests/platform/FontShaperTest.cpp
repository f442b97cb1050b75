/*
 * Shapes short Latin, Arabic and mixed texts with real installed fonts and compares the resulting
 * quads, advances and flags with what a reader should see. The fixture's tests share one shaper
 * and one renderer, so glyphs cached by one test are still there for the next. They look a
 * character up by its byte offset in the UTF-8 text and then compare the positions of its quad.
 * The tests after the fixture build their own shapers, with no renderer or with hand-made font
 * lists, to observe lazy opening and logged failures. The last test checks the UTF-8 decoder on
 * its own.
 */
#include "platform/text/FontShaper.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "PlatformTestSupport.hpp"
#include "base/Log.hpp"
#include "base/Utf8.hpp"
#include "engine/render/Canvas.hpp"
#include "platform/headless/SoftwareRenderer.hpp"

namespace zt::platform {
namespace {

using engine::FontStyle;
using engine::ShapedRun;

// Four words with 17 letters of two bytes each and three one-byte spaces, 37 bytes in all. The
// tests below rely on this: the second word starts at byte 11 (five letters and a space), and the
// final alef at byte 35.
const char* const kArabic = "مرحبا بكم في إيطاليا";

// One shaper for the suite: fontconfig's scan is the slow part.
class FontShaperTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        renderer = new SoftwareRenderer(640, 160);
        // The shaper receives the renderer's raw pointer, so the renderer must be created first
        // and outlive it. Teardown therefore deletes them in the opposite order.
        shaper = new FontShaper(renderer);
    }
    static void TearDownTestSuite() {
        delete shaper;
        delete renderer;
        shaper = nullptr;
        renderer = nullptr;
    }
    void SetUp() override {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so a machine without the
        // fonts reports this hint instead of a string of confusing shape mismatches.
        ASSERT_TRUE(shaper->HasFonts()) << "install fonts-noto-core and fonts-dejavu-core";
    }

    // Left edge of the ink, found by scanning all quads because their order in the run is not
    // assumed to follow the screen. An empty run returns the starting value 1e9, so the result
    // means something only when there are quads.
    static float MinX(const ShapedRun& run) {
        float x = 1e9f;
        for (const auto& q : run.quads) x = std::min(x, q.x0);
        return x;
    }
    static float MaxX(const ShapedRun& run) {
        float x = -1e9f;
        for (const auto& q : run.quads) x = std::max(x, q.x1);
        return x;
    }
    // The quad drawing the character that starts at byte `offset`.
    static const engine::GlyphQuad* QuadAt(const ShapedRun& run, std::uint32_t offset) {
        for (std::size_t i = 0; i < run.quads.size(); ++i) {
            if (run.clusters[i] == offset) return &run.quads[i];
        }
        return nullptr;
    }

    // Static because GoogleTest creates a new fixture object for each test, while these two have
    // to survive from the first test of the suite to the last.
    static SoftwareRenderer* renderer;
    static FontShaper* shaper;
};

SoftwareRenderer* FontShaperTest::renderer = nullptr;
FontShaper* FontShaperTest::shaper = nullptr;

TEST_F(FontShaperTest, FindsTheGameFontsInFallbackOrder) {
    const FontSet fonts = FindGameFonts();
    // The outer index is the style (0 regular, 1 bold, 2 italic, 3 bold italic) and the inner one
    // the place in the fallback chain. This has to be a fatal check, since the lines below index
    // up to entry 2.
    ASSERT_GE(fonts.styles[0].size(), 3u);
    EXPECT_NE(fonts.styles[0][0].find("NotoSans-Regular"), std::string::npos);
    EXPECT_NE(fonts.styles[0][1].find("NotoSansArabic-Regular"), std::string::npos);
    EXPECT_NE(fonts.styles[0][2].find("DejaVuSans"), std::string::npos);
    EXPECT_NE(fonts.styles[1][0].find("NotoSans-Bold"), std::string::npos);
    EXPECT_NE(fonts.styles[2][0].find("NotoSans-Italic"), std::string::npos);
    EXPECT_NE(fonts.styles[3][0].find("NotoSans-BoldItalic"), std::string::npos);
    // The Arabic fallback of bold italic is the upright bold file: the weight is kept and the
    // slant is dropped.
    EXPECT_NE(fonts.styles[3][1].find("NotoSansArabic-Bold"), std::string::npos);
    // Fontconfig matching normally answers with the closest font it has, so an unknown family has
    // to come back as empty and not as some substitute.
    EXPECT_FALSE(FindFontFile("No Such Family Anywhere", false, false).has_value());
}

TEST_F(FontShaperTest, TheThreeLanguagesHaveNoMissingGlyphs) {
    struct Case {
        const char* text;
        bool rtl;
        // Spaces are left out of the count because they yield no quad: "The regions of Italy" has
        // 3 + 7 + 2 + 5 = 17 letters, and "città, perché" has 6 + 6 = 12 with the comma.
        std::size_t visible;  // characters that draw ink
    };
    const Case cases[] = {
        {"The regions of Italy", false, 17},
        {"città, perché", false, 12},
        {kArabic, true, 17},
    };
    for (const Case& c : cases) {
        for (FontStyle style :
             {FontStyle::Regular, FontStyle::Bold, FontStyle::Italic, FontStyle::BoldItalic}) {
            const ShapedRun run = shaper->Shape(c.text, 32, style, c.rtl);
            EXPECT_FALSE(run.missingGlyphs) << c.text;
            EXPECT_GT(run.advance, 100) << c.text;
            EXPECT_GT(run.ascent, 20) << c.text;
            EXPECT_GT(run.descent, 4) << c.text;
            EXPECT_NE(run.atlas, engine::kNoTexture) << c.text;
            // Fatal because a quad can be traced back to its character only while the two arrays
            // have equal length; QuadAt depends on it.
            ASSERT_EQ(run.clusters.size(), run.quads.size()) << c.text;
            if (c.rtl) {
                EXPECT_LE(run.quads.size(), c.visible) << c.text;  // ligatures may merge letters
            } else {
                EXPECT_EQ(run.quads.size(), c.visible) << c.text;
            }
        }
    }
}

TEST_F(FontShaperTest, ArabicRunStartsAtTheRightEnd) {
    const ShapedRun run = shaper->Shape(kArabic, 32, FontStyle::Regular, true);
    const engine::GlyphQuad* first = QuadAt(run, 0);  // meem, the first letter read
    ASSERT_NE(first, nullptr);
    // Byte 0 is the first letter in reading order, which in a right-to-left run must be the
    // rightmost one. No quad may start further right, and its right edge must be the right edge of
    // the whole run, within a pixel.
    for (const auto& q : run.quads) EXPECT_LE(q.x0, first->x0);
    EXPECT_NEAR(first->x1, MaxX(run), 1);
    // The last letter (alef, the final two bytes) is drawn at the left end.
    const std::string text = kArabic;
    // Offsets count bytes and not letters. An Arabic letter takes two bytes in UTF-8, so the last
    // one starts at size() - 2, here 35.
    const engine::GlyphQuad* last = QuadAt(run, static_cast<std::uint32_t>(text.size() - 2));
    ASSERT_NE(last, nullptr);
    EXPECT_NEAR(last->x0, MinX(run), 1);
    // Words are laid out right to left: "مرحبا" is right of "بكم".
    const engine::GlyphQuad* secondWord = QuadAt(run, static_cast<std::uint32_t>(text.find("بكم")));
    ASSERT_NE(secondWord, nullptr);
    EXPECT_LT(secondWord->x1, first->x0);
}

TEST_F(FontShaperTest, ArabicLettersJoin) {
    // U+200C (zero width non-joiner) keeps letters apart: isolated forms differ.
    const ShapedRun joined = shaper->Shape("بكم", 40, FontStyle::Regular, true);
    // Both texts hold the same three letters, and the non-joiners add no quad of their own. That
    // leaves three quads on each side, which can be compared index by index.
    const ShapedRun apart = shaper->Shape("ب\u200Cك\u200Cم", 40, FontStyle::Regular, true);
    EXPECT_FALSE(joined.missingGlyphs);
    EXPECT_FALSE(apart.missingGlyphs);
    ASSERT_EQ(joined.quads.size(), 3u);
    ASSERT_EQ(apart.quads.size(), 3u);
    // Joined forms are narrower than isolated ones. A shaper that ignored joining would give both
    // texts about the same advance and fail the margin of 5 pixels.
    EXPECT_LT(joined.advance, apart.advance - 5);
    int differentShapes = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        const float wj = joined.quads[i].x1 - joined.quads[i].x0,
                    wa = apart.quads[i].x1 - apart.quads[i].x0;
        // Counts letters whose width changes by at least 2 pixels between the joined and the
        // isolated form. Two of the three are enough, so one letter may have forms of similar
        // width.
        differentShapes += std::abs(wj - wa) >= 2 ? 1 : 0;
    }
    EXPECT_GE(differentShapes, 2);
    // Lam followed by alef becomes one ligature glyph.
    const ShapedRun lamAlef = shaper->Shape("لا", 40, FontStyle::Regular, true);
    EXPECT_EQ(lamAlef.quads.size(), 1u);
}

TEST_F(FontShaperTest, MixedDirectionsAreReorderedVisually) {
    // Left-to-right paragraph: the Latin word first, the Arabic word to its right,
    // itself read from its right end.
    const std::string ltr = "Roma روما";
    // The last argument sets the direction of the paragraph, not of each word. In "Roma روما" the
    // Latin letters take bytes 0 to 3 and the space byte 4, so the Arabic word starts at byte 5
    // and its alef at 13 - 2 = 11.
    const ShapedRun a = shaper->Shape(ltr, 32, FontStyle::Regular, false);
    EXPECT_FALSE(a.missingGlyphs);
    const auto* r = QuadAt(a, 0);
    const auto* ra = QuadAt(a, static_cast<std::uint32_t>(ltr.find("ر")));
    const auto* alef = QuadAt(a, static_cast<std::uint32_t>(ltr.size() - 2));
    const auto* latinA = QuadAt(a, 3);
    ASSERT_TRUE(r != nullptr && ra != nullptr && alef != nullptr && latinA != nullptr);
    EXPECT_NEAR(r->x0, MinX(a), 4);
    EXPECT_NEAR(ra->x1, MaxX(a), 1);
    // The two checks pin the alef between the Latin word and the Arabic "ر": it is read last, so
    // it lies at the left end of its own word, yet still to the right of "Roma".
    EXPECT_LT(alef->x1, ra->x0);
    EXPECT_GT(alef->x0, latinA->x1);  // after the Latin "a"

    // Right-to-left paragraph: the Arabic word at the right, "Roma" at the left,
    // still spelled left to right.
    const std::string rtl = "مرحبا Roma";
    // Here the Arabic word takes ten bytes and the space one, so "R" is at byte 11 and the final
    // "a" at byte 14. The expected order from left to right is R, a, meem.
    const ShapedRun b = shaper->Shape(rtl, 32, FontStyle::Regular, true);
    const auto* meem = QuadAt(b, 0);
    const auto* latinR = QuadAt(b, static_cast<std::uint32_t>(rtl.find('R')));
    const auto* lastA = QuadAt(b, static_cast<std::uint32_t>(rtl.size() - 1));
    ASSERT_TRUE(meem != nullptr && latinR != nullptr && lastA != nullptr);
    EXPECT_NEAR(meem->x1, MaxX(b), 1);
    EXPECT_NEAR(latinR->x0, MinX(b), 4);
    EXPECT_LT(latinR->x1, lastA->x0);
    EXPECT_LT(lastA->x1, meem->x0);
}

TEST_F(FontShaperTest, NumbersInsideArabicReadLeftToRight) {
    const std::string text = "سنة 2024";  // "year 2024"
    const ShapedRun run = shaper->Shape(text, 32, FontStyle::Regular, true);
    EXPECT_FALSE(run.missingGlyphs);
    const std::size_t digits = text.find('2');
    const auto* two = QuadAt(run, static_cast<std::uint32_t>(digits));
    // The digits are one byte each and start at byte 7, after three two-byte letters and a space.
    // The "4" is therefore at 7 + 3 = 10. The year has a second "2" at byte 9, but find returns
    // the first.
    const auto* four = QuadAt(run, static_cast<std::uint32_t>(digits + 3));
    const auto* seen = QuadAt(run, 0);
    ASSERT_TRUE(two != nullptr && four != nullptr && seen != nullptr);
    EXPECT_LT(two->x1, four->x0 + 1);  // 2 ... 4, left to right
    EXPECT_LT(four->x1, seen->x0);     // the number sits left of the word
    EXPECT_NEAR(seen->x1, MaxX(run), 1);
}

TEST_F(FontShaperTest, CharactersOnlyTheFallbackHasAreDrawnFromIt) {
    struct Case {
        const char* text;
        std::size_t quads;
    };
    // U+2654 is in DejaVu only, the third font; symbols alone, as many as that index.
    const Case cases[] = {{"♔ re", 3}, {"♔", 1}, {"♔♔", 2}, {"♔♔♔", 3}};
    for (const Case& c : cases) {
        const ShapedRun chess = shaper->Shape(c.text, 32, FontStyle::Regular, false);
        EXPECT_FALSE(chess.missingGlyphs) << c.text;
        EXPECT_EQ(chess.quads.size(), c.quads) << c.text;
    }
}

TEST_F(FontShaperTest, MissingGlyphsAreReported) {
    struct Case {
        const char* text;
        bool missing;
    };
    const Case cases[] = {
        {"中", true},  // no CJK font in the chain
        {"Roma 中 Milano", true},
        {"a\nb\tc", false},  // controls draw nothing and are not missing
        {"zero\u200Dwidth\u200Ejoiner", false},
        {"\xff\xfe broken", false},  // bad bytes become U+FFFD, which the font has
        {"", false},
    };
    for (const Case& c : cases) {
        const ShapedRun run = shaper->Shape(c.text, 24, FontStyle::Regular, false);
        EXPECT_EQ(run.missingGlyphs, c.missing) << c.text;
    }
    // The flag alone would not notice a control character drawn as an empty box, so the quads are
    // counted too: a, b and c, with nothing for the newline or the tab.
    const ShapedRun controls = shaper->Shape("a\nb\tc", 24, FontStyle::Regular, false);
    EXPECT_EQ(controls.quads.size(), 3u);
}

TEST_F(FontShaperTest, SizesStylesAndMetrics) {
    const ShapedRun h = shaper->Shape("H", 40, FontStyle::Regular, false);
    ASSERT_EQ(h.quads.size(), 1u);
    // y grows downwards and the baseline is at 0, so the letter's top is negative and its bottom
    // is near 0. The expected height is 0.714 × 40 = 28.56 pixels, with 2 pixels of tolerance for
    // rounding to the pixel grid.
    const float capHeight = h.quads[0].y1 - h.quads[0].y0;
    EXPECT_NEAR(capHeight, 0.714f * 40, 2.0f);  // Noto Sans caps are 714/1000 em
    EXPECT_NEAR(h.quads[0].y1, 0, 1);           // sits on the baseline
    const ShapedRun small = shaper->Shape("Italia", 20, FontStyle::Regular, false);
    const ShapedRun large = shaper->Shape("Italia", 40, FontStyle::Regular, false);
    // Doubling the size should double the advance. The 5% margin leaves room for rounding at the
    // two sizes.
    EXPECT_NEAR(large.advance, 2 * small.advance, 0.05f * large.advance);
    const ShapedRun bold = shaper->Shape("Italia", 40, FontStyle::Bold, false);
    EXPECT_GT(bold.advance, large.advance);
    // The accepted range is 1.1 to 1.6 times the font size. A negative size gives a height of 0
    // rather than a negative one.
    const float line = shaper->LineHeight(20);
    EXPECT_GT(line, 22);
    EXPECT_LT(line, 32);
    EXPECT_EQ(shaper->LineHeight(-1), 0);
    EXPECT_TRUE(shaper->Shape("x", 0, FontStyle::Regular, false).quads.empty());
    EXPECT_TRUE(
        shaper->Shape("x", std::numeric_limits<float>::quiet_NaN(), FontStyle::Regular, false)
            .quads.empty());
    // An absurdly large size must not be mistaken for a character the fonts lack. Only the flag is
    // checked here, not whether anything is drawn.
    EXPECT_FALSE(shaper->Shape("x", 1e9f, FontStyle::Regular, false).missingGlyphs);
}

TEST_F(FontShaperTest, GlyphsAreCachedAndAtlasPagesGrow) {
    const std::string text = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    shaper->Shape(text, 20, FontStyle::Regular, false);
    // The count is taken after the first Shape call because the shared cache may already hold
    // glyphs from other tests. Shaping the same 62 characters again must add nothing, and the new
    // "!" must add exactly one entry.
    const std::size_t glyphs = shaper->CachedGlyphs();
    shaper->Shape(text, 20, FontStyle::Regular, false);
    shaper->Shape(text + "!", 20, FontStyle::Regular, false);
    EXPECT_EQ(shaper->CachedGlyphs(), glyphs + 1);

    // Big glyphs fill a 1024-pixel page quickly; quads then come from several pages.
    const ShapedRun big = shaper->Shape(text, 300, FontStyle::Bold, false);
    EXPECT_FALSE(big.missingGlyphs);
    EXPECT_GT(shaper->AtlasPages(), 1u);
    std::set<engine::TextureId> pages;
    // A run can span several pages, so the texture is read from each quad and not from the run's
    // single atlas field. The set reduces the quads to distinct pages, and reading each one back
    // proves that the renderer knows its id.
    for (const auto& q : big.quads) pages.insert(q.texture);
    EXPECT_GT(pages.size(), 1u);
    for (engine::TextureId page : pages) {
        std::vector<std::uint8_t> px;
        std::int32_t w = 0, h = 0;
        EXPECT_TRUE(renderer->ReadTexture(page, px, w, h));
    }
}

TEST_F(FontShaperTest, DrawnTextHasInkInsideItsBoxOnly) {
    engine::Canvas canvas(*renderer);
    renderer->BeginFrame(0, 0, 0);
    canvas.Begin();
    const ShapedRun run = shaper->Shape("Zentaro", 48, FontStyle::Regular, false);
    // The point is the start of the baseline, not a corner of the text. Quad coordinates are
    // relative to it, which is why the box below adds 20 to x and 100 to y.
    canvas.DrawShapedRun(run, {20, 100}, engine::Color{255, 255, 255, 255});
    canvas.End();
    const auto px = renderer->CurrentPixels();
    int inside = 0, outside = 0, partial = 0;
    for (std::int32_t y = 0; y < renderer->Height(); ++y) {
        for (std::int32_t x = 0; x < renderer->Width(); ++x) {
            // White text on a black background makes any one channel a measure of coverage: 0 is
            // untouched, 255 is full ink, and values between come from smoothed edges. Red is
            // enough.
            const int v = test::PixelAt(px, renderer->Width(), x, y)[0];
            // The box is half-open, and its right, top and bottom limits are rounded outwards so
            // that a partly covered edge pixel counts as inside. A single lit pixel beyond it
            // fails the test.
            const bool inBox = x >= 20 + static_cast<int>(MinX(run)) &&
                               x < 20 + static_cast<int>(std::ceil(MaxX(run))) &&
                               y >= 100 - static_cast<int>(std::ceil(run.ascent)) &&
                               y < 100 + static_cast<int>(std::ceil(run.descent));
            if (v > 0) (inBox ? inside : outside) += 1;
            if (v > 0 && v < 255) ++partial;
        }
    }
    EXPECT_GT(inside, 500);
    EXPECT_EQ(outside, 0);
    EXPECT_GT(partial, 50);  // anti-aliased edges
}

TEST(FontShaperWithoutRenderer, ShapesAndMeasuresWithoutQuads) {
    // Without a renderer there is nowhere to put glyph textures, so no quads and no atlas pages
    // appear. Measuring still works, because the advance and the missing-glyph flag come from the
    // fonts alone.
    FontShaper shaper(nullptr);
    ASSERT_TRUE(shaper.HasFonts());
    const ShapedRun run = shaper.Shape("città", 30, FontStyle::Regular, false);
    EXPECT_TRUE(run.quads.empty());
    EXPECT_GT(run.advance, 40);
    EXPECT_FALSE(run.missingGlyphs);
    EXPECT_EQ(shaper.AtlasPages(), 0u);
}

// Fallbacks and the other styles open only when a text reaches them.
TEST(FontShaperFaces, OpenWhenATextFirstNeedsThem) {
    FontShaper shaper(nullptr);
    ASSERT_TRUE(shaper.HasFonts());
    EXPECT_EQ(shaper.OpenFaces(), 1u);
    struct Step {
        const char* text;
        FontStyle style;
        std::size_t open;  // faces open after it
    };
    // The steps share one shaper and the counts are cumulative, so their order matters. Repeating
    // bold "Roma" opens nothing new. The last step adds only one face, since the upright Arabic
    // font is already open from the second step.
    const Step steps[] = {
        {"Benvenuti in Italia, città!", FontStyle::Regular, 1},
        {kArabic, FontStyle::Regular, 2},
        {"Roma", FontStyle::Bold, 3},
        {"Roma", FontStyle::Bold, 3},
        {"♔", FontStyle::Regular, 4},     // past Arabic to DejaVu
        {kArabic, FontStyle::Italic, 5},  // italic Noto Sans, then the upright Arabic
    };
    for (const Step& step : steps) {
        const ShapedRun run = shaper.Shape(step.text, 24, step.style, false);
        EXPECT_FALSE(run.missingGlyphs) << step.text;
        EXPECT_EQ(shaper.OpenFaces(), step.open) << step.text;
    }
    EXPECT_EQ(shaper.FontFiles().size(), shaper.OpenFaces());
}

// A broken file anywhere in a chain is skipped when it is reached, told once.
TEST(FontShaperFaces, ABrokenFileIsSkippedWhenReached) {
    const FontSet game = FindGameFonts();
    ASSERT_GE(game.styles[0].size(), 3u);
    ASSERT_FALSE(game.styles[1].empty());
    FontSet fonts;
    // The broken path sits between two good fonts, so Latin text never gets to it, while the chess
    // symbol has to pass it on the way to the third file. In the bold chain the broken path comes
    // first.
    fonts.styles[0] = {game.styles[0][0], "/nonexistent/fallback.ttf", game.styles[0][2]};
    fonts.styles[1] = {"/nonexistent/bold.ttf", game.styles[1][0]};
    std::vector<std::string> logged;
    // The sink is installed before the shaper is built, so messages from the constructor would be
    // caught as well. The text arrives as a view and is copied into a string to outlast the call.
    zt::ScopedLogSink sink([&](zt::LogLevel, std::string_view text) { logged.emplace_back(text); });
    SoftwareRenderer r(64, 64);
    FontShaper shaper(&r, fonts);
    ASSERT_TRUE(shaper.HasFonts());
    EXPECT_TRUE(logged.empty());

    // The second pass walks past the same broken entry again. The single log line expected
    // afterwards shows that the failure is remembered and not reported per text.
    for (int i = 0; i < 2; ++i) {
        const ShapedRun chess = shaper.Shape(i == 0 ? "♔" : "♔ ♔", 24, FontStyle::Regular, false);
        EXPECT_FALSE(chess.missingGlyphs) << i;
        EXPECT_FALSE(chess.quads.empty()) << i;
    }
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("/nonexistent/fallback.ttf"), std::string::npos);

    const ShapedRun bold = shaper.Shape("Roma", 24, FontStyle::Bold, false);
    const ShapedRun regular = shaper.Shape("Roma", 24, FontStyle::Regular, false);
    EXPECT_FALSE(bold.missingGlyphs);
    // If the broken first entry made the whole bold chain give way to the regular one, both
    // advances would be equal. A wider result shows that the second bold file was used.
    EXPECT_GT(bold.advance, regular.advance);  // drawn bold, not borrowed upright
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_NE(logged[1].find("/nonexistent/bold.ttf"), std::string::npos);
}

TEST(FontShaperWithoutFonts, ReportsEverythingMissing) {
    SoftwareRenderer r(8, 8);
    FontSet none;
    none.styles[0] = {"/nonexistent/font.ttf"};
    std::vector<std::string> logged;
    zt::ScopedLogSink sink([&](zt::LogLevel, std::string_view text) { logged.emplace_back(text); });
    FontShaper shaper(&r, none);
    EXPECT_FALSE(shaper.HasFonts());
    // With the one listed file unusable, the constructor itself logs twice: first the file that
    // failed, then the conclusion that no font is left.
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_NE(logged[0].find("/nonexistent/font.ttf"), std::string::npos);
    EXPECT_NE(logged[1].find("no usable font"), std::string::npos);
    const ShapedRun run = shaper.Shape("abc", 20, FontStyle::Bold, false);
    EXPECT_TRUE(run.missingGlyphs);
    EXPECT_TRUE(run.quads.empty());
    // A space needs no ink, so it is not missing even without fonts. The line height also stays
    // positive, so layout code still gets a usable number.
    EXPECT_FALSE(shaper.Shape(" ", 20, FontStyle::Regular, false).missingGlyphs);
    EXPECT_GT(shaper.LineHeight(10), 0);
}

TEST(Utf8, DecodesAndReplacesBadBytes) {
    struct Case {
        std::string text;
        std::vector<std::uint32_t> codepoints;
        // Byte offset at which each code point starts. In "€😀" the euro sign takes three bytes, so
        // the second offset is 3.
        std::vector<std::uint32_t> offsets;
    };
    const Case cases[] = {
        {"aé", {0x61, 0xE9}, {0, 1}},
        {"€😀", {0x20AC, 0x1F600}, {0, 3}},
        {"\xC0\xAF", {0xFFFD, 0xFFFD}, {0, 1}},                                // overlong
        {"\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}, {0, 1, 2}},                 // surrogate
        {"\xE2\x82", {0xFFFD, 0xFFFD}, {0, 1}},                                // cut short
        {"\xF4\x90\x80\x80", {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}, {0, 1, 2, 3}},  // past U+10FFFF
        {"", {}, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::uint32_t> cps, offsets;
        DecodeUtf8(c.text, cps, offsets);
        EXPECT_EQ(cps, c.codepoints) << c.text;
        EXPECT_EQ(offsets, c.offsets) << c.text;
    }
}

}  // namespace
}  // namespace zt::platform
