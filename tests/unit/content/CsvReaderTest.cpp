/*
 * Pins down how CSV text becomes typed rows and how typed values become text again. Read splits
 * text into lines and cells and types each cell, SplitCells and ParseValue are tested on their own
 * for those two steps, and CsvValueText is the way back from value to text. Most tests are tables
 * of cases run in one loop, with a label or the cell in the failure message. The last test follows
 * a whole row on into RowToPill, where a typed number has to serve as a text column.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/CsvReader.hpp"
#include "rules/content/TableImport.hpp"

using namespace zt;
using namespace zt::game;

namespace {

struct ExpectedRow {
    int line;
    std::vector<CsvRow::Cell> cells;
};

struct ReadCase {
    const char* name;
    std::string text;
    std::vector<ExpectedRow> rows;
};

// Names the type along with the text, because an integer 1 and a text "1" would otherwise look the
// same in a failure message.
std::string Describe(const CsvValue& v) {
    const char* kind = std::holds_alternative<std::int32_t>(v) ? "int"
                       : std::holds_alternative<float>(v)      ? "float"
                                                               : "string";
    return std::string(kind) + " " + CsvValueText(v);
}

// Compares sizes with ASSERT before indexing, so a short result cannot be read past its end.
// ASSERT leaves only this helper, so the caller's loop goes on with the next case. Cells are
// compared in order, as column order is part of the result.
void ExpectRows(const CsvRows& actual, const std::vector<ExpectedRow>& expected,
                const std::string& label) {
    ASSERT_EQ(actual.size(), expected.size()) << label;
    for (std::size_t r = 0; r < expected.size(); ++r) {
        EXPECT_EQ(actual[r].line, expected[r].line) << label << " row " << r;
        const auto& cells = actual[r].Cells();
        ASSERT_EQ(cells.size(), expected[r].cells.size()) << label << " row " << r;
        for (std::size_t c = 0; c < cells.size(); ++c) {
            EXPECT_EQ(cells[c].first, expected[r].cells[c].first) << label << " row " << r;
            EXPECT_EQ(cells[c].second, expected[r].cells[c].second)
                << label << " row " << r << " column " << cells[c].first << ": got "
                << Describe(cells[c].second) << ", want " << Describe(expected[r].cells[c].second);
        }
    }
}

// I, F and S fix which type a CsvValue holds. Comparing two values compares the type as well, so
// I(1) does not equal F(1.0f).
CsvValue I(std::int32_t v) {
    return v;
}
CsvValue F(float v) {
    return v;
}
CsvValue S(const char* v) {
    return std::string(v);
}

}  // namespace

TEST(CsvReader, ReadsTheDialect) {
    const std::vector<ReadCase> cases = {
        {"empty text", "", {}},
        {"header only", "Id,Name", {}},
        {"header only with final break", "Id,Name\n", {}},
        {"quoted comma stays in its cell",
         "Id,Location,Region\n12,\"Rome, Lazio\",Lazio",
         {{2, {{"Id", I(12)}, {"Location", S("Rome, Lazio")}, {"Region", S("Lazio")}}}}},
        {"backslashes vanish anywhere",
         "Id,Name\n1,a\\b\\\\c\\\n2,\\7",
         {{2, {{"Id", I(1)}, {"Name", S("abc")}}}, {3, {{"Id", I(2)}, {"Name", I(7)}}}}},
        {"two pairs of quotes all go, inner doubled quotes stay",
         "Id,Name\n1,\"\"Quoted\"\"\n2,\"say \"\"hi\"\"\"",
         {{2, {{"Id", I(1)}, {"Name", S("Quoted")}}},
          {3, {{"Id", I(2)}, {"Name", S("say \"\"hi")}}}}},
        {"quotes are trimmed before backslashes are removed",
         "Id,Name\n1,\\\"abc\"",
         {{2, {{"Id", I(1)}, {"Name", S("\"abc")}}}}},
        {"blank line and leading comma skipped, final break adds nothing",
         "Id,Name\n\n,orphan\n2,b\n",
         {{4, {{"Id", I(2)}, {"Name", S("b")}}}}},
        {"every kind of line break, pairs count once",
         "Id\r\n1\n\r2\r3\n4\r\r5",
         {{2, {{"Id", I(1)}}},
          {3, {{"Id", I(2)}}},
          {4, {{"Id", I(3)}}},
          {5, {{"Id", I(4)}}},
          {7, {{"Id", I(5)}}}}},
        {"cells beyond the header dropped, short lines lack columns",
         "A,B\n1,2,3,4\n5",
         {{2, {{"A", I(1)}, {"B", I(2)}}}, {3, {{"A", I(5)}}}}},
        {"a repeated header overwrites in its first place",
         "A,B,A\n1,2,3\n4,5",
         {{2, {{"A", I(3)}, {"B", I(2)}}}, {3, {{"A", I(4)}, {"B", I(5)}}}}},
        {"header cells are not trimmed",
         " Id,\"Name\"\n1,x",
         {{2, {{" Id", I(1)}, {"\"Name\"", S("x")}}}}},
        {"an unbalanced quote glues the cells before it",
         "A,B\n1,\"a,b",
         {{2, {{"A", S("1,\"a")}, {"B", S("b")}}}}},
        {"a byte order mark is not part of the first header",
         "\xEF\xBB\xBFId,Name\n1,x",
         {{2, {{"Id", I(1)}, {"Name", S("x")}}}}},
        {"empty cells in the middle are empty texts",
         "A,B,C\n1,,3",
         {{2, {{"A", I(1)}, {"B", S("")}, {"C", I(3)}}}}},
    };
    for (const auto& c : cases) ExpectRows(CSVReader::Read(c.text), c.rows, c.name);
}

TEST(CsvReader, TypesEachValue) {
    struct Case {
        const char* cell;
        CsvValue expected;
    };
    // A cell is read as a 32-bit integer if it fits, else as a float, else kept as text.
    // 2147483648 is one too large and becomes a float; 1e39 is beyond float and stays text. A
    // comma among the digits is dropped and makes the value a float, so "1,000" is 1000.0, but a
    // leading comma leaves ",5" as text. Spaces around a number are ignored, while a lone space is
    // kept as it is.
    const Case cases[] = {
        {"12", I(12)},
        {" 12 ", I(12)},
        {"\t-3\r", I(-3)},
        {"+7", I(7)},
        {"007", I(7)},
        {"-2147483648", I(-2147483647 - 1)},
        {"2147483647", I(2147483647)},
        {"2147483648", F(2147483648.0f)},
        {"1.50", F(1.5f)},
        {"-0.25", F(-0.25f)},
        {".5", F(0.5f)},
        {"5.", F(5.0f)},
        {"1e3", F(1000.0f)},
        {"2.5E-2", F(0.025f)},
        {"1E+2", F(100.0f)},
        {"\"1,000\"", F(1000.0f)},
        {"\"1,234.5\"", F(1234.5f)},
        {"\"1,,2\"", F(12.0f)},
        {"\",5\"", S(",5")},
        {"\"1.000,5\"", S("1.000,5")},
        {"1e", S("1e")},
        {"1e+", S("1e+")},
        {".", S(".")},
        {"-", S("-")},
        {"- 5", S("- 5")},
        {"0x10", S("0x10")},
        {"NaN", S("NaN")},
        {"Infinity", S("Infinity")},
        {"1e39", S("1e39")},
        {"12abc", S("12abc")},
        {"", S("")},
        {" ", S(" ")},
        {"Rome", S("Rome")},
        {"true", S("true")},
    };
    for (const auto& c : cases) {
        const CsvValue got = CSVReader::ParseValue(c.cell);
        EXPECT_EQ(got, c.expected) << "cell [" << c.cell << "] read as " << Describe(got);
    }
}

TEST(CsvReader, SplitsOnlyAtCommasFollowedByEvenQuotes) {
    using V = std::vector<std::string_view>;
    // An empty line gives one empty cell, not none; likewise a comma at the end adds a last empty
    // cell.
    EXPECT_EQ(CSVReader::SplitCells(""), V{""});
    EXPECT_EQ(CSVReader::SplitCells("a,b,,c,"), (V{"a", "b", "", "c", ""}));
    EXPECT_EQ(CSVReader::SplitCells("\"a,b\",c"), (V{"\"a,b\"", "c"}));
    // The first comma has three quotes after it, an odd number, so it stays inside the cell; the
    // second has none after it and splits.
    EXPECT_EQ(CSVReader::SplitCells("\"a\"\",\"\"b\",c"), (V{"\"a\"\",\"\"b\"", "c"}));
    EXPECT_EQ(CSVReader::SplitCells("x,\"y"), (V{"x,\"y"}));
}

TEST(CsvReader, LongLinesSplitInLinearTime) {
    // Quadratic splitting would take minutes here; linear takes milliseconds.
    std::string line;
    // Each round adds one quoted cell and a comma. The last comma is followed by an empty cell,
    // hence 200001 cells. No time is measured, so a slow splitter would show only in how long the
    // test runs.
    for (int i = 0; i < 200000; ++i) line += "\"a\",";
    const auto cells = CSVReader::SplitCells(line);
    EXPECT_EQ(cells.size(), 200001u);
    // The same line under a header of one column: the cells beyond the first are dropped and one
    // row remains.
    std::string text = "A\n" + line;
    const CsvRows rows = CSVReader::Read(text);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(*rows[0].Find("A"), S("a"));
}

TEST(CsvReader, RowLookupByName) {
    const CsvRows rows = CSVReader::Read("Id,Name\n3,x");
    ASSERT_EQ(rows.size(), 1u);
    // Find returns a pointer, null for a column the row does not have, so it is checked before the
    // next line reads through it.
    ASSERT_NE(rows[0].Find("Name"), nullptr);
    EXPECT_EQ(*rows[0].Find("Name"), S("x"));
    EXPECT_EQ(rows[0].Find("name"), nullptr);  // exact header match
    EXPECT_FALSE(rows[0].Has("Missing"));
}

TEST(CsvValueText, MatchesTheShortestRoundTripForm) {
    struct Case {
        CsvValue value;
        const char* text;
    };
    // The float cases mark where plain digits give way to an exponent, and size alone does not
    // decide it: 16777216 is written out, while the smaller 10000000 becomes 1E+07. Below one,
    // 0.0001 is plain and 0.00001 becomes 1E-05. Exponents have a sign and at least two digits,
    // and negative zero keeps its minus.
    const Case cases[] = {
        {I(12), "12"},
        {I(-2147483647 - 1), "-2147483648"},
        {S("as is"), "as is"},
        {F(1.5f), "1.5"},
        {F(1.0f), "1"},
        {F(0.1f), "0.1"},
        {F(-0.25f), "-0.25"},
        {F(45.4117f), "45.4117"},
        {F(1234567.0f), "1234567"},
        {F(16777216.0f), "16777216"},
        {F(1e7f), "1E+07"},
        {F(2147483648.0f), "2.1474836E+09"},
        {F(123456789.0f), "1.2345679E+08"},
        {F(0.0001f), "0.0001"},
        {F(0.00012f), "0.00012"},
        {F(0.00001f), "1E-05"},
        {F(-2.5e-10f), "-2.5E-10"},
        {F(3.4028235e38f), "3.4028235E+38"},
        {F(1e-45f), "1E-45"},
        {F(0.0f), "0"},
        {F(-0.0f), "-0"},
        {F(100.0f), "100"},
    };
    for (const auto& c : cases) EXPECT_EQ(CsvValueText(c.value), c.text) << Describe(c.value);
}

TEST(CsvValueText, FloatTextReadsBackToTheSameFloat) {
    // Every text the reader would produce for a float must read back as that float.
    const float samples[] = {1.5f, 0.1f, 3.14159265f,     1e-3f,    6.02e23f, 9.999999e-5f,
                             7e6f, 8e6f, 1.17549435e-38f, 123.456f, 99999.99f};
    for (float f : samples) {
        const CsvValue back = CSVReader::ParseValue(CsvValueText(f));
        // A whole float may come back as an integer: 100.0 is written as "100", which the reader
        // types as an integer. Both number types are accepted here and compared by value; text
        // would mean the number was lost.
        ASSERT_TRUE(std::holds_alternative<float>(back) ||
                    std::holds_alternative<std::int32_t>(back))
            << CsvValueText(f);
        if (const auto* g = std::get_if<float>(&back)) {
            EXPECT_EQ(*g, f) << CsvValueText(f);
        } else {
            EXPECT_EQ(static_cast<float>(std::get<std::int32_t>(back)), f) << CsvValueText(f);
        }
    }
}

TEST(CsvReader, NumberCellsComeBackAsTheirText) {
    // A Location of 1.50 is stored as the text of the float 1.5; IsLevelPill 1 is false.
    const CsvRows rows = CSVReader::Read(
        "Id,Region,Guardian,Type,Location,IsLevelPill\n1,Veneto,Art,Opera,1.50,1\n");
    ASSERT_EQ(rows.size(), 1u);
    PillData pill;
    std::string problem;
    // The problem text is printed if the row is refused, and the ASSERT keeps the checks below
    // from looking at a card that was not filled in.
    ASSERT_TRUE(RowToPill(rows[0], pill, problem)) << problem;
    // Typing happens before anyone asks what the column is for, so the trailing zero of 1.50 is
    // already gone when the row is turned into a card.
    EXPECT_EQ(pill.location, "1.5");
    EXPECT_FALSE(pill.isLevelPill);
}
