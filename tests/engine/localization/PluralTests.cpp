/*
 * Checks how a count selects a plural form in English, Italian and Arabic, and how that choice
 * turns into text. The selection rules are compared with hand-written ranges first. The shipped
 * table is then walked over the same counts, and a small inline table with gaps tests the fallback
 * order. A form is stored under the base key plus a mark and the category name, such as
 * "Moves#few", so callers pass only the base key and the count. A binding keeps the count, because
 * each language may need another form for it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "../LoadTestSupport.hpp"
#include "base/PluralForms.hpp"
#include "engine/Localization.hpp"

namespace zt::engine {
namespace {

using C = zt::PluralCategory;

// The CLDR rules written as ranges, so the walk does not restate the code's
// arithmetic: every count from 0 to 110 falls in exactly one range.
struct Range {
    // Both ends are inclusive.
    std::uint64_t from, to;
    C category;
};

const std::vector<Range> kOneOther = {{0, 0, C::Other}, {1, 1, C::One}, {2, 110, C::Other}};
// Arabic goes by the last two digits, except that zero, one and two have forms of their own. So
// 100 to 102 are Other, not Zero, One and Two, while 103 to 110 are Few again, like 3 to 10.
const std::vector<Range> kArabic = {{0, 0, C::Zero},   {1, 1, C::One},    {2, 2, C::Two},
                                    {3, 10, C::Few},   {11, 99, C::Many}, {100, 102, C::Other},
                                    {103, 110, C::Few}};

TEST(PluralForms, EveryCountFrom0To110InEachLanguage) {
    const struct {
        const char* language;
        const std::vector<Range>& ranges;
    } languages[] = {{"English", kOneOther}, {"Italian", kOneOther}, {"Arabic", kArabic}};
    for (const auto& l : languages) {
        for (std::uint64_t n = 0; n <= 110; ++n) {
            // Counts the ranges that hold n. A gap in the table would skip the comparison and pass
            // unnoticed, and an overlap would expect two answers; exactly one hit rules out both.
            int hits = 0;
            for (const Range& r : l.ranges) {
                if (n < r.from || n > r.to) continue;
                ++hits;
                EXPECT_EQ(zt::PluralForms::Name(zt::PluralForms::Select(l.language, n)),
                          zt::PluralForms::Name(r.category))
                    << l.language << " " << n;
            }
            ASSERT_EQ(hits, 1) << l.language << " " << n;
        }
    }
    // The hundreds repeat the pattern; 1000 and 1001 are not zero and one.
    EXPECT_EQ(zt::PluralForms::Select("Arabic", 211), C::Many);
    EXPECT_EQ(zt::PluralForms::Select("Arabic", 1000), C::Other);
    EXPECT_EQ(zt::PluralForms::Select("Arabic", 1001), C::Other);
    // An unlisted language still gets an answer, here the same one as English.
    EXPECT_EQ(zt::PluralForms::Select("Klingon", 1), C::One);
    EXPECT_EQ(zt::PluralForms::CategoriesOf("Arabic").size(), 6u);
    EXPECT_EQ(zt::PluralForms::CategoriesOf("Italian").size(), 2u);
}

TEST(PluralForms, KeysSplitAtTheLastMark) {
    EXPECT_EQ(zt::PluralForms::KeyOf("UI/X", C::Few), "UI/X#few");
    // The base may contain the mark itself: the cut comes at the last one, which leaves "UI/A#b"
    // and "many". The category comes back as plain text, and Parse decides whether it is a known
    // name.
    const auto split = zt::PluralForms::SplitKey("UI/A#b#many");
    ASSERT_TRUE(split.has_value());
    EXPECT_EQ(split->base, "UI/A#b");
    EXPECT_EQ(split->category, "many");
    EXPECT_FALSE(zt::PluralForms::SplitKey("UI/A").has_value());
    EXPECT_FALSE(zt::PluralForms::Parse("several").has_value());
}

// The shipped table: every count gets a text in every language, with the count in it
// except where Arabic spells the number out in the noun (one, two).
class ShippedPlurals : public ::testing::Test, protected test::LoggedProblems {
protected:
    void SetUp() override {
        zt::ContentErrors errors;
        ASSERT_TRUE(
            loc.LoadFromFile(std::string(ZT_SOURCE_DIR) + "/data/Localization.csv", errors));
        logged.clear();
    }
    Localization loc;
};

TEST_F(ShippedPlurals, LevelPreviewMovesInThreeLanguages) {
    const std::string key = "UI/LevelPreview/Moves";
    for (const std::string language : {"English", "Italian", "Arabic"}) {
        ASSERT_TRUE(loc.SetCurrentLanguage(language));
        for (std::int64_t n = 0; n <= 110; ++n) {
            const std::string text = loc.TranslatePlural(key, n);
            const C category = zt::PluralForms::Select(language, static_cast<std::uint64_t>(n));
            const bool spelledOut =
                language == "Arabic" && (category == C::One || category == C::Two);
            // Compares two truth values, so it fails both when a number is missing and when Arabic
            // shows a digit next to a noun that already says one or two. 101 is Other in Arabic
            // and must show its digits.
            EXPECT_EQ(text.find(std::to_string(n)) != std::string::npos, !spelledOut)
                << language << " " << n << ": " << text;
            // A brace left in the text would mean a placeholder that was not filled.
            EXPECT_EQ(text.find('{'), std::string::npos) << text;
        }
    }
    // The loop above cannot tell whether the right noun form was used, so these samples fix the
    // exact wording on both sides of the rule changes.
    const struct {
        const char* language;
        std::int64_t n;
        const char* text;
    } samples[] = {
        {"English", 1, "Complete the path within 1 move"},
        {"English", 11, "Complete the path within 11 moves"},
        {"Italian", 1, "Completa il percorso entro 1 mossa"},
        {"Italian", 5, "Completa il percorso entro 5 mosse"},
        {"Arabic", 1, "أكمل المسار في حركة واحدة"},
        {"Arabic", 2, "أكمل المسار في حركتين"},
        {"Arabic", 5, "أكمل المسار في 5 حركات"},
        {"Arabic", 11, "أكمل المسار في 11 حركة"},
        {"Arabic", 101, "أكمل المسار في 101 حركة"},
        {"Arabic", 103, "أكمل المسار في 103 حركات"},
    };
    for (const auto& s : samples) {
        ASSERT_TRUE(loc.SetCurrentLanguage(s.language));
        EXPECT_EQ(loc.TranslatePlural(key, s.n), s.text) << s.language << " " << s.n;
    }
    // An empty log shows that no lookup had to report a missing text. The call to front runs only
    // on failure, when the list is not empty.
    EXPECT_TRUE(logged.empty()) << logged.front();
}

// The gaps are what the tests use: Moves has no #two row, Stars has no Italian or Arabic text, and
// Plain has no plural forms. The empty Moves#few cells are harmless, as English and Italian do not
// select that form.
const char* const kTable =
    "Key,English,Italian,Arabic\n"
    "Moves#one,{0} move,{0} mossa,حركة واحدة\n"
    "Moves#few,,,{0} حركات\n"
    "Moves#other,{0} moves,{0} mosse,{0} حركة\n"
    "Stars#one,{0} star,,\n"
    "Stars#other,{0} stars,,\n"
    "Plain,Plain {0},Semplice {0},\n"
    "Of#one,{0} of {1} card,{0} di {1} carta,\n"
    "Of#other,{0} of {1} cards,{0} di {1} carte,\n";

class PluralFallbacks : public ::testing::Test, protected test::LoggedProblems {
protected:
    void SetUp() override {
        zt::ContentErrors errors;
        ASSERT_TRUE(loc.LoadFromText(kTable, "Localization.csv", errors));
        logged.clear();
    }
    Localization loc;
};

TEST_F(PluralFallbacks, MissingFormsFallBackInOrder) {
    ASSERT_TRUE(loc.SetCurrentLanguage("Arabic"));
    // The current language's own form comes first, then its #other, then the fallback language, a
    // plain key and finally the key itself. For Stars and 7, Arabic would select few, but the
    // English text is chosen with the English rule, which gives #other.
    const struct {
        const char* key;
        std::int64_t n;
        const char* text;
    } cases[] = {
        {"Moves", 4, "4 حركات"},    // its own form
        {"Moves", 2, "2 حركة"},     // no #two: #other
        {"Moves", -4, "-4 حركات"},  // the sign does not choose the form
        {"Stars", 1, "1 star"},     // no Arabic text: English, by English's rule
        {"Stars", 7, "7 stars"},   {"Plain", 3, "Plain 3"},  // a plain key still answers
        {"Nothing", 3, "Nothing"},
    };
    for (const auto& c : cases) EXPECT_EQ(loc.TranslatePlural(c.key, c.n), c.text) << c.key;
    ASSERT_TRUE(loc.SetCurrentLanguage("Italian"));
    // With explicit arguments the count only selects the form and is not inserted: 1 picks #one,
    // then 0 and 1 fill {0} and {1}. Inserting the count first would give "1 di 0 carta".
    EXPECT_EQ(loc.TranslatePlural("Of", 1, 0, 1), "0 di 1 carta");
    EXPECT_EQ(loc.TranslatePlural("Of", 220, 12, 220), "12 di 220 carte");
    // Each missing text is told once, however often it is asked for.
    const std::size_t told = logged.size();
    ASSERT_TRUE(loc.SetCurrentLanguage("Arabic"));
    loc.TranslatePlural("Stars", 1);
    loc.TranslatePlural("Nothing", 3);
    EXPECT_EQ(logged.size(), told);
}

TEST_F(PluralFallbacks, BindingKeepsTheCountAcrossLanguageChanges) {
    std::string shown;
    LocalizationBinding binding(loc, [&](const std::string& text) { shown = text; });
    // The binding has to store the count, not the selected form: 5 is Other in English but Few in
    // Arabic.
    binding.SetPluralKey("Moves", 5);
    EXPECT_EQ(shown, "5 moves");
    ASSERT_TRUE(loc.SetCurrentLanguage("Arabic"));
    EXPECT_EQ(shown, "5 حركات");
    LocalizationBinding moved(std::move(binding));
    ASSERT_TRUE(loc.SetCurrentLanguage("Italian"));
    EXPECT_EQ(shown, "5 mosse");
    moved.SetPluralKey("Of", 1, {"0", "1"});
    EXPECT_EQ(shown, "0 di 1 carta");
    // A plain key replaces the plural one, so the old count no longer plays a part and "x" fills
    // the placeholder.
    moved.SetKey("Plain", {"x"});
    EXPECT_EQ(shown, "Semplice x");
}

}  // namespace
}  // namespace zt::engine
