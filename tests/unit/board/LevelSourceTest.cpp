/*
 * Checks how level JSON is turned into region and level records, and what is reported when it is
 * wrong. The good texts are read and compared field by field; most error cases swap one piece of a
 * known good text, then look at the line, the message and what survives in the output. A whole
 * source is an array of regions, while a single level record is a bare object with its own entry
 * point. Parsing covers shape, names and ranges: a level that parses can still be refused by
 * LevelSolver::IsValid.
 */
#include "rules/board/LevelSource.hpp"

#include <gtest/gtest.h>

#include <string>

#include "rules/board/LevelSolver.hpp"

using namespace zt;
using namespace zt::game;

namespace {

// Keys in every letter case, aliases, names and numbers mixed.
const char* const kMixed = R"([
  {"id": "Region_Friuli", "REGIONTYPE": 1, "sortorder": 5, "levels": [
    {"lockId": "L1", "SortOrder": 0, "Difficulty": 2, "Region": "Lazio", "Guardian": "food",
     "Limit": "Time", "LimitValue": 30,
     "TotalDimensions": {"X": 2, "Y": 3}, "ActiveDimensions": {"x": 1, "y": 3},
     "Tiles": [[{"Tile": "Start", "Orientation": "North"}, {"tile": 6, "orientation": 0}, {"Tile": "PrimaryEnd"}],
               [{"Tile": "None"}, {"Tile": "Curve", "Orientation": "west"}, {"Tile": "4", "Orientation": 2}]]}
  ]},
  {"Id": "Region_Veneto", "Region": "Veneto", "SortOrder": 0, "Levels": []},
  {"Id": "Region_Lazio", "Region": "lazio", "SortOrder": 5, "Levels": []}
])";

// A good source; each error case changes one piece of it. Line numbers matter.
const char* const kTemplate = R"([
 {"Id": "Region_Veneto", "Region": "Veneto", "SortOrder": 0, "Levels": [
  {"Id": "Level_A", "SortOrder": 0, "Difficulty": "Easy", "Guardian": "Art",
   "Limit": "Moves", "LimitValue": 5,
   "TotalDimensions": {"x": 2, "y": 2},
   "ActiveDimensions": {"x": 2, "y": 2},
   "Tiles": [
    [{"Tile": "Start", "Orientation": "North"}, {"Tile": "PrimaryEnd", "Orientation": "North"}],
    [{"Tile": "None", "Orientation": "North"}, {"Tile": "Curve", "Orientation": "East"}]
   ]}
 ]}
])";

// Swaps the first match only, so a pattern has to be long enough to pick its place: a bare {"x":
// 2, "y": 2} would hit TotalDimensions, and the ActiveDimensions cases need the key in front. A
// pattern that is not found fails the test, since the unchanged text would otherwise go on as if
// it were the altered one.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

}  // namespace

TEST(LevelSource, ReadsKeysInAnyCaseNamesAndNumbers) {
    std::vector<LevelSourceRegion> regions;
    ContentErrors errors;
    ASSERT_TRUE(ParseLevelSource(kMixed, "Levels.json", regions, errors));
    EXPECT_TRUE(errors.empty());
    ASSERT_EQ(regions.size(), 3u);
    const LevelSourceRegion& friuli = regions[0];
    EXPECT_EQ(friuli.id, "Region_Friuli");
    // REGIONTYPE is accepted in place of the Region key and 1 is the number of this region, just
    // as lockId below stands in for Id.
    EXPECT_EQ(friuli.region, ERegionType::FriuliVeneziaGiulia);
    EXPECT_EQ(friuli.sortOrder, 5);
    EXPECT_EQ(friuli.line, 2);
    ASSERT_EQ(friuli.levels.size(), 1u);
    const LevelData& level = friuli.levels[0];
    EXPECT_EQ(level.id, "L1");
    EXPECT_EQ(level.sortOrder, 0);
    EXPECT_EQ(level.difficulty, EDifficulty::Hard);
    EXPECT_EQ(level.region, ERegionType::FriuliVeneziaGiulia);  // the enclosing region wins
    EXPECT_EQ(level.guardian, EGuardian::Food);
    EXPECT_EQ(level.limit, ELimit::Time);
    EXPECT_EQ(level.limitValue, 30);
    EXPECT_EQ(level.totalDimensions, (Int2{2, 3}));
    EXPECT_EQ(level.activeDimensions, (Int2{1, 3}));
    // 2 outer arrays of 3 cells: indexed [0..1, 0..2].
    const TileGrid& g = level.Tiles();
    ASSERT_EQ(g.Size(), (Int2{2, 3}));
    EXPECT_EQ(g(0, 0), (TileData{ETile::Start, EOrientation::North}));
    EXPECT_EQ(g(0, 1), (TileData{ETile::Straight, EOrientation::North}));
    EXPECT_EQ(g(0, 2), (TileData{ETile::PrimaryEnd, EOrientation::North}));  // orientation optional
    EXPECT_EQ(g(1, 0), (TileData{ETile::None, EOrientation::North}));
    EXPECT_EQ(g(1, 1), (TileData{ETile::Curve, EOrientation::West}));
    // The tile number arrives as the text "4" and is still read as Cross: a number in quotes
    // counts like the bare number.
    EXPECT_EQ(g(1, 2), (TileData{ETile::Cross, EOrientation::South}));
    EXPECT_EQ(regions[2].region, ERegionType::Lazio);
}

