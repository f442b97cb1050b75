/*
 * Checks the translation table validator and the key formatting it builds on. A fixture holds a
 * complete, valid table in memory together with a small set of content; a test changes one thing
 * in it, then calls Validate, which writes the files into a temporary folder and returns the
 * errors found there. Since the starting state gives no errors, whatever is reported comes from
 * the change. The later tests cover how keys are formatted and whether the list of game keys is
 * complete, which the fixture relies on to fill its table.
 */
#include "rules/content/LocalizationValidator.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "content/ContentTestUtil.hpp"
#include "rules/core/LocalizationKey.hpp"

namespace zt::game {
namespace {

using zt::test::TempDir;
using zt::test::WriteAll;

// The order matches the table's columns and the cells of each entry in the fixture's rows: index 0
// is English, 1 Italian, 2 Arabic. The header text in Validate must be changed along with it.
const std::vector<std::string> kLanguages = {"English", "Italian", "Arabic"};

// Quotes a cell only if it holds a comma, a quote or a line break, and doubles the quotes inside:
// a"b becomes "a""b", while plain text is returned as it is.
std::string CsvCell(const std::string& text) {
    if (text.find_first_of(",\"\n\r") == std::string::npos) return text;
    std::string out = "\"";
    for (char c : text) {
        if (c == '"') out.push_back('"');
        out.push_back(c);
    }
    return out + "\"";
}

// A content folder whose translation table covers exactly what the game and the
// fixture's content ask for: one card, one level name, one dialogue tree and the
// credits. Each case breaks one thing.
class LocalizationFixture {
public:
    LocalizationFixture() {
        PillData pill;
        pill.id = "0001";
        pill.pillType = "Luogo";
        content.pills.pills.push_back(pill);
        content.levels.levelNamesList.push_back(
            {ERegionType::Veneto, EGuardian::Art, "Levels/Veneto/Art"});

        where.localizationFile = dir.File("Localization.csv");
        where.dialoguesDir = dir.File("dialogues");
        where.creditsFile = dir.File("credits.json");
        where.pillsFile = dir.File("Pills.csv");
        where.pillLines = {2};
        // Validate writes R00.json into this folder, so it is made once, up front.
        std::filesystem::create_directory(where.dialoguesDir);
        dialogue = R"({
  "id": "R00",
  "actors": ["Elio"],
  "nodes": [
    { "kind": "statement", "actor": "Elio", "text": "Dialogue/R00/S01",
      "options": [ { "text": "Dialogue/R00/S02", "goto": "end" } ] },
    { "kind": "action", "action": "ZtSay",
      "args": { "dialogueType": "R00", "statementType": "S03" } },
    { "id": "end", "kind": "end" }
  ]
})";
        // The heading and the role are keys and get rows below. The entry's name gets none, so a
        // validator that took it for a key would report it as missing.
        credits = R"({ "sections": [ { "heading": "Credits/Heading/Team",
                       "entries": [ { "name": "Zentaro team", "role": "Credits/Role/Code" } ] } ] })";

        // Every key needs a row and every row needs a user, so these two loops must together match
        // what is asked for exactly. A new kind of content in the fixture needs its keys added to
        // the second loop.
        for (const std::string& key : AllGameKeys(kLanguages)) Set(key, "text");
        for (const char* key :
             {"Pill/Title/0001", "Pill/Date/0001", "Pill/Place/0001", "Pill/Body/0001",
              "Levels/Veneto/Art", "Dialogue/R00/S01", "Dialogue/R00/S02", "Dialogue/R00/S03",
              "Credits/Heading/Team", "Credits/Role/Code"}) {
            Set(key, "text");
        }
        // Replaces the plain "text" with one that has a placeholder, so that the mismatched
        // placeholders case has a {0} in English to differ from.
        Set(std::string(LocalizationKey::Format(LocalizationKey::LevelPreviewText, ELimit::Moves)),
            "Within {0} moves");
    }

    // Gives all three languages the same text. An existing key keeps its place in the file, so
    // changing a text does not move its row; a new key goes to the end.
    void Set(const std::string& key, const std::string& text) {
        if (rows.find(key) == rows.end()) order.push_back(key);
        rows[key] = {text, text, text};
    }
    // Both containers have to forget the key. If it stayed in order, Validate would look it up
    // through rows[key], create an empty entry and write a row with one cell instead of leaving
    // the row out.
    void Remove(const std::string& key) {
        rows.erase(key);
        order.erase(std::remove(order.begin(), order.end(), key), order.end());
    }

    // Writes the files and runs the check.
    ContentErrors Validate() {
        std::string csv = "Key,English,Italian,Arabic\n";
        for (const auto& key : order) {
            csv += CsvCell(key);
            for (const auto& cell : rows[key]) csv += "," + CsvCell(cell);
            csv += "\n";
        }
        // Added as raw text, without CsvCell, so that a test can write a short row or repeat a
        // key. Being last, it leaves the line numbers of the rows above unchanged.
        csv += extraRows;
        WriteAll(where.localizationFile, csv);
        WriteAll(where.dialoguesDir + "/R00.json", dialogue);
        WriteAll(where.creditsFile, credits);
        // Kept so that LineOf searches the very text that was checked.
        table = csv;
        return LocalizationValidator::Validate(content, where);
    }

    // Meaningful only after Validate, which fills the table text.
    int LineOf(const std::string& needle) const { return zt::test::LineOf(table, needle); }

    TempDir dir;
    GameContent content;
    ContentLocations where;
    std::string dialogue, credits, extraRows, table;
    // The cells of each key in the order of kLanguages. Tests may change cells here directly, but
    // only for keys already in order; Validate never writes others.
    std::map<std::string, std::vector<std::string>> rows;
    // The order of the rows in the file. It holds the same keys as rows, which Set and Remove keep
    // in step.
    std::vector<std::string> order;
};

