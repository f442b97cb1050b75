// zentaro-tool solve and thresholds, run as the real program.

#include <gtest/gtest.h>

#include "board/ToolTestUtil.hpp"

using zt::game::test::ToolRun;

namespace {

std::string Record(const std::string& columns, int x, int y) {
    return "{\"Id\": \"Level_T\", \"SortOrder\": 0, \"Difficulty\": \"Easy\", \"Guardian\": "
           "\"Art\",\n"
           " \"Limit\": \"Moves\", \"LimitValue\": 3,\n"
           " \"TotalDimensions\": {\"x\": " +
           std::to_string(x) + ", \"y\": " + std::to_string(y) +
           "}, \"ActiveDimensions\": {\"x\": " + std::to_string(x) +
           ", \"y\": " + std::to_string(y) + "},\n \"Tiles\": [" + columns + "]}\n";
}

// One column, listed from y 0 upwards: Start at the bottom, the Straight at y 1 and the PrimaryEnd
// at y 2. That is the order of the primaryPath expected below.
const char* const kSolvedColumn =
    "[{\"Tile\": \"Start\", \"Orientation\": \"North\"}, {\"Tile\": \"Straight\", \"Orientation\": "
    "\"North\"},"
    " {\"Tile\": \"PrimaryEnd\", \"Orientation\": \"North\"}]";

}  // namespace

TEST(SolveTool, PrintsValidityAndPaths) {
    ToolRun tool;
    const std::string file = tool.Write("level.json", Record(kSolvedColumn, 1, 3));
    EXPECT_EQ(tool.Run({"solve", file}), 0) << tool.err;
    EXPECT_EQ(
        tool.out,
        "{\"valid\":true,\"message\":\"\",\"solved\":true,\"primaryPath\":[[0,0],[0,1],[0,2]],"
        "\"secondaryPath\":[]}\n");
}

// An invalid level is still an answer, so it goes to standard output with exit code 0; code 2 is
// kept for files and arguments the tool cannot use.
TEST(SolveTool, NegativeAnswersStillExitZero) {
    ToolRun tool;
    // The two Start cells leave out "Orientation", and the file is still read rather than refused.
    const std::string column =
        "[{\"Tile\": \"Start\"}, {\"Tile\": \"Straight\", \"Orientation\": \"East\"}, {\"Tile\": "
        "\"Start\"}]";
    const std::string file = tool.Write("level.json", Record(column, 1, 3));
    EXPECT_EQ(tool.Run({"solve", file}), 0) << tool.err;
    EXPECT_EQ(tool.out,
              "{\"valid\":false,\"message\":\"Too many start tiles\",\"solved\":false,"
              "\"primaryPath\":[],\"secondaryPath\":[]}\n");
}

// A grid with a zero side has no cells, so no start: the rules' answer, not a bad file.
TEST(SolveTool, EmptyGridsAreAnsweredByTheRules) {
    // "Tiles" is a list of columns, so a 3x0 grid needs three empty ones, while a grid of width 0
    // has an empty list whatever its height.
    const std::pair<const char*, std::pair<int, int>> grids[] = {
        {"", {0, 0}}, {"", {0, 5}}, {"[], [], []", {3, 0}}};
    for (const auto& [columns, size] : grids) {
        ToolRun tool;
        const std::string file = tool.Write("level.json", Record(columns, size.first, size.second));
        EXPECT_EQ(tool.Run({"solve", file}), 0) << tool.err;
        EXPECT_EQ(tool.out,
                  "{\"valid\":false,\"message\":\"Missing start tile\",\"solved\":false,"
                  "\"primaryPath\":[],\"secondaryPath\":[]}\n")
            << size.first << "x" << size.second;
    }
}

TEST(SolveTool, BadFilesAreExitTwoWithTheirLine) {
    ToolRun tool;
    EXPECT_EQ(tool.Run({"solve", "missing.json"}), 2);
    EXPECT_NE(tool.err.find("missing.json: "), std::string::npos) << tool.err;
    EXPECT_TRUE(tool.out.empty());

    // The column has three cells but the record claims a height of 4. The exact message is
    // compared, with the line where "Tiles" stands.
    const std::string file = tool.Write("bad.json", Record(kSolvedColumn, 1, 4));
    EXPECT_EQ(tool.Run({"solve", file}), 2);
    EXPECT_EQ(tool.err, file + ":4: level: Tiles[0] has 3 cells, TotalDimensions.y is 4\n");

    EXPECT_EQ(tool.Run({"solve", tool.Write("syntax.json", "{\n\"Id\": ,\n}")}), 2);
    EXPECT_NE(tool.err.find("syntax.json:2: not valid JSON"), std::string::npos) << tool.err;

    // Both too few and too many arguments are usage errors.
    EXPECT_EQ(tool.Run({"solve"}), 2);
    EXPECT_NE(tool.err.find("usage: zentaro-tool solve FILE"), std::string::npos);
    EXPECT_EQ(tool.Run({"solve", file, "extra"}), 2);
}

TEST(ThresholdsTool, PrintsThreeThresholds) {
    ToolRun tool;
    // The last of the three numbers is the par itself, and the others are larger: par 10 gives 15,
    // 13 and 10.
    const std::pair<const char*, const char*> cases[] = {
        {"10", "15 13 10\n"}, {"20", "28 25 20\n"}, {"1", "3 2 1\n"}, {"120", "165 150 120\n"}};
    for (const auto& [par, expected] : cases) {
        EXPECT_EQ(tool.Run({"thresholds", par}), 0) << par;
        EXPECT_EQ(tool.out, expected) << par;
    }
    // The whole argument must be a number in range: empty text, a sign, a fraction and trailing
    // letters are refused, and so is 99999999999, which does not fit in 32 bits.
    for (const char* bad : {"", "x", "-1", "1.5", "12abc", "99999999999"}) {
        EXPECT_EQ(tool.Run({"thresholds", bad}), 2) << bad;
        EXPECT_TRUE(tool.out.empty()) << bad;
        EXPECT_FALSE(tool.err.empty()) << bad;
    }
    EXPECT_EQ(tool.Run({"thresholds"}), 2);
}
