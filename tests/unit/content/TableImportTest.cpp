/*
 * Feeds short CSV texts to the table importers and checks the records, messages and source lines
 * that come back. An importer takes the text, the file name that its messages quote, an output
 * vector and an error list. A second overload also fills a vector of line numbers that runs
 * parallel to the records. The same helpers show up in both the direct tests and the imported
 * rows: an Id of 7 is stored as "0007", and a flag is true only for the word itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/content/TableImport.hpp"

using namespace zt;
using namespace zt::game;

namespace {

// Puts each error on its own line, so that a failed import prints its reasons in the test log.
std::string Joined(const ContentErrors& errors) {
    std::string out;
    for (const auto& e : errors) out += e.ToString() + "\n";
    return out;
}

constexpr const char* kPillHeader = "Id,Region,Guardian,Type,Location,IsLevelPill\n";

}  // namespace

// Four digits are a minimum width, not a limit: 7 gains three zeros while 12345 passes unchanged.
// The sign does not count towards the width, so -7 becomes "-0007", with four digits after it.
TEST(TableImport, FormatsCardIdsWithFourDigits) {
    EXPECT_EQ(FormatPillId(0), "0000");
    EXPECT_EQ(FormatPillId(7), "0007");
    EXPECT_EQ(FormatPillId(123), "0123");
    EXPECT_EQ(FormatPillId(12345), "12345");
    EXPECT_EQ(FormatPillId(-7), "-0007");
    // Written as a subtraction because 2147483648 does not fit an int before the minus is applied.
    // This value has no positive int counterpart, so padding must not depend on negating it as an
    // int.
    EXPECT_EQ(FormatPillId(-2147483647 - 1), "-2147483648");
}

// A cell is true only if its text is "true" in either case, with spaces and tabs around it
// ignored. Numbers are false whatever their value, so the integer 1 and the float 1.0 do not
// switch a flag on.
TEST(TableImport, ReadsBooleanWordsOnly) {
    struct Case {
        CsvValue value;
        bool expected;
    };
    const Case cases[] = {
        {std::string("true"), true},   {std::string("TRUE"), true}, {std::string(" True\t"), true},
        {std::string("false"), false}, {std::string("yes"), false}, {std::string("truee"), false},
        {std::string(""), false},      {std::int32_t{1}, false},    {1.0f, false},
    };
    for (const auto& c : cases) EXPECT_EQ(CsvBool(c.value), c.expected) << CsvValueText(c.value);
}

TEST(TableImport, ConvertsPillRows) {
    std::vector<PillData> pills;
    ContentErrors errors;
    // The rows are indexed below, so a failed import has to end the test here.
    ASSERT_TRUE(
        ImportPills(std::string(kPillHeader) +
                        "7,Veneto,Art,Opera,Padova,TRUE\n"
                        "12345,Friuli Venezia Giulia,food,Piatto,\"Tolmezzo, Carnia\",false\n"
                        "3,Valle D'Aosta,4,Paesaggio,1.50,1\n",
                    "Pills.csv", pills, errors))
        << Joined(errors);
    ASSERT_EQ(pills.size(), 3u);
    EXPECT_EQ(pills[0],
              (PillData{"0007", ERegionType::Veneto, EGuardian::Art, "Opera", "Padova", true}));
    EXPECT_EQ(pills[1], (PillData{"12345", ERegionType::FriuliVeneziaGiulia, EGuardian::Food,
                                  "Piatto", "Tolmezzo, Carnia", false}));
    // This row shows what typed cells do to text columns. The guardian "4" is taken as the
    // enumeration's number and gives Nature; the location 1.50 was read as a float and turns back
    // into text as "1.5"; the flag 1 is an integer, not the word, so it is false.
    EXPECT_EQ(pills[2], (PillData{"0003", ERegionType::ValleDAosta, EGuardian::Nature, "Paesaggio",
                                  "1.5", false}));
}

TEST(TableImport, ConvertsTypeSourceAndNameRows) {
    std::vector<TypeData> types;
    std::vector<PillSource> sources;
    std::vector<LevelName> names;
    ContentErrors errors;
    ASSERT_TRUE(ImportTypes("Name,IsAvailableForQuiz\nPersonaggio - Artista,true\nEvento,False\n",
                            "Types.csv", types, errors));
    // Two commas in a row give an empty Source, which is a valid value; only a column that is
    // absent is an error.
    ASSERT_TRUE(ImportSources("Id,Source,Url\n1,,https://en.wikipedia.org/wiki/Frico\n",
                              "Sources.csv", sources, errors));
    // Region cells match without regard to case, and their spaces and apostrophes are dropped
    // before the match.
    ASSERT_TRUE(
        ImportLevelNames("Region,Guardian,Name\nfriuli venezia giulia,Drama,Curtain Up in Trieste\n"
                         "Valle D'Aosta,Nature,Giotto's Blue Chapel\n",
                         "Names.csv", names, errors));
    ASSERT_TRUE(errors.empty()) << Joined(errors);
    EXPECT_EQ(types, (std::vector<TypeData>{{"Personaggio - Artista", true}, {"Evento", false}}));
    EXPECT_EQ(sources,
              (std::vector<PillSource>{{"0001", "", "https://en.wikipedia.org/wiki/Frico"}}));
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0].region, ERegionType::FriuliVeneziaGiulia);
    EXPECT_EQ(names[0].guardian, EGuardian::Drama);
    EXPECT_EQ(names[0].name, "Curtain Up in Trieste");
    EXPECT_EQ(names[1].region, ERegionType::ValleDAosta);
    EXPECT_EQ(names[1].name,
              "Giotto's Blue Chapel");  // only the enumeration cells lose apostrophes
}

// Each import stops at its first bad row, names the line, and keeps the rows before.
TEST(TableImport, StopsAtTheFirstBadRowWithItsLine) {
    // Selects the importer that a case runs, since the four tables fill vectors of different
    // types.
    enum class Table { Pills, Types, Sources, Names };
    struct Case {
        Table table;
        std::string text;
        std::string error;
        // Counts the good rows before the bad one, which must still be in the output after the
        // failure.
        std::size_t rowsKept;
    };
    // A std::string, because the cases below append rows with + and two character pointers cannot
    // be added.
    const std::string pills = kPillHeader;
    const Case cases[] = {
        {Table::Pills, "Id,Region,Guardian,Location,IsLevelPill\n1,Veneto,Art,Padova,true\n",
         "Pills.csv:2: missing column \"Type\"", 0},
        {Table::Pills,
         pills + "1,Veneto,Art,Opera,Padova,true\nx12,Veneto,Art,Opera,Padova,false\n",
         "Pills.csv:3: Id \"x12\" is not an integer", 1},
        {Table::Pills, pills + "1.5,Veneto,Art,Opera,Padova,true\n",
         "Pills.csv:2: Id \"1.5\" is not an integer", 0},
        {Table::Pills,
         pills + "1,Veneto,Art,Opera,Padova,true\n\n,skipped\n2,Atlantis,Art,Opera,X,true\n",
         "Pills.csv:5: unknown region \"Atlantis\"", 1},
        {Table::Pills, pills + "1,Veneto,Cooking,Opera,Padova,true\n",
         "Pills.csv:2: unknown guardian \"Cooking\"", 0},
        {Table::Pills, pills + "1,Veneto,Art,Opera,Padova\n",
         "Pills.csv:2: missing column \"IsLevelPill\"", 0},
        {Table::Pills, pills + "1\n", "Pills.csv:2: missing column \"Region\"", 0},
        {Table::Types, "Name,Quiz\nLuogo,true\n",
         "Types.csv:2: missing column \"IsAvailableForQuiz\"", 0},
        {Table::Types, "IsAvailableForQuiz,Name\ntrue\n", "Types.csv:2: missing column \"Name\"",
         0},
        {Table::Sources, "Id,Source\n1,Zentaro illustration\n",
         "Sources.csv:2: missing column \"Url\"", 0},
        {Table::Sources, "Id,Source,Url\nabc,x,y\n", "Sources.csv:2: Id \"abc\" is not an integer",
         0},
        {Table::Names, "Region,Guardian,Name\nVeneto,Art,A\nAtlantide,Art,B\n",
         "Names.csv:3: unknown region \"Atlantide\"", 1},
        {Table::Names, "Region,Guardian,Name\nVeneto,Theatre,A\n",
         "Names.csv:2: unknown guardian \"Theatre\"", 0},
        {Table::Names, "Region,Guardian\nVeneto,Art\n", "Names.csv:2: missing column \"Name\"", 0},
    };
    for (const auto& c : cases) {
        // Fresh for each case, so that the single error expected below can only come from this
        // import.
        ContentErrors errors;
        std::vector<int> lines;
        std::size_t kept = 0;
        bool ok = true;
        switch (c.table) {
            case Table::Pills: {
                std::vector<PillData> out;
                ok = ImportPills(c.text, "Pills.csv", out, lines, errors);
                kept = out.size();
                break;
            }
            case Table::Types: {
                std::vector<TypeData> out;
                ok = ImportTypes(c.text, "Types.csv", out, lines, errors);
                kept = out.size();
                break;
            }
            case Table::Sources: {
                std::vector<PillSource> out;
                ok = ImportSources(c.text, "Sources.csv", out, lines, errors);
                kept = out.size();
                break;
            }
            case Table::Names: {
                std::vector<LevelName> out;
                ok = ImportLevelNames(c.text, "Names.csv", out, lines, errors);
                kept = out.size();
                break;
            }
        }
        EXPECT_FALSE(ok) << c.error;
        // Exactly one error shows that the import stopped at the bad row; the check also has to
        // pass before errors[0] is read.
        ASSERT_EQ(errors.size(), 1u) << Joined(errors);
        EXPECT_EQ(errors[0].ToString(), c.error);
        EXPECT_EQ(kept, c.rowsKept) << c.error;
        // The line numbers must stay in step with the records even when the import fails halfway.
        EXPECT_EQ(lines.size(), kept) << c.error;
    }
}

TEST(TableImport, KeepsTheSourceLineOfEveryRecord) {
    std::vector<PillData> pills;
    std::vector<int> lines;
    ContentErrors errors;
    ASSERT_TRUE(ImportPills(std::string(kPillHeader) + "\r\n1,Veneto,Art,Opera,A,true\r\n\r\n"
                                                       "2,Veneto,Art,Opera,B,false\r\n",
                            "Pills.csv", pills, lines, errors));
    EXPECT_EQ(lines, (std::vector<int>{3, 5}));
}

TEST(TableImport, HeaderOnlyGivesAnEmptyTable) {
    // Starts with one record so that the empty result proves the import clears its output instead
    // of appending to it.
    std::vector<PillData> pills{PillData{}};
    ContentErrors errors;
    EXPECT_TRUE(ImportPills(kPillHeader, "Pills.csv", pills, errors));
    EXPECT_TRUE(pills.empty());
    EXPECT_TRUE(errors.empty());
}
