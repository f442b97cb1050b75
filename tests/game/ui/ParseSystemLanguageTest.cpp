/*
 * Checks the mapping from a system language name to its two-letter code. Known names must give
 * exactly the listed code, and other text must give no value at all instead of a default language.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "rules/core/Utils.hpp"

namespace zt::game {
namespace {

TEST(ParseSystemLanguage, EveryKnownLanguageAndNothingElse) {
    // Several names may share a code, as the three Chinese entries do with "zh", so the mapping
    // can't be turned back into a name.
    const std::pair<const char*, const char*> known[] = {
        {"Afrikaans", "af"},
        {"Arabic", "ar"},
        {"Basque", "eu"},
        {"Belarusian", "be"},
        {"Bulgarian", "bg"},
        {"Catalan", "ca"},
        {"Chinese", "zh"},
        {"ChineseSimplified", "zh"},
        {"ChineseTraditional", "zh"},
        {"Czech", "cs"},
        {"Danish", "da"},
        {"Dutch", "nl"},
        {"English", "en"},
        {"Estonian", "et"},
        {"Faroese", "fo"},
        {"Finnish", "fi"},
        {"French", "fr"},
        {"German", "de"},
        {"Greek", "el"},
        {"Hebrew", "he"},
        {"Hungarian", "hu"},
        {"Icelandic", "is"},
        {"Indonesian", "id"},
        {"Italian", "it"},
        {"Japanese", "ja"},
        {"Korean", "ko"},
        {"Latvian", "lv"},
        {"Lithuanian", "lt"},
        {"Norwegian", "no"},
        {"Polish", "pl"},
        {"Portuguese", "pt"},
        {"Romanian", "ro"},
        {"Russian", "ru"},
        {"SerboCroatian", "sr"},
        {"Slovak", "sk"},
        {"Slovenian", "sl"},
        {"Spanish", "es"},
        {"Swedish", "sv"},
        {"Thai", "th"},
        {"Turkish", "tr"},
        {"Ukrainian", "uk"},
        {"Vietnamese", "vi"},
    };
    for (const auto& [name, code] : known) {
        EXPECT_EQ(Utils::ParseSystemLanguage(name), std::optional<std::string>(code)) << name;
    }
    // The spelling with brackets is accepted beside "ChineseTraditional".
    EXPECT_EQ(Utils::ParseSystemLanguage("Chinese (Traditional)"), "zh");
    // Near misses matter most here: "it" is a code and not a name, and " English" shows that a
    // leading space is not trimmed. Real languages outside the table, such as Hindi, give no value
    // either.
    for (const char* other : {"", "Unknown", "Klingon", "Esperanto", "Hindi", "it", " English"}) {
        EXPECT_EQ(Utils::ParseSystemLanguage(other), std::nullopt) << other;
    }
}

}  // namespace
}  // namespace zt::game
