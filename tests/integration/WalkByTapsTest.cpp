// The real zentaro program walked by taps, headless, the way a player would,
// tapping what the screen lists: the world map's settings button opens the
// settings, its story button plays the intro, the intro's skip button returns
// to the map, whose enter button opens the region. Screenshots of the map and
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

class WalkByTaps : public ::testing::Test {
protected:
    void SetUp() override {
        dir = zt::test::MakeTempFolder("zt-walk");
        ASSERT_FALSE(dir.empty());
        fs::create_directories(ZT_ARTIFACTS_DIR);
        // The first start (notice, splash, intro) is behind us.
        zt::test::Driver first;
        ASSERT_TRUE(Start(first));
        ASSERT_EQ(first.Send("settle"), "ok") << Log();
        ASSERT_EQ(first.Finish(true), 0) << Log();
    }
    void TearDown() override { fs::remove_all(dir); }

    bool Start(zt::test::Driver& game) {
        return game.Start("--verbose --size 540x960 --data " + std::string(ZT_SOURCE_DIR) +
                              "/data --save-dir " + dir + "/save",
                          dir + "/stderr.txt");
    }
    std::string Log() const {
        std::stringstream text;
        text << std::ifstream(dir + "/stderr.txt").rdbuf();
        return text.str();
    }
    // Taps the element with that id, then waits until the game waits again.
    ::testing::AssertionResult Tap(zt::test::Driver& game, const std::string& id) {
        const json screen = game.Dump();
        const json* element = zt::test::FindElement(screen, id);
        if (element == nullptr) return ::testing::AssertionFailure() << id << " in " << screen;
        if (!(*element)["enabled"].get<bool>())
            return ::testing::AssertionFailure() << id << " is not enabled: " << screen;
        if (const std::string a = game.Send(zt::test::TapCommand(*element)); a != "ok")
            return ::testing::AssertionFailure() << "tap: " << a;
        if (const std::string a = game.Send("settle"); a != "ok")
            return ::testing::AssertionFailure() << "settle: " << a << "\n" << Log();
        return ::testing::AssertionSuccess();
    }
    std::string State(zt::test::Driver& game) { return game.Dump().value("state", ""); }
    std::string dir;
};

TEST_F(WalkByTaps, SettingsStorySkipAndEnterLeadWhereTheySay) {
    zt::test::Driver game;
    ASSERT_TRUE(Start(game));
    ASSERT_EQ(game.Send("settle"), "ok") << Log();
    ASSERT_EQ(State(game), "WorldMap");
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
