// The album and the credits through the real program, from a save prepared with
// Veneto won whole (its cards unlocked, Friuli Venezia Giulia opened and still
// empty): the album opens on Veneto and the last guardian won, a locked
// region takes no tap, another region (reached by the keys) and guardian show
// their cards locked, a
// card opens and previous/next step through the cards won, the sources page
// follows the region and its links are handed to the desktop, and closing the
// album brings the default choice back. The settings' Credits opens a popup
// the player reads and closes, in the words of the language chosen.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <set>
#include <string>
#include <vector>

#include "Driver.hpp"
#include "rules/content/ContentLoader.hpp"
#include "rules/progress/SaveTables.hpp"
#include "rules/save/SaveLoadManager.hpp"
#include "rules/save/SaveRecords.hpp"

namespace {

using nlohmann::json;
using zt::test::FindElement;

class AlbumDriver : public zt::test::DrivenGameTest {
protected:
    void SetUp() override {
        DrivenGameTest::SetUp();
        zt::ContentErrors errors;
        ASSERT_TRUE(zt::game::LoadContent(std::string(ZT_SOURCE_DIR) + "/data", content, errors));
        zt::test::Driver first;
        ASSERT_TRUE(Start(first));
        ASSERT_EQ(first.Send("settle"), "ok") << Log();
        ASSERT_EQ(first.Finish(true), 0) << Log();
        ASSERT_TRUE(WinVeneto());
    }

    // Every Veneto level won with three stars, the region done, the next one open.
    bool WinVeneto() {
        zt::game::SaveTables tables = zt::game::BuildSaveTables(content);
        zt::game::PersistentData player{std::string(zt::game::SaveLoadId::PersistentDataId),
                                        "English"};
        zt::game::SaveLoadManager manager(dir + "/save", zt::game::ESaveType::Binary);
        std::vector<zt::game::SaveLoadData*> records = tables.regionSaves.GetData();
        for (auto* d : tables.levelSaves.GetData()) records.push_back(d);
        records.push_back(&player);
        manager.Register(records);
        if (manager.Load("Saves").kind != zt::game::LoadOutcome::Kind::Loaded) return false;
        for (const auto& level : content.levels.levelsList) {
            if (level.region != zt::game::ERegionType::Veneto) continue;
            for (auto& s : tables.levelSaves.levelSaves) {
                if (s.lockContent.Id() != level.id) continue;
                s.lockContent.unlocked = s.lockContent.completed = true;
                s.lockContent.stars = 3;
            }
            if (level.sortOrder >= lastSort) {
                lastSort = level.sortOrder;
                lastGuardian = std::string(zt::game::ToString(level.guardian));
            }
        }
        auto* veneto = tables.regionSaves.Find(zt::game::ERegionType::Veneto);
        auto* friuli = tables.regionSaves.Find(zt::game::ERegionType::FriuliVeneziaGiulia);
        if (veneto == nullptr || friuli == nullptr) return false;
        veneto->lockContent.unlocked = veneto->lockContent.completed = true;
        friuli->lockContent.unlocked = true;
        for (const auto& pill : content.pills.pills) {
            if (pill.region == zt::game::ERegionType::Veneto &&
                std::string(zt::game::ToString(pill.guardian)) == lastGuardian)
                wonCards.push_back(pill.id);
        }
        return manager.Save("Saves").ok;
    }

    ::testing::AssertionResult ReachMap(zt::test::Driver& game, const std::string& extra = {}) {
        if (!Start(game, "--verbose " + extra)) return ::testing::AssertionFailure() << "no start";
        if (game.Send("settle") != "ok") return ::testing::AssertionFailure() << Log();
        if (State(game) == "Intro") {
            if (auto r = TapAndSettle(game, "button:UI/Cinematic/Skip"); !r) return r;
        }
        if (State(game) != "WorldMap") return ::testing::AssertionFailure() << State(game);
        return FreeTheMap(game);
    }

