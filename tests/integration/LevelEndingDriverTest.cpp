// The real zentaro program through a solved level's ending, by what the dump
// lists: Veneto's first level by its fewest taps, the orb's walk, the outro
// skipped and its card preview pressed, the card read and put in the album,
// the completed popup with three stars; and Veneto's final level (the save
// prepared so it is open) with the creature caught and the crystal counter
// stepping to 1/20, settled straight through to the card. In English and
// Arabic, with screenshots of each step kept (ending-*.png).

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Driver.hpp"
#include "SavedPlayer.hpp"
#include "rules/board/LevelSearch.hpp"
#include "rules/content/ContentLoader.hpp"
#include "rules/core/Utils.hpp"
#include "rules/progress/SaveTables.hpp"
#include "rules/save/SaveLoadManager.hpp"
#include "rules/save/SaveRecords.hpp"

namespace {

using nlohmann::json;
namespace game = zt::game;

std::string TileId(zt::Int2 cell) {
    return "tile:" + std::to_string(cell.x) + "," + std::to_string(cell.y);
}

class LevelEndingDriven : public zt::test::DrivenGameTest,
                          public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        DrivenGameTest::SetUp();
        std::filesystem::create_directories(ZT_ARTIFACTS_DIR);
        zt::ContentErrors errors;
        ASSERT_TRUE(game::LoadContent(std::string(ZT_SOURCE_DIR) + "/data", content, errors));
        // The first start settles the language for the save.
        zt::test::Driver first;
        ASSERT_TRUE(Start(first, Lang()));
        ASSERT_EQ(first.Send("settle"), "ok") << Log();
        ASSERT_EQ(first.Finish(true), 0) << Log();
        // The levels' own lessons are behind this player: the ending is what is watched.
        ASSERT_TRUE(zt::test::EditSavedPlayer(dir + "/save", content, [](game::PersistentData& p) {
            p.tutorialFirstLevelCompleted = p.tutorialSecondLevelCompleted = true;
            p.tutorialThirdLevelCompleted = p.tutorialLastLevelCompleted = true;
        }));
    }
    std::string Lang() const { return std::string("--lang ") + GetParam(); }
    std::string Shot(zt::test::Driver& driven, const std::string& what) {
        return driven.Send("screenshot " + std::string(ZT_ARTIFACTS_DIR) + "/ending-" + what + "-" +
                           GetParam() + ".png");
    }
    const game::LevelData& Level(game::ERegionType region, int sortOrder) const {
        for (const auto& level : content.levels.levelsList) {
            if (level.region == region && level.sortOrder == sortOrder) return level;
        }
        ADD_FAILURE() << "no level " << sortOrder;
        return content.levels.levelsList.front();
    }
    // The cells to tap, one entry a tap, for the level's fewest-taps solution.
    static std::vector<zt::Int2> Taps(const game::LevelData& level) {
        std::vector<zt::Int2> taps;
        for (const auto& [cell, target] : game::FindMinimumTaps(level).solution) {
            game::EOrientation o = level.Tiles().At(cell).orientation;
            for (int i = 0; i < 4 && o != target; ++i) {
                taps.push_back(cell);
                o = game::Utils::Next(o, 1);
            }
        }
        return taps;
    }
    // Taps until the path is complete, never settling (that would wait through
    // the whole ending).
    ::testing::AssertionResult SolveUpToTheLastTap(zt::test::Driver& driven,
                                                   const game::LevelData& level) {
        for (const zt::Int2 cell : Taps(level)) {
            const json screen = driven.Dump();
            const json* tile = zt::test::FindElement(screen, TileId(cell));
            if (tile == nullptr || (*tile)["enabled"] != true)
                return ::testing::AssertionFailure() << TileId(cell) << " in " << screen;
            if (driven.Send(zt::test::TapCommand(*tile)) != "ok")
                return ::testing::AssertionFailure() << "tap";
            // A turn's length, not a settle: the completion comes within it.
            if (driven.Send("wait 0.3") != "ok") return ::testing::AssertionFailure() << "wait";
            if (driven.Dump()["level"]["completed"] == true) return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "the taps did not complete the path";
    }
    // Game time in small steps until `id` is listed (and enabled, if asked).
    json WaitForElement(zt::test::Driver& driven, const std::string& id, bool enabled,
                        int steps = 200) {
        for (int i = 0; i < steps; ++i) {
            json screen = driven.Dump();
            const json* e = zt::test::FindElement(screen, id);
            if (e != nullptr && (!enabled || (*e)["enabled"] == true)) return screen;
            if (driven.Send("wait 0.1") != "ok") break;
        }
        return nullptr;
    }
    // The card popup is up; its button puts the card in the album; the
    // completed popup follows with the attempt's stars.
    void ReadTheCardAndSeeTheStars(zt::test::Driver& driven) {
        json screen = driven.Dump();
        ASSERT_NE(zt::test::FindElement(screen, "popup:Pill"), nullptr) << screen;
        EXPECT_TRUE(screen["settled"].get<bool>());
        ASSERT_EQ(Shot(driven, "card"), "ok");
        ASSERT_TRUE(TapAndSettle(driven, "button:UI/Card/AddToAlbum"));
        screen = driven.Dump();
        EXPECT_EQ(zt::test::FindElement(screen, "popup:Pill"), nullptr) << screen;
        ASSERT_NE(zt::test::FindElement(screen, "popup:Completed"), nullptr) << screen;
        EXPECT_EQ(screen["level"]["stars"], 3) << screen;
        EXPECT_EQ(screen["level"]["completed"], true);
        EXPECT_EQ(screen["language"], GetParam());
        ASSERT_EQ(driven.Send("wait 1.5"), "ok");  // the stars come in one by one
        ASSERT_EQ(Shot(driven, "completed"), "ok");
    }

    game::GameContent content;
};

