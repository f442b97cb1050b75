#pragma once
// The glossary (data/Glossary.csv) names the game's own words and the places it
// repeats once per language, with the renderings to avoid, so one thing is never
// called three ways. Columns: "Term" (an id), one column per language with the
// preferred form, "Reject <Language>" with the forms to flag ('|' between them) and
// "Notes". A text of the translation table that uses a rejected form is an error on
// its line, naming the term and the form to write instead.
//
// Forms match whole words. Case and Arabic vowel marks do not count, and an Arabic
// form also matches with a joined conjunction, preposition or article in front
// (و ف ب ل ك ال) and a possessive ending behind (ه ها هم ك كم نا).

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/ContentError.hpp"

namespace zt::game {

struct GlossaryTerm {
    std::string id;
    int line = 0;
    std::map<std::string, std::string, std::less<>> preferred;              // language -> form
    std::map<std::string, std::vector<std::string>, std::less<>> rejected;  // language -> forms
    std::string notes;
};

struct Glossary {
    std::string file;
    std::vector<std::string> languages;  // in column order
    std::vector<GlossaryTerm> terms;

    static constexpr std::string_view kFileName = "Glossary.csv";
    // Reads and checks the table itself; false (with errors) when it is unusable.
    static bool Load(std::string_view text, const std::string& fileName, Glossary& out,
                     ContentErrors& errors);
};

// One text of the translation table.
struct TranslatedText {
    std::string key;
    int line = 0;
    std::string language;
    std::string text;
};

class GlossaryValidator {
public:
    // Checks the translation table against the glossary beside it (same folder).
    // Without a glossary there is nothing to check.
    static ContentErrors Validate(const std::string& localizationFile);

    // Whether `text` holds `form` as a word (see above).
    static bool Contains(std::string_view text, std::string_view form);

    // Every rejected form used by `texts`, one error per text and form.
    static ContentErrors Check(const Glossary& glossary, const std::vector<TranslatedText>& texts,
                               const std::string& localizationFile);

    // Texts that use each term's preferred form, per language: uses[term][language].
    static std::vector<std::map<std::string, std::size_t>> CountUses(
        const Glossary& glossary, const std::vector<TranslatedText>& texts);

    // The texts of a translation table, one per key and language with text.
    static bool ReadTexts(const std::string& localizationFile, std::vector<TranslatedText>& out,
                          ContentErrors& errors);
    static std::string FileBeside(const std::string& localizationFile);
};

}  // namespace zt::game
