// The real zentaro program through a level's whole attempt on Veneto's first
// level from a fresh save: the dump's level object follows the attempt, the
// pause (Escape or its button) stops the clock and the board, resume gives
// both back, and solving it writes the stars, their coins and the next level's
// unlock to the save, read back from disk after the game has quit. A failure
// by wasted taps opens the rescue quiz after its notice: the first quiz with
// its tutorial lines (T04 to T07), a later one answered wrong, then the
// out-of popup, where a coin buys the boost that finishes the level; the
// boost button sells one with a coin. The save is read after each.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Driver.hpp"
#include "SavedPlayer.hpp"
#include "base/LocalizationCsv.hpp"
#include "base/TextFile.hpp"
#include "rules/board/LevelSearch.hpp"
#include "rules/content/ContentLoader.hpp"
#include "rules/progress/SaveTables.hpp"
#include "rules/save/SaveLoadManager.hpp"
#include "rules/save/SaveRecords.hpp"

namespace {

using nlohmann::json;

std::string TileId(zt::Int2 cell) {
    return "tile:" + std::to_string(cell.x) + "," + std::to_string(cell.y);
}

class LevelFlow : public zt::test::DrivenGameTest {
protected:
    void SetUp() override {
        DrivenGameTest::SetUp();
        zt::ContentErrors errors;
        ASSERT_TRUE(zt::game::LoadContent(std::string(ZT_SOURCE_DIR) + "/data", content, errors));
        zt::test::Driver first;
        ASSERT_TRUE(Start(first));
        ASSERT_EQ(first.Send("settle"), "ok") << Log();
        ASSERT_EQ(first.Finish(true), 0) << Log();
        ASSERT_TRUE(zt::test::SkipFirstLevelLesson(dir + "/save", content));
    }
    const zt::game::LevelData* Level(const std::string& id) const {
        for (const auto& level : content.levels.levelsList) {
            if (level.id == id) return &level;
        }
        return nullptr;
    }
    ::testing::AssertionResult EnterFirstLevel(zt::test::Driver& game) {
        if (game.Send("settle") != "ok") return ::testing::AssertionFailure() << Log();
        return EnterLevel(game, "Veneto");
    }
    json LevelOf(zt::test::Driver& game) {
        const json screen = game.Dump();
        return screen.contains("level") ? screen["level"] : json();
    }
    std::string Orientation(zt::test::Driver& game, zt::Int2 cell) {
        const json dump = game.Dump();
        const json* tile = zt::test::FindElement(dump, TileId(cell));
        return tile != nullptr ? (*tile)["orientation"].get<std::string>() : "";
    }
    // The save on disk, read as the game reads it.
    struct Saved {
        zt::game::SaveTables tables;
        zt::game::PersistentData player{std::string(zt::game::SaveLoadId::PersistentDataId),
                                        "English"};
        const zt::game::LockableContent* Record(const std::string& id) const {
            for (const auto& s : tables.levelSaves.levelSaves) {
                if (s.lockContent.Id() == id) return &s.lockContent;
            }
            return nullptr;
        }
    };
    bool ReadSave(Saved& saved) {
        saved.tables = zt::game::BuildSaveTables(content);
        zt::game::SaveLoadManager manager(dir + "/save", zt::game::ESaveType::Binary);
        std::vector<zt::game::SaveLoadData*> records = saved.tables.regionSaves.GetData();
        for (auto* d : saved.tables.levelSaves.GetData()) records.push_back(d);
        records.push_back(&saved.player);
        manager.Register(records);
        return manager.Load("Saves").kind == zt::game::LoadOutcome::Kind::Loaded;
    }