std::string Joined(const ContentErrors& errors) {
    std::string out;
    for (const auto& e : errors) out += e.ToString() + "\n";
    return out;
}

TEST(LocalizationValidator, CompleteTablePasses) {
    LocalizationFixture f;
    // A quoted cell may hold a comma and a line break.
    f.rows["Pill/Body/0001"] = {"One, two\nthree", "Uno, due\ntre", "واحد، اثنان\nثلاثة"};
    const ContentErrors errors = f.Validate();
    EXPECT_TRUE(errors.empty()) << Joined(errors);
}

// One change to the fixture and the single error it must cause. The function runs before Validate,
// so it may edit any of the fixture's fields.
struct FaultCase {
    const char* name;
    std::function<void(LocalizationFixture&)> breakIt;
    std::string message;  // expected in exactly one error
    std::string lineOf;   // the error sits on the line holding this text; empty = no line
    std::string usedBy;   // for a missing key, the end of the place that uses it
};

TEST(LocalizationValidator, ReportsEachFaultWithItsLine) {
    const FaultCase cases[] = {
        {"missing translation", [](LocalizationFixture& f) { f.rows["UI/Settings/Title"][1] = ""; },
         "key \"UI/Settings/Title\" has no Italian text", "UI/Settings/Title,", ""},
        {"unused key", [](LocalizationFixture& f) { f.Set("UI/Nowhere", "x"); },
         "key \"UI/Nowhere\" is not used", "UI/Nowhere,", ""},
        {"mismatched placeholders",
         [](LocalizationFixture& f) { f.rows["UI/LevelPreview/Moves"][2] = "{1} moves"; },
         "placeholders {1} in Arabic but {0} in English", "UI/LevelPreview/Moves,", ""},
        {"dialogue line without a key",
         [](LocalizationFixture& f) { f.Remove("Dialogue/R00/S02"); },
         "missing key \"Dialogue/R00/S02\"", "", "/dialogues/R00.json:6)"},
        {"say action line without a key",
         [](LocalizationFixture& f) { f.Remove("Dialogue/R00/S03"); },
         "missing key \"Dialogue/R00/S03\"", "", ""},
        {"card without a title", [](LocalizationFixture& f) { f.Remove("Pill/Title/0001"); },
         "missing key \"Pill/Title/0001\"", "", "/Pills.csv:2)"},
        {"credits heading without a key",
         [](LocalizationFixture& f) { f.Remove("Credits/Heading/Team"); },
         "missing key \"Credits/Heading/Team\"", "", ""},
        {"level name without a key", [](LocalizationFixture& f) { f.Remove("Levels/Veneto/Art"); },
         "missing key \"Levels/Veneto/Art\"", "", ""},
        {"language name without a key",
         [](LocalizationFixture& f) { f.Remove("UI/Settings/Language/Arabic"); },
         "missing key \"UI/Settings/Language/Arabic\"", "", ""},
        {"duplicate key", [](LocalizationFixture& f) { f.extraRows = "UI/Settings/Title,a,b,c\n"; },
         "duplicate key \"UI/Settings/Title\"", "UI/Settings/Title,a,b,c", ""},
        {"short row", [](LocalizationFixture& f) { f.extraRows = "UI/Short,a\n"; },
         "row has 2 cells, the header has 4", "UI/Short,a", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LocalizationFixture f;
        c.breakIt(f);
        const ContentErrors errors = f.Validate();
        int matches = 0;
        for (const auto& e : errors) {
            if (e.message.find(c.message) == std::string::npos) continue;
            ++matches;
            // An empty usedBy is found in any message, so cases that leave it out pass this check.
            EXPECT_NE(e.message.find(c.usedBy), std::string::npos) << e.message;
            EXPECT_EQ(e.file, f.where.localizationFile);
            EXPECT_EQ(e.line, c.lineOf.empty() ? 0 : f.LineOf(c.lineOf));
        }
        // The two counts work together: the expected error comes exactly once, and the fault sets
        // off no other error.
        EXPECT_EQ(matches, 1) << Joined(errors);
        EXPECT_EQ(errors.size(), 1u) << Joined(errors);
    }
}

// A counted text: "UI/LevelPreview/Moves" as the shipped table writes it, each case
// breaking one form.
void SetCountedMoves(LocalizationFixture& f) {
    // The plain key has to go first, because a key that is both plain and counted is an error of
    // its own.
    f.Remove("UI/LevelPreview/Moves");
    // These four forms are filled for Arabic alone. English and Italian cells stay empty, which
    // the validator accepts for forms those languages do not use.
    for (const char* form : {"zero", "two", "few", "many"}) {
        f.Set(std::string("UI/LevelPreview/Moves#") + form, "");
        f.rows[std::string("UI/LevelPreview/Moves#") + form][2] = "{0} ar";
    }
    f.Set("UI/LevelPreview/Moves#one", "{0} move");
    f.Set("UI/LevelPreview/Moves#other", "{0} moves");
    f.rows["UI/LevelPreview/Moves#two"][2] = "two moves";  // a form may leave the count out
}

TEST(LocalizationValidator, CountedTextsNeedEveryFormTheirLanguagesUse) {
    {
        // The unbroken counted table must pass first; otherwise the errors in the cases below
        // could come from SetCountedMoves and not from the fault.
        LocalizationFixture f;
        SetCountedMoves(f);
        const ContentErrors errors = f.Validate();
        EXPECT_TRUE(errors.empty()) << Joined(errors);
    }
    // A missing form has no row of its own, so its error is expected on the "#other" row. That
    // form is also the measure for placeholders: {1} in the Italian "#one" fails because the
    // Italian "#other" has only {0}, whereas the Arabic "#two" may drop {0}.
    const FaultCase cases[] = {
        {"Arabic form missing",
         [](LocalizationFixture& f) { f.Remove("UI/LevelPreview/Moves#few"); },
         "counted key \"UI/LevelPreview/Moves\" has no row \"UI/LevelPreview/Moves#few\", "
         "which Arabic needs",
         "UI/LevelPreview/Moves#other,", ""},
        {"Arabic form empty",
         [](LocalizationFixture& f) { f.rows["UI/LevelPreview/Moves#many"][2] = ""; },
         "key \"UI/LevelPreview/Moves#many\" has no Arabic text", "UI/LevelPreview/Moves#many,",
         ""},
        {"English text in a form English lacks",
         [](LocalizationFixture& f) { f.rows["UI/LevelPreview/Moves#few"][0] = "{0} moves"; },
         "key \"UI/LevelPreview/Moves#few\" has English text, but English has no \"few\" form",
         "UI/LevelPreview/Moves#few,", ""},
        {"not a form name",
         [](LocalizationFixture& f) { f.extraRows = "UI/LevelPreview/Moves#several,a,b,c\n"; },
         "\"several\" is not a plural form", "UI/LevelPreview/Moves#several,", ""},
        {"placeholder no other form has",
         [](LocalizationFixture& f) { f.rows["UI/LevelPreview/Moves#one"][1] = "{1} mossa"; },
         "placeholder {1} in Italian is in no \"other\" form", "UI/LevelPreview/Moves#one,", ""},
        {"plain and counted at once",
         [](LocalizationFixture& f) { f.Set("UI/LevelPreview/Moves", "{0} moves"); },
         "is both a plain text and a counted one", "UI/LevelPreview/Moves,", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LocalizationFixture f;
        SetCountedMoves(f);
        c.breakIt(f);
        const ContentErrors errors = f.Validate();
        // Asserted, not just expected, since the lines below read errors[0].
        ASSERT_EQ(errors.size(), 1u) << Joined(errors);
        EXPECT_NE(errors[0].message.find(c.message), std::string::npos) << Joined(errors);
        EXPECT_EQ(errors[0].file, f.where.localizationFile);
        EXPECT_EQ(errors[0].line, f.LineOf(c.lineOf));
    }
}

TEST(LocalizationValidator, BadHeaderStopsTheCheck) {
    LocalizationFixture f;
    // Run for its side effects: it writes the files and fills the table text. The changed header
    // is then written over the file and checked directly, as a second f.Validate() would put the
    // good header back.
    f.Validate();
    std::string text = f.table;
    zt::test::ReplaceOnce(text, "Key,English,Italian,Arabic", "Id,English,English,Arabic");
    WriteAll(f.where.localizationFile, text);
    const std::string all = Joined(LocalizationValidator::Validate(f.content, f.where));
    EXPECT_NE(all.find(":1: the first column must be \"Key\""), std::string::npos) << all;
    EXPECT_NE(all.find(":1: language \"English\" appears twice"), std::string::npos) << all;
}

TEST(LocalizationValidator, BrokenDialogueDoesNotFlagEveryKeyAsUnused) {
    LocalizationFixture f;
    f.dialogue = "{ not json";
    const ContentErrors errors = f.Validate();
    // The dialogue's keys still have rows but can no longer be seen in use. A single error shows
    // that they are not reported as unused on top of the broken file.
    ASSERT_EQ(errors.size(), 1u) << Joined(errors);
    EXPECT_EQ(errors[0].line, 1);
    // Tests that the message starts with this prefix; the parser's own wording after it is left
    // open.
    EXPECT_EQ(errors[0].message.rfind("not valid JSON: ", 0), 0u) << errors[0].message;
}

TEST(LocalizationValidator, AMissingTableIsAnErrorAndNoPathMeansNotChecked) {
    LocalizationFixture f;
    // The fixture's Validate is not called, so the table was never written and the path leads to
    // no file.
    const ContentErrors missing = LocalizationValidator::Validate(f.content, f.where);
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing[0].file, f.where.localizationFile);
    f.where.localizationFile.clear();
    EXPECT_TRUE(LocalizationValidator::Validate(f.content, f.where).empty());
}

TEST(LocalizationKey, FormatsFillEnumerationNames) {
    using K = LocalizationKey;
    // Arguments fill the numbered places in order, and an enumeration value gives its name: Moves
    // goes in first, then "Use" from BoostAction(true).
    EXPECT_EQ(K::Format(K::OutOfBody, ELimit::Moves, K::BoostAction(true)),
              "UI/OutOf/Moves/Body/Use");
    EXPECT_EQ(K::Format(K::OutOfTitle, ELimit::Moves), "UI/OutOf/Moves/Title");
    EXPECT_EQ(K::Format(K::LevelInfoDifficulty, EDifficulty::Hard), "UI/LevelInfo/Hard");
    EXPECT_EQ(K::Format(K::PillTitle, "0007"), "Pill/Title/0007");
    EXPECT_EQ(K::Format(K::RegionName, ERegionType::ValleDAosta), "Regions/ZT_Region_ValleDAosta");
    // Missing arguments and stray braces stay as written.
    EXPECT_EQ(K::Format(K::QuizQuestion, {K::Picture}), "UI/Quiz/Question/Picture/{1}");
    EXPECT_EQ(K::Format("{x}{0", {"a"}), "{x}{0");
    // The category comes from the card's type text; "personaggio" alone is not enough for Artist
    // and ends up as Object.
    EXPECT_EQ(K::QuizCategory("Personaggio - Artista"), "Artist");
    EXPECT_EQ(K::QuizCategory("personaggio"), "Object");
    EXPECT_EQ(K::BoostAction(false), "Buy");
}

TEST(LocalizationKey, GameKeysAreCompleteAndUnique) {
    const std::vector<std::string> keys = AllGameKeys(kLanguages);
    std::set<std::string> seen;
    for (const auto& key : keys) {
        EXPECT_TRUE(seen.insert(key).second) << "twice: " << key;
        // A brace left in a key would mean that a pattern was listed without all its arguments
        // filled in.
        EXPECT_EQ(key.find('{'), std::string::npos) << key;
    }
    for (const char* expected :
         {"UI/Settings/Title", "UI/RegionSummary/Locked", "UI/Album/Locked", "Guardians/Nature",
          "UI/LevelSummary/Time", "UI/OutOf/Time/Body/Buy", "UI/OutOf/ConfirmButton/Use",
          "UI/BuyBoost/Body/Moves", "UI/Quiz/Question/Text/Artist", "UI/Quiz/YouWonBoost/Time",
          "UI/LevelPreview/Time", "UI/Settings/Language/Italian", "Dialogue/ActorName/ElioTorch",
          "Regions/ZT_Region_Lazio", "UI/Save/StartedFresh/Body"}) {
        EXPECT_TRUE(seen.count(expected)) << expected;
    }
    // None is a value of the enumeration but no actor, so it must not ask for a translation.
    EXPECT_FALSE(seen.count("Dialogue/ActorName/None"));
}

// A constant added to UiKey but not to its list would never be checked.
TEST(LocalizationKey, EveryUiKeyConstantIsListed) {
    const std::string header =
        zt::test::ReadAll(std::string(ZT_SOURCE_DIR) + "/src/rules/core/LocalizationKey.hpp");
    // The search starts at UiKey so that constants declared earlier in the header are not counted.
    // It runs to the end of the file, so a string constant of the same form placed after UiKey
    // would count as well.
    const auto uiStart = header.find("struct UiKey");
    ASSERT_NE(uiStart, std::string::npos);
    // Captures the quoted text, not the constant's name. A declaration broken over two lines still
    // matches, since \s also takes line breaks; one without a string literal right after the
    // equals sign is not seen.
    const std::regex constant(R"re(std::string_view\s+\w+\s*=\s*"([^"]+)")re");
    std::set<std::string> declared;
    for (auto it = std::sregex_iterator(header.begin() + static_cast<std::ptrdiff_t>(uiStart),
                                        header.end(), constant);
         it != std::sregex_iterator(); ++it) {
        declared.insert((*it)[1].str());
    }
    std::set<std::string> listed;
    for (const auto key : UiKey::All()) EXPECT_TRUE(listed.insert(std::string(key)).second) << key;
    // Comparing the sets catches both directions: a constant missing from All() and a listed key
    // that has no constant.
    EXPECT_EQ(declared, listed);
}

}  // namespace
}  // namespace zt::game
