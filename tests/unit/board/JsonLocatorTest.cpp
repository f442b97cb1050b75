/*
 * Checks how JsonLocator maps a JSON pointer to the line, counted from 1, on which that value
 * starts. Find tells whether the exact value exists, while Line falls back to the nearest
 * enclosing value and gives 0 when the text holds no value. ElementLines and MemberElementLines
 * answer for many values at once, so their tests compare them with Line, element by element. The
 * text need not be valid JSON: damaged and very deeply nested input must still give an answer.
 */
#include "base/JsonLocator.hpp"

#include <gtest/gtest.h>

#include <string>

using zt::JsonLocator;

namespace {

const char* const kDocument = R"([
  {
    "Id": "Region_Veneto",
    "Levels": [
      {"Id": "a", "Tiles": [[1, 2],
                            [3, 4]]},
      {
        "Id": "b",
        "we\"ird/key~": true,
        "Tiles":
          []
      }
    ],
    "Levels2": {"x": "not [a] {container}", "y": -1.5e3}
  },
  7
])";

}  // namespace

TEST(JsonLocator, FindsWhereValuesStart) {
    const JsonLocator locator(kDocument);
    struct Case {
        const char* pointer;
        int line;
    };
    // The empty pointer is the root. Within a key, ~1 stands for a slash and ~0 for a tilde, while
    // the quote appears plain because pointers name the decoded key, not its spelling in the file.
    const Case cases[] = {
        {"", 1},
        {"/0", 2},
        {"/0/Id", 3},
        {"/0/Levels", 4},
        {"/0/Levels/0", 5},
        {"/0/Levels/0/Tiles/1", 6},
        {"/0/Levels/0/Tiles/1/0", 6},
        {"/0/Levels/1", 7},
        {"/0/Levels/1/we\"ird~1key~0", 9},
        {"/0/Levels/1/Tiles", 11},  // the value, not the key
        {"/0/Levels2/y", 14},
        {"/1", 16},
    };
    for (const auto& c : cases) {
        // Starting from -1 shows that Find itself wrote the line.
        int line = -1;
        EXPECT_TRUE(locator.Find(c.pointer, line)) << c.pointer;
        EXPECT_EQ(line, c.line) << c.pointer;
        EXPECT_EQ(locator.Line(c.pointer), c.line) << c.pointer;
    }
}

TEST(JsonLocator, MissingValuesFallBackToTheNearestEnclosingOne) {
    const JsonLocator locator(kDocument);
    struct Case {
        const char* pointer;
        int line;
    };
    const Case cases[] = {
        {"/0/Missing", 2},   {"/0/Levels/5", 4}, {"/0/Levels/1/Tiles/0", 11},
        {"/0/Id/deeper", 3}, {"/2", 1},          {"/00", 1},  // leading zeros are not an index
        {"/-1", 1},          {"/0/levels", 2},                // keys match exactly
        {"no-slash", 1},
    };
    for (const auto& c : cases) {
        int line = -1;
        EXPECT_FALSE(locator.Find(c.pointer, line)) << c.pointer;
        EXPECT_EQ(locator.Line(c.pointer), c.line) << c.pointer;
    }
}

TEST(JsonLocator, RepeatedKeyCountsTheLastOne) {
    const JsonLocator locator("{\"a\": 1,\n\"a\": 2}");
    EXPECT_EQ(locator.Line("/a"), 2);
}

TEST(JsonLocator, EscapedKeysAndStringsWithBrackets) {
    const JsonLocator locator("{\"x\": \"]}\\\"[{\",\n \"\\u00e9t\\u00E9\": [\n 1]}");
    EXPECT_EQ(locator.Line("/\xc3\xa9t\xc3\xa9"), 2);
    EXPECT_EQ(locator.Line("/\xc3\xa9t\xc3\xa9/0"), 3);
    const JsonLocator pair("{\"\\ud83d\\ude00\": \n0}");
    EXPECT_EQ(pair.Line("/\xf0\x9f\x98\x80"), 2);
}