    // Taps the dialogue lines up, one after the other, until none is left or
    // `most` are read (the last of them tapped but not settled after); returns
    // their texts.
    std::vector<std::string> ReadLines(zt::test::Driver& game, std::size_t most = 50) {
        std::vector<std::string> lines;
        while (lines.size() < most) {
            const json screen = game.Dump();
            const json* line = zt::test::FindElement(screen, "dialogue");
            if (line == nullptr) break;
            EXPECT_TRUE((*line)["done"].get<bool>()) << *line;
            lines.push_back((*line)["text"].get<std::string>());
            if (game.Send(zt::test::TapCommand(*line)) != "ok") break;
            if (lines.size() < most && game.Send("settle") != "ok") break;
        }
        return lines;
    }
    // The English lines of dialogue trees, in order ("T04" -> its S01, S02, ...).
    std::vector<std::string> English(const std::vector<std::string>& trees) {
        std::map<std::string, std::string> table;
        std::string text;
        zt::ContentErrors errors;
        if (zt::ReadTextFile(std::string(ZT_SOURCE_DIR) + "/data/Localization.csv", text, errors)) {
            std::vector<zt::CsvRecord> records;
            zt::LocalizationCsv::Parse(text, "Localization.csv", records, errors);
            for (const auto& r : records) {
                if (r.cells.size() > 1) table[r.cells[0]] = r.cells[1];
            }
        }
        std::vector<std::string> out;
        for (const std::string& tree : trees) {
            for (int n = 1; n < 10; ++n) {
                const std::string key = "Dialogue/" + tree + "/S0" + std::to_string(n);
                if (!table.count(key)) break;
                out.push_back(table[key]);
            }
        }
        return out;
    }
    // The save after the first run, changed as a test needs and written back.
    template <typename Change>
    bool Seed(Change change) {
        Saved saved;
        if (!ReadSave(saved)) return false;
        change(saved.player);
        zt::game::SaveLoadManager manager(dir + "/save", zt::game::ESaveType::Binary);
        std::vector<zt::game::SaveLoadData*> records = saved.tables.regionSaves.GetData();
        for (auto* d : saved.tables.levelSaves.GetData()) records.push_back(d);
        records.push_back(&saved.player);
        manager.Register(records);
        return manager.Save("Saves").ok;
    }
    // Taps `id` until the level reports a failure.
    ::testing::AssertionResult FailByTaps(zt::test::Driver& game, const std::string& id) {
        for (int i = 0; i < 200; ++i) {
            const json screen = game.Dump();
            if (screen["level"]["failed"] == true) return ::testing::AssertionSuccess();
            if (auto r = TapAndSettle(game, id); !r) return r;
        }
        return ::testing::AssertionFailure() << "never failed";
    }
    // A turnable piece the minimum-tap solution never turns: spinning it wastes moves.
    std::string IdlePiece(zt::test::Driver& game, const zt::game::LevelData& level) {
        const auto best = zt::game::FindMinimumTaps(level);
        const json screen = game.Dump();
        for (const json& e : screen["elements"]) {
            if (e["kind"] != "tile" || e["turnable"] != true) continue;
            bool used = false;
            for (const auto& [cell, orientation] : best.solution) used |= e["id"] == TileId(cell);
            if (!used) return e["id"];
        }
        return {};
    }
    // Turns every piece of the solution to its pose.
    ::testing::AssertionResult Solve(zt::test::Driver& game, const zt::game::LevelData& level) {
        for (const auto& [cell, orientation] : zt::game::FindMinimumTaps(level).solution) {
            for (int i = 0; i < 4 && Orientation(game, cell) != zt::game::ToString(orientation);
                 ++i) {
                if (auto r = TapAndSettle(game, TileId(cell)); !r) return r;
            }
        }
        return ::testing::AssertionSuccess();
    }

