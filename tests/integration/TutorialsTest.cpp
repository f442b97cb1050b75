// The real zentaro program through Veneto's five levels from a fresh save,
// as a new player meets them: each level's lesson is followed only through
// what the dump lists (the hand's target tile, the dialogue's line to tap
// on), other tiles refuse taps while the hand points, the Time level's clock
// stands still while a lesson's line is up, the lessons the tutorials leave
// for after the ending play over it, and every level ends completed with its
// lessons saved as done. Screenshots of the first lesson's hand in English
// and Arabic are kept (tutorial-hand-*.png).

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Driver.hpp"
#include "SavedPlayer.hpp"
#include "rules/content/ContentLoader.hpp"
#include "rules/content/TutorialSteps.hpp"
#include "rules/progress/SaveTables.hpp"
#include "rules/save/SaveLoadManager.hpp"
#include "rules/save/SaveRecords.hpp"

namespace {

using nlohmann::json;

// Veneto's guardians in sort order: Art, Design, Drama, Food, Nature.
std::string Guardian(int sortOrder) {
    const char* names[] = {"Artifex", "Arbiter", "Lyra", "Sapidus", "Flora"};
    return names[sortOrder];
}

std::string TileId(zt::Int2 cell) {
    return "tile:" + std::to_string(cell.x) + "," + std::to_string(cell.y);
}

class Tutorials : public zt::test::DrivenGameTest {
protected:
    void SetUp() override {
        DrivenGameTest::SetUp();
        std::filesystem::create_directories(ZT_ARTIFACTS_DIR);
        zt::ContentErrors errors;
        ASSERT_TRUE(zt::game::LoadContent(std::string(ZT_SOURCE_DIR) + "/data", content, errors));
    }
    // A first start plays the intro; the next lands on the world map.
    void PastTheIntro(const std::string& args = {}) {
        zt::test::Driver first;
        ASSERT_TRUE(Start(first, args));
        ASSERT_EQ(first.Send("settle"), "ok") << Log();
        ASSERT_EQ(first.Finish(true), 0) << Log();
    }
    const zt::game::LevelData& Level(int sortOrder) const {
        for (const auto& level : content.levels.levelsList) {
            if (level.region == zt::game::ERegionType::Veneto && level.sortOrder == sortOrder)
                return level;
        }
        throw std::runtime_error("no such level");
    }
    ::testing::AssertionResult TapLine(zt::test::Driver& game, const json& line) {
        if (!line["enabled"].get<bool>())
            return ::testing::AssertionFailure() << "the line takes no tap: " << line;
        if (game.Send(zt::test::TapCommand(line)) != "ok" || game.Send("settle") != "ok")
            return ::testing::AssertionFailure() << Log();
        return ::testing::AssertionSuccess();
    }
    zt::game::PersistentData SavedPlayer() {
        zt::game::SaveTables tables = zt::game::BuildSaveTables(content);
        zt::game::PersistentData player(std::string(zt::game::SaveLoadId::PersistentDataId),
                                        "English");
        zt::game::SaveLoadManager manager(dir + "/save", zt::game::ESaveType::Binary);
        std::vector<zt::game::SaveLoadData*> records = tables.regionSaves.GetData();
        for (auto* d : tables.levelSaves.GetData()) records.push_back(d);
        records.push_back(&player);
        manager.Register(records);
        EXPECT_EQ(manager.Load("Saves").kind, zt::game::LoadOutcome::Kind::Loaded);
        return player;
    }

