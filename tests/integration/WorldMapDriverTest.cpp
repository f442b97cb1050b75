// The world map driven as a player would, from a fresh save: past the first
// start the map waits with every region listed in its state; a tap on the
// first region flies the camera there (the driver waits for it) and opens its
// popup, whose Enter leads into the region map. A locked region's popup opens
// too, with Enter disabled, and the back key closes it. Arrows and Enter alone
// reach the same popup.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Driver.hpp"

namespace {

using nlohmann::json;

class WorldMapDriver : public zt::test::DrivenGameTest {
protected:
};

TEST_F(WorldMapDriver, FromAFreshSaveTheFirstRegionsPopupLeadsIntoItsMap) {
    zt::test::Driver game;
    ASSERT_TRUE(ReachMap(game));
    const json map = game.Dump();
    std::set<std::string> regions;
    for (const json& e : map["elements"]) {
        if (e.value("kind", "") != "region") continue;
        regions.insert(e.value("region", ""));
        EXPECT_EQ(e["id"], "region:" + e.value("region", ""));
        EXPECT_TRUE(e["enabled"].get<bool>()) << e;
    }
    EXPECT_EQ(regions.size(), 20u) << map;
    EXPECT_EQ(zt::test::RegionState(map, "Veneto"), "unlocked");
    EXPECT_EQ(zt::test::RegionState(map, "Lombardia"), "locked");

    ASSERT_TRUE(TapAndSettle(game, "region:Veneto"));
    const json open = game.Dump();
    ASSERT_NE(zt::test::FindElement(open, "popup:Region"), nullptr) << open;
    const json* title = zt::test::FindElement(open, "label:Title");
    ASSERT_NE(title, nullptr) << open;
    EXPECT_EQ((*title)["text"], "Veneto");
    const json* stars = zt::test::FindElement(open, "label:Stars");
    ASSERT_NE(stars, nullptr) << open;
    EXPECT_EQ((*stars)["text"], "0/15");
    // Under the popup the map takes no tap.
    EXPECT_FALSE((*zt::test::FindElement(open, "region:Lombardia"))["enabled"].get<bool>());

    ASSERT_TRUE(TapAndSettle(game, "button:UI/RegionSummary/Enter"));
    EXPECT_EQ(State(game), "RegionMap");
    EXPECT_EQ(game.Finish(true), 0) << Log();
}

TEST_F(WorldMapDriver, ALockedRegionsPopupHasEnterDisabledAndTheBackKeyClosesIt) {
    zt::test::Driver game;
    ASSERT_TRUE(ReachMap(game));
    ASSERT_TRUE(TapAndSettle(game, "region:Sicilia"));
    const json open = game.Dump();
    ASSERT_NE(zt::test::FindElement(open, "popup:Region"), nullptr) << open;
    EXPECT_EQ((*zt::test::FindElement(open, "label:Title"))["text"], "Sicily");
    const json* enter = zt::test::FindElement(open, "button:UI/RegionSummary/Enter");
    ASSERT_NE(enter, nullptr) << open;
    EXPECT_FALSE((*enter)["enabled"].get<bool>());
    // A tap on it changes nothing.
    ASSERT_EQ(game.Send(zt::test::TapCommand(*enter)), "ok");
    ASSERT_EQ(game.Send("settle"), "ok");
    EXPECT_EQ(State(game), "WorldMap");

    ASSERT_EQ(game.Send("key Escape"), "ok");
    ASSERT_EQ(game.Send("settle"), "ok");
    const json closed = game.Dump();
    EXPECT_EQ(zt::test::FindElement(closed, "popup:Region"), nullptr) << closed;
    EXPECT_EQ(closed.value("state", ""), "WorldMap");
    // The map takes taps again where the camera left it.
    EXPECT_TRUE((*zt::test::FindElement(closed, "region:Sicilia"))["enabled"].get<bool>());
    EXPECT_EQ(game.Finish(true), 0) << Log();
}

TEST_F(WorldMapDriver, ArrowsAndEnterAloneOpenARegion) {
    zt::test::Driver game;
    ASSERT_TRUE(ReachMap(game));
    // The first arrow takes the map's focus (on the region to play), the next moves it.
    ASSERT_EQ(game.Send("key Down"), "ok");
    const json first = game.Dump();
    const json* focus = zt::test::FindElement(first, "focus:map");
    ASSERT_NE(focus, nullptr) << first;
    EXPECT_EQ((*focus)["region"], "Veneto");
    EXPECT_TRUE((*focus)["selected"].get<bool>());
    ASSERT_EQ(game.Send("key Down"), "ok");
    EXPECT_NE((*zt::test::FindElement(game.Dump(), "focus:map"))["region"], "Veneto");
    ASSERT_EQ(game.Send("key Up"), "ok");
    ASSERT_EQ(game.Send("key Return"), "ok");
    ASSERT_EQ(game.Send("settle"), "ok");
    const json open = game.Dump();
    ASSERT_NE(zt::test::FindElement(open, "popup:Region"), nullptr) << open;
    const json* title = zt::test::FindElement(open, "label:Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ((*title)["text"], "Veneto") << "down to its southern neighbour and back up";
    // In the popup the keys reach its own buttons, not the screen's under it.
    ASSERT_EQ(game.Send("key Down"), "ok");
    ASSERT_EQ(game.Send("key Return"), "ok");
    ASSERT_EQ(game.Send("settle"), "ok");
    const json after = game.Dump();
    EXPECT_EQ(zt::test::FindElement(after, "popup:Settings"), nullptr) << after;
    EXPECT_EQ(after.value("state", ""), "RegionMap") << after;
    EXPECT_EQ(game.Finish(true), 0) << Log();
}

}  // namespace