    static std::vector<json> Cards(const json& dump) {
        std::vector<json> cards;
        for (const json& e : dump["elements"]) {
            if (e.value("kind", "") == "card") cards.push_back(e);
        }
        return cards;
    }
    static bool On(const json& dump, const std::string& id) {
        const json* e = FindElement(dump, id);
        return e != nullptr && (*e).value("on", false);
    }
    static std::string Text(const json& dump, const std::string& id) {
        const json* e = FindElement(dump, id);
        return e != nullptr ? (*e).value("text", "") : "(missing " + id + ")";
    }

    zt::game::GameContent content;
    int lastSort = -1;
    std::string lastGuardian;
    std::vector<std::string> wonCards;
};

TEST_F(AlbumDriver, BrowseTheCardsWonByRegionAndGuardian) {
    zt::test::Driver game;
    ASSERT_TRUE(ReachMap(game));
    ASSERT_GE(wonCards.size(), 2u);
    ASSERT_TRUE(TapAndSettle(game, "button:UI/WorldMap/Album"));
    json album = game.Dump();
    ASSERT_NE(FindElement(album, "popup:Album"), nullptr) << album;
    // The default: the region won, not the new empty one, and its last guardian.
    EXPECT_EQ(Text(album, "label:RegionName"), "Veneto");
    EXPECT_TRUE(On(album, "toggle:Guardian_" + lastGuardian)) << album;
    std::set<std::string> shown;
    for (const json& card : Cards(album)) {
        EXPECT_TRUE(card["unlocked"].get<bool>()) << card;
        EXPECT_TRUE(card["enabled"].get<bool>()) << card;
        EXPECT_EQ(card["id"], "card:" + card.value("card", ""));
        shown.insert(card.value("card", ""));
    }
    EXPECT_EQ(shown, std::set<std::string>(wonCards.begin(), wonCards.end()));
    // A locked region is shown and takes no tap; the map under the album takes none.
    ASSERT_NE(FindElement(album, "button:Regions/ZT_Region_Lombardia"), nullptr);
    EXPECT_FALSE(
        (*FindElement(album, "button:Regions/ZT_Region_Lombardia"))["enabled"].get<bool>());
    EXPECT_FALSE((*FindElement(album, "button:UI/WorldMap/Album"))["enabled"].get<bool>());

    // The new region keeps the guardian; its cards are still to win. The keys
    // reach it: the first arrow lands on the first region, the next moves on.
    for (const char* key : {"key Down", "key Right", "key Return", "settle"})
        ASSERT_EQ(game.Send(key), "ok") << key;
    album = game.Dump();
    EXPECT_EQ(Text(album, "label:RegionName"), "Friuli Venezia Giulia");
    EXPECT_TRUE(On(album, "toggle:Guardian_" + lastGuardian));
    ASSERT_FALSE(Cards(album).empty()) << album;
    for (const json& card : Cards(album)) {
        EXPECT_FALSE(card["unlocked"].get<bool>()) << card;
        EXPECT_EQ(card.value("text", ""), "Locked");
        EXPECT_FALSE(card["enabled"].get<bool>());
    }
    const std::string other = lastGuardian == "Art" ? "Food" : "Art";
    ASSERT_TRUE(TapAndSettle(game, "toggle:Guardian_" + other));
    album = game.Dump();
    EXPECT_TRUE(On(album, "toggle:Guardian_" + other));
    EXPECT_FALSE(On(album, "toggle:Guardian_" + lastGuardian));

    // Back to Veneto and its last guardian: a card opens, next and previous step.
    ASSERT_TRUE(TapAndSettle(game, "button:Regions/ZT_Region_Veneto"));
    ASSERT_TRUE(TapAndSettle(game, "toggle:Guardian_" + lastGuardian));
    ASSERT_TRUE(TapAndSettle(game, "card:" + wonCards[0]));
    json card = game.Dump();
    ASSERT_NE(FindElement(card, "popup:Pill"), nullptr) << card;
    const std::string first = Text(card, "label:Title");
    ASSERT_TRUE(TapAndSettle(game, "button:NextPillButton"));
    const std::string second = Text(game.Dump(), "label:Title");
    EXPECT_NE(second, first);
    ASSERT_TRUE(TapAndSettle(game, "button:PrevPillButton"));
    EXPECT_EQ(Text(game.Dump(), "label:Title"), first);
    // Previous from the first card wraps round to the last.
    ASSERT_TRUE(TapAndSettle(game, "button:PrevPillButton"));
    EXPECT_NE(Text(game.Dump(), "label:Title"), first);
    ASSERT_EQ(game.Send("key Escape"), "ok");
    ASSERT_EQ(game.Send("settle"), "ok");
    EXPECT_EQ(FindElement(game.Dump(), "popup:Pill"), nullptr);

    // The sources follow the album's region; a link goes to the desktop.
    ASSERT_TRUE(TapAndSettle(game, "button:UI/Album/Sources"));
    json sources = game.Dump();
    ASSERT_NE(FindElement(sources, "popup:Sources"), nullptr) << sources;
    EXPECT_EQ(Text(sources, "label:Region"), "Veneto");
    ASSERT_TRUE(TapAndSettle(game, "button:Link0"));
    EXPECT_NE(Log().find("Opening https://"), std::string::npos) << Log();
    ASSERT_TRUE(TapAndSettle(game, "button:NextRegionButton"));
    EXPECT_EQ(Text(game.Dump(), "label:Region"), "Friuli Venezia Giulia");
    ASSERT_TRUE(TapAndSettle(game, "button:SourcesCloseButton"));
    ASSERT_TRUE(TapAndSettle(game, "button:UI/Album/Website"));
    EXPECT_NE(Log().find("Opening https://en.wikipedia.org/wiki/Regions_of_Italy"),
              std::string::npos);

    // Closing brings the default choice back for the next opening.
    ASSERT_TRUE(TapAndSettle(game, "button:Regions/ZT_Region_FriuliVeneziaGiulia"));
    ASSERT_TRUE(TapAndSettle(game, "button:AlbumCloseButton"));
    EXPECT_EQ(FindElement(game.Dump(), "popup:Album"), nullptr);
    EXPECT_TRUE((*FindElement(game.Dump(), "button:UI/WorldMap/Album"))["enabled"].get<bool>());
    ASSERT_TRUE(TapAndSettle(game, "button:UI/WorldMap/Album"));
    EXPECT_EQ(Text(game.Dump(), "label:RegionName"), "Veneto");
    EXPECT_EQ(game.Finish(true), 0) << Log();
    EXPECT_EQ(Log().find("[error]"), std::string::npos) << Log();
}

TEST_F(AlbumDriver, TheCreditsAreReadInAPopupAndClosedBackToTheSettings) {
    zt::test::Driver game;
    ASSERT_TRUE(ReachMap(game));
    ASSERT_TRUE(TapAndSettle(game, "button:UI/WorldMap/Settings"));
    ASSERT_TRUE(TapAndSettle(game, "button:UI/Settings/Credits"));
    const json credits = game.Dump();
    EXPECT_EQ(credits.value("state", ""), "WorldMap");
    ASSERT_NE(FindElement(credits, "popup:Credits"), nullptr) << credits;
    EXPECT_EQ(Text(credits, "label:Credits/Heading/MapData"), "Map data");
    bool ccBy = false;
    for (const json& e : credits["elements"]) {
        if (e.value("text", "").find("CC BY 4.0") != std::string::npos) ccBy = true;
    }
    EXPECT_TRUE(ccBy) << credits;
    ASSERT_TRUE(TapAndSettle(game, "button:CreditsCloseButton"));
    const json settings = game.Dump();
    EXPECT_EQ(FindElement(settings, "popup:Credits"), nullptr);
    EXPECT_NE(FindElement(settings, "popup:Settings"), nullptr) << settings;
    // Another language, the same popup in its words.
    ASSERT_TRUE(TapAndSettle(game, "button:NextLanguageButton"));
    const std::string language = game.Dump().value("language", "");
    ASSERT_NE(language, "English");
    ASSERT_TRUE(TapAndSettle(game, "button:UI/Settings/Credits"));
    EXPECT_NE(Text(game.Dump(), "label:Credits/Heading/MapData"), "Map data") << language;
    EXPECT_EQ(game.Finish(true), 0) << Log();
}

// Credits far longer than the panel: the lines scroll under the header by the
// keys and by a finger, and Escape still closes them.
TEST_F(AlbumDriver, LongCreditsScrollByKeysAndFinger) {
    namespace fs = std::filesystem;
    const std::string data = dir + "/data";
    fs::copy(std::string(ZT_SOURCE_DIR) + "/data", data, fs::copy_options::recursive);
    json credits;
    std::ifstream(data + "/credits.json") >> credits;
    json& team = credits["sections"][0]["entries"];
    const json one = team[0];
    for (int i = 0; i < 80; ++i) team.push_back(one);
    std::ofstream(data + "/credits.json") << credits.dump(2);

    zt::test::Driver game;
    ASSERT_TRUE(ReachMap(game, "--data " + data));
    ASSERT_TRUE(TapAndSettle(game, "button:UI/WorldMap/Settings"));
    ASSERT_TRUE(TapAndSettle(game, "button:UI/Settings/Credits"));
    // A heading's top in window pixels; -1 while it is scrolled out of sight.
    const auto top = [&](const char* heading) {
        const json screen = game.Dump();
        const json* e = FindElement(screen, std::string("label:Credits/Heading/") + heading);
        return e != nullptr ? (*e)["rect"][1].get<int>() : -1;
    };
    const auto key = [&](const char* name) {
        return game.Send(std::string("key ") + name) == "ok" && game.Send("settle") == "ok";
    };
    const json opened = game.Dump();
    ASSERT_NE(FindElement(opened, "popup:Credits"), nullptr) << opened;
    const int bottom = opened["size"][1].get<int>();
    const int start = top("Team");
    ASSERT_GT(start, 0);
    EXPECT_EQ(top("MapData"), -1) << "the fixture is longer than the panel";
    ASSERT_TRUE(key("Down"));
    EXPECT_LT(top("Team"), start);
    ASSERT_TRUE(key("End"));
    EXPECT_EQ(top("Team"), -1);
    const int end = top("Cards");
    EXPECT_GT(end, 0) << "the last section is in sight";
    EXPECT_LT(end, bottom);
    ASSERT_TRUE(key("End"));
    EXPECT_EQ(top("Cards"), end) << "the end holds";
    ASSERT_TRUE(key("Home"));
    EXPECT_EQ(top("Team"), start);
    // A finger drags the lines up.
    const int cx = opened["size"][0].get<int>() / 2;
    ASSERT_EQ(game.Send("swipe " + std::to_string(cx) + " " + std::to_string(bottom * 3 / 4) + " " +
                        std::to_string(cx) + " " + std::to_string(bottom / 2) + " 0.5"),
              "ok");
    ASSERT_EQ(game.Send("settle"), "ok");
    EXPECT_LT(top("Team"), start);
    // Escape closes them; opened again they read from the top.
    ASSERT_TRUE(key("Escape"));
    EXPECT_EQ(FindElement(game.Dump(), "popup:Credits"), nullptr);
    ASSERT_TRUE(TapAndSettle(game, "button:UI/Settings/Credits"));
    EXPECT_EQ(top("Team"), start);
    EXPECT_EQ(game.Finish(true), 0) << Log();
}

// The small map of Italy in the album picks a region by a tap, beside the grid;
// its regions are their own kind in the dump (no second `region:`), locked ones
// take no tap, and it pans only under a finger that started on it.
TEST_F(AlbumDriver, TheAlbumsMapOfItalyPicksARegionByTap) {
    zt::test::Driver game;
    ASSERT_TRUE(ReachMap(game));
    ASSERT_TRUE(TapAndSettle(game, "button:UI/WorldMap/Album"));
    json album = game.Dump();
    std::set<std::string> ids;
    int pickerRegions = 0;
    for (const json& e : album["elements"]) {
        EXPECT_TRUE(ids.insert(e.value("id", "")).second) << "twice: " << e;
        if (e.value("kind", "") == "albumregion") ++pickerRegions;
    }
    EXPECT_EQ(pickerRegions, 20) << album;
    const auto field = [](const json& dump, const std::string& id, const char* name) {
        const json* e = FindElement(dump, id);
        return e != nullptr ? (*e).value(name, json()) : json();
    };
    EXPECT_EQ(field(album, "albumregion:Veneto", "selected"), true);
    EXPECT_EQ(field(album, "albumregion:Lombardia", "enabled"), false);
    EXPECT_EQ(field(album, "albumregion:FriuliVeneziaGiulia", "enabled"), true);
    ASSERT_TRUE(TapAndSettle(game, "albumregion:FriuliVeneziaGiulia"));
    album = game.Dump();
    EXPECT_EQ(Text(album, "label:RegionName"), "Friuli Venezia Giulia");
    EXPECT_EQ(field(album, "albumregion:FriuliVeneziaGiulia", "selected"), true);
    EXPECT_EQ(field(album, "albumregion:Veneto", "selected"), false);
    // A locked region on the map chooses nothing.
    const json* lombardia = FindElement(album, "albumregion:Lombardia");
    ASSERT_NE(lombardia, nullptr);
    ASSERT_EQ(game.Send(zt::test::TapCommand(*lombardia)), "ok");
    ASSERT_EQ(game.Send("settle"), "ok");
    EXPECT_EQ(Text(game.Dump(), "label:RegionName"), "Friuli Venezia Giulia");

    const auto where = [&](const std::string& id) {
        const json screen = game.Dump();
        const json* e = FindElement(screen, id);
        return e != nullptr ? (*e)["rect"] : json();
    };
    const auto swipe = [&](int x1, int y1, int x2, int y2) {
        return game.Send("swipe " + std::to_string(x1) + " " + std::to_string(y1) + " " +
                         std::to_string(x2) + " " + std::to_string(y2) + " 0.4") == "ok" &&
               game.Send("settle") == "ok";
    };
    const json before = where("albumregion:Lazio");
    ASSERT_TRUE(before.is_array());
    const int x = before[0].get<int>(), y = before[1].get<int>();
    // A finger that started on the cards and crosses the map leaves it be.
    const json cards = Cards(game.Dump());
    ASSERT_FALSE(cards.empty());
    const int from = cards[0]["rect"][1].get<int>() + 20;
    ASSERT_TRUE(swipe(x, from, x, y - 40));
    EXPECT_EQ(where("albumregion:Lazio"), before);
    // One that started on it drags it.
    ASSERT_TRUE(swipe(x, y, x, y - 40));
    const json after = where("albumregion:Lazio");
    ASSERT_TRUE(after.is_array()) << "still in sight";
    EXPECT_NE(after, before);
    // Closed and opened again: the whole of Italy once more.
    ASSERT_TRUE(TapAndSettle(game, "button:AlbumCloseButton"));
    ASSERT_TRUE(TapAndSettle(game, "button:UI/WorldMap/Album"));
    EXPECT_EQ(where("albumregion:Lazio"), before);
    EXPECT_EQ(game.Finish(true), 0) << Log();
}

}  // namespace