TEST(LevelSource, OrderBySortOrderKeepsSourceOrderForTies) {
    std::vector<LevelSourceRegion> regions;
    ContentErrors errors;
    ASSERT_TRUE(ParseLevelSource(kMixed, "Levels.json", regions, errors));
    // Sort orders are 5, 0, 5 in source order: Veneto moves to the front, and Friuli stays ahead
    // of Lazio because equal keys must keep their order. An unstable sort could swap the two.
    const auto ordered = OrderBySortOrder(regions);
    ASSERT_EQ(ordered.size(), 3u);
    EXPECT_EQ(ordered[0].id, "Region_Veneto");
    EXPECT_EQ(ordered[1].id, "Region_Friuli");
    EXPECT_EQ(ordered[2].id, "Region_Lazio");
}

// Guards the error table below: if the template itself did not parse, a case there could fail for
// a reason other than the piece it changes.
TEST(LevelSource, TemplateIsGood) {
    std::vector<LevelSourceRegion> regions;
    ContentErrors errors;
    ASSERT_TRUE(ParseLevelSource(kTemplate, "Levels.json", regions, errors));
    ASSERT_EQ(regions.size(), 1u);
    ASSERT_EQ(regions[0].levels.size(), 1u);
    EXPECT_EQ(regions[0].levels[0].Tiles()(1, 1), (TileData{ETile::Curve, EOrientation::East}));
}

