// The level generator: reproducible, every level it makes proven and within its
// plan, and the shipped file exactly what the recorded seed gives.

#include "rules/board/LevelGenerator.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "board/ToolTestUtil.hpp"
#include "rules/board/LevelSearch.hpp"
#include "rules/board/LevelSolver.hpp"
#include "rules/content/RegionsLoader.hpp"

using namespace zt;
using namespace zt::game;

namespace {

// Binary mode keeps the line ends as they are, which matters because Levels.json is compared byte
// for byte. A file that cannot be opened gives an empty string, so the failure shows up in the
// caller's parsing or comparison.
std::string ReadData(const std::string& name) {
    std::ifstream in(std::string(ZT_SOURCE_DIR) + "/data/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Serves the test that checks levels against their plans, where any fixed order of the regions
// will do.
std::vector<ERegionType> EnumOrder() {
    const auto all = AllValues<ERegionType>();
    return {all.begin(), all.end()};
}

// Gives the regions in the order of their sortOrder, which the regeneration test passes to the
// generator along with the seed. The stable sort keeps regions with equal values in file order, so
// the result is the same on each run.
std::vector<ERegionType> ShippedOrder() {
    std::vector<RegionSettingsEntry> entries;
    ContentErrors errors;
    // EXPECT rather than ASSERT, because a fatal gtest assertion can only be used in a function
    // that returns void.
    EXPECT_TRUE(ParseRegionsFile(ReadData("Regions.json"), "Regions.json", entries, errors));
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return a.sortOrder < b.sortOrder; });
    std::vector<ERegionType> order;
    for (const auto& e : entries) order.push_back(e.region);
    return order;
}

}  // namespace

