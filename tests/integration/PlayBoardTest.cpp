// The real zentaro program playing Veneto's first level by taps on what the
// dump lists: a tap turns a tile a quarter clockwise, a held press locks it
// and the locked tile refuses taps, the arrows and Space turn the piece under
// the focus ring, and the level search's turns, tapped one
// by one, link the end, stop the board and, after the level's card, open the
// completed popup, whose Next leads back to the region map. Screenshots of the level mid-play
// and solved are kept (game-board-*.png).

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Driver.hpp"
#include "SavedPlayer.hpp"
#include "rules/board/LevelSearch.hpp"
#include "rules/board/LevelSolver.hpp"
#include "rules/content/ContentLoader.hpp"
#include "rules/core/Utils.hpp"

namespace {

using nlohmann::json;

const zt::game::LevelData* VenetoArt(const zt::game::GameContent& content) {
    for (const auto& level : content.levels.levelsList) {
        if (level.id == "Level_Veneto_Art") return &level;
    }
    return nullptr;
}

std::string TileId(zt::Int2 cell) {
    return "tile:" + std::to_string(cell.x) + "," + std::to_string(cell.y);
}

class PlayBoard : public zt::test::DrivenGameTest {
protected:
    void SetUp() override {
        DrivenGameTest::SetUp();
        std::filesystem::create_directories(ZT_ARTIFACTS_DIR);
        zt::test::Driver first;
        ASSERT_TRUE(Start(first));
        ASSERT_EQ(first.Send("settle"), "ok") << Log();
        ASSERT_EQ(first.Finish(true), 0) << Log();
        zt::game::GameContent content;
        zt::ContentErrors errors;
        ASSERT_TRUE(zt::game::LoadContent(std::string(ZT_SOURCE_DIR) + "/data", content, errors));
        ASSERT_TRUE(zt::test::SkipFirstLevelLesson(dir + "/save", content));
    }
    std::string Orientation(zt::test::Driver& game, zt::Int2 cell) {
        const json dump = game.Dump();
        const json* tile = zt::test::FindElement(dump, TileId(cell));
        return tile != nullptr ? (*tile)["orientation"].get<std::string>() : "";
    }
};

TEST_F(PlayBoard, TapsTurnTilesAHeldPressLocksAndTheSearchsTurnsSolveTheLevel) {
    zt::game::GameContent content;
    zt::ContentErrors errors;
    ASSERT_TRUE(zt::game::LoadContent(std::string(ZT_SOURCE_DIR) + "/data", content, errors));
    const zt::game::LevelData* level = VenetoArt(content);
    ASSERT_NE(level, nullptr);
    const auto best = zt::game::FindMinimumTaps(*level);
    ASSERT_TRUE(best.solvable);
    ASSERT_FALSE(best.solution.empty());

    zt::test::Driver game;
    ASSERT_TRUE(Start(game));
    ASSERT_EQ(game.Send("settle"), "ok") << Log();
    ASSERT_TRUE(EnterLevel(game, "Veneto"));
    json screen = game.Dump();
    ASSERT_EQ(screen.value("state", ""), "Game") << screen;
    int tiles = 0;
    for (const json& e : screen["elements"]) tiles += e["kind"] == "tile" ? 1 : 0;
    EXPECT_EQ(tiles, level->totalDimensions.x * level->totalDimensions.y);

    // A terminal is listed but does not take taps.
    zt::Int2 start;
    ASSERT_TRUE(
        zt::game::LevelSolver::TryFindPosition(level->Tiles(), zt::game::ETile::Start, start));
    const json* startTile = zt::test::FindElement(screen, TileId(start));
    ASSERT_NE(startTile, nullptr);
    EXPECT_FALSE((*startTile)["enabled"].get<bool>());
    EXPECT_TRUE((*startTile)["linked"].get<bool>());

    // Held on the first cell to turn: locked, and a tap then changes nothing.
    const zt::Int2 first = best.solution.front().first;
    const std::string before = Orientation(game, first);
    screen = game.Dump();
    const json* tile = zt::test::FindElement(screen, TileId(first));
    ASSERT_NE(tile, nullptr);
    const auto& r = (*tile)["rect"];
    const std::string centre = std::to_string(r[0].get<int>() + r[2].get<int>() / 2) + " " +
                               std::to_string(r[1].get<int>() + r[3].get<int>() / 2);
    ASSERT_EQ(game.Send("hold " + centre + " 0.8"), "ok");
    ASSERT_EQ(game.Send("settle"), "ok");
    screen = game.Dump();
    EXPECT_TRUE((*zt::test::FindElement(screen, TileId(first)))["locked"].get<bool>()) << screen;
    ASSERT_EQ(game.Send("tap " + centre), "ok");
    ASSERT_EQ(game.Send("settle"), "ok");
    EXPECT_EQ(Orientation(game, first), before);
    // Held again: the mark clears.
    ASSERT_EQ(game.Send("hold " + centre + " 0.8"), "ok");
    ASSERT_EQ(game.Send("settle"), "ok");
    EXPECT_FALSE((*zt::test::FindElement(game.Dump(), TileId(first)))["locked"].get<bool>());

    // One tap: a quarter turn clockwise.
    ASSERT_TRUE(TapAndSettle(game, TileId(first)));
    const auto expected =
        zt::game::Utils::Next(*zt::game::EnumFromString<zt::game::EOrientation>(before), 1);
    EXPECT_EQ(Orientation(game, first), std::string(zt::game::ToString(expected)));
    ASSERT_EQ(game.Send("screenshot " + std::string(ZT_ARTIFACTS_DIR) + "/game-board-MidPlay.png"),
              "ok");

    // By keys: the first arrow shows the ring on (0, 0), the others walk it
    // there, Space turns the piece under it.
    ASSERT_EQ(game.Send("key Right"), "ok");
    for (int i = 0; i < first.x; ++i) ASSERT_EQ(game.Send("key Right"), "ok");
    for (int i = 0; i < first.y; ++i) ASSERT_EQ(game.Send("key Up"), "ok");
    ASSERT_EQ(game.Send("key Space"), "ok");
    ASSERT_EQ(game.Send("settle"), "ok");
    EXPECT_EQ(Orientation(game, first),
              std::string(zt::game::ToString(zt::game::Utils::Next(expected, 1))));
    EXPECT_EQ(State(game), "Game");

    // The rest of the search's turns.
    for (const auto& [cell, orientation] : best.solution) {
        for (int i = 0; i < 4 && Orientation(game, cell) != zt::game::ToString(orientation); ++i)
            ASSERT_TRUE(TapAndSettle(game, TileId(cell)));
        EXPECT_EQ(Orientation(game, cell), zt::game::ToString(orientation));
    }
    screen = game.Dump();
    zt::Int2 end;
    ASSERT_TRUE(
        zt::game::LevelSolver::TryFindPosition(level->Tiles(), zt::game::ETile::PrimaryEnd, end));
    EXPECT_TRUE((*zt::test::FindElement(screen, TileId(end)))["linked"].get<bool>()) << screen;
    // Solved: no tile takes a tap any more.
    for (const json& e : screen["elements"]) {
        if (e["kind"] == "tile") {
            EXPECT_FALSE(e["enabled"].get<bool>()) << e;
        }
    }
    ASSERT_EQ(game.Send("screenshot " + std::string(ZT_ARTIFACTS_DIR) + "/game-board-Solved.png"),
              "ok");
    // The level's card first (read and put in the album), then the completed
    // popup, whose Next leads back to the region.
    EXPECT_NE(zt::test::FindElement(screen, "popup:Pill"), nullptr) << screen;
    ASSERT_TRUE(TapAndSettle(game, "button:UI/Card/AddToAlbum"));
    screen = game.Dump();
    EXPECT_NE(zt::test::FindElement(screen, "popup:Completed"), nullptr) << screen;
    const json* next = nullptr;
    for (const json& e : screen["elements"]) {
        if (next == nullptr && e.value("key", "") == "UI/Completed/Next" && e["enabled"] == true)
            next = &e;
    }
    ASSERT_NE(next, nullptr) << screen;
    ASSERT_EQ(game.Send(zt::test::TapCommand(*next)), "ok");
    ASSERT_EQ(game.Send("settle"), "ok");
    EXPECT_EQ(State(game), "RegionMap");
    EXPECT_EQ(game.Finish(true), 0) << Log();
}

}  // namespace
