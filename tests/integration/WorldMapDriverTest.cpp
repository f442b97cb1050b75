// The world map driven as a player would. From a fresh save the first visit
// is its tutorial: the camera flies to the first region, whose popup opens by
// itself with a hand on Enter and no way to close it; Enter leads into the
// region map, and back from there the map takes taps. A locked region's popup
// opens with Enter disabled and the back key closes it. Arrows and Enter alone
// reach the same popup. From saves written through the rules: a region just
// completed plays its dialogue, then the camera flies to the next region and
// its popup opens; a quit during that dialogue plays it again at the next
// start; the last region's dialogue leads into the outro.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "Driver.hpp"
#include "rules/content/ContentLoader.hpp"
#include "rules/progress/GameSession.hpp"
#include "rules/progress/Progression.hpp"
#include "rules/progress/SaveTables.hpp"
#include "rules/save/SaveLoadManager.hpp"
#include "rules/save/SaveRecords.hpp"

namespace {

using nlohmann::json;

using zt::game::PersistentData;
using zt::game::Progression;

class WorldMapDriver : public zt::test::DrivenGameTest {
protected:
    // The save as the game would have written it after `progress`, made
    // through the rules on the shipped content (the intro already seen).
    void WriteSave(const std::function<void(Progression&, PersistentData&)>& progress) {
        zt::ContentErrors errors;
        ASSERT_TRUE(zt::game::LoadContent(std::string(ZT_SOURCE_DIR) + "/data", content, errors));
        tables = zt::game::BuildSaveTables(content);
        zt::game::GameSession session;
        Progression rules(content, tables.regionSaves, tables.levelSaves, player, session, [] {});
        player.firstIntroSeen = true;
        rules.UnlockFirstRegion();
        progress(rules, player);
        const zt::game::SaveResult saved = Store().Save("Saves");
        ASSERT_TRUE(saved.ok) << saved.error;
    }
    // The save on disk now, read back into the same records.
    bool ReadSave() { return Store().Load("Saves").kind == zt::game::LoadOutcome::Kind::Loaded; }
    // Taps on through the map's dialogue until none is shown (or the map is
    // left: the outro has lines of its own); the lines read.
    int ReadDialogue(zt::test::Driver& game) {
        int lines = 0;
        for (; lines < 80; ++lines) {
            const json dump = game.Dump();
            if (dump.value("state", "") != "WorldMap") break;
            const json* line = zt::test::FindElement(dump, "dialogue");
            if (line == nullptr) break;
            EXPECT_TRUE((*line)["done"].get<bool>()) << *line;
            if (game.Send(zt::test::TapCommand(*line)) != "ok") break;
            if (game.Send("settle") != "ok") break;
        }
        return lines;
    }

    zt::game::GameContent content;
    zt::game::SaveTables tables;
    PersistentData player{std::string(zt::game::SaveLoadId::PersistentDataId), "English"};

