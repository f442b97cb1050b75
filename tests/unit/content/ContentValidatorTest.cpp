/*
 * Checks ValidateContent by building a small set of game tables in memory that passes, breaking
 * one or more things per test, and comparing the full list of error texts. The fixture's SetUp
 * fills content_ with the tables and where_ with a made-up line number for each entry; Errors()
 * runs the validator on both and turns the results into strings. The lists are compared in order,
 * so the tests also fix the sequence in which the checks report. One fault often sets off others,
 * and the expected lists include these.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "rules/content/ContentValidator.hpp"

using namespace zt;
using namespace zt::game;

namespace {

constexpr auto V = ERegionType::Veneto;
constexpr auto F = ERegionType::FriuliVeneziaGiulia;

// A column Start, Straight, Straight, PrimaryEnd; the straights lie across, so the
// level needs exactly two taps.
LevelData MakeLevel(const std::string& id, ERegionType region, EGuardian guardian,
                    std::int32_t sortOrder) {
    // One column of four rows, indexed as column, then row.
    TileGrid grid(1, 4);
    grid(0, 0) = {ETile::Start, EOrientation::North};
    grid(0, 1) = {ETile::Straight, EOrientation::East};
    grid(0, 2) = {ETile::Straight, EOrientation::East};
    grid(0, 3) = {ETile::PrimaryEnd, EOrientation::North};
    // The limit of 3 moves is one above the two taps needed, so the level passes the check against
    // the minimum until a test lowers it.
    return LevelData(id, sortOrder, EDifficulty::Easy, region, guardian, ELimit::Moves, 3, {1, 4},
                     {1, 4}, grid);
}

// Two regions of two levels each, everything cross-referenced correctly.
class ContentValidator : public ::testing::Test {
protected:
    // Runs before each test, so a test may break the tables freely without affecting the next. The
    // entries are tightly balanced: many tests rely on a single change tipping a count over its
    // limit.
    void SetUp() override {
        auto& levels = content_.levels.levelsList;
        levels = {MakeLevel("Level_Veneto_Art", V, EGuardian::Art, 0),
                  MakeLevel("Level_Veneto_Design", V, EGuardian::Design, 1),
                  MakeLevel("Level_Friuli_Art", F, EGuardian::Art, 0),
                  MakeLevel("Level_Friuli_Design", F, EGuardian::Design, 1)};
        // The regions are built from the levels already in the list, so each level now exists
        // twice. A test that edits a level has to change both, which is what ChangeLevel is for.
        RegionData veneto("Region_Veneto", V, 0, {levels[0], levels[1]});
        RegionData friuli("Region_Friuli", F, 1, {levels[2], levels[3]});
        // 3 is the highest value that passes: with two levels in a region, the one other level
        // gives at most 3 stars.
        veneto.lastLevelStarsNeeded = friuli.lastLevelStarsNeeded = 3;
        content_.regions.regionsList = {veneto, friuli};
        for (const auto& l : levels) {
            // Names are tied to a level by region and guardian, not by id, so changing a level's
            // id leaves its name valid while changing its guardian orphans it.
            content_.levels.levelNamesList.push_back({l.region, l.guardian, "Name of " + l.id});
        }
        // Only Luogo cards can be asked in the quiz; Opera cards count for the other checks alone.
        content_.types.types = {{"Luogo", true}, {"Opera", false}};
        // Art and Design each have exactly four Luogo cards across both regions: 0002, 0101, 0102,
        // 0103 and 0003, 0005, 0104, 0105. Each card thus has just the three others it needs as
        // wrong answers, and losing one breaks the whole group. Each region and guardian pair also
        // has exactly one card marked true.
        content_.pills.pills = {
            {"0001", V, EGuardian::Art, "Opera", "Padova", true},
            {"0002", V, EGuardian::Art, "Luogo", "Padova", false},
            {"0003", V, EGuardian::Design, "Luogo", "Vicenza", true},
            {"0004", F, EGuardian::Art, "Opera", "Aquileia", true},
            {"0005", F, EGuardian::Design, "Luogo", "Palmanova", true},
            // Enough places for the quiz: each pair has one with three more of its
            // guardian for the wrong answers.
            {"0101", F, EGuardian::Art, "Luogo", "Udine", false},
            {"0102", V, EGuardian::Art, "Luogo", "Verona", false},
            {"0103", F, EGuardian::Art, "Luogo", "Trieste", false},
            {"0104", V, EGuardian::Design, "Luogo", "Venezia", false},
            {"0105", F, EGuardian::Design, "Luogo", "Gorizia", false},
        };
        // Credits are made in card order because the validator compares the two tables position by
        // position.
        for (const auto& p : content_.pills.pills) {
            content_.sources.sources.push_back(
                {p.id, "Zentaro illustration", "https://en.wikipedia.org/wiki/X"});
        }
        content_.settings.levelsPerRegion = 2;
        content_.settings.maxStarsPerLevel = 3;

        where_.levelLine = [](std::size_t i) { return static_cast<int>(100 + i); };
        // Two sets of lines for the same regions: regionLines are reported against Levels.json,
        // regionEntryLines against Regions.json.
        where_.regionLines = {10, 50};
        where_.regionEntryLines = {2, 3};
        // From here on, entry i of a table sits at line i + 2, as if below a header line. The
        // vectors run parallel to the tables, so a test that appends an entry also appends its
        // line.
        where_.nameLines = {2, 3, 4, 5};
        where_.typeLines = {2, 3};
        where_.pillLines = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
        where_.sourceLines = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    }

    // Each string holds the file, the line where there is one, and the message, so a comparison
    // covers where a fault is reported as well as its wording.
    std::vector<std::string> Errors() const {
        std::vector<std::string> out;
        for (const auto& e : ValidateContent(content_, where_)) out.push_back(e.ToString());
        return out;
    }

    // The level in both places the table keeps it.
    void ChangeLevel(std::size_t i, const std::function<void(LevelData&)>& change) {
        change(content_.levels.levelsList[i]);
        // Works because levelsList holds two levels per region in region order: i = 3 gives region
        // 3 / 2 = 1 and level 3 % 2 = 1, the Design level of Friuli.
        change(content_.regions.regionsList[i / 2].levels[i % 2]);
    }

    // The tables under test; a test edits them directly, apart from levels, which go through
    // ChangeLevel.
    GameContent content_;
    // Line numbers for the entries of content_, matched by index, and the loaded flags that tell
    // which tables may be checked.
    ContentLocations where_;
};

}  // namespace

// The baseline for the other tests: if this fails, their expected lists cannot be relied on
// either, because they assume no errors beyond the ones they cause.
TEST_F(ContentValidator, TheFixtureIsClean) {
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(ContentValidator, CatchesALevelWhoseCardsCannotBeAskedInTheQuiz) {
    // Friuli Design keeps its two places, but only three Design places remain in all.
    content_.pills.pills[8].pillType = "Opera";  // 0104
    // Veneto Art's places are fine; its only quiz type becomes unavailable.
    EXPECT_EQ(
        Errors(),
        (std::vector<std::string>{
            // Each remaining Design place is also a right answer short of wrong ones.
            "Pills.csv:4: card 0003 can be asked in the quiz (type \"Luogo\") but has 2 "
            "other card(s) of that type and Design for wrong answers; the quiz needs three",
            "Pills.csv:6: card 0005 can be asked in the quiz (type \"Luogo\") but has 2 "
            "other card(s) of that type and Design for wrong answers; the quiz needs three",
            "Pills.csv:11: card 0105 can be asked in the quiz (type \"Luogo\") but has 2 "
            "other card(s) of that type and Design for wrong answers; the quiz needs three",
            "Levels.json:101: level \"Level_Veneto_Design\": no card of Veneto Design can be "
            "asked in the quiz (one of a type available for the quiz, with three other cards "
            "of that type and guardian as wrong answers)",
            "Levels.json:103: level \"Level_Friuli_Design\": no card of "
            "FriuliVeneziaGiulia Design can be asked in the quiz (one of a type available for "
            "the quiz, with three other cards of that type and guardian as wrong answers)",
        }));
    // Puts 0104 back before switching Luogo off, so the second part shows one cause alone. With no
    // type available, no card is a right answer short of wrong ones, and what remains is one error
    // for each of the four levels.
    content_.pills.pills[8].pillType = "Luogo";
    content_.types.types[0].isAvailableForQuiz = false;
    EXPECT_EQ(Errors().size(), 4u) << "no level has a quiz card";
}

TEST_F(ContentValidator, CatchesAnUnsolvableLevel) {
    // Removes a tile between start and end, so no turning can join them. The limit is not reported
    // as well, since there is no minimum to compare it with.
    ChangeLevel(1, [](LevelData& l) { l.Tiles()(0, 2) = {ETile::None, EOrientation::North}; });
    EXPECT_EQ(Errors(), std::vector<std::string>{
                            "Levels.json:101: level \"Level_Veneto_Design\" cannot be solved"});
}

TEST_F(ContentValidator, CatchesAParBelowTheProvenMinimum) {
    ChangeLevel(2, [](LevelData& l) { l.limitValue = 1; });
    EXPECT_EQ(Errors(),
              std::vector<std::string>{
                  "Levels.json:102: level \"Level_Friuli_Art\": par 1 is below the proven "
                  "minimum of 2 taps"});
    // A time limit is seconds, not taps: three seconds a tap of the minimum.
    ChangeLevel(2, [](LevelData& l) {
        l.limit = ELimit::Time;
        // Two taps at 3 seconds each make 6 seconds, so 5 fails by one and 6, set further down, is
        // the lowest limit that passes.
        l.limitValue = 5;
    });
    EXPECT_EQ(Errors(),
              std::vector<std::string>{
                  "Levels.json:102: level \"Level_Friuli_Art\": 5 seconds are below the proven "
                  "minimum of 2 taps at 3 seconds a tap"});
    ChangeLevel(2, [](LevelData& l) { l.limitValue = 6; });
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(ContentValidator, CatchesBrokenLevels) {
    // Without a start tile this level yields one error; neither the solvability nor the limit is
    // reported on top.
    ChangeLevel(0, [](LevelData& l) { l.Tiles()(0, 0) = {ETile::None, EOrientation::North}; });
    ChangeLevel(1, [](LevelData& l) {
        // North and South both count as lying along the column, since a straight looks the same
        // after half a turn, so no tap is left to do.
        l.Tiles()(0, 1).orientation = EOrientation::North;
        l.Tiles()(0, 2).orientation = EOrientation::South;
    });
    // A limit of 0 breaks two separate rules, the lower bound of 1 and the two-tap minimum, and
    // both are reported.
    ChangeLevel(3, [](LevelData& l) { l.limitValue = 0; });
    EXPECT_EQ(Errors(),
              (std::vector<std::string>{
                  "Levels.json:100: level \"Level_Veneto_Art\": Missing start tile",
                  "Levels.json:101: level \"Level_Veneto_Design\" is already solved at the start",
                  "Levels.json:103: level \"Level_Friuli_Design\": LimitValue 0 must be at least 1",
                  "Levels.json:103: level \"Level_Friuli_Design\": par 0 is below the proven "
                  "minimum of 2 taps",
              }));
}

TEST_F(ContentValidator, CatchesDuplicateAndReservedIds) {
    ChangeLevel(3, [](LevelData& l) { l.id = "Level_Veneto_Art"; });
    content_.regions.regionsList[1].id = "PersistentData";
    // A region takes the id of a level here: levels and regions share one set of ids, so the clash
    // is found across the two kinds.
    content_.regions.regionsList[0].id = "Level_Friuli_Art";
    // The credit is renamed along with the card; otherwise the credits would be out of step and
    // add an error of their own.
    content_.pills.pills[4].id = content_.sources.sources[4].id = "0002";
    EXPECT_EQ(Errors(),
              (std::vector<std::string>{
                  "Levels.json:103: Id \"Level_Veneto_Art\" is used twice (also at line 100)",
                  "Levels.json:10: Id \"Level_Friuli_Art\" is used twice (also at line 102)",
                  "Levels.json:50: region Id \"PersistentData\" is reserved for the player record",
                  "Pills.csv:6: card Id 0002 is used twice (also at line 3)",
              }));
}

TEST_F(ContentValidator, CatchesBrokenCardReferences) {
    content_.pills.pills[1].pillType = "Statua";           // no such type
    content_.pills.pills[2].isLevelPill = false;           // Veneto Design loses its card
    content_.pills.pills[3].guardian = EGuardian::Nature;  // a pair without a level
    // A second card marked true for Friuli Design. As a fifth Luogo place of Design it leaves that
    // group's quiz checks satisfied.
    content_.pills.pills.push_back({"0006", F, EGuardian::Design, "Luogo", "Trieste", true});
    content_.sources.sources.push_back({"0006", "Zentaro illustration", "en.wikipedia.org/wiki/X"});
    where_.pillLines.push_back(7);
    where_.sourceLines.push_back(7);
    EXPECT_EQ(
        Errors(),
        (std::vector<std::string>{
            "Pills.csv:3: card 0002 has type \"Statua\", which Types.csv does not list",
            "Pills.csv:5: card 0004 is for FriuliVeneziaGiulia Nature, which has no level",
            "Pills.csv:7: card 0006 is a second IsLevelPill card for FriuliVeneziaGiulia "
            "Design (also at line 6)",
            "Levels.json:101: level \"Level_Veneto_Design\" has no IsLevelPill card in Pills.csv",
            "Levels.json:102: level \"Level_Friuli_Art\" has no IsLevelPill card in Pills.csv",
            // With 0002 gone, three Art places are left: no Art pair can be asked.
            "Pills.csv:7: card 0101 can be asked in the quiz (type \"Luogo\") but has 2 "
            "other card(s) of that type and Art for wrong answers; the quiz needs three",
            "Pills.csv:8: card 0102 can be asked in the quiz (type \"Luogo\") but has 2 "
            "other card(s) of that type and Art for wrong answers; the quiz needs three",
            "Pills.csv:9: card 0103 can be asked in the quiz (type \"Luogo\") but has 2 "
            "other card(s) of that type and Art for wrong answers; the quiz needs three",
            "Levels.json:100: level \"Level_Veneto_Art\": no card of Veneto Art can be asked in "
            "the quiz (one of a type available for the quiz, with three other cards of that type "
            "and guardian as wrong answers)",
            "Levels.json:102: level \"Level_Friuli_Art\": no card of FriuliVeneziaGiulia Art can "
            "be asked in the quiz (one of a type available for the quiz, with three other cards of "
            "that type and guardian as wrong answers)",
            "Sources.csv:7: credit 0006: Url \"en.wikipedia.org/wiki/X\" is not an "
            "http(s) address",
        }));
}

TEST_F(ContentValidator, CatchesCreditsOutOfStepWithCards) {
    // The swap puts both credit 2 and credit 3 out of place, yet one error is expected: the first
    // mismatch is reported and the rest of the order is not.
    std::swap(content_.sources.sources[1], content_.sources.sources[2]);
    // The missing tenth credit is a fault of the table as a whole, so its error carries no line.
    content_.sources.sources.pop_back();
    EXPECT_EQ(Errors(),
              (std::vector<std::string>{
                  "Sources.csv:3: credit 2 has Id 0003 but card 2 of Pills.csv (line 3) is "
                  "0002: credits must list the cards in the same order",
                  "Sources.csv: 9 credits for 10 cards in Pills.csv",
              }));
}

TEST_F(ContentValidator, CatchesNameProblems) {
    auto& names = content_.levels.levelNamesList;
    names[1].guardian = EGuardian::Food;  // orphan, and Veneto Design loses its name
    names[3].name = "";
    names.push_back(names[0]);
    where_.nameLines.push_back(6);
    EXPECT_EQ(Errors(),
              (std::vector<std::string>{
                  "Names.csv:3: name \"Name of Level_Veneto_Design\" is for Veneto Food, which "
                  "has no level",
                  "Names.csv:5: the name of FriuliVeneziaGiulia Design is empty",
                  "Names.csv:6: a second name for Veneto Art (also at line 2)",
                  "Levels.json:101: level \"Level_Veneto_Design\" has no name in Names.csv",
              }));
}

TEST_F(ContentValidator, CatchesSortOrderAndSizeProblems) {
    // The regions now run 0, 2, a gap; the levels of Veneto, changed next, run 0, 0, a repeat.
    // Each error gives the value that was due at that place, 1 in both cases.
    content_.regions.regionsList[1].sortOrder = 2;
    ChangeLevel(1, [](LevelData& l) { l.sortOrder = 0; });
    content_.regions.regionsList[0].lastLevelStarsNeeded = 4;
    EXPECT_EQ(Errors(),
              (std::vector<std::string>{
                  "Levels.json:50: region FriuliVeneziaGiulia has SortOrder 2 where 1 is due: "
                  "region sort orders run 0, 1, 2, ... without gaps or repeats",
                  "Levels.json:101: level \"Level_Veneto_Design\" has SortOrder 0 where 1 is due: "
                  "the levels of Veneto run 0, 1, 2, ... without gaps or repeats",
                  "Regions.json:2: region Veneto needs 4 stars for its last level, but its other "
                  "levels give at most 3",
              }));
    // The faults from above are still in place, so this part looks for one message in the list and
    // does not compare the whole.
    content_.settings.levelsPerRegion = 5;
    const auto errors = Errors();
    EXPECT_NE(std::find(errors.begin(), errors.end(),
                        "Levels.json:10: region Veneto has 2 levels; levelsPerRegion in "
                        "GeneralSettings.json is 5"),
              errors.end());
}

TEST_F(ContentValidator, CatchesTwoLevelsForOnePair) {
    // Only the guardian changes, so Friuli has two Art levels and no Design level. The name and
    // the two cards for Friuli Design then point at a pair without a level, which is why one edit
    // gives four errors.
    ChangeLevel(3, [](LevelData& l) { l.guardian = EGuardian::Art; });
    EXPECT_EQ(Errors(),
              (std::vector<std::string>{
                  "Levels.json:103: level \"Level_Friuli_Design\" is a second level for "
                  "FriuliVeneziaGiulia Art after level \"Level_Friuli_Art\" (also at line 102)",
                  "Names.csv:5: name \"Name of Level_Friuli_Design\" is for FriuliVeneziaGiulia "
                  "Design, which has no level",
                  "Pills.csv:6: card 0005 is for FriuliVeneziaGiulia Design, which has no level",
                  "Pills.csv:11: card 0105 is for FriuliVeneziaGiulia Design, which has no level",
              }));
}

TEST_F(ContentValidator, SkipsChecksOfTablesThatDidNotLoad) {
    content_.regions.regionsList[0].lastLevelStarsNeeded = 99;  // Regions.json did not load
    where_.loaded.regions = false;
    // An unlisted type, which would be an error if the type table counted as loaded. It also takes
    // a Luogo card from Art, so the quiz checks have to stay silent too.
    content_.pills.pills[1].pillType = "Statua";
    content_.levels.levelNamesList.clear();
    where_.loaded.types = false;
    where_.loaded.names = false;
    EXPECT_EQ(Errors(), std::vector<std::string>{});
    // With the levels gone, every card would belong to a pair without a level; the cleared flag
    // has to hold those errors back.
    where_.loaded.levels = false;
    content_.levels.levelsList.clear();
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(ContentValidator, WorksWithoutLocations) {
    content_.types.types.clear();
    // Called without where_, so errors name the file but no line: "Pills.csv: card" where the
    // other tests see "Pills.csv:3: card".
    const ContentErrors errors = ValidateContent(content_);
    // Ten cards of unknown types and four levels without a quiz card.
    ASSERT_EQ(errors.size(), 14u);
    EXPECT_EQ(errors[0].ToString(),
              "Pills.csv: card 0001 has type \"Opera\", which Types.csv does not list");
}
