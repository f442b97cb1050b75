// The levels' surroundings table: each row gives one level its category; a
// broken row is reported at its line and gives nothing, a level left out is
// named, and the shipped table covers every shipped level.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/content/ContentLoader.hpp"
#include "rules/content/LevelEnvironments.hpp"

namespace zt::game {
namespace {

// Both levels start with no environment, so a test can tell a level that a row has set from one
// that was left alone.
std::vector<LevelData> TwoLevels() {
    std::vector<LevelData> levels(2);
    levels[0].id = "Level_A";
    levels[1].id = "Level_B";
    return levels;
}

TEST(LevelEnvironments, EachRowSetsItsLevel) {
    auto levels = TwoLevels();
    ContentErrors errors;
    EXPECT_TRUE(ApplyLevelEnvironments("Level,Environment\nLevel_A,Seashore\nLevel_B,night\n",
                                       "Env.csv", levels, errors));
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(levels[0].environment, EEnvironmentCategory::Seashore);
    EXPECT_EQ(levels[1].environment, EEnvironmentCategory::Night);
}

TEST(LevelEnvironments, ABrokenRowIsReportedAtItsLine) {
    struct Case {
        const char* row;
        const char* message;
    };
    const Case cases[] = {
        {"Level_C,City", "Env.csv:3: no level Level_C"},
        {"Level_A,Desert",
         "Env.csv:3: Level_A: \"Desert\" is no environment (None, City, Seashore, Wind, Trees, "
         "Night)"},
        {"Level_A,2",
         "Env.csv:3: Level_A: \"2\" is no environment (None, City, Seashore, Wind, "
         "Trees, Night)"},
        {"Level_B,City", "Env.csv:3: Level_B given twice (also at line 2)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        auto levels = TwoLevels();
        ContentErrors errors;
        const std::string text = std::string("Level,Environment\nLevel_B,Wind\n") + c.row + "\n";
        EXPECT_FALSE(ApplyLevelEnvironments(text, "Env.csv", levels, errors));
        ASSERT_FALSE(errors.empty());
        // Level_A gets no valid row in these cases, so just the first error is compared; a further
        // one about the level left out does not fail the test.
        EXPECT_EQ(errors.front().ToString(), c.message);
        EXPECT_EQ(levels[1].environment, EEnvironmentCategory::Wind);
    }
}

TEST(LevelEnvironments, ALevelLeftOutIsNamed) {
    auto levels = TwoLevels();
    ContentErrors errors;
    EXPECT_FALSE(
        ApplyLevelEnvironments("Level,Environment\nLevel_A,City\n", "Env.csv", levels, errors));
    ASSERT_EQ(errors.size(), 1u);
    // No row exists to point at, so the message carries the file name without a line.
    EXPECT_EQ(errors[0].ToString(), "Env.csv: Level_B has no environment");
    EXPECT_FALSE(levels[1].environment.has_value());
}

TEST(LevelEnvironments, EveryShippedLevelHasOne) {
    GameContent content;
    ContentErrors errors;
    ASSERT_TRUE(LoadContent(std::string(ZT_SOURCE_DIR) + "/data", content, errors));
    for (const LevelData& level : content.levels.levelsList)
        EXPECT_TRUE(level.environment.has_value()) << level.id;
}

}  // namespace
}  // namespace zt::game
