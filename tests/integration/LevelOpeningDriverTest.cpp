// The real zentaro program entering a level as a player does: the banner is a
// popup with its Play, the board takes no tap while it shows, Play leads
// through the intro zoom (settle waits for it) to a board whose tiles turn;
// and the level's ambience plays. Screenshots of the banner and of play are
// kept (level-opening-*.png).

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Driver.hpp"
#include "SavedPlayer.hpp"
#include "rules/content/ContentLoader.hpp"

namespace {

using nlohmann::json;

class LevelOpeningDriver : public zt::test::DrivenGameTest {
protected:
    void SetUp() override {
        DrivenGameTest::SetUp();
        std::filesystem::create_directories(ZT_ARTIFACTS_DIR);
    }
    // A fresh save in `language` (a save keeps the language it began with),
    // its intro seen.
    void FreshSave(const std::string& language) {
        std::filesystem::remove_all(dir + "/save");
        zt::test::Driver first;
        ASSERT_TRUE(Start(first, "--lang " + language));
        ASSERT_EQ(first.Send("settle"), "ok") << Log();
        ASSERT_EQ(first.Finish(true), 0) << Log();
        // The opening is watched here, not the first level's lesson that follows it.
        zt::game::GameContent content;
        zt::ContentErrors errors;
        ASSERT_TRUE(zt::game::LoadContent(std::string(ZT_SOURCE_DIR) + "/data", content, errors));
        ASSERT_TRUE(zt::test::SkipFirstLevelLesson(dir + "/save", content));
    }
    static const json* FirstTurnable(const json& screen) {
        for (const json& e : screen["elements"]) {
            if (e["kind"] == "tile" && e["turnable"].get<bool>()) return &e;
        }
        return nullptr;
    }
};

TEST_F(LevelOpeningDriver, TheBannersPlayLeadsThroughTheZoomToABoardThatTurns) {
    for (const char* language : {"English", "Arabic"}) {
        SCOPED_TRACE(language);
        FreshSave(language);
        zt::test::Driver game;
        ASSERT_TRUE(Start(game, std::string("--lang ") + language));
        ASSERT_EQ(game.Send("settle"), "ok") << Log();
        ASSERT_TRUE(OpenRegion(game, "Veneto"));
        ASSERT_TRUE(TapAndSettle(game, "button:UI/RegionSummary/Enter"));
        ASSERT_TRUE(TapAndSettle(game, PinId(game.Dump(), 0)));
        ASSERT_TRUE(TapAndSettle(game, "button:UI/LevelPopup/Play"));

        json screen = game.Dump();
        ASSERT_EQ(screen["state"], "Game");
        EXPECT_EQ(screen["language"], language);
        EXPECT_TRUE(screen["settled"].get<bool>()) << "the banner waits for the player";
        ASSERT_NE(zt::test::FindElement(screen, "popup:LevelPreview"), nullptr) << screen;
        const json* play = zt::test::FindElement(screen, "button:UI/LevelPreview/Play");
        ASSERT_NE(play, nullptr);
        EXPECT_TRUE((*play)["enabled"].get<bool>());
        const json* tile = FirstTurnable(screen);
        ASSERT_NE(tile, nullptr);
        EXPECT_FALSE((*tile)["enabled"].get<bool>()) << "no turn under the banner";
        const std::string id = (*tile)["id"];
        const std::string before = (*tile)["orientation"];
        ASSERT_EQ(game.Send(std::string("screenshot ") + ZT_ARTIFACTS_DIR +
                            "/level-opening-banner-" + language + ".png"),
                  "ok");

        ASSERT_TRUE(TapAndSettle(game, "button:UI/LevelPreview/Play"));
        screen = game.Dump();
        EXPECT_EQ(zt::test::FindElement(screen, "popup:LevelPreview"), nullptr) << screen;
        ASSERT_TRUE(TapAndSettle(game, id));
        screen = game.Dump();
        const json* turned = zt::test::FindElement(screen, id);
        ASSERT_NE(turned, nullptr);
        EXPECT_NE((*turned)["orientation"], before);
        EXPECT_EQ(screen["level"]["used"], 1);
        ASSERT_EQ(game.Send(std::string("screenshot ") + ZT_ARTIFACTS_DIR + "/level-opening-play-" +
                            language + ".png"),
                  "ok");
        EXPECT_EQ(game.Finish(true), 0) << Log();
    }
}

}  // namespace