TEST(LevelSource, EachErrorNamesItsLineAndProblem) {
    const std::string level = "level 1 of region Veneto: ";
    struct Case {
        std::string from, to;
        int line;
        std::string message;
        bool regionKept;  // the region record survives (only the level is dropped)
    };
    const Case cases[] = {
        {"\"LimitValue\": 5", "\"LimitValue\": -2", 4, level + "LimitValue -2 must not be negative",
         true},
        {"\"LimitValue\": 5", "\"LimitValue\": 5.5", 4,
         level + "LimitValue must be a whole number, not a fraction", true},
        {"\"LimitValue\": 5,", "", 3, level + "missing LimitValue", true},
        {"\"Guardian\": \"Art\"", "\"Guardian\": \"Cooking\"", 3,
         level +
             "Guardian \"Cooking\" is not a guardian (0..4 or Art, Design, Drama, Food, Nature)",
         true},
        {"\"Guardian\": \"Art\"", "\"Guardian\": 5", 3,
         level + "Guardian 5 is not a guardian (0..4 or Art, Design, Drama, Food, Nature)", true},
        {"\"Difficulty\": \"Easy\"", "\"Difficulty\": true", 3,
         level + "Difficulty true is not a difficulty (0..2 or Easy, Medium, Hard)", true},
        {"\"Limit\": \"Moves\"", "\"Limit\": \"Seconds\"", 4,
         level + "Limit \"Seconds\" is not a limit (0..1 or Time, Moves)", true},
        {"{\"x\": 2, \"y\": 2},\n   \"Active", "{\"x\": -1, \"y\": 2},\n   \"Active", 5,
         level + "TotalDimensions (-1, 2) out of range: each side must be 0..64", true},
        {"{\"x\": 2, \"y\": 2},\n   \"Active", "{\"x\": 2, \"y\": 65},\n   \"Active", 5,
         level + "TotalDimensions (2, 65) out of range: each side must be 0..64", true},
        {"{\"x\": 2, \"y\": 2},\n   \"Active", "{\"x\": 0, \"y\": 2},\n   \"Active", 6,
         level + "ActiveDimensions (2, 2) exceed TotalDimensions (0, 2)", true},
        {"\"Limit\": \"Moves\",", "\"Limit\": \"Moves\", \"Limit\": \"Moves\",", 4,
         "duplicate key \"Limit\"", false},
        {"{\"x\": 2, \"y\": 2},\n   \"Active", "{\"x\": 3, \"y\": 2},\n   \"Active", 7,
         level + "Tiles has 2 columns, TotalDimensions.x is 3", true},
        {"{\"x\": 2, \"y\": 2},\n   \"Active", "{\"x\": 2, \"y\": 3},\n   \"Active", 8,
         level + "Tiles[0] has 2 cells, TotalDimensions.y is 3", true},
        {"\"ActiveDimensions\": {\"x\": 2, \"y\": 2}", "\"ActiveDimensions\": {\"x\": 3, \"y\": 1}",
         6, level + "ActiveDimensions (3, 1) exceed TotalDimensions (2, 2)", true},
        {"\"ActiveDimensions\": {\"x\": 2, \"y\": 2}",
         "\"ActiveDimensions\": {\"x\": -1, \"y\": 1}", 6,
         level + "ActiveDimensions (-1, 1) must not be negative", true},
        {"\"ActiveDimensions\": {\"x\": 2, \"y\": 2}", "\"ActiveDimensions\": {\"x\": 2}", 6,
         level + "ActiveDimensions: missing y", true},
        {"\"ActiveDimensions\": {\"x\": 2, \"y\": 2}", "\"ActiveDimensions\": [2, 2]", 6,
         level + "ActiveDimensions must be an object with x and y, not an array", true},
        {"{\"Tile\": \"Curve\", \"Orientation\": \"East\"}",
         "{\"Tile\": \"Pipe\", \"Orientation\": \"East\"}", 9,
         level + "Tiles[1][1]: Tile \"Pipe\" is not a tile kind (0..7 or None, Start, PrimaryEnd, "
                 "SecondaryEnd, Cross, Curve, Straight, TJunction)",
         true},
        {"{\"Tile\": \"Curve\", \"Orientation\": \"East\"}",
         "{\"Tile\": \"Curve\", \"Orientation\": 4}", 9,
         level +
             "Tiles[1][1]: Orientation 4 is not an orientation (0..3 or North, East, South, West)",
         true},
        {"{\"Tile\": \"Curve\", \"Orientation\": \"East\"}", "7", 9,
         level + "Tiles[1][1]: must be an object with Tile and Orientation, not 7", true},
        {"{\"Tile\": \"Curve\", \"Orientation\": \"East\"}", "{\"Orientation\": \"East\"}", 9,
         level + "Tiles[1][1]: missing Tile", true},
        {"\"Tiles\": [", "\"Tiles\": 3, \"Unused\": [", 7,
         level + "Tiles must be an array of columns, not 3", true},
        {"\"Id\": \"Level_A\"", "\"Id\": \"Level_A\", \"lockId\": \"Level_B\"", 3,
         level + "lockId repeats Id", true},
        {"\"Id\": \"Level_A\"", "\"Id\": \"\"", 3, level + "Id is empty", true},
        {"\"Id\": \"Level_A\"", "\"Id\": 12", 3, level + "Id must be a text, not 12", true},
        {"\"Region\": \"Veneto\"", "\"Region\": \"Atlantis\"", 2,
         "region 1: Region \"Atlantis\" is not a region (0..19 or Veneto,", false},
        {"\"Region\": \"Veneto\", ", "", 2, "region 1: missing Region", false},
        {"\"SortOrder\": 0, \"Levels\"", "\"SortOrder\": 99999999999, \"Levels\"", 2,
         "region Veneto: SortOrder 99999999999 is out of range", false},
        {"\"Levels\": [", "\"Levels\": {}, \"Other\": [", 2,
         "region Veneto: Levels must be an array, not an object", false},
        {"\"Limit\": \"Moves\",", "\"Limit\": \"Moves\",,", 4, "not valid JSON: ", false},
    };
    for (const auto& c : cases) {
        const std::string text = Replace(kTemplate, c.from, c.to);
        std::vector<LevelSourceRegion> regions;
        // The list starts with a foreign entry: the parser must append to it and still return
        // false for its own errors, which begin at index 1.
        ContentErrors errors{{"other.json", 1, "an earlier error stays"}};
        EXPECT_FALSE(ParseLevelSource(text, "data/Levels.json", regions, errors)) << c.message;
        ASSERT_GE(errors.size(), 2u) << c.message;
        EXPECT_EQ(errors[0].message, "an earlier error stays");
        EXPECT_EQ(errors[1].file, "data/Levels.json");
        EXPECT_EQ(errors[1].line, c.line) << c.message << "\n" << errors[1].ToString();
        // Only the beginning is compared, as long as the expected text, because some cases leave
        // out the tail, such as the rest of the region names.
        EXPECT_EQ(errors[1].message.substr(0, c.message.size()), c.message) << errors[1].ToString();
        ASSERT_EQ(regions.size(), c.regionKept ? 1u : 0u) << c.message;
        if (c.regionKept) {
            EXPECT_TRUE(regions[0].levels.empty()) << c.message;
        }
    }
}

