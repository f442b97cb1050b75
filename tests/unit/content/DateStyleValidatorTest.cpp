/*
 * Checks the house style of dates written in English, Italian and Arabic. One table of well-formed
 * dates must pass without errors, and one table of faulty dates must give a single error each,
 * with the expected wording, file and line. Both tables build their rows through one helper, so
 * the line number it sets is the one the errors must carry back.
 */
#include "rules/content/DateStyleValidator.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zt::game {
namespace {

// The three texts share one key and one line, so the checker can compare them as the same date in
// three languages. The default key puts a case under the date rules; a case that passes
// "Pill/Body/0001" is judged as prose.
std::vector<TranslatedText> Date(const std::string& en, const std::string& it,
                                 const std::string& ar, const std::string& key = "Pill/Date/0001") {
    return {{key, 7, "English", en}, {key, 7, "Italian", it}, {key, 7, "Arabic", ar}};
}

TEST(DateStyleValidator, HouseStyleDatesPass) {
    const std::vector<std::vector<TranslatedText>> good = {
        Date("1303–1305", "1303–1305", "1303–1305"),
        Date("AD 79", "79 d.C.", "79 م"),
        Date("43 BC – AD 17", "43 a.C. – 17 d.C.", "43 ق.م – 17 م"),
        Date("c. 1400", "circa 1400", "نحو 1400"),
        Date("6th century BC", "VI secolo a.C.", "القرن السادس قبل الميلاد"),
        Date("8th–9th century AD", "VIII–IX secolo d.C.", "القرنان الثامن والتاسع الميلاديان"),
        Date("16th century", "XVI secolo", "القرن السادس عشر"),
        Date("—", "—", "—"),
        // Prose keeps its own freedom: «نحو عام» and a hyphenated word are fine there.
        Date("A well-known 1990-style text", "Nel 1498 circa", "نحو عام 1400", "Pill/Body/0001"),
    };
    for (const auto& texts : good) {
        const ContentErrors errors = DateStyleValidator::Check(texts, "Localization.csv");
        // The part after << is evaluated only when the expectation fails, so front() is not called
        // on an empty list.
        EXPECT_TRUE(errors.empty()) << texts[0].text << ": " << errors.front().message;
    }
}

TEST(DateStyleValidator, EachSlipIsNamedOnItsLine) {
    // A case must break one rule only, since exactly one error is expected. "547" in all three
    // languages gives just the missing AD, because the translations agree with the English.
    const struct {
        std::vector<TranslatedText> texts;
        const char* message;
    } cases[] = {
        {Date("1303-1305", "1303–1305", "1303–1305"), "a range takes an en dash"},
        {Date("70–80 AD", "70–80 d.C.", "70–80 م"), "AD goes before a year"},
        {Date("ca. 1400", "circa 1400", "نحو 1400"), "circa is written c."},
        {Date("c. 1400", "ca. 1400", "نحو 1400"), "circa is written in full"},
        {Date("c. 1400", "1400 circa", "نحو 1400"), "circa goes before the year"},
        {Date("c. 1400", "circa 1400", "نحو عام 1400"), "without «عام»"},
        {Date("25 BC", "25 a.C.", "25 قبل الميلاد"), "after a number the era is «ق.م»"},
        {Date("6th century BC", "VI secolo a.C.", "القرن السادس ق.م"), "after a century"},
        {Date("547", "547", "547"), "a date of the first millennium says AD"},
        {Date("AD 1291", "1291 d.C.", "1291 م"), "AD marks only dates of the first millennium"},
        {Date("25 BC", "25", "25 ق.م"), "the English says BC; this date does not"},
        {Date("AD 79", "79 d.C.", "79"), "the English says AD; this date does not"},
        {Date("1291", "1291", "1291 م"), "this date says AD; the English does not"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const ContentErrors errors = DateStyleValidator::Check(c.texts, "Localization.csv");
        ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "" : errors.back().message);
        EXPECT_NE(errors[0].message.find(c.message), std::string::npos) << errors[0].message;
        EXPECT_EQ(errors[0].file, "Localization.csv");
        EXPECT_EQ(errors[0].line, 7);
    }
}

}  // namespace
}  // namespace zt::game
