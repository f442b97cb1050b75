/*
 * Checks how dates and eras are written in the translated texts, in two passes over the same list.
 * The first pass tries every pattern rule on the texts it applies to and notes, per date key,
 * which era the English text marks. The second pass compares each Italian and Arabic date with
 * those notes, and checks the English date against its own century. It has to come second because
 * a translation may stand before its English text in the list. Validate reads the table from a
 * file, and Check does the work on texts already read.
 */
#include "rules/content/DateStyleValidator.hpp"

#include <map>
#include <regex>
#include <string_view>
#include <utility>

#include "rules/core/LocalizationKey.hpp"

namespace zt::game {
namespace {

// Dates limits a rule to keys that IsDateKey accepts. It suits patterns that could be right in
// running text, such as a hyphen between two digits.
enum class Scope { Dates, AllTexts };

// The pattern describes the wrong spelling, so a match is a problem. It is searched for anywhere
// in the text, and one text can break several rules.
struct Rule {
    const char* language;  // nullptr: every language
    Scope scope;
    const char* pattern;
    const char* message;
};

// Each rule flags the wrong way and says the right one.
const Rule kRules[] = {
    {nullptr, Scope::Dates, R"(\d-\d)", "a range takes an en dash (1303–1305), not a hyphen"},
    {"English", Scope::AllTexts, R"(\d\s*AD\b)", "AD goes before a year (AD 79)"},
    {"English", Scope::AllTexts, R"(\b(B\.C\.|A\.D\.|BCE|CE)(\s|$|[,;)]))", "write BC and AD"},
    {"English", Scope::Dates, R"(\b(ca\.|circa|approx\.?)\s*\d)", "circa is written c. (c. 1400)"},
    {"Italian", Scope::AllTexts, R"((^|[^\w])(ca|c)\.\s*\d)",
     "circa is written in full (circa 1400)"},
    {"Italian", Scope::AllTexts, R"(\b(a\.\s+C\.|d\.\s+C\.|a\.c\.|d\.c\.|AC|DC)(\s|$|[,;)]))",
     "write a.C. and d.C."},
    {"Italian", Scope::Dates, R"(\d\s+circa\b|\bca\.?\s*$)",
     "circa goes before the year (circa 1400)"},
    {"Arabic", Scope::AllTexts, "\\d\\s*قبل الميلاد", "after a number the era is «ق.م» (43 ق.م)"},
    {"Arabic", Scope::AllTexts, "ق\\.\\s+م|ق\\s+م(\\s|$)", "«ق.م» is written without a space"},
    {"Arabic", Scope::Dates, "القرن[^0-9]*ق\\.م", "after a century the era is «قبل الميلاد»"},
    {"Arabic", Scope::Dates, "نحو عام", "a date says «نحو 1400», without «عام»"},
};

// Both marks can be set at once, as in a range from BC to AD, and neither is set for a plain year.
struct Era {
    bool bc = false;
    bool ad = false;
};

// The era marks a date carries, per language.
Era MarksOf(const std::string& language, const std::string& text) {
    // The Arabic AD letter counts only after a space or at the start. In «43 ق.م» the same letter
    // follows a dot, so that date is marked BC and not AD.
    static const std::regex enBc(R"(\bBC\b)"), enAd(R"(\bAD\b)");
    static const std::regex itBc(R"(a\.C\.)"), itAd(R"(d\.C\.)");
    static const std::regex arBc("ق\\.م|قبل الميلاد"), arAd("(^|\\s)م($|\\s|[،)])|الميلادي");
    if (language == "English")
        return {std::regex_search(text, enBc), std::regex_search(text, enAd)};
    if (language == "Italian")
        return {std::regex_search(text, itBc), std::regex_search(text, itAd)};
    if (language == "Arabic") return {std::regex_search(text, arBc), std::regex_search(text, arAd)};
    // A language without patterns yields no marks, so callers must not read this as "the date has
    // no era".
    return {};
}

// Whether an English date without BC falls in the first millennium: a year below
// 1000 or a century up to the 10th.
bool FirstMillennium(const std::string& english) {
    // The suffix tells centuries from years: "4th century" gives 4 with a suffix, and 4 <= 10 is
    // true; "1400" has none and is not below 1000. One early number is enough, so "980–1020"
    // counts as first millennium.
    static const std::regex number(R"((\d+)(st|nd|rd|th)?)");
    for (auto it = std::sregex_iterator(english.begin(), english.end(), number);
         it != std::sregex_iterator(); ++it) {
        const long value = std::stol((*it)[1].str());
        if ((*it)[2].matched ? value <= 10 : value < 1000) return true;
    }
    return false;
}

// The key pattern is cut at its first placeholder, and any key starting with what is left is a
// date. A key shorter than that prefix compares unequal.
bool IsDateKey(const std::string& key) {
    const std::string_view pattern = LocalizationKey::PillDate;
    const std::string_view prefix = pattern.substr(0, pattern.find('{'));
    return key.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

ContentErrors DateStyleValidator::Check(const std::vector<TranslatedText>& texts,
                                        const std::string& localizationFile) {
    ContentErrors errors;
    auto add = [&](const TranslatedText& t, const std::string& message) {
        errors.push_back(
            {localizationFile, t.line,
             "key \"" + t.key + "\" (" + t.language + ") «" + t.text + "»: " + message});
    };
    // Compiling a regex is costly, so this is done once, on the first call. The stored pointers
    // stay good because kRules lives as long as the program.
    static const std::vector<std::pair<const Rule*, std::regex>> compiled = [] {
        std::vector<std::pair<const Rule*, std::regex>> out;
        for (const Rule& rule : kRules) out.emplace_back(&rule, std::regex(rule.pattern));
        return out;
    }();
    std::map<std::string, Era> englishEra;  // date key -> what the English marks
    std::map<std::string, bool> englishFirstMillennium;
    for (const TranslatedText& t : texts) {
        const bool date = IsDateKey(t.key);
        for (const auto& [rule, regex] : compiled) {
            if (rule->scope == Scope::Dates && !date) continue;
            if (rule->language != nullptr && t.language != rule->language) continue;
            if (std::regex_search(t.text, regex)) add(t, rule->message);
        }
        if (date && t.language == "English") {
            // If a key has two English texts, the later one is the one compared against.
            englishEra[t.key] = MarksOf(t.language, t.text);
            englishFirstMillennium[t.key] = FirstMillennium(t.text);
        }
    }
    for (const TranslatedText& t : texts) {
        const auto english = englishEra.find(t.key);
        // Only date keys were stored, so this skips every other text as well as dates with no
        // English version.
        if (english == englishEra.end()) continue;
        const Era era = MarksOf(t.language, t.text);
        if (t.language == "English") {
            // A date with BC is left alone here, as its numbers say nothing about the first
            // millennium AD. A range marked with both eras passes both English checks.
            if (!era.bc && !era.ad && englishFirstMillennium[t.key]) {
                add(t, "a date of the first millennium says AD (AD 79, 4th century AD)");
            }
            if (era.ad && !era.bc && !englishFirstMillennium[t.key]) {
                add(t, "AD marks only dates of the first millennium");
            }
            continue;
        }
        // Other languages have no era patterns, so comparing them would report every marked
        // English date as a mismatch.
        if (t.language != "Italian" && t.language != "Arabic") continue;
        // The comparison works both ways. With English "AD 79", Italian "79" lacks its mark; with
        // English "1400", Italian "1400 d.C." has one too many. The problem is put on the
        // translation's line.
        if (era.bc != english->second.bc) {
            add(t, english->second.bc ? "the English says BC; this date does not"
                                      : "this date says BC; the English does not");
        }
        if (era.ad != english->second.ad) {
            add(t, english->second.ad ? "the English says AD; this date does not"
                                      : "this date says AD; the English does not");
        }
    }
    return errors;
}

ContentErrors DateStyleValidator::Validate(const std::string& localizationFile) {
    std::vector<TranslatedText> texts;
    ContentErrors unused;  // the table's own problems are its check's to report
    // Without a file name or a readable table there is nothing to check, so the result is empty.
    if (localizationFile.empty() ||
        !GlossaryValidator::ReadTexts(localizationFile, texts, unused)) {
        return {};
    }
    return Check(texts, localizationFile);
}

}  // namespace zt::game
