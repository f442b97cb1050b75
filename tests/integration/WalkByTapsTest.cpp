// The real zentaro program walked by taps, headless, the way a player would,
// tapping what the screen lists: the world map's settings button opens the
// settings, its story button plays the intro, the intro's skip button returns
// to the map, where the first region's popup opens the region. Screenshots of the map and
// the settings are kept.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "Driver.hpp"
#include "RunZentaro.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class WalkByTaps : public zt::test::DrivenGameTest {
protected:
    void SetUp() override {
        DrivenGameTest::SetUp();
        fs::create_directories(ZT_ARTIFACTS_DIR);
        // The first start (notice, splash, intro) is behind us.
        zt::test::Driver first;
        ASSERT_TRUE(Start(first));
        ASSERT_EQ(first.Send("settle"), "ok") << Log();
        ASSERT_EQ(first.Finish(true), 0) << Log();
    }
    bool Start(zt::test::Driver& game) { return DrivenGameTest::Start(game, "--verbose"); }
    ::testing::AssertionResult Tap(zt::test::Driver& game, const std::string& id) {
        return TapAndSettle(game, id);
    }
};

TEST_F(WalkByTaps, SettingsStorySkipAndEnterLeadWhereTheySay) {
    zt::test::Driver game;
    ASSERT_TRUE(Start(game));
    ASSERT_EQ(game.Send("settle"), "ok") << Log();
    ASSERT_EQ(State(game), "WorldMap");
    ASSERT_TRUE(PassWorldMapTutorial(game));
    ASSERT_EQ(game.Send("screenshot " + std::string(ZT_ARTIFACTS_DIR) + "/game-worldmap.png"),
              "ok");

    ASSERT_TRUE(Tap(game, "button:UI/WorldMap/Settings"));
    const json settings = game.Dump();
    const json* popup = zt::test::FindElement(settings, "popup:Settings");
    ASSERT_NE(popup, nullptr) << "the settings popup did not open: " << settings;
    EXPECT_TRUE((*popup)["enabled"].get<bool>());
    EXPECT_EQ(settings.value("state", ""), "WorldMap");
    ASSERT_EQ(game.Send("screenshot " + std::string(ZT_ARTIFACTS_DIR) + "/game-settings.png"),
              "ok");

    // "Watch the story", then the intro's skip, then enter.
    ASSERT_TRUE(Tap(game, "button:UI/Settings/Story"));
    EXPECT_EQ(State(game), "Intro");
    ASSERT_TRUE(Tap(game, "button:UI/Cinematic/Skip"));
    EXPECT_EQ(State(game), "WorldMap");
    EXPECT_EQ(zt::test::FindElement(game.Dump(), "popup:Settings"), nullptr)
        << "the map comes back with its popup closed";
    // Enter is in the popup of the region the map flies to on landing.
    ASSERT_TRUE(OpenRegion(game, "Veneto"));
    ASSERT_TRUE(Tap(game, "button:UI/RegionSummary/Enter"));
    const json region = game.Dump();
    EXPECT_EQ(region.value("state", ""), "RegionMap") << region;
    // The first level is open; the back button leads to the map.
    const json* back = zt::test::FindElement(region, "button:UI/RegionMap/WorldMap");
    ASSERT_NE(back, nullptr) << region;
    EXPECT_TRUE((*back)["enabled"].get<bool>());
    EXPECT_EQ(game.Finish(true), 0) << Log();

    const std::string log = Log();
    EXPECT_NE(log.find("Audio clips ready in "), std::string::npos) << log;
}

}  // namespace
