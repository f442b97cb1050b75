/*
 * Checks that a content folder is read into GameContent, that its faults are reported with file
 * and line, and that the command line tool gives the same answers through its output and exit
 * code. Most tests fill a temporary folder with the shipped tables, often with a small generated
 * level source in place of the real one, and break chosen values in it. LoadContent then fills the
 * content, the errors and the locations, and ValidateContent needs those same locations to name
 * the line of a bad record. Many expected texts and line numbers depend on the generated layout or
 * on rows of the shipped tables, so a change to either has to be matched here.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "content/ContentTestUtil.hpp"
#include "rules/content/ContentLoader.hpp"
#include "rules/content/ContentValidator.hpp"
#include "rules/content/TableImport.hpp"
#include "rules/core/Utils.hpp"

using namespace zt;
using namespace zt::game;
using zt::test::TempDir;

namespace {

// Keeps one entry per error, so a comparison checks count and order as well as wording; Joined is
// for searching and for failure messages.
std::vector<std::string> Texts(const ContentErrors& errors) {
    std::vector<std::string> out;
    for (const auto& e : errors) out.push_back(e.ToString());
    return out;
}

std::string Joined(const ContentErrors& errors) {
    std::string out;
    for (const auto& e : errors) out += e.ToString() + "\n";
    return out;
}

// A level source of our own for every region and guardian, one level per line:
// Start, two crossed Straights, PrimaryEnd in a column (two taps).
std::string FixtureLevels(std::int32_t brokenParOnLine = 0) {
    std::string text = "[\n";
    int line = 2;
    for (int r = 0; r < EnumCount<ERegionType>(); ++r) {
        const std::string region(ToString(static_cast<ERegionType>(r)));
        // The comma and line break go in front of every record but the first, which keeps the JSON
        // free of a trailing comma.
        text += std::string(r ? ",\n" : "") + "{\"Id\": \"Region_" + region + "\", \"Region\": \"" +
                region + "\", \"SortOrder\": " + std::to_string(r) + ", \"Levels\": [\n";
        ++line;
        for (int g = 0; g < 5; ++g) {
            const std::string guardian(ToString(static_cast<EGuardian>(g)));
            // The column needs two taps, so a par of 4 is allowed and a par of 1 is below the
            // minimum. The default of 0 matches no line, because counting starts at 2, and the
            // number of a region's header line changes nothing either.
            const int par = line == brokenParOnLine ? 1 : 4;
            text += std::string(g ? ",\n" : "") + "  {\"Id\": \"Level_" + region + "_" + guardian +
                    "\", \"SortOrder\": " + std::to_string(g) +
                    ", \"Difficulty\": \"Easy\", \"Region\": \"" + region + "\", \"Guardian\": \"" +
                    guardian + "\", \"Limit\": \"Moves\", \"LimitValue\": " + std::to_string(par) +
                    ", \"TotalDimensions\": {\"x\": 1, \"y\": 4}, \"ActiveDimensions\": {\"x\": 1, "
                    "\"y\": 4}, \"Tiles\": [[{\"Tile\": \"Start\", \"Orientation\": \"North\"}, "
                    "{\"Tile\": \"Straight\", \"Orientation\": \"East\"}, {\"Tile\": \"Straight\", "
                    "\"Orientation\": \"West\"}, {\"Tile\": \"PrimaryEnd\", \"Orientation\": "
                    "\"North\"}]]}";
            ++line;
        }
        // Closes the region on the line of its fifth level, so the counter does not move here.
        text += "]}";
    }
    return text + "\n]\n";
}

// The shipped tables with our own small level source beside them.
void MakeFixtureData(const TempDir& dir, std::int32_t brokenParOnLine = 0) {
    zt::test::CopyData(dir);
    // Has to come after CopyData, which puts the shipped Levels.json in the same place.
    zt::test::WriteAll(dir.File("Levels.json"), FixtureLevels(brokenParOnLine));
    // The tutorials' tile steps are the shipped levels' turns, not these.
    std::filesystem::remove_all(dir.File("tutorials"));
}

// Quotes a cell only when it holds a comma, which would otherwise split it in two. Quotes inside
// the text are passed on as they are.
std::string CsvCell(const std::string& text) {
    return text.find(',') != std::string::npos ? "\"" + text + "\"" : text;
}

}  // namespace

TEST(ContentLoader, LoadsAFolderInOrder) {
    TempDir dir;
    MakeFixtureData(dir);
    GameContent content;
    ContentErrors errors;
    ContentLocations where;
    ASSERT_TRUE(LoadContent(dir.Path(), content, errors, where)) << Joined(errors);
    // Comparing with an empty list, where a plain empty() check would do, makes a failure print
    // the unexpected errors.
    EXPECT_EQ(Texts(ValidateContent(content, where)), std::vector<std::string>{});

    ASSERT_EQ(content.regions.regionsList.size(), 20u);
    EXPECT_EQ(content.regions.regionsList[0].id, "Region_Veneto");
    // The generated level source holds no dialogue id, so this value has to reach the region from
    // outside it.
    EXPECT_EQ(content.regions.regionsList[0].endRegionDialogue, "R00");
    EXPECT_EQ(content.regions.regionsList[1].region, ERegionType::FriuliVeneziaGiulia);
    EXPECT_EQ(content.regions.regionsList[1].levels.size(), 5u);
    ASSERT_EQ(content.levels.levelsList.size(), 100u);
    EXPECT_EQ(content.levels.levelsList[0].id, "Level_Veneto_Art");
    // Levels are stored flat, five per region, so index 9 is region 1, guardian 4.
    EXPECT_EQ(content.levels.levelsList[9].id, "Level_FriuliVeneziaGiulia_Nature");
    EXPECT_EQ(where.LevelLine(0), 3);
    // Follows from the fixture layout: 3 + 6 * 1 + 4 = 13. Region headers are six lines apart,
    // which gives 2, 8 and 14 below.
    EXPECT_EQ(where.LevelLine(9), 13);
    EXPECT_EQ(std::vector<int>(where.regionLines.begin(), where.regionLines.begin() + 3),
              (std::vector<int>{2, 8, 14}));
    EXPECT_EQ(where.regionEntryLines.size(), 20u);
    EXPECT_EQ(where.regionEntryLines[0], 2);
    EXPECT_EQ(where.pillsFile, dir.File("Pills.csv"));
}

TEST(ContentLoader, ValidatorNamesTheLineOfTheBadLevel) {
    TempDir dir;
    MakeFixtureData(dir, 11);  // FriuliVeneziaGiulia Drama
    GameContent content;
    ContentErrors errors;
    ContentLocations where;
    // A par that is too low is no load error: the folder loads, and the fault shows up only in
    // ValidateContent.
    ASSERT_TRUE(LoadContent(dir.Path(), content, errors, where)) << Joined(errors);
    // The whole list is compared, so a second fault anywhere in the fixture would fail this too.
    EXPECT_EQ(Texts(ValidateContent(content, where)),
              std::vector<std::string>{
                  dir.File("Levels.json") +
                  ":11: level \"Level_FriuliVeneziaGiulia_Drama\": par 1 is below the proven "
                  "minimum of 2 taps"});
}

// A broken file does not hide the errors of the others.
TEST(ContentLoader, ReportsEveryBrokenFileTogether) {
    TempDir dir;
    MakeFixtureData(dir);
    // The searched strings are pieces of the shipped tables, so editing those rows in the data
    // means editing this test. A failed ASSERT leaves only the lambda: the failure is recorded and
    // the test goes on with that file unchanged.
    const auto edit = [&](const std::string& name, const std::string& from, const std::string& to) {
        std::string text = zt::test::ReadAll(dir.File(name));
        ASSERT_TRUE(zt::test::ReplaceOnce(text, from, to)) << name << ": " << from;
        zt::test::WriteAll(dir.File(name), text);
    };
    edit("Pills.csv", "0004,Veneto", "0004,Atlantis");
    edit("Types.csv", "IsAvailableForQuiz", "Quiz");
    edit("Sources.csv", "0003,", "x3,");
    edit("Names.csv", "Veneto,Drama", "Veneto,Theatre");
    edit("GeneralSettings.json", "\"hotspotDelay\"", "\"hotspotDelai\"");
    // Still a valid file by itself; the fault appears only when it is compared with the order
    // given in Levels.json.
    edit("Regions.json", "\"SortOrder\": 1", "\"SortOrder\": 3");

    GameContent content;
    ContentErrors errors;
    ContentLocations where;
    EXPECT_FALSE(LoadContent(dir.Path(), content, errors, where));
    const std::vector<std::string> expected = {
        dir.File("Names.csv") + ":4: unknown guardian \"Theatre\"",
        dir.File("Pills.csv") + ":5: unknown region \"Atlantis\"",
        dir.File("Types.csv") + ":2: missing column \"IsAvailableForQuiz\"",
        dir.File("Sources.csv") + ":4: Id \"x3\" is not an integer",
        dir.File("Regions.json") + ":3: region FriuliVeneziaGiulia has SortOrder 3 but " +
            dir.File("Levels.json") + " gives 1",
    };
    const auto got = Texts(errors);
    // The two extra errors come from the one misspelled settings key, which is reported both as an
    // unknown key and as a missing one. They are searched by text below, while the first five must
    // match exactly and in order.
    ASSERT_GE(got.size(), expected.size() + 2) << Joined(errors);
    EXPECT_EQ(std::vector<std::string>(got.begin(), got.begin() + 5), expected);
    EXPECT_NE(Joined(errors).find("unknown key \"hotspotDelai\""), std::string::npos);
    EXPECT_NE(Joined(errors).find("missing key \"hotspotDelay\""), std::string::npos);
    EXPECT_TRUE(where.loaded.levels);
    // One bad row is enough to leave a table marked as not loaded, even though some of its rows
    // are kept.
    EXPECT_FALSE(where.loaded.pills);
    EXPECT_FALSE(where.loaded.settings);
    // What did load is kept.
    EXPECT_EQ(content.levels.levelsList.size(), 100u);
    // Card 0004 is the bad row: the three before it stay and none after it are added. The size of
    // a table therefore says little unless its loaded flag is true.
    EXPECT_EQ(content.pills.pills.size(), 3u);
}

TEST(ContentLoader, MissingFolderNamesEveryFile) {
    TempDir dir;
    GameContent content;
    ContentErrors errors;
    // Called without locations, which LoadContent accepts as well.
    EXPECT_FALSE(LoadContent(dir.File("absent"), content, errors));
    // Seven errors for the seven names below, so a missing folder yields one error per file and
    // nothing about other content.
    ASSERT_EQ(errors.size(), 7u) << Joined(errors);
    for (const char* name : {"Levels.json", "Names.csv", "Pills.csv", "Types.csv", "Sources.csv",
                             "Regions.json", "GeneralSettings.json"}) {
        EXPECT_NE(Joined(errors).find(dir.File("absent") + "/" + name + ": cannot read"),
                  std::string::npos)
            << name;
    }
}

TEST(ContentLoader, TheShippedDataIsValid) {
    GameContent content;
    ContentErrors errors;
    ContentLocations where;
    ASSERT_TRUE(LoadContent(zt::test::DataDir(), content, errors, where)) << Joined(errors);
    EXPECT_EQ(Joined(ValidateContent(content, where)), "");
    ASSERT_EQ(content.regions.regionsList.size(), 20u);
    EXPECT_EQ(content.regions.regionsList[0].id, "Region_Veneto");
    EXPECT_EQ(content.regions.regionsList[1].id, "Region_FriuliVeneziaGiulia");
    EXPECT_EQ(content.regions.regionsList[19].id, "Region_Lazio");
    EXPECT_EQ(content.levels.levelsList.size(), 100u);
    EXPECT_EQ(content.levels.levelNamesList.size(), 100u);
    EXPECT_EQ(content.types.types.size(), 12u);
    // Every card has its own credit; the validator also wants both tables in the same order.
    EXPECT_EQ(content.pills.pills.size(), content.sources.sources.size());
    // At least two cards for every level.
    for (const LevelData& level : content.levels.levelsList) {
        int cards = 0;
        for (const PillData& p : content.pills.pills) {
            cards += p.region == level.region && p.guardian == level.guardian ? 1 : 0;
        }
        EXPECT_GE(cards, 2) << level.id;
    }
}

// Import, write back as CSV, import again: nothing may change.
TEST(ContentLoader, EveryShippedTableSurvivesARoundTrip) {
    const std::string dir = zt::test::DataDir();
    // Shared by all eight imports and checked at the very end, so a message left by an import that
    // still returned true is caught too.
    ContentErrors errors;

    std::vector<PillData> pills, pillsAgain;
    ASSERT_TRUE(ImportPills(zt::test::ReadAll(dir + "/Pills.csv"), "Pills.csv", pills, errors));
    std::string csv = "Id,Region,Guardian,Type,Location,IsLevelPill\n";
    for (const auto& p : pills) {
        csv += p.id + "," + std::string(ToString(p.region)) + "," +
               std::string(ToString(p.guardian)) + "," + CsvCell(p.pillType) + "," +
               CsvCell(p.location) + "," + (p.isLevelPill ? "true" : "false") + "\n";
    }
    ASSERT_TRUE(ImportPills(csv, "again", pillsAgain, errors)) << Joined(errors);
    EXPECT_EQ(pills, pillsAgain);
    EXPECT_GE(pills.size(), 20u);

    std::vector<TypeData> types, typesAgain;
    ASSERT_TRUE(ImportTypes(zt::test::ReadAll(dir + "/Types.csv"), "Types.csv", types, errors));
    // Uses CRLF line ends and upper case booleans, while the cards above use LF and lower case, so
    // the importers have to accept both forms.
    csv = "Name,IsAvailableForQuiz\r\n";
    for (const auto& t : types)
        csv += CsvCell(t.name) + "," + (t.isAvailableForQuiz ? "TRUE" : "FALSE") + "\r\n";
    ASSERT_TRUE(ImportTypes(csv, "again", typesAgain, errors)) << Joined(errors);
    EXPECT_EQ(types, typesAgain);

    std::vector<PillSource> sources, sourcesAgain;
    ASSERT_TRUE(
        ImportSources(zt::test::ReadAll(dir + "/Sources.csv"), "Sources.csv", sources, errors));
    csv = "Url,Source,Id\n";  // column order does not matter
    for (const auto& s : sources)
        csv += CsvCell(s.url) + "," + CsvCell(s.source) + "," + s.id + "\n";
    ASSERT_TRUE(ImportSources(csv, "again", sourcesAgain, errors)) << Joined(errors);
    EXPECT_EQ(sources, sourcesAgain);

    std::vector<LevelName> names, namesAgain;
    ASSERT_TRUE(
        ImportLevelNames(zt::test::ReadAll(dir + "/Names.csv"), "Names.csv", names, errors));
    csv = "Region,Guardian,Name\n";
    for (const auto& n : names) {
        // The region goes through Utils::ToName here, not ToString as for the cards, so
        // ImportLevelNames has to read back what ToName writes.
        csv += Utils::ToName(n.region) + "," + std::string(ToString(n.guardian)) + "," +
               CsvCell(n.name) + "\n";
    }
    ASSERT_TRUE(ImportLevelNames(csv, "again", namesAgain, errors)) << Joined(errors);
    // Sizes must agree before the loop uses one index for both lists.
    ASSERT_EQ(names.size(), namesAgain.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(names[i].region, namesAgain[i].region);
        EXPECT_EQ(names[i].guardian, namesAgain[i].guardian);
        EXPECT_EQ(names[i].name, namesAgain[i].name);
    }
    EXPECT_TRUE(errors.empty()) << Joined(errors);
}

TEST(ContentTool, ValidatesTheShippedData) {
    const auto run = zt::test::RunTool({"validate", zt::test::DataDir()});
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    // regex_match covers the whole output and the dot does not match a line break, so exactly one
    // line may be printed. Regions, levels, names and types have fixed counts; cards, sources and
    // dialogue trees may grow without a change here.
    EXPECT_TRUE(
        std::regex_match(run.out, std::regex(".*/data: 20 regions, 100 levels, 100 names, [0-9]+ "
                                             "cards, 12 types, [0-9]+ sources, [0-9]+ dialogue "
                                             "trees, general settings, flow graph and audio "
                                             "table ok\n")))
        << run.out;
}