// The written text is compared instead of the structures, so a difference anywhere in what the
// file stores is seen. Only the seed changes between the second and the third text; the region
// order stays the same.
TEST(LevelGenerator, SameSeedSameFileOtherSeedOtherLevels) {
    const std::vector<ERegionType> order = {ERegionType::Veneto, ERegionType::Lazio};
    const std::string a = WriteLevelSource(ToLevelSource(GenerateAllLevels(7, order)));
    const std::string b = WriteLevelSource(ToLevelSource(GenerateAllLevels(7, order)));
    const std::string c = WriteLevelSource(ToLevelSource(GenerateAllLevels(8, order)));
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

// What the game reads back is what was generated.
TEST(LevelGenerator, WrittenSourceReadsBackAsTheSameLevels) {
    const auto levels = GenerateAllLevels(11, {ERegionType::Toscana, ERegionType::Umbria});
    std::vector<LevelSourceRegion> regions;
    ContentErrors errors;
    ASSERT_TRUE(
        ParseLevelSource(WriteLevelSource(ToLevelSource(levels)), "g.json", regions, errors));
    // The sizes are asserted before the indexing below, so a short result ends the test instead of
    // reading past the end.
    ASSERT_EQ(regions.size(), 2u);
    EXPECT_EQ(regions[0].id, "Region_Toscana");
    EXPECT_EQ(regions[1].sortOrder, 1);
    ASSERT_EQ(regions[1].levels.size(), 5u);
    const LevelData& read = regions[1].levels[3];
    // The generator returns a flat list with five levels to a region, so level 3 of region 1 is at
    // 1 * 5 + 3 = 8.
    const LevelData& made = levels[8].level;
    EXPECT_EQ(read.id, "Level_Umbria_Food");
    EXPECT_EQ(read.Tiles(), made.Tiles());
    EXPECT_EQ(read.limit, made.limit);
    EXPECT_EQ(read.limitValue, made.limitValue);
    EXPECT_EQ(read.difficulty, made.difficulty);
    EXPECT_EQ(read.totalDimensions, made.totalDimensions);
    EXPECT_EQ(read.activeDimensions, made.activeDimensions);
}

// Several seeds, the whole game each: every level is what its plan asked for.
TEST(LevelGenerator, EveryLevelIsProvenAndFollowsItsPlan) {
    // Enum order gives 20 regions of five levels, hence 100 levels for each seed.
    for (const std::uint64_t seed : {1u, 99u, 31337u}) {
        const auto levels = GenerateAllLevels(seed, EnumOrder());
        ASSERT_EQ(levels.size(), 100u);
        std::set<std::string> ids;
        for (std::size_t i = 0; i < levels.size(); ++i) {
            const GeneratedLevel& g = levels[i];
            const LevelData& level = g.level;
            SCOPED_TRACE(level.id + " seed " + std::to_string(seed));
            // The flat index is split back into region and place within it: level 37 is place 2 of
            // region 7, and PlanLevel must give the plan that level was made from.
            const LevelPlan plan =
                PlanLevel(static_cast<std::int32_t>(i / 5), static_cast<std::int32_t>(i % 5));
            // insert reports false for an id already in the set, so this checks that ids are
            // unique across the whole game.
            EXPECT_TRUE(ids.insert(level.id).second);
            EXPECT_EQ(level.activeDimensions, plan.active);
            EXPECT_EQ(level.limit, plan.limit);
            EXPECT_EQ(level.Tiles().Size(), level.totalDimensions);
            // A frame adds one column or one row, never both.
            const std::int32_t frame = level.totalDimensions.x - level.activeDimensions.x +
                                       level.totalDimensions.y - level.activeDimensions.y;
            // The extra columns and extra rows are added together, so a frame of one column and
            // one row would give 2 and fail.
            EXPECT_TRUE(frame == 0 || frame == 1);

            std::string message;
            ASSERT_TRUE(LevelSolver::IsValid(level, message)) << message;
            LevelSolver::Path primary, secondary;
            // A level must not come out already solved, or the player would have nothing to turn.
            EXPECT_FALSE(LevelSolver::IsSolved(level.Tiles(), primary, secondary));
            // The search runs again on the finished level, so the minimum the generator recorded
            // is checked, not taken over. The limit value is then worked out from this fresh
            // result.
            const LevelSearchResult best = FindMinimumTaps(level);
            ASSERT_TRUE(best.solvable);
            EXPECT_EQ(best.minimumTaps, g.minimumTaps);
            EXPECT_EQ(level.limitValue, ParFor(level.limit, best.minimumTaps, level.difficulty));
            Int2 at;
            // Only the answer whether a SecondaryEnd exists is compared with the plan; its
            // position in `at` is not used.
            EXPECT_EQ(LevelSolver::TryFindPosition(level.Tiles(), ETile::SecondaryEnd, at),
                      plan.secondaryEnd);
            // Inside a region the minimum must rise strictly. The first level of a region has no
            // predecessor there and is left out.
            if (i % 5 > 0) {
                EXPECT_GT(g.minimumTaps, levels[i - 1].minimumTaps);
            }
            // Five places back is the same place in the region before, where an equal minimum is
            // allowed. Level 12, for example, must need more taps than level 11 and at least as
            // many as level 7.
            if (i >= 5) {
                EXPECT_GE(g.minimumTaps, levels[i - 5].minimumTaps);
            }
        }
    }
}

TEST(LevelGenerator, PlansFitAPhoneAndGrowAlongTheGame) {
    // A zero area lets the first comparison pass. It is kept outside the loop because it compares
    // the first levels of successive regions, while `previous` starts again in each region.
    Int2 previousFirst{0, 0};
    for (std::int32_t r = 0; r < 20; ++r) {
        Int2 previous{0, 0};
        for (std::int32_t s = 0; s < 5; ++s) {
            const LevelPlan plan = PlanLevel(r, s);
            SCOPED_TRACE(std::to_string(r) + "/" + std::to_string(s));
            EXPECT_LE(plan.active.x, kMaxActiveArea.x);
            EXPECT_LE(plan.active.y, kMaxActiveArea.y);
            EXPECT_LE(plan.active.x, plan.active.y) << "portrait";
            // The active area may stay the same from one level to the next within a region, but it
            // may not shrink.
            EXPECT_GE(plan.active.x * plan.active.y, previous.x * previous.y);
            // Only the last of the five levels in a region asks for a SecondaryEnd.
            EXPECT_EQ(plan.secondaryEnd, s == 4);
            previous = plan.active;
            if (s == 0) {
                EXPECT_GE(plan.active.x * plan.active.y, previousFirst.x * previousFirst.y);
                previousFirst = plan.active;
            }
        }
    }
    // The first two levels of the game teach turning pieces: small and by moves.
    for (std::int32_t s = 0; s < 2; ++s) {
        EXPECT_EQ(PlanLevel(0, s).limit, ELimit::Moves);
        // At most 12 active cells, for example 3 by 4.
        EXPECT_LE(PlanLevel(0, s).active.x * PlanLevel(0, s).active.y, 12);
    }
}

TEST(LevelGenerator, ParRules) {
    struct Case {
        std::int32_t taps;
        EDifficulty difficulty;
        std::int32_t moves;
        std::int32_t seconds;
    };
    // The taps sit on both sides of each change of difficulty: 7 and 8, then 15 and 16. The moves
    // are the taps plus 3, 2 or 1 for Easy, Medium and Hard, and the seconds are three times the
    // moves: 15 taps at Medium give 17 moves and 51 seconds.
    const Case cases[] = {
        {2, EDifficulty::Easy, 5, 15},    {7, EDifficulty::Easy, 10, 30},
        {8, EDifficulty::Medium, 10, 30}, {15, EDifficulty::Medium, 17, 51},
        {16, EDifficulty::Hard, 17, 51},  {28, EDifficulty::Hard, 29, 87},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.taps);
        EXPECT_EQ(DifficultyForTaps(c.taps), c.difficulty);
        EXPECT_EQ(ParFor(ELimit::Moves, c.taps, c.difficulty), c.moves);
        EXPECT_EQ(ParFor(ELimit::Time, c.taps, c.difficulty), c.seconds);
        // The par for a timed level must not fall below the least time allowed for its taps.
        EXPECT_GE(ParFor(ELimit::Time, c.taps, c.difficulty), MinimumTimePar(c.taps));
    }
    // The slack falls as levels get harder.
    EXPECT_GT(ParSlack(EDifficulty::Easy), ParSlack(EDifficulty::Medium));
    EXPECT_GT(ParSlack(EDifficulty::Medium), ParSlack(EDifficulty::Hard));
}