    zt::game::GameContent content;
};

TEST_F(Tutorials, VenetosFiveLevelsAreFollowedThroughTheHandAndTheDialogues) {
    PastTheIntro();
    for (int sortOrder = 0; sortOrder < 5; ++sortOrder) {
        SCOPED_TRACE("Veneto level " + std::to_string(sortOrder));
        const zt::game::LevelData& level = Level(sortOrder);
        const std::vector<zt::Int2> taps = zt::game::MinimumTapSequence(level);
        ASSERT_FALSE(taps.empty());
        zt::test::Driver game;
        ASSERT_TRUE(Start(game));
        ASSERT_EQ(game.Send("settle"), "ok") << Log();
        ASSERT_TRUE(EnterLevel(game, "Veneto", sortOrder));
        std::size_t next = 0;
        int handSteps = 0, lines = 0;
        bool refusalTried = false, clockTried = false;
        json screen;
        for (int guard = 0; guard < 400; ++guard) {
            screen = game.Dump();
            ASSERT_EQ(screen.value("state", ""), "Game") << screen;
            if (screen["level"].value("completed", false)) break;
            if (const json* line = zt::test::FindElement(screen, "dialogue")) {
                // The level's own guardian teaches it.
                EXPECT_EQ((*line)["speaker"], Guardian(sortOrder)) << *line;
                if (level.limit == zt::game::ELimit::Time && next > 0 && !clockTried) {
                    // The lesson's line is up after the first turn started the clock.
                    clockTried = true;
                    const int used = screen["level"]["used"].get<int>();
                    ASSERT_EQ(game.Send("wait 4"), "ok");
                    EXPECT_EQ(game.Dump()["level"]["used"].get<int>(), used);
                }
                ++lines;
                ASSERT_TRUE(TapLine(game, *line));
                continue;
            }
            ASSERT_LT(next, taps.size()) << screen;
            const std::string want = TileId(taps[next]);
            if (const json* hand = zt::test::FindElement(screen, "hand")) {
                // The hand names the next turn of the minimum solution.
                EXPECT_EQ((*hand)["target"], want) << screen;
                ++handSteps;
                if (!refusalTried) {
                    refusalTried = true;
                    for (const json& e : screen["elements"]) {
                        if (e["kind"] != "tile" || e["id"] == want || !e["turnable"].get<bool>())
                            continue;
                        ASSERT_EQ(game.Send(zt::test::TapCommand(e)), "ok");
                        ASSERT_EQ(game.Send("settle"), "ok");
                        const json after = game.Dump();
                        EXPECT_EQ((*zt::test::FindElement(after, e["id"]))["orientation"],
                                  e["orientation"])
                            << "a tile off the lesson turned";
                        ASSERT_NE(zt::test::FindElement(after, "hand"), nullptr);
                        EXPECT_EQ((*zt::test::FindElement(after, "hand"))["target"], want);
                        break;
                    }
                    if (sortOrder == 0) {
                        ASSERT_EQ(game.Send("screenshot " + std::string(ZT_ARTIFACTS_DIR) +
                                            "/tutorial-hand-English.png"),
                                  "ok");
                    }
                }
                const json* tile = zt::test::FindElement(screen, (*hand)["target"]);
                ASSERT_NE(tile, nullptr) << screen;
                ASSERT_TRUE((*tile)["enabled"].get<bool>()) << *tile;
                ASSERT_TRUE(TapAndSettle(game, (*hand)["target"]));
            } else {
                // Free play: the rest of the same solution.
                ASSERT_TRUE(TapAndSettle(game, want));
            }
            ++next;
        }
        EXPECT_TRUE(screen["level"].value("completed", false)) << screen;
        EXPECT_EQ(screen["level"]["stars"], 3);
        EXPECT_EQ(next, taps.size());
        ASSERT_TRUE(ThroughTheEnding(game));
        // What the lesson keeps for after the ending.
        for (int guard = 0; guard < 40; ++guard) {
            screen = game.Dump();
            const json* line = zt::test::FindElement(screen, "dialogue");
            if (line == nullptr) break;
            EXPECT_EQ((*line)["speaker"], Guardian(sortOrder)) << *line;
            if (sortOrder == 2) {
                // T09b: drag to look around, with the hand showing the drag.
                const json* hand = zt::test::FindElement(screen, "hand");
                ASSERT_NE(hand, nullptr) << screen;
                EXPECT_EQ((*hand)["target"], "swipe");
            }
            ++lines;
            ASSERT_TRUE(TapLine(game, *line));
        }
        EXPECT_EQ(zt::test::FindElement(screen, "dialogue"), nullptr);
        EXPECT_EQ(zt::test::FindElement(screen, "hand"), nullptr);
        EXPECT_NE(zt::test::FindElement(screen, "popup:Completed"), nullptr) << screen;
        // First, second and last: their own lessons; the third: T09b after it.
        EXPECT_EQ(lines > 0, sortOrder != 3) << lines;
        EXPECT_EQ(handSteps > 0, sortOrder == 0 || sortOrder == 4);
        EXPECT_EQ(game.Finish(true), 0) << Log();
    }
    const zt::game::PersistentData player = SavedPlayer();
    EXPECT_TRUE(player.tutorialFirstLevelCompleted);
    EXPECT_TRUE(player.tutorialSecondLevelCompleted);
    EXPECT_TRUE(player.tutorialThirdLevelCompleted);
    EXPECT_TRUE(player.tutorialLastLevelCompleted);
    EXPECT_FALSE(player.tutorialBoostCompleted);

    // Back on the map of Italy (the region's dialogue and flight played through),
    // the album shows the cards those five levels won.
    zt::test::Driver map;
    ASSERT_TRUE(ReachFreeMap(map));
    ASSERT_TRUE(TapAndSettle(map, "button:UI/WorldMap/Album"));
    const json album = map.Dump();
    int won = 0;
    for (const json& e : album["elements"])
        won += e.value("kind", "") == "card" && e.value("unlocked", false) ? 1 : 0;
    EXPECT_GT(won, 0) << album;
    EXPECT_EQ(map.Finish(true), 0) << Log();
}

TEST_F(Tutorials, TheFirstLessonsHandPointsAtItsTileInArabic) {
    PastTheIntro("--lang Arabic");
    zt::test::Driver game;
    ASSERT_TRUE(Start(game, "--lang Arabic"));
    ASSERT_EQ(game.Send("settle"), "ok") << Log();
    ASSERT_TRUE(EnterLevel(game, "Veneto", 0));
    const std::vector<zt::Int2> taps = zt::game::MinimumTapSequence(Level(0));
    ASSERT_FALSE(taps.empty());
    json screen;
    for (int guard = 0; guard < 20; ++guard) {
        screen = game.Dump();
        const json* line = zt::test::FindElement(screen, "dialogue");
        if (line == nullptr) break;
        EXPECT_TRUE((*line)["rtl"].get<bool>());
        ASSERT_TRUE(TapLine(game, *line));
    }
    const json* hand = zt::test::FindElement(screen, "hand");
    ASSERT_NE(hand, nullptr) << screen;
    EXPECT_EQ((*hand)["target"], TileId(taps[0]));
    // The fingertip is on the tile it names.
    const json* tile = zt::test::FindElement(screen, TileId(taps[0]));
    ASSERT_NE(tile, nullptr);
    const auto& h = (*hand)["rect"];
    const auto& t = (*tile)["rect"];
    const int tipX = h[0].get<int>() + h[2].get<int>() * 2 / 5, tipY = h[1].get<int>();
    EXPECT_GE(tipX, t[0].get<int>());
    EXPECT_LE(tipX, t[0].get<int>() + t[2].get<int>());
    EXPECT_GE(tipY, t[1].get<int>());
    EXPECT_LE(tipY, t[1].get<int>() + t[3].get<int>());
    ASSERT_EQ(
        game.Send("screenshot " + std::string(ZT_ARTIFACTS_DIR) + "/tutorial-hand-Arabic.png"),
        "ok");
    EXPECT_EQ(game.Finish(true), 0) << Log();
}

}  // namespace
