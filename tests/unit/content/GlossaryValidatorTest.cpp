/*
 * Checks that translations keep to the glossary: which words count as a use of a form, which
 * faults in the glossary or the table are reported, and how uses are counted. The matching rules
 * are tested directly on short texts. The file checks start from a small valid pair of CSV texts
 * in memory, change one of them, write both to a temporary folder and validate the table, beside
 * which the validator looks for Glossary.csv.
 */
#include "rules/content/GlossaryValidator.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/ContentTestUtil.hpp"

namespace zt::game {
namespace {

using zt::test::TempDir;
using zt::test::WriteAll;

std::string Joined(const ContentErrors& errors) {
    std::string out;
    for (const auto& e : errors) out += e.ToString() + "\n";
    return out;
}

TEST(GlossaryValidator, FormsMatchWholeWords) {
    // Endings and prefixes are accepted only where they leave the word the same. In «المسه» the
    // form «المس» is followed by a pronoun and matches; in «المسار» the same letters begin another
    // word and do not. «إقليمي» is refused for its last letter, while «وإقليم» passes with one
    // letter in front.
    const struct {
        const char* text;
        const char* form;
        bool found;
    } cases[] = {
        {"Usa un potenziamento.", "potenziamento", true},
        {"POTENZIAMENTO!", "potenziamento", true},       // case does not count
        {"potenziamentissimo", "potenziamento", false},  // inside a longer word
        {"Aprila dalla mappa del mondo.", "mappa del mondo", true},
        {"la mappa del mondiale", "mappa del mondo", false},
        {"dell'Apulia", "Apulia", true},  // an elided article is not a letter
        {"Lombardia", "Lombardy", false},
        {"في كل إقليم", "إقليم", true},
        {"وإقليم بييمونتي", "إقليم", true},  // a joined conjunction
        {"بين الأقاليم", "أقاليم", true},    // the article
        {"للإقليم", "إقليم", true},          // ل and ال joined
        {"منتزه إقليمي", "إقليم", false},    // the adjective is another word
        {"المسه الآن", "المس", true},        // a pronoun ending
        {"أكمل المسار في المستوى", "المس", false},
        {"معزِّز", "معزز", true},  // vowel marks do not count
        {"يرمي عملة معدنية", "قطعة نقدية", false},
        {"وكسبت قطعة  نقدية", "قطعة نقدية", false},  // the spaces are part of the form
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GlossaryValidator::Contains(c.text, c.form), c.found)
            << c.text << " / " << c.form;
    }
}

const char* const kGlossary =
    "Term,English,Italian,Arabic,Reject English,Reject Italian,Reject Arabic,Notes\n"
    "boost,boost,bonus,معزز,power-up,potenziamento|potenziamenti,,\n"
    "region,region,regione,منطقة,,,إقليم|أقاليم,feminine in Arabic\n";

// Uses preferred forms or their plurals and no rejected form, so it passes as it stands. The
// quoted cell holds a comma, so a plain split at commas would misread that row.
const char* const kTable =
    "Key,English,Italian,Arabic\n"
    "UI/A,A boost,Un bonus,معزز\n"
    "UI/B,\"Regions, all\",Le regioni,كل المناطق\n";

// A folder with a translation table and a glossary beside it; each case breaks one.
struct GlossaryFixture {
    GlossaryFixture() {
        glossary = kGlossary;
        table = kTable;
    }
    // Writes both files on each call, so changes made to the strings since the last call take
    // effect. Only the table's path is passed on; the glossary is found by its place in the same
    // folder.
    ContentErrors Validate() {
        WriteAll(dir.File("Localization.csv"), table);
        WriteAll(dir.File("Glossary.csv"), glossary);
        return GlossaryValidator::Validate(dir.File("Localization.csv"));
    }
    TempDir dir;
    std::string glossary, table;
};

TEST(GlossaryValidator, CleanTableAndNoGlossaryPass) {
    GlossaryFixture f;
    EXPECT_TRUE(f.Validate().empty()) << Joined(f.Validate());
    // A folder without Glossary.csv is not an error: there are no rules to hold the table to.
    TempDir bare;
    WriteAll(bare.File("Localization.csv"), kTable);
    EXPECT_TRUE(GlossaryValidator::Validate(bare.File("Localization.csv")).empty());
}

TEST(GlossaryValidator, EachFaultNamesItsFileAndLine) {
    const struct {
        const char* name;
        const char* from;
        const char* to;
        bool inGlossary;  // else in the table
        const char* message;
        const char* onLine;  // text of the line the error is on
    } cases[] = {
        {"rejected Italian form", "Un bonus", "Un potenziamento", false,
         "key \"UI/A\" (Italian) says «potenziamento» for \"boost\"; the glossary's form is "
         "«bonus» (",
         "UI/A,"},
        {"rejected Arabic form with a prefix", "كل المناطق", "وكل الأقاليم", false,
         "key \"UI/B\" (Arabic) says «أقاليم» for \"region\"; the glossary's form is «منطقة»",
         "UI/B,"},
        {"term listed twice", "region,region", "boost,region", true,
         "term \"boost\" is listed twice (first on line 2)", "boost,region"},
        {"no form for a language", "boost,boost,bonus,معزز", "boost,boost,,معزز", true,
         "term \"boost\" has no Italian form", "boost,"},
        {"rejected form inside the preferred", "potenziamento|potenziamenti", "bonus", true,
         "the rejected Italian form «bonus» is part of the preferred «bonus»", "boost,"},
        {"reject column without its language", "Reject Arabic", "Reject Greek", true,
         "column \"Reject Greek\" has no \"Greek\" column", "Term,"},
        {"first column", "Term,", "Id,", true, "the first column must be \"Term\"", "Id,"},
        {"short row", "feminine in Arabic", "x\nshort,row", true,
         "row has 2 cells, the header has 8", "short,row"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GlossaryFixture f;
        // A reference, so the edit lands in the fixture's own text, which Validate writes out.
        std::string& text = c.inGlossary ? f.glossary : f.table;
        ASSERT_TRUE(zt::test::ReplaceOnce(text, c.from, c.to));
        const ContentErrors errors = f.Validate();
        ASSERT_EQ(errors.size(), 1u) << Joined(errors);
        EXPECT_NE(errors[0].message.find(c.message), std::string::npos) << Joined(errors);
        EXPECT_EQ(errors[0].file, f.dir.File(c.inGlossary ? "Glossary.csv" : "Localization.csv"));
        // The line is looked up in the edited text, as some edits rename the very text that is
        // searched for or add a row.
        EXPECT_EQ(errors[0].line, zt::test::LineOf(text, c.onLine));
        if (!c.inGlossary) {
            // The error also points at the term's row, so the reader finds the rule.
            EXPECT_NE(errors[0].message.find("Glossary.csv:"), std::string::npos);
        }
    }
}

TEST(GlossaryValidator, CountsTextsUsingEachPreferredForm) {
    GlossaryFixture f;
    // Called only to write the files that ReadTexts opens below; its errors do not matter here.
    f.Validate();
    ContentErrors errors;
    Glossary glossary;
    ASSERT_TRUE(Glossary::Load(kGlossary, "Glossary.csv", glossary, errors));
    std::vector<TranslatedText> texts;
    ASSERT_TRUE(GlossaryValidator::ReadTexts(f.dir.File("Localization.csv"), texts, errors));
    const auto uses = GlossaryValidator::CountUses(glossary, texts);
    ASSERT_EQ(uses.size(), 2u);
    // The results follow the order of the glossary rows: 0 is boost, 1 is region. "A boost" is the
    // one English text with that form, and «معزز» the one Arabic text.
    EXPECT_EQ(uses[0].at("English"), 1u);
    EXPECT_EQ(uses[0].at("Arabic"), 1u);
    // Plurals are other words: "Regions", «regioni», «المناطق» do not count for region.
    EXPECT_TRUE(uses[1].empty());
}

}  // namespace
}  // namespace zt::game