TEST_P(LevelEndingDriven, TheFirstLevelWalksThenSkipsToTheCardAndEndsWithThreeStars) {
    zt::test::Driver driven;
    ASSERT_TRUE(Start(driven, Lang()));
    ASSERT_EQ(driven.Send("settle"), "ok") << Log();
    ASSERT_TRUE(EnterLevel(driven, "Veneto"));
    ASSERT_TRUE(SolveUpToTheLastTap(driven, Level(game::ERegionType::Veneto, 0)));
    // The walk counts as activity: the game is not waiting for the player.
    ASSERT_EQ(driven.Send("wait 1.5"), "ok");
    json screen = driven.Dump();
    EXPECT_FALSE(screen["settled"].get<bool>()) << screen;
    EXPECT_EQ(screen["level"]["completed"], true);
    ASSERT_EQ(Shot(driven, "walk"), "ok");

    // Skip once it takes a tap; the preview then waits to be pressed.
    screen = WaitForElement(driven, "button:UI/Cinematic/Skip", true);
    ASSERT_FALSE(screen.is_null()) << driven.Dump();
    ASSERT_EQ(Shot(driven, "skip"), "ok");
    ASSERT_TRUE(TapAndSettle(driven, "button:UI/Cinematic/Skip"));
    screen = driven.Dump();
    EXPECT_EQ(zt::test::FindElement(screen, "button:UI/Cinematic/Skip"), nullptr);
    EXPECT_EQ(zt::test::FindElement(screen, "popup:Pill"), nullptr) << screen;
    const json* preview = zt::test::FindElement(screen, "button:PillPreviewButton");
    ASSERT_NE(preview, nullptr) << screen;
    EXPECT_TRUE((*preview)["enabled"].get<bool>());
    ASSERT_EQ(Shot(driven, "outro"), "ok");
    ASSERT_TRUE(TapAndSettle(driven, "button:PillPreviewButton"));
    ReadTheCardAndSeeTheStars(driven);
    EXPECT_EQ(driven.Finish(true), 0) << Log();
}

TEST_P(LevelEndingDriven, TheRegionsFinalLevelCatchesTheCrystalAndSettlesThroughToTheCard) {
    // The save says Veneto's first four levels are done with three stars, so
    // its final level is open.
    {
        game::SaveTables tables = game::BuildSaveTables(content);
        game::PersistentData player{std::string(game::SaveLoadId::PersistentDataId), "English"};
        game::SaveLoadManager manager(dir + "/save", game::ESaveType::Binary);
        std::vector<game::SaveLoadData*> records = tables.regionSaves.GetData();
        for (auto* d : tables.levelSaves.GetData()) records.push_back(d);
        records.push_back(&player);
        manager.Register(records);
        ASSERT_EQ(manager.Load("Saves").kind, game::LoadOutcome::Kind::Loaded);
        for (auto& s : tables.levelSaves.levelSaves) {
            for (int order = 0; order <= 4; ++order) {
                if (s.lockContent.Id() != Level(game::ERegionType::Veneto, order).id) continue;
                s.lockContent.unlocked = true;
                s.lockContent.completed = order < 4;
                s.lockContent.stars = order < 4 ? 3 : 0;
            }
        }
        ASSERT_TRUE(manager.Save("Saves").ok);
    }
    const game::LevelData& last = Level(game::ERegionType::Veneto, 4);
    zt::test::Driver driven;
    ASSERT_TRUE(Start(driven, Lang()));
    ASSERT_EQ(driven.Send("settle"), "ok") << Log();
    ASSERT_TRUE(EnterLevel(driven, "Veneto", 4));
    ASSERT_EQ(driven.Dump()["level"]["id"], last.id);
    ASSERT_TRUE(SolveUpToTheLastTap(driven, last));
    // The counter shows the regions completed before this one, then this one too.
    json screen = WaitForElement(driven, "label:CrystalCounter", false);
    ASSERT_FALSE(screen.is_null()) << Log();
    EXPECT_EQ((*zt::test::FindElement(screen, "label:CrystalCounter"))["text"], "0/20");
    ASSERT_EQ(driven.Send("wait 0.3"), "ok");
    ASSERT_EQ(Shot(driven, "crystal"), "ok");
    bool stepped = false;
    for (int i = 0; i < 60 && !stepped; ++i) {
        ASSERT_EQ(driven.Send("wait 0.1"), "ok");
        const json now = driven.Dump();
        const json* counter = zt::test::FindElement(now, "label:CrystalCounter");
        stepped = counter != nullptr && (*counter)["text"] == "1/20";
    }
    EXPECT_TRUE(stepped);
    // Settle waits through the catch, the outro and the preview's countdown.
    ASSERT_EQ(driven.Send("settle"), "ok") << Log();
    ReadTheCardAndSeeTheStars(driven);
    EXPECT_EQ(driven.Finish(true), 0) << Log();
}

INSTANTIATE_TEST_SUITE_P(Languages, LevelEndingDriven, ::testing::Values("English", "Arabic"),
                         [](const auto& param) { return std::string(param.param); });

}  // namespace
