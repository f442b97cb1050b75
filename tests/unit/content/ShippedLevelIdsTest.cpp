// The ids of the shipped regions and levels are the keys of the players' save
// records: they must stay exactly as listed in ShippedLevelIds.txt.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "content/ContentTestUtil.hpp"
#include "rules/board/LevelSource.hpp"

using namespace zt;
using namespace zt::game;

namespace {

std::vector<std::string> ListedIds() {
    std::ifstream in(std::string(ZT_SOURCE_DIR) + "/tests/unit/content/ShippedLevelIds.txt");
    std::vector<std::string> ids;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line[0] != '#') ids.push_back(line);
    }
    return ids;
}

}  // namespace

TEST(ShippedLevelIds, MatchTheCheckedInList) {
    const std::string file = zt::test::DataDir() + "/Levels.json";
    std::vector<LevelSourceRegion> regions;
    ContentErrors errors;
    ASSERT_TRUE(ParseLevelSource(zt::test::ReadAll(file), file, regions, errors));
    std::vector<std::string> ids;
    for (const LevelSourceRegion& region : OrderBySortOrder(std::move(regions))) {
        ids.push_back(region.id);
        for (const LevelData& level : region.levels) ids.push_back(level.id);
    }
    const std::vector<std::string> listed = ListedIds();
    ASSERT_EQ(listed.size(), 120u) << "20 regions, 5 levels each";
    EXPECT_EQ(ids, listed);
}