    zt::game::SaveLoadManager& Store() {
        manager.emplace(dir + "/save", zt::game::ESaveType::Binary);
        std::vector<zt::game::SaveLoadData*> records = tables.regionSaves.GetData();
        for (auto* d : tables.levelSaves.GetData()) records.push_back(d);
        records.push_back(&player);
        manager->Register(records);
        return *manager;
    }
    std::optional<zt::game::SaveLoadManager> manager;
};

TEST_F(WorldMapDriver, TheFirstVisitIsATutorialWhoseHandLeadsIntoTheFirstRegion) {
    zt::test::Driver game;
    ASSERT_TRUE(ReachMap(game));
    // The camera has flown to the first region and its popup opened by itself.
    const json map = game.Dump();
    std::set<std::string> regions;
    for (const json& e : map["elements"]) {
        if (e.value("kind", "") != "region") continue;
        regions.insert(e.value("region", ""));
        EXPECT_EQ(e["id"], "region:" + e.value("region", ""));
        EXPECT_FALSE(e["enabled"].get<bool>()) << "the tutorial's map takes no tap: " << e;
    }
    EXPECT_EQ(regions.size(), 20u) << map;
    EXPECT_EQ(zt::test::RegionState(map, "Veneto"), "unlocked");
    EXPECT_EQ(zt::test::RegionState(map, "Lombardia"), "locked");
    ASSERT_NE(zt::test::FindElement(map, "popup:Region"), nullptr) << map;
    EXPECT_EQ((*zt::test::FindElement(map, "label:Title"))["text"], "Veneto");
    EXPECT_EQ((*zt::test::FindElement(map, "label:Stars"))["text"], "0/15");
    EXPECT_NE(zt::test::FindElement(map, "label:UI/RegionSummary/TutorialHint"), nullptr) << map;
    // The hand points at Enter, which is listed and takes the tap.
    const json* hand = zt::test::FindElement(map, "hand");
    ASSERT_NE(hand, nullptr) << map;
    const std::string target = (*hand)["target"].get<std::string>();
    const json* enter = zt::test::FindElement(map, target);
    ASSERT_NE(enter, nullptr) << target << " in " << map;
    EXPECT_TRUE((*enter)["enabled"].get<bool>());
    // Nothing leads out of the popup but Enter: no close, no settings, no back key.
    EXPECT_EQ(zt::test::FindElement(map, "button:UI/Common/Close"), nullptr) << map;
    const json* settings = zt::test::FindElement(map, "button:UI/WorldMap/Settings");
    ASSERT_NE(settings, nullptr);
    EXPECT_FALSE((*settings)["enabled"].get<bool>());
    ASSERT_EQ(game.Send("key Escape"), "ok");
    ASSERT_EQ(game.Send("settle"), "ok");
    EXPECT_NE(zt::test::FindElement(game.Dump(), "popup:Region"), nullptr);

    ASSERT_TRUE(TapAndSettle(game, target));
    EXPECT_EQ(State(game), "RegionMap");
    // Back on the map, the tutorial is over: no popup, every region and button takes a tap.
    ASSERT_TRUE(TapAndSettle(game, "button:UI/RegionMap/WorldMap"));
    const json back = game.Dump();
    EXPECT_EQ(back.value("state", ""), "WorldMap");
    EXPECT_EQ(zt::test::FindElement(back, "popup:Region"), nullptr) << back;
    EXPECT_EQ(zt::test::FindElement(back, "hand"), nullptr) << back;
    EXPECT_TRUE((*zt::test::FindElement(back, "region:Lombardia"))["enabled"].get<bool>());
    EXPECT_TRUE(
        (*zt::test::FindElement(back, "button:UI/WorldMap/Settings"))["enabled"].get<bool>());
    EXPECT_EQ(game.Finish(true), 0) << Log();
    ASSERT_TRUE(ReadSave());
    EXPECT_TRUE(player.tutorialWorldMapCompleted);
    EXPECT_FALSE(player.hasCompletedRegion) << "the first region was celebrated";
}

TEST_F(WorldMapDriver, ALockedRegionsPopupHasEnterDisabledAndTheBackKeyClosesIt) {
    zt::test::Driver game;
    ASSERT_TRUE(ReachFreeMap(game));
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
    ASSERT_TRUE(ReachFreeMap(game));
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

TEST_F(WorldMapDriver, ARegionJustCompletedPlaysItsDialogueThenFliesToTheNextRegion) {
    WriteSave([](Progression& rules, PersistentData&) {
        rules.CompleteWholeRegion(zt::game::ERegionType::Veneto);
    });
    ASSERT_TRUE(player.hasCompletedRegion);
    zt::test::Driver game;
    ASSERT_TRUE(Start(game));
    ASSERT_EQ(game.Send("settle"), "ok") << Log();
    ASSERT_EQ(State(game), "WorldMap");
    const json talk = game.Dump();
    const json* line = zt::test::FindElement(talk, "dialogue");
    ASSERT_NE(line, nullptr) << "Veneto's dialogue comes first: " << talk;
    EXPECT_NE((*line)["text"].get<std::string>().find("Veneto"), std::string::npos) << *line;
    EXPECT_EQ(zt::test::FindElement(talk, "popup:Region"), nullptr) << "no popup before it ends";
    std::filesystem::create_directories(ZT_ARTIFACTS_DIR);
    ASSERT_EQ(game.Send("screenshot " + std::string(ZT_ARTIFACTS_DIR) + "/worldmap-dialogue.png"),
              "ok");
    EXPECT_EQ(ReadDialogue(game), 5);

    // Then the flight to the region it opened, and that region's popup.
    const json open = game.Dump();
    ASSERT_NE(zt::test::FindElement(open, "popup:Region"), nullptr) << open;
    EXPECT_EQ((*zt::test::FindElement(open, "label:Title"))["text"], "Friuli Venezia Giulia");
    EXPECT_EQ(zt::test::RegionState(open, "Veneto"), "completed");
    EXPECT_EQ(zt::test::RegionState(open, "FriuliVeneziaGiulia"), "unlocked");
    EXPECT_EQ(zt::test::RegionState(open, "TrentinoAltoAdige"), "locked");
    // The first region done means its lessons are behind the player: no hand,
    // and the popup closes onto a map that takes taps.
    EXPECT_EQ(zt::test::FindElement(open, "hand"), nullptr) << open;
    ASSERT_TRUE(TapAndSettle(game, "button:UI/Common/Close"));
    EXPECT_TRUE(
        (*zt::test::FindElement(game.Dump(), "region:FriuliVeneziaGiulia"))["enabled"].get<bool>());
    EXPECT_EQ(game.Finish(true), 0) << Log();

    ASSERT_TRUE(ReadSave());
    EXPECT_FALSE(player.hasCompletedRegion);
    EXPECT_TRUE(player.tutorialWorldMapCompleted);
    EXPECT_TRUE(player.tutorialLastLevelCompleted);
    EXPECT_FALSE(player.tutorialBoostCompleted) << "the boost lesson is the second region's";
}

TEST_F(WorldMapDriver, AQuitDuringTheRegionsDialogueLeavesItToPlayAgain) {
    WriteSave([](Progression& rules, PersistentData&) {
        rules.CompleteWholeRegion(zt::game::ERegionType::Veneto);
    });
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        zt::test::Driver game;
        ASSERT_TRUE(Start(game));
        ASSERT_EQ(game.Send("settle"), "ok") << Log();
        ASSERT_NE(zt::test::FindElement(game.Dump(), "dialogue"), nullptr) << Log();
        EXPECT_EQ(game.Finish(true), 0) << Log();
        ASSERT_TRUE(ReadSave());
        EXPECT_TRUE(player.hasCompletedRegion);
    }
}

TEST_F(WorldMapDriver, TheLastRegionsDialogueLeadsIntoTheOutro) {
    WriteSave([this](Progression& rules, PersistentData&) {
        for (const auto& region : content.regions.regionsList)
            rules.CompleteWholeRegion(region.region);
    });
    zt::test::Driver game;
    ASSERT_TRUE(Start(game));
    ASSERT_EQ(game.Send("settle"), "ok") << Log();
    ASSERT_NE(zt::test::FindElement(game.Dump(), "dialogue"), nullptr) << game.Dump();
    EXPECT_GT(ReadDialogue(game), 0);
    EXPECT_EQ(State(game), "Outro") << game.Dump();
    EXPECT_EQ(game.Finish(true), 0) << Log();
    ASSERT_TRUE(ReadSave());
    EXPECT_FALSE(player.hasCompletedRegion);
    EXPECT_TRUE(player.tutorialBoostCompleted);
}

// The map as the player sees it at the start, mid-game and at the end, with
// the popup the landing opens, a tooltip and the crystal panel, in English and
// Arabic, saved as artefacts to look at. Each picture is taken once the screen
// waits for the player.
TEST_F(WorldMapDriver, ScreensAtTheStartMidGameAndTheEnd) {
    std::filesystem::create_directories(ZT_ARTIFACTS_DIR);
    const std::string out = std::string(ZT_ARTIFACTS_DIR) + "/worldmap-";
    for (const std::string language : {"English", "Arabic"}) {
        for (const int done : {0, 10, 20}) {
            SCOPED_TRACE(language + " " + std::to_string(done));
            std::filesystem::remove_all(dir + "/save");
            WriteSave([this, done, language](Progression& rules, PersistentData& data) {
                data.gameLanguage = language;
                int n = 0;
                for (const auto& region : content.regions.regionsList) {
                    if (n++ >= done) break;
                    rules.CompleteWholeRegion(region.region);
                }
                data.hasCompletedRegion = false;
                data.tutorialWorldMapCompleted = done > 0;
            });
            zt::test::Driver game;
            ASSERT_TRUE(Start(game));
            ASSERT_EQ(game.Send("settle"), "ok") << Log();
            const std::string name = out + language + "-" + std::to_string(done);
            ASSERT_NE(zt::test::FindElement(game.Dump(), "popup:Region"), nullptr);
            ASSERT_EQ(game.Send("screenshot " + name + "-popup.png"), "ok");
            if (done == 0) {
                EXPECT_NE(zt::test::FindElement(game.Dump(), "hand"), nullptr);
                continue;
            }
            if (done == 20) {
                ASSERT_TRUE(TapAndSettle(game, "button:Crystal"));
                ASSERT_EQ(game.Send("screenshot " + name + "-crystal.png"), "ok");
                // Its close, over the popup's own, goes by its name.
                ASSERT_TRUE(TapAndSettle(game, "button:CrystalCloseButton"));
            }
            ASSERT_TRUE(TapAndSettle(game, "button:UI/Common/Close"));
            ASSERT_TRUE(TapAndSettle(game, "button:StarsCounter"));
            ASSERT_NE(zt::test::FindElement(game.Dump(), "label:UI/WorldMap/StarsTooltip"),
                      nullptr);
            ASSERT_EQ(game.Send("screenshot " + name + "-map.png"), "ok");
            ASSERT_TRUE(TapAndSettle(game, "button:UI/WorldMap/Places"));
            int names = 0;
            const json places = game.Dump();
            for (const json& e : places["elements"])
                names += e.value("id", "").starts_with("label:Hotspot") ? 1 : 0;
            EXPECT_GT(names, 2) << "the names of the regions in sight: " << places;
            ASSERT_EQ(game.Send("screenshot " + name + "-places.png"), "ok");
            EXPECT_EQ(game.Finish(true), 0) << Log();
        }
    }
}

}  // namespace
