/*
 * Feeds in-memory texts to the CSV parser and compares the records, their line numbers and the
 * reported errors with tables of expected values. Records and errors come back through two output
 * vectors, and each case starts with fresh ones so that nothing carries over. Well-formed text
 * must leave the error list empty, while malformed text must return false with one error that
 * names the file and line. The UTF-8 check is also tested directly, without the parser.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/LocalizationCsv.hpp"

namespace zt::game {
namespace {

using Cells = std::vector<std::string>;

// Here lines[i] is the 1-based line on which records[i] starts. Both vectors need the same length,
// because the loop below checks only the record count before it indexes them.
struct GoodCase {
    const char* name;
    std::string text;
    std::vector<Cells> records;
    std::vector<int> lines;
};

TEST(LocalizationCsv, ReadsWellFormedText) {
    const GoodCase cases[] = {
        {"plain", "a,b\nc,d\n", {{"a", "b"}, {"c", "d"}}, {1, 2}},
        {"no final line break", "a,b\nc,d", {{"a", "b"}, {"c", "d"}}, {1, 2}},
        {"CRLF", "a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}, {1, 2}},
        {"lone CR", "a,b\rc,d", {{"a", "b"}, {"c", "d"}}, {1, 2}},
        {"BOM", "\xEF\xBB\xBFKey,English\n", {{"Key", "English"}}, {1}},
        {"empty cells", ",x,\n", {{"", "x", ""}}, {1}},
        {"blank lines skipped", "a\n\n\r\nb\n", {{"a"}, {"b"}}, {1, 4}},
        {"quoted comma", "k,\"one, two\"\n", {{"k", "one, two"}}, {1}},
        {"doubled quotes", "k,\"say \"\"hi\"\"\"\n", {{"k", "say \"hi\""}}, {1}},
        {"empty quoted cell", "k,\"\"\n", {{"k", ""}}, {1}},
        {"multi-line cell keeps later lines right",
         "k,\"one\r\ntwo\nthree\"\nnext,x\n",
         {{"k", "one\ntwo\nthree"}, {"next", "x"}},
         {1, 4}},
        {"quote inside an unquoted cell is text", "k,5\" tall\n", {{"k", "5\" tall"}}, {1}},
        {"UTF-8 text",
         "k,\xD9\x85\xD8\xBA\xD9\x84\xD9\x82\n",
         {{"k", "\xD9\x85\xD8\xBA\xD9\x84\xD9\x82"}},
         {1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<CsvRecord> records;
        ContentErrors errors;
        EXPECT_TRUE(LocalizationCsv::Parse(c.text, "t.csv", records, errors));
        EXPECT_TRUE(errors.empty());
        // A fatal check, since the loop below would index past c.records if the parser returned
        // extra rows.
        ASSERT_EQ(records.size(), c.records.size());
        for (std::size_t i = 0; i < records.size(); ++i) {
            EXPECT_EQ(records[i].cells, c.records[i]);
            EXPECT_EQ(records[i].line, c.lines[i]);
        }
    }
}

// The line is where the fault begins: an unterminated quote reports the line that opened it (2),
// even though the cell runs on to the end of the text.
struct BadCase {
    const char* name;
    std::string text;
    int line;
    const char* message;
};

TEST(LocalizationCsv, ReportsMalformedTextWithLine) {
    const BadCase cases[] = {
        {"unterminated quote", "a,b\nk,\"never\nclosed\n", 2, "unterminated quoted cell"},
        {"text after closing quote", "a,b\nk,\"x\"y\n", 2, "unexpected text after a closing quote"},
        {"text after a multi-line cell", "a\nk,\"x\ny\"z\n", 3,
         "unexpected text after a closing quote"},
        {"invalid UTF-8", "a,b\n\nk,\xC3\x28\n", 3, "not valid UTF-8"},
        {"overlong UTF-8", "k,\xC0\xAF\n", 1, "not valid UTF-8"},
        {"truncated UTF-8", "k,\xE2\x82\n", 1, "not valid UTF-8"},
        {"UTF-16 surrogate", "k,\xED\xA0\x80\n", 1, "not valid UTF-8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<CsvRecord> records;
        ContentErrors errors;
        EXPECT_FALSE(LocalizationCsv::Parse(c.text, "t.csv", records, errors));
        // One fault must give one error, without follow-up errors. The check is fatal because
        // errors[0] is read next.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].file, "t.csv");
        EXPECT_EQ(errors[0].line, c.line);
        EXPECT_NE(errors[0].message.find(c.message), std::string::npos) << errors[0].message;
    }
}

TEST(LocalizationCsv, KeepsRecordsBeforeAnUnterminatedQuote) {
    std::vector<CsvRecord> records;
    ContentErrors errors;
    // The first row is complete and stays in the output, but the half-read row is dropped together
    // with its finished cell "c".
    EXPECT_FALSE(LocalizationCsv::Parse("a,b\nc,\"d", "t.csv", records, errors));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].cells, (Cells{"a", "b"}));
}

TEST(LocalizationCsv, Utf8Check) {
    EXPECT_TRUE(LocalizationCsv::IsValidUtf8(""));
    EXPECT_TRUE(LocalizationCsv::IsValidUtf8("plain"));
    EXPECT_TRUE(LocalizationCsv::IsValidUtf8("\xF0\x9F\x98\x80"));   // 4-byte emoji
    EXPECT_FALSE(LocalizationCsv::IsValidUtf8("\xF4\x90\x80\x80"));  // above U+10FFFF
    // A continuation byte cannot start a character.
    EXPECT_FALSE(LocalizationCsv::IsValidUtf8("\x80"));
    EXPECT_FALSE(LocalizationCsv::IsValidUtf8("\xF0\x9F\x98"));
    // A view cut inside a character must not read past its end.
    const std::string euro = "\xE2\x82\xAC";
    EXPECT_TRUE(LocalizationCsv::IsValidUtf8(euro));
    // The third byte still exists in memory behind the two-byte view, so a check that ignored the
    // view's length would find a complete character and wrongly return true.
    EXPECT_FALSE(LocalizationCsv::IsValidUtf8(std::string_view(euro).substr(0, 2)));
}

}  // namespace
}  // namespace zt::game