    zt::game::GameContent content;
};

TEST_F(LevelFlow, PauseStopsTheBoardAndSolvingSavesStarsCoinsAndTheNextLevel) {
    const zt::game::LevelData* level = Level("Level_Veneto_Art");
    ASSERT_NE(level, nullptr);
    const auto best = zt::game::FindMinimumTaps(*level);
    ASSERT_TRUE(best.solvable);
    ASSERT_FALSE(best.solution.empty());

    zt::test::Driver game;
    ASSERT_TRUE(Start(game));
    ASSERT_TRUE(EnterFirstLevel(game));
    json attempt = LevelOf(game);
    ASSERT_FALSE(attempt.is_null()) << game.Dump();
    EXPECT_EQ(attempt["id"], "Level_Veneto_Art");
    EXPECT_EQ(attempt["limit"], std::string(zt::game::ToString(level->limit)));
    EXPECT_EQ(attempt["limitValue"], level->limitValue);
    EXPECT_EQ(attempt["used"], 0);
    EXPECT_EQ(attempt["stars"], 3);
    EXPECT_EQ(attempt["completed"], false);
    EXPECT_EQ(attempt["failed"], false);
    EXPECT_EQ(attempt["paused"], false);
    EXPECT_EQ(attempt["coins"], 0);

    // Escape and the pause button both pause; while paused no tile takes a tap.
    const zt::Int2 first = best.solution.front().first;
    for (const std::string pause : {"key Escape", "button"}) {
        if (pause == "button") {
            ASSERT_TRUE(TapAndSettle(game, "button:UI/Hud/Pause"));
        } else {
            ASSERT_EQ(game.Send(pause), "ok");
            ASSERT_EQ(game.Send("settle"), "ok");
        }
        json screen = game.Dump();
        EXPECT_EQ(screen["level"]["paused"], true) << pause;
        EXPECT_NE(zt::test::FindElement(screen, "popup:Pause"), nullptr) << screen;
        const json* tile = zt::test::FindElement(screen, TileId(first));
        ASSERT_NE(tile, nullptr);
        EXPECT_FALSE((*tile)["enabled"].get<bool>()) << pause;
        // Nor do keys: the first Right shows the ring on (0, 0), the second
        // moves it to (1, 0), and Space would turn that piece.
        const json* keyed = zt::test::FindElement(screen, TileId({1, 0}));
        ASSERT_TRUE(keyed != nullptr && (*keyed)["turnable"].get<bool>()) << screen;
        const std::string before = Orientation(game, {1, 0});
        for (const char* key : {"key Right", "key Right", "key Space"})
            ASSERT_EQ(game.Send(key), "ok");
        ASSERT_EQ(game.Send("settle"), "ok");
        EXPECT_EQ(Orientation(game, {1, 0}), before) << pause;
        ASSERT_TRUE(TapAndSettle(game, "button:UI/Pause/Resume"));
        EXPECT_EQ(LevelOf(game)["paused"], false) << pause;
        EXPECT_EQ(LevelOf(game)["used"], 0) << pause;
    }

    int taps = 0;
    for (const auto& [cell, orientation] : best.solution) {
        for (int i = 0; i < 4 && Orientation(game, cell) != zt::game::ToString(orientation); ++i) {
            ASSERT_TRUE(TapAndSettle(game, TileId(cell)));
            ++taps;
        }
    }
    // The level's card comes before the completed popup.
    ASSERT_NE(zt::test::FindElement(game.Dump(), "popup:Pill"), nullptr);
    ASSERT_TRUE(TapAndSettle(game, "button:UI/Card/AddToAlbum"));
    json screen = game.Dump();
    attempt = screen["level"];
    EXPECT_EQ(attempt["completed"], true) << screen;
    EXPECT_EQ(attempt["failed"], false);
    if (level->limit == zt::game::ELimit::Moves) {
        EXPECT_EQ(attempt["used"], taps);
    }
    const int stars = attempt["stars"].get<int>();
    EXPECT_GE(stars, 1);
    EXPECT_EQ(attempt["coins"], stars);  // a coin per new star
    ASSERT_NE(zt::test::FindElement(screen, "popup:Completed"), nullptr) << screen;
    // The attempt has ended: Escape no longer pauses it.
    ASSERT_EQ(game.Send("key Escape"), "ok");
    ASSERT_EQ(game.Send("settle"), "ok");
    EXPECT_EQ(LevelOf(game)["paused"], false);
    EXPECT_EQ(game.Finish(true), 0) << Log();

    Saved saved;
    ASSERT_TRUE(ReadSave(saved));
    const zt::game::LockableContent* done = saved.Record("Level_Veneto_Art");
    ASSERT_NE(done, nullptr);
    EXPECT_TRUE(done->completed);
    EXPECT_EQ(done->stars, stars);
    EXPECT_EQ(saved.player.coins, stars);
    EXPECT_TRUE(saved.player.newPillUnlocked);
    const zt::game::LevelData* second = nullptr;
    for (const auto& l : content.levels.levelsList) {
        if (l.region == level->region && l.sortOrder == level->sortOrder + 1) second = &l;
    }
    ASSERT_NE(second, nullptr);
    const zt::game::LockableContent* next = saved.Record(second->id);
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->unlocked);
    EXPECT_FALSE(next->completed);
}