TEST(LevelSource, StructureErrors) {
    struct Case {
        const char* text;
        int line;
        const char* message;
    };
    const Case cases[] = {
        {"", 1, "not valid JSON: "},
        {"{}", 1, "the level source must be an array of region records, not an object"},
        {"[\n 5\n]", 2, "region 1: must be an object, not 5"},
        {"[\n {\"Id\": \"R\", \"Region\": 0, \"SortOrder\": 0,\n  \"Levels\": [\n   []]}]", 4,
         "level 1 of region Veneto: must be an object, not an array"},
        {"[{\"Id\": \"R\", \"Region\": 0, \"SortOrder\": 0, \"Levels\": []},\n"
         " {\"Id\": \"R\", \"Region\": 1, \"SortOrder\": 1, \"Levels\": []}]",
         2, "region FriuliVeneziaGiulia: Id R is used by another region"},
        {"[{\"Id\": \"R\", \"Region\": 0, \"SortOrder\": 0, \"Levels\": [\n \"x\"]}]", 2,
         "level 1 of region Veneto: must be an object, not \"x\""},
    };
    for (const auto& c : cases) {
        std::vector<LevelSourceRegion> regions;
        ContentErrors errors;
        EXPECT_FALSE(ParseLevelSource(c.text, "L.json", regions, errors)) << c.text;
        ASSERT_FALSE(errors.empty()) << c.text;
        EXPECT_EQ(errors[0].line, c.line) << errors[0].ToString();
        EXPECT_EQ(errors[0].message.substr(0, std::string(c.message).size()), c.message)
            << errors[0].ToString();
    }
}

TEST(LevelSource, LevelIdsMustBeUniqueAcrossRegions) {
    std::string text = kTemplate;
    // Drops the opening bracket with its line break and the last line break with the closing
    // bracket, two characters at each end, which leaves the bare region object.
    const std::string region = std::string(kTemplate).substr(2, std::string(kTemplate).size() - 4);
    text = "[" + region + ",\n" +
           Replace(Replace(region, "Region_Veneto", "Region_Other"), "\"Region\": \"Veneto\"",
                   "\"Region\": \"Lazio\"") +
           "]";
    std::vector<LevelSourceRegion> regions;
    ContentErrors errors;
    EXPECT_FALSE(ParseLevelSource(text, "L.json", regions, errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].line, 12);
    EXPECT_EQ(errors[0].message, "level 1 of region Lazio: Id Level_A is used by another level");
    ASSERT_EQ(regions.size(), 2u);
    EXPECT_EQ(regions[0].levels.size(), 1u);
    EXPECT_TRUE(regions[1].levels.empty());
}

TEST(LevelSource, HostileInputIsRefusedCheaply) {
    // A broken cell per level, many levels: the list of errors stops growing.
    std::string many = "[{\"Id\": \"R\", \"Region\": 0, \"SortOrder\": 0, \"Levels\": [";
    // Each of the 300 levels has an Id and nothing else, so each one lacks required keys and would
    // add at least one error if the list had no limit.
    for (int i = 0; i < 300; ++i) {
        if (i > 0) many += ",";
        many += "{\"Id\": \"L" + std::to_string(i) + "\"}";
    }
    many += "]}]";
    std::vector<LevelSourceRegion> regions;
    ContentErrors errors;
    EXPECT_FALSE(ParseLevelSource(many, "L.json", regions, errors));
    EXPECT_EQ(errors.size(), 51u);
    EXPECT_EQ(errors.back().message, "too many errors; stopping here");

    // Absurd sizes are refused before any grid is made.
    errors.clear();
    // 2000000000 still fits a 32-bit int, so the range check on each side has to refuse it; the
    // product of the two sides would not fit.
    const std::string huge = Replace(kTemplate, "{\"x\": 2, \"y\": 2},\n   \"Active",
                                     "{\"x\": 2000000000, \"y\": 2000000000},\n   \"Active");
    EXPECT_FALSE(ParseLevelSource(huge, "L.json", regions, errors));

    // Deep nesting and odd bytes end in errors, not crashes.
    const std::string deep(100000, '[');
    errors.clear();
    EXPECT_FALSE(ParseLevelSource(deep + std::string(100000, ']'), "L.json", regions, errors));
    errors.clear();
    EXPECT_FALSE(ParseLevelSource(deep, "L.json", regions, errors));
    errors.clear();
    EXPECT_FALSE(ParseLevelSource(std::string("[\"\xff\xfe\"]"), "L.json", regions, errors));
    errors.clear();
    // The explicit length keeps the zero byte: without it the string would end after the opening
    // bracket.
    EXPECT_FALSE(ParseLevelSource(std::string("[\0]", 3), "L.json", regions, errors));
}

