/*
 * Checks the two builders that turn the content tables into per-game data: BuildSaveTables makes
 * one locked record per region and level, and BuildRegionContents gathers the cards, images and
 * level previews of one region. Both are fed the fixture content, whose tables are deliberately
 * out of order, so the tests can tell sorting from plain copying.
 */
#include <gtest/gtest.h>

#include "ProgressFixture.hpp"
#include "rules/progress/RegionContents.hpp"
#include "rules/progress/SaveTables.hpp"

namespace zt::game::testing {
namespace {

using R = ERegionType;

TEST(SaveTables, RegionsBySortOrderLevelsInTableOrder) {
    const GameContent content = MakeFixtureContent();
    SaveTables tables = BuildSaveTables(content);

    const auto& regions = tables.regionSaves.regionSaves;
    ASSERT_EQ(regions.size(), 3u);
    // The content lists Lombardia first; sort orders 0, 1, 2 put Veneto ahead of it.
    EXPECT_EQ(regions[0].first, R::Veneto);
    EXPECT_EQ(regions[1].first, R::Lombardia);
    EXPECT_EQ(regions[2].first, R::Lazio);
    EXPECT_EQ(regions[1].second.id, "region_Lombardia");
    EXPECT_EQ(regions[1].second.lockContent.Id(), "region_Lombardia");

    const auto& levels = tables.levelSaves.levelSaves;
    ASSERT_EQ(levels.size(), content.levels.levelsList.size());
    for (std::size_t i = 0; i < levels.size(); ++i) {
        EXPECT_EQ(levels[i].id, content.levels.levelsList[i].id);
        EXPECT_EQ(levels[i].lockContent.Id(), content.levels.levelsList[i].id);
        // Records start locked without exception; opening Veneto is left to Progression's
        // FirstStart.
        EXPECT_FALSE(levels[i].lockContent.unlocked || levels[i].lockContent.completed);
        EXPECT_EQ(levels[i].lockContent.stars, 0);
    }

    // Registration order: regions, then levels.
    const auto data = tables.regionSaves.GetData();
    ASSERT_EQ(data.size(), 3u);
    EXPECT_EQ(data[0]->Id(), "region_Veneto");
    // Levels are not sorted: the fixture lists each region's levels as 2, 0, 4, 1, 3, so level 2
    // comes first.
    EXPECT_EQ(tables.levelSaves.GetData().front()->Id(), "Veneto_2");
}

TEST(SaveTables, RegionListedTwiceGetsOneRecord) {
    // Has to exist before the tables are built, or the line about the duplicate would be missed.
    LogCapture log;
    GameContent content = MakeFixtureContent();
    RegionData again("region_again", R::Veneto, 5, {});
    content.regions.regionsList.push_back(again);
    const SaveTables tables = BuildSaveTables(content);
    ASSERT_EQ(tables.regionSaves.regionSaves.size(), 3u);
    // The entry with sort order 0 keeps the record, and the later one with 5 is reported and
    // dropped.
    EXPECT_EQ(tables.regionSaves.Find(R::Veneto)->id, "region_Veneto");
    EXPECT_EQ(log.errors.size(), 1u);
}

TEST(SaveTables, EmptyContent) {
    const SaveTables tables = BuildSaveTables(GameContent{});
    EXPECT_TRUE(tables.regionSaves.regionSaves.empty());
    EXPECT_TRUE(tables.levelSaves.levelSaves.empty());
}

TEST(RegionContents, BundleOfOneRegion) {
    const GameContent content = MakeFixtureContent();
    const RegionContents bundle = BuildRegionContents(content, R::Veneto);
    EXPECT_EQ(bundle.region, R::Veneto);

    std::vector<std::string> ids;
    for (const auto& p : bundle.pills) {
        EXPECT_EQ(p.region, R::Veneto);
        ids.push_back(p.id);
    }
    // 0005 and 0006 belong to other regions. 0007 stays although its type "monument" differs in
    // case from the table's "Monument", so the type does not filter cards here.
    EXPECT_EQ(ids, (std::vector<std::string>{"0001", "0002", "0003", "0004", "0007", "0008"}));
    ASSERT_EQ(bundle.pillImages.size(), 6u);
    EXPECT_EQ(bundle.pillImages.at("0004"), "pill:0004");
    EXPECT_EQ(bundle.pillImageNotFound, "pill:notfound");

    ASSERT_EQ(bundle.levelPreviews.size(), 5u);
    for (const auto& preview : bundle.levelPreviews) {
        EXPECT_EQ(preview.region, R::Veneto);
        // The guardian's number can stand in for the sort order because the fixture gives both the
        // same value.
        EXPECT_EQ(preview.levelPreview,
                  "preview:" + LevelId(R::Veneto, static_cast<int>(preview.guardian)));
    }

    // The fixture has no cards or levels for Sicilia: the bundle comes back empty but still
    // carries the fallback image.
    const RegionContents none = BuildRegionContents(content, R::Sicilia);
    EXPECT_TRUE(none.pills.empty());
    EXPECT_TRUE(none.levelPreviews.empty());
    EXPECT_EQ(none.pillImageNotFound, "pill:notfound");
}

}  // namespace
}  // namespace zt::game::testing