TEST_F(LevelFlow, AFailureIsRescuedByTheQuizOnceThenGameOverAndRetryAndExitWork) {
    const zt::game::LevelData* level = Level("Level_Veneto_Art");
    ASSERT_NE(level, nullptr);
    const auto best = zt::game::FindMinimumTaps(*level);
    ASSERT_FALSE(best.solution.empty());

    zt::test::Driver game;
    ASSERT_TRUE(Start(game));
    ASSERT_TRUE(EnterFirstLevel(game));
    // Turning a piece while one the solution needs stays wrong never solves it.
    const std::string wrong = TileId(best.solution.front().first);
    std::string spun;
    const json start = game.Dump();
    for (const json& e : start["elements"]) {
        if (spun.empty() && e["kind"] == "tile" && e["turnable"] == true && e["id"] != wrong)
            spun = e["id"];
    }
    ASSERT_FALSE(spun.empty());
    const auto failByTaps = [&]() -> ::testing::AssertionResult {
        for (int i = 0; i < 200; ++i) {
            const json screen = game.Dump();
            if (screen["level"]["failed"] == true) return ::testing::AssertionSuccess();
            if (auto r = TapAndSettle(game, spun); !r) return r;
        }
        return ::testing::AssertionFailure() << "never failed";
    };
    ASSERT_TRUE(failByTaps());
    // The first quiz: the guardian's lines first, then the notice, then the quiz.
    json screen = game.Dump();
    EXPECT_EQ(zt::test::FindElement(screen, "popup:Quiz"), nullptr) << screen;
    const std::vector<std::string> before = English({"T04"});
    EXPECT_EQ(ReadLines(game, before.size()), before);
    ASSERT_EQ(game.Send("wait 0.5"), "ok");
    screen = game.Dump();
    EXPECT_NE(zt::test::FindElement(screen, "popup:PreQuiz"), nullptr) << screen;
    EXPECT_NE(zt::test::FindElement(screen, "label:UI/Quiz/Pre/Title"), nullptr) << screen;
    EXPECT_EQ(screen["settled"], false);
    EXPECT_EQ(zt::test::FindElement(screen, "popup:Quiz"), nullptr) << screen;
    ASSERT_EQ(game.Send("settle"), "ok");
    screen = game.Dump();
    ASSERT_NE(zt::test::FindElement(screen, "popup:Quiz"), nullptr) << screen;
    EXPECT_EQ(zt::test::FindElement(screen, "popup:PreQuiz"), nullptr) << screen;
    EXPECT_EQ(ReadLines(game), English({"T05"}));
    screen = game.Dump();
    const int used = screen["level"]["used"].get<int>();
    // Only the right answer can be pressed, and the hand points at it.
    const json* right = nullptr;
    int answers = 0;
    for (const json& e : screen["elements"]) {
        if (e["kind"] != "answer") continue;
        ++answers;
        if (e["enabled"] == true) {
            EXPECT_EQ(right, nullptr) << screen;
            right = &e;
        }
    }
    EXPECT_EQ(answers, 4) << screen;
    ASSERT_NE(right, nullptr) << screen;
    const json* hand = zt::test::FindElement(screen, "hand");
    ASSERT_NE(hand, nullptr) << screen;
    EXPECT_EQ((*hand)["target"], (*right)["id"]);
    ASSERT_EQ(game.Send(zt::test::TapCommand(*right)), "ok");
    ASSERT_EQ(game.Send("settle"), "ok");
    // T06 on the won boost, T07 once it is spent; then the board again.
    EXPECT_EQ(ReadLines(game), English({"T06", "T07"}));
    screen = game.Dump();
    EXPECT_EQ(zt::test::FindElement(screen, "popup:Quiz"), nullptr) << screen;
    EXPECT_EQ(screen["level"]["failed"], false) << screen;
    EXPECT_LT(screen["level"]["used"].get<int>(), used);
    EXPECT_EQ(screen["level"]["boosts"], 0);  // won and spent
    {
        Saved midway;
        ASSERT_TRUE(ReadSave(midway));
        EXPECT_TRUE(midway.player.tutorialQuizCompleted);
        EXPECT_EQ(midway.player.moveBoosts, 0);
        EXPECT_EQ(midway.player.coins, 0);
    }

    // The second failure: no quiz, no coin, no boost: game over, and Retry
    // plays the level afresh.
    ASSERT_TRUE(failByTaps());
    screen = game.Dump();
    EXPECT_EQ(zt::test::FindElement(screen, "popup:Quiz"), nullptr) << screen;
    ASSERT_NE(zt::test::FindElement(screen, "popup:GameOver"), nullptr) << screen;
    ASSERT_TRUE(TapAndSettle(game, "button:UI/GameOver/Retry"));
    ASSERT_TRUE(PlayFromBanner(game));
    screen = game.Dump();
    EXPECT_EQ(screen["state"], "Game");
    EXPECT_EQ(screen["level"]["used"], 0);
    EXPECT_EQ(screen["level"]["failed"], false);
    // Exit from the pause popup leads to the region map.
    ASSERT_EQ(game.Send("key Escape"), "ok");
    ASSERT_EQ(game.Send("settle"), "ok");
    ASSERT_TRUE(TapAndSettle(game, "button:UI/Pause/Exit"));
    EXPECT_EQ(State(game), "RegionMap");
    EXPECT_EQ(game.Finish(true), 0) << Log();

    Saved saved;
    ASSERT_TRUE(ReadSave(saved));
    EXPECT_TRUE(saved.player.tutorialQuizCompleted);
    EXPECT_FALSE(saved.Record("Level_Veneto_Art")->completed);
}