TEST(LevelRecord, AGridWithAZeroSideIsReadAsAnEmptyGrid) {
    const std::string source = kTemplate;
    const auto begin = source.find("{\"Id\": \"Level_A\"");
    const auto end = source.find("]}\n ]}");
    // end points at the bracket that closes Tiles, so adding 2 takes in that bracket and the
    // level's closing brace, and leaves the region's behind.
    const std::string record = source.substr(begin, end + 2 - begin);
    const std::string head = record.substr(0, record.find("\"TotalDimensions\""));
    struct Case {
        int x, y;
        const char* columns;
    };
    // The number of columns has to match x even when there are no cells: x = 0 takes an empty
    // array with y at 0 or 3, and x = 2 with y = 0 takes two empty columns.
    for (const Case c : {Case{0, 0, "[]"}, Case{0, 3, "[]"}, Case{2, 0, "[[], []]"}}) {
        const std::string text =
            head + "\"TotalDimensions\": {\"x\": " + std::to_string(c.x) +
            ", \"y\": " + std::to_string(c.y) +
            "}, \"ActiveDimensions\": {\"x\": 0, \"y\": 0}, \"Tiles\": " + c.columns + "}";
        LevelData level;
        ContentErrors errors;
        ASSERT_TRUE(ParseLevelRecord(text, "level.json", level, errors))
            << text << "\n"
            << (errors.empty() ? "" : errors[0].ToString());
        EXPECT_TRUE(level.Tiles().Empty());
        // The grid keeps the sides as given, so (0, 3) and (2, 0) stay distinct although both are
        // empty.
        EXPECT_EQ(level.Tiles().Size(), (Int2{c.x, c.y}));
        EXPECT_EQ(level.totalDimensions, (Int2{c.x, c.y}));
        std::string message;
        EXPECT_FALSE(LevelSolver::IsValid(level, message));
        EXPECT_EQ(message, "Missing start tile");
    }
}

TEST(LevelRecord, ReadsOneLevelWithItsOwnRegion) {
    const std::string source = kTemplate;
    const auto begin = source.find("{\"Id\": \"Level_A\"");
    const auto end = source.find("]}\n ]}");
    const std::string record = source.substr(begin, end + 2 - begin);

    LevelData level;
    ContentErrors errors;
    ASSERT_TRUE(ParseLevelRecord(record, "level.json", level, errors)) << record;
    EXPECT_EQ(level.id, "Level_A");
    EXPECT_EQ(level.region, ERegionType::Veneto);  // no Region key

    // Putting the key in ahead of Guardian keeps it inside the level object. Unlike in a full
    // source, where the enclosing region wins, the level's own Region is used here.
    const std::string lazio =
        Replace(record, "\"Guardian\"", "\"Region\": \"Lazio\", \"Guardian\"");
    ASSERT_TRUE(ParseLevelRecord(lazio, "level.json", level, errors));
    EXPECT_EQ(level.region, ERegionType::Lazio);

    // The preset id shows that a failed read leaves the caller's level as it was.
    LevelData untouched;
    untouched.id = "keep";
    const std::string bad = Replace(record, "\"Guardian\"", "\"region\": \"Mars\", \"Guardian\"");
    EXPECT_FALSE(ParseLevelRecord(bad, "level.json", untouched, errors));
    EXPECT_EQ(untouched.id, "keep");
    ASSERT_EQ(errors.size(), 1u);
    // Lines count within the text passed in: the Guardian line is the third of the template but
    // the first of this record.
    EXPECT_EQ(errors[0].line, 1);
    EXPECT_EQ(errors[0].message.substr(0, 29), "level: region \"Mars\" is not a");

    errors.clear();
    EXPECT_FALSE(ParseLevelRecord("[" + record + "]", "level.json", untouched, errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].message, "level: must be an object, not an array");
    errors.clear();
    EXPECT_FALSE(ParseLevelRecord("{", "level.json", untouched, errors));
    EXPECT_EQ(errors.at(0).message.substr(0, 15), "not valid JSON:");
}