TEST(LevelGenerator, ConfigFile) {
    struct Case {
        const char* text;
        bool ok;
        int line;
        const char* message;
    };
    const Case cases[] = {
        {R"({"seed": 12, "handEdited": ["Level_Veneto_Art"]})", true, 0, ""},
        {R"({"seed": 12})", true, 0, ""},
        {R"({"seed": -1})", false, 1, "\"seed\" must be a non-negative integer"},
        {"{\n\"seed\": \"12\"}", false, 2, "\"seed\" must be a non-negative integer"},
        {"{\"seed\": 1,\n \"handEdited\": [\"a\",\n 3]}", false, 3,
         "\"handEdited\" must be an array of level ids, not of an integer"},
        {R"([1, 2])", false, 1, "must be an object, not an array"},
        {"{\"seed\": 1,\n \"seed\": 2}", false, 2, "duplicate key \"seed\""},
        {R"({"seed": )", false, 1, "not valid JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        LevelGenerationConfig config;
        ContentErrors errors;
        EXPECT_EQ(ParseGenerationConfig(c.text, "g.json", config, errors), c.ok);
        if (c.ok) {
            // Both good texts carry seed 12, so one check serves them; their line and message are
            // not looked at.
            EXPECT_EQ(config.seed, 12u);
            EXPECT_TRUE(errors.empty());
        } else {
            // A bad file gives exactly one error. The assertion also guards the reads of errors[0]
            // below.
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_EQ(errors[0].file, "g.json");
            EXPECT_EQ(errors[0].line, c.line);
            EXPECT_NE(errors[0].message.find(c.message), std::string::npos) << errors[0].message;
        }
    }
}

// The recorded seed and the unlock order give back the shipped file, byte for
// byte; a level edited by hand would be listed and compared no further.
TEST(LevelGenerator, RecordedSeedRegeneratesTheShippedLevels) {
    LevelGenerationConfig config;
    ContentErrors errors;
    ASSERT_TRUE(ParseGenerationConfig(ReadData("levels-generation.json"), "levels-generation.json",
                                      config, errors));
    // The seed alone is not enough: the generator also takes the region order, which comes from
    // the shipped Regions.json.
    const auto regenerated = ToLevelSource(GenerateAllLevels(config.seed, ShippedOrder()));
    // Without edited levels the whole text can be compared, layout included, and the test ends
    // here.
    if (config.handEdited.empty()) {
        EXPECT_EQ(WriteLevelSource(regenerated), ReadData("Levels.json"));
        return;
    }
    std::vector<LevelSourceRegion> shipped;
    ASSERT_TRUE(ParseLevelSource(ReadData("Levels.json"), "Levels.json", shipped, errors));
    // The regenerated regions follow the unlock order, so the shipped ones are sorted too before
    // index r can mean the same region in both lists.
    shipped = OrderBySortOrder(std::move(shipped));
    ASSERT_EQ(shipped.size(), regenerated.size());
    for (std::size_t r = 0; r < shipped.size(); ++r) {
        ASSERT_EQ(shipped[r].levels.size(), regenerated[r].levels.size());
        for (std::size_t l = 0; l < shipped[r].levels.size(); ++l) {
            const LevelData& a = shipped[r].levels[l];
            const auto& edited = config.handEdited;
            // A level edited by hand is expected to differ, so it is skipped; the tiles and the
            // limit value of the others must still match the generator.
            if (std::find(edited.begin(), edited.end(), a.id) != edited.end()) continue;
            EXPECT_EQ(a.Tiles(), regenerated[r].levels[l].Tiles()) << a.id;
            EXPECT_EQ(a.limitValue, regenerated[r].levels[l].limitValue) << a.id;
        }
    }
}

TEST(LevelGeneratorTool, GenerateIsReproducibleAndRegeneratesTheShippedFile) {
    zt::game::test::ToolRun tool;
    ASSERT_EQ(tool.Run({"generate", "--seed", "5"}), 0) << tool.err;
    const std::string first = tool.out;
    // With --out the text goes to the file and standard output stays empty. The relative name ends
    // up in the tool's own directory, where the file is read back and must equal what the first
    // run printed.
    ASSERT_EQ(tool.Run({"generate", "--seed", "5", "--out", "levels.json"}), 0) << tool.err;
    EXPECT_TRUE(tool.out.empty());
    std::ifstream in(tool.Dir() + "/levels.json", std::ios::binary);
    std::stringstream written;
    written << in.rdbuf();
    EXPECT_EQ(written.str(), first);
    std::vector<LevelSourceRegion> regions;
    ContentErrors errors;
    ASSERT_TRUE(ParseLevelSource(first, "out", regions, errors));
    EXPECT_EQ(regions.size(), 20u);

    // Without --seed, the seed comes from the generation config in the data directory, so the
    // output must be the shipped file itself.
    ASSERT_EQ(tool.Run({"generate", "--data", std::string(ZT_SOURCE_DIR) + "/data"}), 0)
        << tool.err;
    EXPECT_EQ(tool.out, ReadData("Levels.json"));
}

TEST(LevelGeneratorTool, GenerateRefusesBadArguments) {
    zt::game::test::ToolRun tool;
    // Each of these must fail with exit code 2, a message on the error stream and no output, so a
    // refused call cannot be mistaken for a generated file.
    const std::vector<std::vector<std::string>> bad = {
        {"generate"},
        {"generate", "--seed"},
        {"generate", "--seed", "x1"},
        {"generate", "--seed", "-3"},
        {"generate", "--seed", "1", "--colour", "red"},
        {"generate", "--seed", "1", "--data", "."},
        {"generate", "--data", "."},  // no levels-generation.json here
        {"generate", "--seed", "1", "--regions", "absent.json"},
    };
    for (const auto& args : bad) {
        SCOPED_TRACE(args.back());
        EXPECT_EQ(tool.Run(args), 2);
        EXPECT_TRUE(tool.out.empty());
        EXPECT_FALSE(tool.err.empty());
    }
    // The config now exists but its seed is a string, so the call gets past the absent file and
    // must fail on the content, naming the file.
    tool.Write("levels-generation.json", R"({"seed": "one"})");
    EXPECT_EQ(tool.Run({"generate", "--data", "."}), 2);
    EXPECT_NE(tool.err.find("levels-generation.json"), std::string::npos) << tool.err;
}

TEST(LevelGeneratorTool, ReportTablesEveryLevelAndTheCurve) {
    zt::game::test::ToolRun tool;
    ASSERT_EQ(tool.Run({"levels-report", std::string(ZT_SOURCE_DIR) + "/data"}), 0) << tool.err;
    EXPECT_NE(tool.out.find("| Region | Guardian | Size | Pieces | Min taps | Par | Limit | "
                            "Difficulty |"),
              std::string::npos);
    EXPECT_NE(tool.out.find("| Veneto | Art | "), std::string::npos) << tool.out;
    EXPECT_NE(tool.out.find("| Lazio | Nature | "), std::string::npos);
    EXPECT_NE(tool.out.find("100 levels: "), std::string::npos);
    EXPECT_NE(tool.out.find("Minimum taps rise inside every region: yes."), std::string::npos);

    // An unsolvable level is reported and makes the answer negative.
    tool.Write("one.json",
               R"([{"Id": "Region_Veneto", "Region": "Veneto", "SortOrder": 0, "Levels": [
                 {"Id": "L", "SortOrder": 0, "Difficulty": "Easy", "Guardian": "Art",
                  "Limit": "Moves", "LimitValue": 3, "TotalDimensions": {"x": 1, "y": 3},
                  "ActiveDimensions": {"x": 1, "y": 3}, "Tiles": [[
                    {"Tile": "Start", "Orientation": "North"}, {"Tile": "None", "Orientation": "North"},
                    {"Tile": "PrimaryEnd", "Orientation": "North"}]]}]}])");
    // The gap between Start and PrimaryEnd cannot be bridged, because the column has no piece to
    // turn, which is also why its Pieces entry is 0. Exit code 1 means that the report was made
    // and the answer is negative; the calls below return 2 because no report could be made.
    EXPECT_EQ(tool.Run({"levels-report", "one.json"}), 1) << tool.err;
    EXPECT_NE(tool.out.find("| Veneto | Art | 1x3 | 0 | unsolvable | 3 | Moves | Easy |"),
              std::string::npos)
        << tool.out;
    EXPECT_EQ(tool.Run({"levels-report"}), 2);
    EXPECT_EQ(tool.Run({"levels-report", "absent.json"}), 2);
    tool.Write("broken.json", "[{");
    EXPECT_EQ(tool.Run({"levels-report", "broken.json"}), 2);
    EXPECT_NE(tool.err.find("broken.json"), std::string::npos);
}
