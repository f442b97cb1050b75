/*
 * Runs the tool's content-report command as a separate process on small hand-written tables and
 * checks its exit code, standard output and standard error. Each test owns a TempDir, which starts
 * empty, so a table the test does not write is absent for the tool. WriteCards supplies the card
 * and type tables, and the tests put translations and a glossary beside them. Exit code 0 goes
 * with a printed report, 2 with refused input.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/ContentTestUtil.hpp"

namespace {

using zt::test::RunTool;
using zt::test::TempDir;
using zt::test::WriteAll;

// The expected totals hang on these rows: four cards, three of a type available for the quiz
// (Segreto is not), three with IsLevelPill true. A changed row shifts the counts in the tests
// below.
void WriteCards(const TempDir& dir) {
    WriteAll(dir.File("Pills.csv"),
             "Id,Region,Guardian,Type,Location,IsLevelPill,Latitude,Longitude\n"
             "0001,Veneto,Art,Opera,Padova,true,45.4,11.8\n"
             "0002,Veneto,Art,Segreto,Padova,false,45.4,11.8\n"
             "0003,Veneto,Food,Luogo,\"Treviso, TV\",true,45.6,12.2\n"
             "0004,Sardegna,Nature,Luogo,Cagliari,true,39.2,9.1\n");
    WriteAll(dir.File("Types.csv"),
             "Name,IsAvailableForQuiz\nOpera,true\nLuogo,true\nSegreto,false\n");
}

TEST(ContentReport, CountsCardsAndTranslations) {
    TempDir dir;
    WriteCards(dir);
    // Characters are code points: "Città" is 5, the Arabic word 6, a line break 1.
    WriteAll(dir.File("Localization.csv"),
             "Key,English,Italian,Arabic\n"
             "UI/A,City,Città,مدينتي\n"
             "UI/B,\"One,\ntwo\",,اثنان\n");
    const auto run = RunTool({"content-report", dir.Path()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // English has 4 characters in "City" and 8 in the two-line text, so 12; Arabic has 6 + 5 = 11.
    // The empty Italian cell counts under Empty and not under Keys. The whole output is compared,
    // column padding included, and the last line is built from dir because the folder's name
    // differs per run.
    EXPECT_EQ(run.out,
              "Cards per region and guardian\n"
              "Region    Guardian  Cards  Quiz  Level card\n"
              "Veneto    Art           2     1           1\n"
              "Veneto    Design        0     0           0\n"
              "Veneto    Drama         0     0           0\n"
              "Veneto    Food          1     1           1\n"
              "Veneto    Nature        0     0           0\n"
              "Sardegna  Art           0     0           0\n"
              "Sardegna  Design        0     0           0\n"
              "Sardegna  Drama         0     0           0\n"
              "Sardegna  Food          0     0           0\n"
              "Sardegna  Nature        1     1           1\n"
              "Total                   4     3           3\n"
              "\n"
              "Translations per language\n"
              "Language  Keys  Empty  Characters\n"
              "English      2      0          12\n"
              "Italian      1      1           5\n"
              "Arabic       2      0          11\n"
              "Total        5      1          28\n"
              "\n"
              "Glossary terms per language (texts using the form)\n" +
                  dir.File("Glossary.csv") + ": no glossary\n");
}

TEST(ContentReport, ListsGlossaryTermsAndCoverage) {
    TempDir dir;
    WriteCards(dir);
    WriteAll(dir.File("Localization.csv"),
             "Key,English,Italian\n"
             "UI/A,Buy a boost,Compra un bonus\n"
             "UI/B,\"A boost, a coin\",Un bonus\n");
    WriteAll(dir.File("Glossary.csv"),
             "Term,English,Italian,Reject Italian,Notes\n"
             "boost,boost,bonus,potenziamento,\n"
             "coin,coin,moneta,,\n"
             "star,star,stella,,\n");
    const auto run = RunTool({"content-report", dir.Path()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The comparison starts at this heading, so the tables above it play no part here. The check
    // for npos has to come first, since substr throws on it.
    const auto at = run.out.find("Glossary terms per language");
    ASSERT_NE(at, std::string::npos) << run.out;
    // Uses counts texts: "boost" stands in both English texts and "bonus" in both Italian ones, so
    // that term is used in every language. "coin" is found once in English but "moneta" nowhere,
    // so it falls in neither coverage count.
    EXPECT_EQ(run.out.substr(at),
              "Glossary terms per language (texts using the form)\n"
              "Term   English  Uses  Italian  Uses\n"
              "boost  boost    2     bonus    2\n"
              "coin   coin     1     moneta   0\n"
              "star   star     0     stella   0\n"
              "Coverage: 3 terms, each with a form in all 2 languages; 1 used in every language, "
              "1 in none: star\n");

    WriteAll(dir.File("Glossary.csv"), "Term,English\nboost,\n");
    const auto broken = RunTool({"content-report", dir.Path()});
    EXPECT_EQ(broken.exitCode, 2);
    EXPECT_NE(broken.err.find("Glossary.csv:2: term \"boost\" has no English form"),
              std::string::npos)
        << broken.err;
}

TEST(ContentReport, WithoutTranslationsStillCountsCards) {
    TempDir dir;
    WriteCards(dir);
    const auto run = RunTool({"content-report", dir.Path()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // A missing translation table is a note in the output with exit code 0, unlike a malformed
    // one, which BadInput expects to fail with 2.
    EXPECT_NE(run.out.find("Total                   4     3           3\n"), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("Localization.csv: no translation table"), std::string::npos);
}

TEST(ContentReport, BadInput) {
    TempDir dir;
    EXPECT_EQ(RunTool({"content-report", dir.File("absent")}).exitCode, 2);
    EXPECT_EQ(RunTool({"content-report", "a", "b"}).exitCode, 2);

    // Without a cards table the report has nothing to stand on.
    const auto empty = RunTool({"content-report", dir.Path()});
    EXPECT_EQ(empty.exitCode, 2);
    EXPECT_NE(empty.err.find("Pills.csv"), std::string::npos) << empty.err;

    // The cards may be written only after the run on the empty folder, which needs Pills.csv to be
    // absent, and before the next run, which would otherwise fail on the cards and not on the
    // translations.
    WriteCards(dir);
    WriteAll(dir.File("Localization.csv"), "Key,English\nUI/A,\"open quote\n");
    const auto broken = RunTool({"content-report", dir.Path()});
    EXPECT_EQ(broken.exitCode, 2);
    EXPECT_NE(broken.err.find("Localization.csv:2: unterminated quoted cell"), std::string::npos)
        << broken.err;
}

}  // namespace