TEST(JsonLocator, BrokenOrEmptyTextNeverFails) {
    // With no value at all there is nothing to fall back to, so the line is 0, also when the text
    // is only white space.
    EXPECT_EQ(JsonLocator("").Line(""), 0);
    EXPECT_EQ(JsonLocator(" \n\t ").Line("/0"), 0);
    const char* broken[] = {"[",         "{\"a\"", "{\"a\": [1, 2",  "[\"unterminated",
                            "{\"a\" 1}", "[1 2]",  "{\"\\u12\": 1}", "[[[[[[[[[[[[[[[[[[[[[[["};
    for (const char* text : broken) {
        const JsonLocator locator(text);
        int line = 0;
        // The result is ignored on purpose: the call only has to return. Each of these texts is a
        // single line whose root has opened, so Line gives 1 however far it gets.
        locator.Find("/0/1/a", line);
        EXPECT_EQ(locator.Line("/0/0/0"), 1) << text;
    }
    // Deep nesting is skipped without recursion.
    const std::string deep = "[" + std::string(200000, '[') + std::string(200000, ']') + ",\n5]";
    // Element 0 is the nest of 200000 brackets, which must be skipped whole to reach the 5 on the
    // second line.
    EXPECT_EQ(JsonLocator(deep).Line("/1"), 2);
}

TEST(JsonLocator, ChildEscapesKeys) {
    EXPECT_EQ(JsonLocator::Child("", "Levels"), "/Levels");
    // Each special character is escaped once: the tilde that belongs to ~1 must not be escaped
    // again, which would give a~01b~0c.
    EXPECT_EQ(JsonLocator::Child("/0", "a/b~c"), "/0/a~1b~0c");
    EXPECT_EQ(JsonLocator::Child("/0/Levels", std::size_t{3}), "/0/Levels/3");
    const std::string text = "{\"a/b~c\": \n[0]}";
    EXPECT_EQ(JsonLocator(text).Line(JsonLocator::Child("", "a/b~c")), 2);
}

TEST(JsonLocator, LineOfOffset) {
    const JsonLocator locator("a\nb\n\nc");
    EXPECT_EQ(locator.LineOfOffset(0), 1);
    EXPECT_EQ(locator.LineOfOffset(1), 1);
    EXPECT_EQ(locator.LineOfOffset(2), 2);
    EXPECT_EQ(locator.LineOfOffset(5), 4);
    EXPECT_EQ(locator.LineOfOffset(1000), 4);
}

TEST(JsonLocator, ElementLinesAgreeWithLineForEveryElement) {
    const std::string text =
        "{\"regions\": [\n  {\"a\": \"x\\\"]\"},\n\n  [1,\n 2], 3,\n  \"s\"\n]}";
    const JsonLocator locator(text);
    const std::vector<int> lines = locator.ElementLines("/regions");
    ASSERT_EQ(lines.size(), 4u);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i], locator.Line(JsonLocator::Child("/regions", i))) << i;
    }
    EXPECT_TRUE(locator.ElementLines("/regions/0").empty());  // an object, not an array
    EXPECT_TRUE(locator.ElementLines("/none").empty());
    EXPECT_TRUE(JsonLocator("[]").ElementLines("").empty());
    // An element counts as soon as it has begun, even when the text ends inside it.
    EXPECT_EQ(JsonLocator("[1, [2").ElementLines(""), (std::vector<int>{1, 1}));  // cut short
}

// The result has one entry for each element of the outer array, in order, so an element without a
// matching array gives an empty entry and the indexes stay aligned.
TEST(JsonLocator, MemberElementLinesAgreeWithLineForEveryElement) {
    const std::string text =
        "[\n {\"Id\": \"r0\",\n  \"Levels\": [\n   {\"Id\": \"a\"},\n\n   {\"Id\": \"b\",\n"
        "    \"x\": \"]}\"}\n  ]},\n 7,\n {\"levels\": [1,\n 2], \"LEVELS\": [\n 3]},\n"
        " {\"Levels\": {}},\n {\"Other\": [1]}\n]";
    const JsonLocator locator(text);
    const auto isLevels = [](std::string_view key) { return key == "Levels" || key == "LEVELS"; };
    const std::vector<std::vector<int>> lines = locator.MemberElementLines("", isLevels);
    ASSERT_EQ(lines.size(), 5u);
    ASSERT_EQ(lines[0].size(), 2u);
    for (std::size_t i = 0; i < lines[0].size(); ++i) {
        EXPECT_EQ(lines[0][i], locator.Line(JsonLocator::Child("/0/Levels", i))) << i;
    }
    EXPECT_TRUE(lines[1].empty());                                    // not an object
    EXPECT_EQ(lines[2], (std::vector<int>{12}));                      // the last matching member
    EXPECT_TRUE(lines[3].empty());                                    // not an array
    EXPECT_TRUE(lines[4].empty());                                    // no such member
    EXPECT_TRUE(locator.MemberElementLines("/0", isLevels).empty());  // not an array
    EXPECT_EQ(JsonLocator("[{\"Levels\": [1, [2").MemberElementLines("", isLevels),
              (std::vector<std::vector<int>>{{1, 1}}));  // cut short
}
