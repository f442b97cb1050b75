/*
 * Loads translation tables from a fixture file or from inline text, then checks lookups,
 * fallbacks, placeholders, language changes and rejected input. Fixture tests start from a loaded
 * table with English current and an empty log, so they can count exactly the messages their own
 * calls cause. Lookups go from the current language to the fallback language and end at the key
 * itself. Bindings sit on top of this and push fresh text to a callback when the language changes.
 * The load tests build their own service, because they need it empty or filled with a special
 * table.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../LoadTestSupport.hpp"
#include "base/Log.hpp"
#include "engine/Localization.hpp"

namespace zt::engine {
namespace {

// Built from the source directory, so the tests do not depend on the directory they are run from.
const std::string kFixture =
    std::string(ZT_SOURCE_DIR) + "/tests/engine/localization/fixtures/Localization.csv";

// Loads the fixture table and records every warning and error logged.
class LocalizationTest : public ::testing::Test, protected test::LoggedProblems {
protected:
    void SetUp() override {
        zt::ContentErrors errors;
        // Both checks are fatal because every fixture test relies on the table. The message may
        // read errors[0] because a gtest assertion evaluates its streamed text only on failure.
        ASSERT_TRUE(loc.LoadFromFile(kFixture, errors));
        ASSERT_TRUE(errors.empty()) << errors[0].ToString();
        // Drops anything logged while loading, so that each test counts from zero.
        logged.clear();
    }

    Localization loc;
};

TEST_F(LocalizationTest, LanguagesInColumnOrderAndFirstIsCurrent) {
    EXPECT_EQ(loc.Languages(), (std::vector<std::string>{"English", "Italian", "Arabic"}));
    EXPECT_EQ(loc.CurrentLanguage(), "English");
    EXPECT_EQ(loc.FallbackLanguage(), "English");
    // These are the six keys that the fixture tests below look up successfully.
    EXPECT_EQ(loc.Keys().size(), 6u);
}

TEST_F(LocalizationTest, TranslatesInTheCurrentLanguage) {
    EXPECT_EQ(loc.Translate("UI/Album/Locked"), "Locked");
    ASSERT_TRUE(loc.SetCurrentLanguage("Italian"));
    EXPECT_EQ(loc.Translate("UI/Album/Locked"), "Bloccato");
    ASSERT_TRUE(loc.SetCurrentLanguage("Arabic"));
    EXPECT_EQ(loc.Translate("UI/Album/Locked"), "\xD9\x85\xD8\xBA\xD9\x84\xD9\x82");
    EXPECT_TRUE(logged.empty());
}

TEST_F(LocalizationTest, QuotedCellsKeepCommasQuotesAndLineBreaks) {
    // Without arguments the placeholder is returned as it stands in the table.
    EXPECT_EQ(loc.Translate("UI/LevelPreview/Moves"), "Solve it in {0} moves, or fewer");
    EXPECT_EQ(loc.Translate("Dialogue/R03/S01"), "First line\nsecond line");  // CRLF in file
    EXPECT_EQ(loc.Translate("Dialogue/R03/S02"), "He said \"ciao\"");
    ASSERT_TRUE(loc.SetCurrentLanguage("Italian"));
    EXPECT_EQ(loc.Translate("Dialogue/R03/S01"), "Prima riga\nseconda riga");
}

TEST_F(LocalizationTest, MissingKeyGivesTheKeyAndLogsOncePerKey) {
    // Three misses on one key give one message. "UI/Other" adds the second, and asking for
    // "UI/Nope" again with an argument adds none, which leaves two.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(loc.Translate("UI/Nope"), "UI/Nope");
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("UI/Nope"), std::string::npos);
    EXPECT_EQ(loc.Translate("UI/Other"), "UI/Other");
    EXPECT_EQ(loc.Translate("UI/Nope", 5), "UI/Nope");
    EXPECT_EQ(logged.size(), 2u);
    // Translate hides a missing key by returning it as text; TryTranslate is the way for a caller
    // to tell the difference.
    EXPECT_FALSE(loc.TryTranslate("UI/Nope").has_value());
    EXPECT_FALSE(loc.HasKey("UI/Nope"));
}

TEST_F(LocalizationTest, EmptyCellFallsBackToEnglishAndLogsOnce) {
    ASSERT_TRUE(loc.SetCurrentLanguage("Italian"));
    // The Italian cell is empty, so the English text is returned. The one message names the
    // language that lacks the text, not the one that supplied it.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(loc.Translate("Dialogue/R03/S02"), "He said \"ciao\"");
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("Italian"), std::string::npos);
    // Another language missing the same key is its own problem.
    ASSERT_TRUE(loc.SetCurrentLanguage("Arabic"));
    EXPECT_EQ(loc.Translate("UI/EnglishOnly"), "Only in English");
    EXPECT_EQ(loc.TryTranslate("UI/EnglishOnly"), "Only in English");
    EXPECT_EQ(logged.size(), 2u);
    // Cell reads the table without fallback: an empty string means the column exists but has no
    // text, and no value means there is no such column.
    EXPECT_EQ(loc.Cell("UI/EnglishOnly", "Arabic"), "");
    EXPECT_FALSE(loc.Cell("UI/EnglishOnly", "French").has_value());
}

TEST_F(LocalizationTest, ArgumentsFillPlaceholders) {
    // Arguments may mix types: text, signed and unsigned integers and std::string are all turned
    // into text before they are inserted.
    EXPECT_EQ(loc.Translate("UI/Greeting", "Marco", 12), "Hello, Marco! You have 12 coins.");
    EXPECT_EQ(loc.Translate("UI/LevelPreview/Moves", std::string("7")),
              "Solve it in 7 moves, or fewer");
    ASSERT_TRUE(loc.SetCurrentLanguage("Italian"));
    EXPECT_EQ(loc.Translate("UI/Greeting", "Marco", 12u), "Ciao, Marco! Hai 12 monete.");
}

TEST(LocalizationFormat, ReplacesOnlyPlaceholdersWithArguments) {
    struct Case {
        const char* pattern;
        const char* expected;
    };
    // Only a number directly between braces, within the range of the arguments, is replaced;
    // everything else stays as text. In "{{0}}" the outer braces are ordinary characters around
    // {0}, which gives "{a}". "{00}" reads as index 0, and a number too large to be an index must
    // not wrap round to a valid one.
    const Case cases[] = {
        {"{0}-{1}-{0}", "a-b-a"},
        {"{2} stays", "{2} stays"},
        {"{x} {} { 0} {0 }", "{x} {} { 0} {0 }"},
        {"{{0}}", "{a}"},
        {"{00}", "a"},
        {"{99999999999999999999999}", "{99999999999999999999999}"},
        {"trailing {", "trailing {"},
        {"{1", "{1"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Localization::Format(c.pattern, "a", "b"), c.expected) << c.pattern;
    }
    EXPECT_EQ(Localization::Format("Dialogue/{0}/{1}", "R03", "S02"), "Dialogue/R03/S02");
    // A bool prints as a word and a char as a character, not as numbers, and 1.5 has no padding
    // zeros.
    EXPECT_EQ(Localization::Format("{0} {1} {2} {3}", true, 'x', 1.5, -3), "true x 1.5 -3");
    // A vector is taken as the whole argument list, not as one argument, so {0} is its first
    // element.
    EXPECT_EQ(Localization::Format("{0}", std::vector<std::string>{"v"}), "v");
}

TEST_F(LocalizationTest, RightToLeftFollowsTheCurrentLanguage) {
    EXPECT_FALSE(loc.IsRightToLeft());
    ASSERT_TRUE(loc.SetCurrentLanguage("Arabic"));
    EXPECT_TRUE(loc.IsRightToLeft());
    ASSERT_TRUE(loc.SetCurrentLanguage("Italian"));
    EXPECT_FALSE(loc.IsRightToLeft());

    for (const char* name : {"Arabic", "Hebrew", "Persian", "Urdu"}) {
        EXPECT_TRUE(Localization::IsRightToLeftLanguage(name)) << name;
    }
    // Names are compared exactly, including case, so "arabic" does not count as right-to-left.
    for (const char* name : {"English", "Italian", "Japanese", "", "arabic"}) {
        EXPECT_FALSE(Localization::IsRightToLeftLanguage(name)) << name;
    }
}

TEST_F(LocalizationTest, UnknownLanguageIsRefusedWithOneLogLine) {
    std::vector<std::string> changes;
    auto connection =
        loc.OnLanguageChanged.Subscribe([&](const std::string& l) { changes.push_back(l); });
    // A refused change keeps the old language, logs one line and raises no event, which is why the
    // list at the end holds only "Arabic".
    EXPECT_FALSE(loc.SetCurrentLanguage("Klingon"));
    EXPECT_EQ(loc.CurrentLanguage(), "English");
    EXPECT_EQ(logged.size(), 1u);
    EXPECT_TRUE(loc.SetCurrentLanguage("English"));  // already current: no event
    EXPECT_TRUE(loc.SetCurrentLanguage("Arabic"));
    EXPECT_EQ(changes, (std::vector<std::string>{"Arabic"}));
}

TEST_F(LocalizationTest, BindingRetranslatesOnLanguageChange) {
    std::string label;
    int writes = 0;
    // Creating the binding writes the text at once. The arguments are stored with it, because each
    // later language change has to fill the new pattern with them again.
    LocalizationBinding binding(loc, "UI/Greeting",
                                [&](const std::string& t) { label = t, ++writes; }, {"Ada", "3"});
    EXPECT_EQ(label, "Hello, Ada! You have 3 coins.");
    loc.SetCurrentLanguage("Italian");
    EXPECT_EQ(label, "Ciao, Ada! Hai 3 monete.");

    binding.SetKey("UI/Album/Locked");
    EXPECT_EQ(label, "Bloccato");
    binding.SetEnabled(false);
    loc.SetCurrentLanguage("English");
    EXPECT_EQ(label, "Bloccato");  // disabled bindings ignore changes
    // Enabling translates again straight away; otherwise the label would keep the Italian text,
    // since the change to English came while the binding was disabled.
    binding.SetEnabled(true);
    EXPECT_EQ(label, "Locked");

    // Read before ClearKey, so the final comparison covers both the clearing itself and the
    // language change after it.
    const int before = writes;
    binding.ClearKey();
    loc.SetCurrentLanguage("Arabic");
    EXPECT_EQ(writes, before);  // an empty key writes nothing
}

TEST_F(LocalizationTest, BindingStopsWithItsLifetimeAndFollowsAMove) {
    std::string first;
    std::string second;
    int secondWrites = 0;
    {
        // Writes "Locked" once on creation and is destroyed at the end of the block, so the later
        // change to Italian must not reach its callback.
        LocalizationBinding gone(loc, "UI/Album/Locked", [&](const std::string& t) { first = t; });
    }
    auto moved = std::make_unique<LocalizationBinding>(
        loc, "UI/Album/Locked", [&](const std::string& t) { second = t, ++secondWrites; });
    // The service must now notify the new object. If the old address stayed registered, the
    // language change after the reset would call into a destroyed binding.
    LocalizationBinding target(std::move(*moved));
    moved.reset();  // the moved-from binding dies; the new one must keep working
    loc.SetCurrentLanguage("Italian");
    EXPECT_EQ(first, "Locked");
    EXPECT_EQ(second, "Bloccato");
    EXPECT_EQ(target.Key(), "UI/Album/Locked");
    EXPECT_EQ(secondWrites, 2);  // once when made, once for the change: no stale twin
}

TEST_F(LocalizationTest, FailedReloadKeepsTheOldTables) {
    loc.SetCurrentLanguage("Italian");
    zt::ContentErrors errors;
    // The repeated key A makes the whole text invalid. A load replaces the tables only on success,
    // so the Italian text and all three languages survive.
    EXPECT_FALSE(loc.LoadFromText("Key,English\nA,1\nA,2\n", "bad.csv", errors));
    EXPECT_EQ(loc.Translate("UI/Album/Locked"), "Bloccato");
    EXPECT_EQ(loc.Languages().size(), 3u);
}

TEST_F(LocalizationTest, ReloadKeepsTheLanguageWhenItCan) {
    std::vector<std::string> changes;
    auto connection =
        loc.OnLanguageChanged.Subscribe([&](const std::string& l) { changes.push_back(l); });
    loc.SetCurrentLanguage("Italian");
    zt::ContentErrors errors;
    // Italian is still a column, so it stays current and no event is raised: the list at the end
    // holds "Italian" only once, from the explicit change.
    ASSERT_TRUE(loc.LoadFromText("Key,English,Italian\nA,one,uno\n", "a.csv", errors));
    EXPECT_EQ(loc.CurrentLanguage(), "Italian");
    EXPECT_EQ(loc.Translate("A"), "uno");
    ASSERT_TRUE(loc.LoadFromText("Key,German,English\nA,eins,one\n", "b.csv", errors));
    EXPECT_EQ(loc.CurrentLanguage(), "German");  // Italian is gone: the first column
    // English is the fallback wherever its column stands, here after German.
    EXPECT_EQ(loc.FallbackLanguage(), "English");
    EXPECT_EQ(changes, (std::vector<std::string>{"Italian", "German"}));
    EXPECT_TRUE(errors.empty());
}

TEST(LocalizationLoad, FallbackIsTheFirstColumnWithoutEnglish) {
    Localization loc;
    zt::ContentErrors errors;
    ASSERT_TRUE(loc.LoadFromText("Key,Italian,French\nA,uno,\n", "a.csv", errors));
    ASSERT_TRUE(loc.SetCurrentLanguage("French"));
    // Falling back logs a message, which does not matter here. The French cell is empty, so the
    // text comes from Italian, the first language column.
    zt::ScopedLogSink quiet([](zt::LogLevel, std::string_view) {});
    EXPECT_EQ(loc.Translate("A"), "uno");
}

TEST(LocalizationLoad, BadFilesAreRejectedWithLines) {
    const test::RejectedText cases[] = {
        {"duplicate key", "Key,English\nA,1\nB,2\n\nA,3\n", 5,
         "duplicate key \"A\" (first on line 2)"},
        {"too few cells", "Key,English,Italian\nA,1\n", 2, "row has 2 cells, the header has 3"},
        {"too many cells", "Key,English\nA,1\nB,2,3\n", 3, "row has 3 cells, the header has 2"},
        {"unterminated quote", "Key,English\nA,\"open\nB,2\n", 2, "unterminated quoted cell"},
        {"line after multi-line cell", "Key,English\nA,\"x\ny\"\nB\n", 4, "row has 1 cells"},
        {"first column", "Name,English\nA,1\n", 1, "the first column must be \"Key\""},
        {"language twice", "Key,English,English\n", 1, "language \"English\" appears twice"},
        {"unnamed language", "Key,English,\n", 1, "column 3 has no language name"},
        {"no languages", "Key\nA\n", 1, "no language columns"},
        {"text without key", "Key,English\n,orphan\n", 2, "row has text but no key"},
        {"empty file", "", 0, "no header row"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Localization loc;
        zt::ContentErrors errors;
        EXPECT_FALSE(loc.LoadFromText(c.text, "data/Localization.csv", errors));
        ASSERT_FALSE(errors.empty());
        test::ExpectError(errors[0], "data/Localization.csv", c.line, c.message);
        // A failed first load must leave the service as empty as it was before.
        EXPECT_TRUE(loc.Languages().empty());
    }
}

TEST(LocalizationLoad, MissingFileIsAnError) {
    Localization loc;
    zt::ContentErrors errors;
    EXPECT_FALSE(loc.LoadFromFile("/nonexistent/Localization.csv", errors));
    ASSERT_EQ(errors.size(), 1u);
    // The error has no line number, so the text goes from the path straight to the reason.
    EXPECT_EQ(errors[0].ToString(),
              "/nonexistent/Localization.csv: cannot read: No such file or directory");
}

TEST(LocalizationLoad, UntranslatedServiceGivesKeys) {
    Localization loc;
    zt::ScopedLogSink quiet([](zt::LogLevel, std::string_view) {});
    // Before any load there are no keys and no languages, so lookups return the key and even
    // English is refused.
    EXPECT_EQ(loc.Translate("UI/Album/Locked"), "UI/Album/Locked");
    EXPECT_FALSE(loc.IsRightToLeft());
    EXPECT_FALSE(loc.SetCurrentLanguage("English"));
}

}  // namespace
}  // namespace zt::engine