TEST_F(LevelFlow, ALaterQuizAnsweredWrongGoesToOutOfWhereACoinBuysTheBoostThatFinishes) {
    const zt::game::LevelData* level = Level("Level_Veneto_Art");
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(level->limit, zt::game::ELimit::Moves);
    // Two coins, every lesson done: no tutorial between the player and the boosts.
    ASSERT_TRUE(Seed([](zt::game::PersistentData& p) {
        p.coins = 2;
        for (bool* flag : {&p.tutorialWorldMapCompleted, &p.tutorialRegionMapFirstCompleted,
                           &p.tutorialRegionMapSecondCompleted, &p.tutorialRegionMapLastCompleted,
                           &p.tutorialRegionMapBoostCompleted, &p.tutorialFirstLevelCompleted,
                           &p.tutorialSecondLevelCompleted, &p.tutorialThirdLevelCompleted,
                           &p.tutorialLastLevelCompleted, &p.tutorialBoostCompleted,
                           &p.tutorialQuizCompleted, &p.tutorialPillCompleted})
            *flag = true;
    }));

    zt::test::Driver game;
    ASSERT_TRUE(Start(game));
    ASSERT_TRUE(EnterFirstLevel(game));
    const std::string idle = IdlePiece(game, *level);
    ASSERT_FALSE(idle.empty());
    ASSERT_TRUE(TapAndSettle(game, idle));

    // No boost left: the button offers one for a coin; closing changes nothing.
    ASSERT_TRUE(TapAndSettle(game, "button:UI/Hud/Boost"));
    json screen = game.Dump();
    ASSERT_NE(zt::test::FindElement(screen, "popup:BuyBoost"), nullptr) << screen;
    EXPECT_NE(zt::test::FindElement(screen, "label:UI/BuyBoost/Title/Moves"), nullptr) << screen;
    ASSERT_TRUE(TapAndSettle(game, "button:UI/Common/Close"));
    screen = game.Dump();
    EXPECT_EQ(zt::test::FindElement(screen, "popup:BuyBoost"), nullptr) << screen;
    EXPECT_EQ(screen["level"]["used"], 1);
    EXPECT_EQ(screen["level"]["coins"], 2);
    // Bought: a coin less, the boost spent at once, five moves back.
    ASSERT_TRUE(TapAndSettle(game, "button:UI/Hud/Boost"));
    ASSERT_TRUE(TapAndSettle(game, "button:UI/BuyBoost/Confirm"));
    screen = game.Dump();
    EXPECT_EQ(zt::test::FindElement(screen, "popup:BuyBoost"), nullptr) << screen;
    EXPECT_EQ(screen["level"]["coins"], 1);
    EXPECT_EQ(screen["level"]["boosts"], 0);
    EXPECT_EQ(screen["level"]["used"], 1 - 5);
    {
        Saved midway;
        ASSERT_TRUE(ReadSave(midway));
        EXPECT_EQ(midway.player.coins, 1);
        EXPECT_EQ(midway.player.moveBoosts, 0);
    }

    // A later quiz: no lines, every answer pressable; a wrong one is out of moves.
    ASSERT_TRUE(FailByTaps(game, idle));
    screen = game.Dump();
    EXPECT_EQ(zt::test::FindElement(screen, "dialogue"), nullptr) << screen;
    ASSERT_NE(zt::test::FindElement(screen, "popup:Quiz"), nullptr) << screen;
    // The right card is the level's region's; a card of another region is wrong.
    const json* wrong = nullptr;
    int enabled = 0;
    for (const json& e : screen["elements"]) {
        if (e["kind"] != "answer") continue;
        enabled += e["enabled"] == true;
        for (const auto& pill : content.pills.pills) {
            if (wrong == nullptr && pill.id == e["card"] && pill.region != level->region)
                wrong = &e;
        }
    }
    EXPECT_EQ(enabled, 4) << screen;
    EXPECT_EQ(zt::test::FindElement(screen, "hand"), nullptr) << screen;
    ASSERT_NE(wrong, nullptr) << screen;
    ASSERT_EQ(game.Send(zt::test::TapCommand(*wrong)), "ok");
    ASSERT_EQ(game.Send("settle"), "ok");
    screen = game.Dump();
    EXPECT_EQ(zt::test::FindElement(screen, "popup:Quiz"), nullptr) << screen;
    ASSERT_NE(zt::test::FindElement(screen, "popup:OutOf"), nullptr) << screen;
    ASSERT_TRUE(TapAndSettle(game, "button:UI/OutOf/ConfirmButton/Buy"));
    screen = game.Dump();
    EXPECT_EQ(screen["level"]["failed"], false) << screen;
    EXPECT_EQ(screen["level"]["coins"], 0);
    EXPECT_EQ(screen["level"]["boosts"], 0);
    {
        Saved midway;
        ASSERT_TRUE(ReadSave(midway));
        EXPECT_EQ(midway.player.coins, 0);
        EXPECT_EQ(midway.player.moveBoosts, 0);
    }
    // The moves it gave are enough for the whole solution.
    ASSERT_TRUE(Solve(game, *level));
    screen = game.Dump();
    EXPECT_EQ(screen["level"]["completed"], true) << screen;
    const int stars = screen["level"]["stars"].get<int>();
    EXPECT_GE(stars, 1);
    EXPECT_EQ(game.Finish(true), 0) << Log();

    Saved saved;
    ASSERT_TRUE(ReadSave(saved));
    EXPECT_EQ(saved.player.coins, stars);
    EXPECT_EQ(saved.player.moveBoosts, 0);
    EXPECT_TRUE(saved.player.tutorialQuizCompleted);
    ASSERT_NE(saved.Record(level->id), nullptr);
    EXPECT_TRUE(saved.Record(level->id)->completed);
}

}  // namespace