TEST(ContentTool, ValidateListsEveryProblemWithItsLine) {
    TempDir dir;
    MakeFixtureData(dir, 5);  // Veneto Drama
    std::string pills = zt::test::ReadAll(dir.File("Pills.csv"));
    ASSERT_TRUE(zt::test::ReplaceOnce(pills, "Piatto,Treviso", "Dolce,Treviso"));
    zt::test::WriteAll(dir.File("Pills.csv"), pills);

    // The folder is given with a trailing slash, yet the paths in the output must equal those from
    // dir.File.
    const auto run = zt::test::RunTool({"validate", dir.Path() + "/"});
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_EQ(run.out,
              dir.File("Levels.json") +
                  ":5: level \"Level_Veneto_Drama\": par 1 is below the proven minimum of 2 "
                  "taps\n" +
                  dir.File("Pills.csv") + ":10: card 0009 has type \"Dolce\", which " +
                  dir.File("Types.csv") + " does not list\n");
}

TEST(ContentTool, ValidateFindsTheFaultsOfABrokenCopyOfTheShippedData) {
    TempDir dir;
    zt::test::CopyData(dir);
    std::string levels = zt::test::ReadAll(dir.File("Levels.json"));
    const std::size_t limit = levels.find("\"LimitValue\"");
    ASSERT_NE(limit, std::string::npos);
    // The key has no digits, so the first digit found belongs to the value. The whole run is
    // replaced: 12 becomes 0, not 02.
    const std::size_t value = levels.find_first_of("0123456789", limit);
    levels.replace(value, levels.find_first_not_of("0123456789", value) - value, "0");
    zt::test::WriteAll(dir.File("Levels.json"), levels);
    const int limitLine = zt::test::LineOf(levels, "\"LimitValue\": 0");
    std::string sources = zt::test::ReadAll(dir.File("Sources.csv"));
    // Id 0020 is still an integer, so the row is read and the fault lies only in its mismatch with
    // the second card.
    ASSERT_TRUE(zt::test::ReplaceOnce(sources, "0002,", "0020,"));
    zt::test::WriteAll(dir.File("Sources.csv"), sources);

    const auto run = zt::test::RunTool({"validate", dir.Path()});
    EXPECT_EQ(run.exitCode, 1) << run.err;
    std::vector<std::string> lines;
    std::istringstream in(run.out);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // Two faults give three lines, because the zero limit is reported twice: once as out of range
    // and once as below the proven minimum.
    ASSERT_EQ(lines.size(), 3u) << run.out;
    const std::regex located("(.+):([0-9]+): (.+)");
    for (const auto& line : lines) {
        std::smatch m;
        // Stops before the groups are read, as they are filled only by a match.
        ASSERT_TRUE(std::regex_match(line, m, located)) << line;
        const int number = std::stoi(m[2].str());
        if (m[1].str() == dir.File("Levels.json")) {
            // The level record that holds the broken par, not the file's first line.
            EXPECT_GT(number, 2) << line;
            // The reported line is that of the record, which may begin above its LimitValue, so a
            // range is checked here and not one exact number.
            EXPECT_LE(number, limitLine) << line;
        } else {
            EXPECT_EQ(line, dir.File("Sources.csv") + ":3: credit 2 has Id 0020 but card 2 of " +
                                dir.File("Pills.csv") +
                                " (line 3) is 0002: credits must list the cards in the same order");
        }
    }
    EXPECT_NE(run.out.find("LimitValue 0 must be at least 1"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("par 0 is below the proven minimum"), std::string::npos) << run.out;
}

// Exit code 2 stands for a call that cannot be carried out: a missing folder, no folder or too
// many arguments. Code 1 is for a folder that was examined and found faulty.
TEST(ContentTool, ValidateUsageErrors) {
    TempDir dir;
    EXPECT_EQ(zt::test::RunTool({"validate", dir.File("absent")}).exitCode, 2);
    EXPECT_EQ(zt::test::RunTool({"validate"}).exitCode, 2);
    EXPECT_EQ(zt::test::RunTool({"validate", "a", "b"}).exitCode, 2);
    // A folder without content is a negative answer, not bad usage.
    const auto empty = zt::test::RunTool({"validate", dir.Path()});
    EXPECT_EQ(empty.exitCode, 1);
    EXPECT_NE(empty.out.find("Levels.json: cannot read"), std::string::npos) << empty.out;
}

TEST(ContentTool, CsvPrintsTaggedValuesInColumnOrder) {
    TempDir dir;
    zt::test::WriteAll(dir.File("t.csv"),
                       "Id,Location,Price,Note\r\n12,\"Rome, Lazio\",1.50,\"say \"\"hi\"\"\"\r\n"
                       "\r\n7,\\tab,1e9,\x01\xff\r\n");
    const auto run = zt::test::RunTool({"csv", dir.File("t.csv")});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(
        run.out,
        "[{\"Id\":[\"int\",12],\"Location\":[\"string\",\"Rome, Lazio\"],\"Price\":[\"float\",1.5],"
        "\"Note\":[\"string\",\"say \\\"\\\"hi\"]},"
        "{\"Id\":[\"int\",7],\"Location\":[\"string\",\"tab\"],\"Price\":[\"float\",1E+09],"
        "\"Note\":[\"string\",\"\\u0001\\ufffd\"]}]\n");

    // A table with only a header is valid and gives an empty array, whereas an absent file is exit
    // code 2.
    zt::test::WriteAll(dir.File("h.csv"), "Id,Name\n");
    EXPECT_EQ(zt::test::RunTool({"csv", dir.File("h.csv")}).out, "[]\n");
    EXPECT_EQ(zt::test::RunTool({"csv", dir.File("absent.csv")}).exitCode, 2);
    EXPECT_EQ(zt::test::RunTool({"csv"}).exitCode, 2);
}
