// The region map driven as a player would, from prepared saves: keys alone from
// the world map into a level and back, the boost lesson of the second region,
// and the first region's final level locked for stars leaving a pin to replay.

#include <string>

#include "Driver.hpp"
#include "PreparedSave.hpp"

namespace {

using json = nlohmann::json;
using zt::test::FindElement;

// Each test sets up a point of the game by editing a save, starts the game on it through the
// driver, then sends keys or taps and checks the dumped screen. Prepare must come before the game
// under test starts, since it runs and finishes a game of its own to get a save to edit. Done and
// Past build the JSON fields those edits merge in. Key and ReadDialogue act on the running game,
// and Selected reads a dump already taken. Tests that check stored results finish the game first,
// then read the save from disk.
class RegionMapDriver : public zt::test::DrivenGameTest {
protected:
    // Started on the prepared save, from the map of Italy into Veneto's map.
    ::testing::AssertionResult IntoVeneto(zt::test::Driver& game) {
        if (!Start(game)) return ::testing::AssertionFailure() << "no start";
        if (game.Send("settle") != "ok") return ::testing::AssertionFailure() << Log();
        if (auto r = FreeTheMap(game); !r) return r;
        if (auto r = TapAndSettle(game, "region:Veneto"); !r) return r;
        return TapAndSettle(game, "button:UI/RegionSummary/Enter");
    }
    // A first run writes the save; the edits then set the point of the game.
    void Prepare(const zt::test::SaveEdits& edits) {
        {
            // The inner block ends this first driver before the save is touched: the game must
            // have finished with 0, its file written, before EditSave reads and rewrites it.
            zt::test::Driver first;
            ASSERT_TRUE(Start(first));
            ASSERT_EQ(first.Send("settle"), "ok");
            ASSERT_EQ(first.Finish(true), 0);
        }
        std::string error;
        // EditSave only changes records whose id is already in the save. An id in the edits that
        // matches none is passed over without an error, so a misspelt one shows up only as a later
        // expectation failing.
        ASSERT_TRUE(zt::test::EditSave(dir + "/save", edits, error)) << error;
    }
    // These fields are merged into the level's record and the others keep their values. The level
    // is unlocked in either case, so Done(false, 0) means open but not yet played through.
    static json Done(bool completed, int stars) {
        return {{"unlocked", true}, {"completed", completed}, {"stars", stars}};
    }
    // Each lesson is the name of a flag in the player's record and is set to true; a lesson not
    // listed keeps what the first run saved. Coins are always written, so leaving them out sets
    // the purse to 0.
    static json Past(std::initializer_list<const char*> lessons, int coins = 0) {
        json player = {
            {"firstIntroSeen", true}, {"tutorialWorldMapCompleted", true}, {"coins", coins}};
        for (const char* l : lessons) player[l] = true;
        return player;
    }
    // Gives the id of the first element marked as selected, or an empty string when none is.
    static std::string Selected(const json& screen) {
        for (const auto& e : screen["elements"])
            if (e.value("selected", false)) return e.value("id", "");
        return {};
    }
    ::testing::AssertionResult Key(zt::test::Driver& game, const std::string& key) {
        if (const std::string a = game.Send("key " + key); a != "ok")
            return ::testing::AssertionFailure() << key << ": " << a;
        // Settling after each key lets the next dump show the key's finished result, not a screen
        // still moving.
        if (const std::string a = game.Send("settle"); a != "ok")
            return ::testing::AssertionFailure() << "settle: " << a;
        return ::testing::AssertionSuccess();
    }
    // Taps the dialogue until it is gone.
    void ReadDialogue(zt::test::Driver& game) {
        // A fresh dump is taken before each tap, as one dialogue may need several. The cap of 20
        // keeps a dialogue that never closes from looping for ever; the check after the loop then
        // fails.
        for (int i = 0; i < 20 && FindElement(game.Dump(), "dialogue") != nullptr; ++i)
            ASSERT_TRUE(TapAndSettle(game, "dialogue"));
        ASSERT_EQ(FindElement(game.Dump(), "dialogue"), nullptr);
    }
};

TEST_F(RegionMapDriver, KeysAloneLeadFromTheWorldMapIntoALevelAndBack) {
    // Art is completed and Design is only open, so the path has two pins to walk between. Both
    // region map lessons are marked done, so that they don't come up during the key presses.
    Prepare({{{"Level_Veneto_Art", Done(true, 2)}, {"Level_Veneto_Design", Done(false, 0)}},
             Past({"tutorialRegionMapFirstCompleted", "tutorialRegionMapSecondCompleted"})});
    zt::test::Driver game;
    ASSERT_TRUE(Start(game));
    ASSERT_EQ(game.Send("settle"), "ok");
    ASSERT_TRUE(FreeTheMap(game));
    ASSERT_EQ(State(game), "WorldMap");
    // Expects to start on the world map. A failed ASSERT inside the lambda leaves only the lambda,
    // not the test, so the checks after the call still run.
    auto intoRegion = [&] {
        ASSERT_TRUE(Key(game, "Right"));
        ASSERT_TRUE(Key(game, "Return"));
        ASSERT_NE(FindElement(game.Dump(), "popup:Region"), nullptr);
        ASSERT_TRUE(Key(game, "Down"));
        ASSERT_TRUE(Key(game, "Return"));
        ASSERT_EQ(State(game), "RegionMap");
    };
    intoRegion();
    // The arrows go from pin to pin along the path.
    ASSERT_TRUE(Key(game, "Up"));
    EXPECT_EQ(Selected(game.Dump()), "pin:Level_Veneto_Art");
    ASSERT_TRUE(Key(game, "Down"));
    EXPECT_EQ(Selected(game.Dump()), "pin:Level_Veneto_Design");
    ASSERT_TRUE(Key(game, "Return"));
    ASSERT_NE(FindElement(game.Dump(), "popup:Level"), nullptr);
    // Escape closes the popup, then leaves for the map of Italy.
    ASSERT_TRUE(Key(game, "Escape"));
    EXPECT_EQ(FindElement(game.Dump(), "popup:Level"), nullptr);
    EXPECT_EQ(State(game), "RegionMap");
    ASSERT_TRUE(Key(game, "Escape"));
    EXPECT_EQ(State(game), "WorldMap");

    intoRegion();
    // Up and Down select Art and then Design as before, Return opens Design's popup, and the last
    // Down moves on from the pins into the popup.
    for (const char* key : {"Up", "Down", "Return", "Down"}) ASSERT_TRUE(Key(game, key));
    // With the popup in control no element of the dump is marked as selected, yet the next Return
    // still starts the level.
    EXPECT_EQ(Selected(game.Dump()), "");
    ASSERT_TRUE(Key(game, "Return"));
    const json level = game.Dump();
    EXPECT_EQ(level.value("state", ""), "Game");
    EXPECT_EQ(level["level"]["id"], "Level_Veneto_Design");
    EXPECT_EQ(game.Finish(true), 0);
}

TEST_F(RegionMapDriver, TheSecondRegionsBoostLessonBuysABoostAndIsDoneForGood) {
    zt::test::SaveEdits edits;
    for (const char* g : {"Art", "Design", "Drama", "Food", "Nature"})
        edits.records[std::string("Level_Veneto_") + g] = Done(true, 3);
    edits.records["Region_Veneto"] = {{"unlocked", true}, {"completed", true}};
    edits.records["Region_FriuliVeneziaGiulia"] = {{"unlocked", true}};
    edits.records["Level_FriuliVeneziaGiulia_Art"] = {{"unlocked", true}};
    // The boost lesson's flag is left out, so the lesson is still to come, and the single coin is
    // just enough for the one boost it has the player buy.
    edits.player = Past({"tutorialRegionMapFirstCompleted", "tutorialRegionMapSecondCompleted",
                         "tutorialRegionMapLastCompleted"},
                        1);
    Prepare(edits);
    zt::test::Driver game;
    ASSERT_TRUE(Start(game));
    ASSERT_EQ(game.Send("settle"), "ok");
    ASSERT_TRUE(FreeTheMap(game));
    ASSERT_TRUE(TapAndSettle(game, "region:FriuliVeneziaGiulia"));
    ASSERT_TRUE(TapAndSettle(game, "button:UI/RegionSummary/Enter"));
    const std::string pin = PinId(game.Dump(), 0);
    ASSERT_EQ(pin, "pin:Level_FriuliVeneziaGiulia_Art");
    ASSERT_TRUE(TapAndSettle(game, pin));
    // T02 first; then Play waits for the boost, and the hand points at it.
    ReadDialogue(game);
    json screen = game.Dump();
    ASSERT_NE(FindElement(screen, "popup:Level"), nullptr);
    EXPECT_FALSE((*FindElement(screen, "button:UI/LevelPopup/Play"))["enabled"].get<bool>());
    // The pointer looks into screen, so it is good only until screen is assigned the next dump.
    const json* hand = FindElement(screen, "hand");
    ASSERT_NE(hand, nullptr) << screen;
    EXPECT_EQ((*hand)["target"], "button:UI/Hud/Boost");
    ASSERT_TRUE(TapAndSettle(game, "button:UI/Hud/Boost"));
    ASSERT_TRUE(TapAndSettle(game, "button:UI/BuyBoost/Confirm"));
    // T03, then on to Play.
    ReadDialogue(game);
    screen = game.Dump();
    EXPECT_EQ(FindElement(screen, "popup:BuyBoost"), nullptr);
    EXPECT_TRUE((*FindElement(screen, "button:UI/LevelPopup/Play"))["enabled"].get<bool>());
    // Reopened: no lesson again.
    ASSERT_TRUE(TapAndSettle(game, "button:UI/Common/Close"));
    ASSERT_TRUE(TapAndSettle(game, pin));
    screen = game.Dump();
    EXPECT_EQ(FindElement(screen, "dialogue"), nullptr);
    EXPECT_TRUE((*FindElement(screen, "button:UI/LevelPopup/Play"))["enabled"].get<bool>());
    // The game has to end before its save is read back below.
    EXPECT_EQ(game.Finish(true), 0);
    const json player = zt::test::SavedPlayer(dir + "/save");
    ASSERT_TRUE(player.is_object());
    EXPECT_EQ(player["tutorialRegionMapBoostCompleted"], true);
    EXPECT_EQ(player["coins"], 0);
    // Either kind of boost will do: 1 + 0 and 0 + 1 both pass, while a second purchase or none
    // fails.
    EXPECT_EQ(player["timeBoosts"].get<int>() + player["moveBoosts"].get<int>(), 1);
}

TEST_F(RegionMapDriver, TheFirstRegionsFinalLevelLockedForStarsLeavesPinsToReplay) {
    zt::test::SaveEdits edits;
    // Four levels at one star each give the 4 gained stars expected below. Nature gets no edit and
    // so stays as the first run saved it.
    for (const char* g : {"Art", "Design", "Drama", "Food"})
        edits.records[std::string("Level_Veneto_") + g] = Done(true, 1);
    edits.player = Past({"tutorialRegionMapFirstCompleted", "tutorialRegionMapSecondCompleted"});
    Prepare(edits);
    zt::test::Driver game;
    ASSERT_TRUE(IntoVeneto(game));
    const json screen = game.Dump();
    const json* last = FindElement(screen, "pin:Level_Veneto_Nature");
    ASSERT_NE(last, nullptr);
    EXPECT_EQ((*last)["state"], "locked");
    EXPECT_EQ((*last)["gained"], 4);
    EXPECT_FALSE((*last)["enabled"].get<bool>()) << "it only explains itself";
    for (const char* g : {"Art", "Design", "Drama", "Food"}) {
        const json* pin = FindElement(screen, std::string("pin:Level_Veneto_") + g);
        ASSERT_NE(pin, nullptr);
        EXPECT_TRUE((*pin)["enabled"].get<bool>()) << g << " can be played again";
    }
    // The final pin tells how many stars are missing.
    ASSERT_EQ(game.Send(zt::test::TapCommand(*last)), "ok");
    ASSERT_EQ(game.Send("settle"), "ok");
    EXPECT_NE(FindElement(game.Dump(), "popup:LockedLevel"), nullptr);
    ASSERT_TRUE(TapAndSettle(game, "button:UI/Common/Close"));
    ASSERT_TRUE(TapAndSettle(game, "pin:Level_Veneto_Art"));
    ASSERT_TRUE(TapAndSettle(game, "button:UI/LevelPopup/Play"));
    EXPECT_EQ(State(game), "Game");
    EXPECT_EQ(game.Finish(true), 0);
}

// Escape goes back one step at a time: the credits, the settings under them, then
// the map of Italy.
TEST_F(RegionMapDriver, EscapeClosesTheCreditsThenTheSettingsThenLeaves) {
    // No level records are changed; only the lessons are marked done, so no lesson gets in the way
    // of the settings.
    Prepare({{}, Past({"tutorialRegionMapFirstCompleted", "tutorialRegionMapSecondCompleted"})});
    zt::test::Driver game;
    ASSERT_TRUE(IntoVeneto(game));
    ASSERT_EQ(State(game), "RegionMap");
    ASSERT_TRUE(TapAndSettle(game, "button:UI/RegionMap/Settings"));
    ASSERT_TRUE(TapAndSettle(game, "button:UI/Settings/Credits"));
    ASSERT_NE(FindElement(game.Dump(), "popup:Credits"), nullptr);
    ASSERT_TRUE(Key(game, "Escape"));
    json screen = game.Dump();
    EXPECT_EQ(FindElement(screen, "popup:Credits"), nullptr);
    // Finding the settings still open shows that one Escape closed just the top popup.
    EXPECT_NE(FindElement(screen, "popup:Settings"), nullptr) << screen;
    EXPECT_EQ(State(game), "RegionMap");
    ASSERT_TRUE(Key(game, "Escape"));
    screen = game.Dump();
    EXPECT_EQ(FindElement(screen, "popup:Settings"), nullptr);
    EXPECT_EQ(State(game), "RegionMap");
    ASSERT_TRUE(Key(game, "Escape"));
    EXPECT_EQ(State(game), "WorldMap");
    EXPECT_EQ(game.Finish(true), 0);
}

// Left alone, a region map with its tutorial hand stops asking for frames.
TEST_F(RegionMapDriver, AStillRegionMapAsksForNoFrames) {
    // With no lessons listed, the region map's own tutorial is still to run, and it brings the
    // dialogue and the hand this test needs.
    Prepare({{}, Past({})});
    zt::test::Driver game;
    ASSERT_TRUE(IntoVeneto(game));
    ASSERT_EQ(State(game), "RegionMap");
    ReadDialogue(game);
    json screen = game.Dump();
    // Checked before the wait as well as after it, so that a hand that never appeared can't pass
    // for one at rest.
    ASSERT_NE(FindElement(screen, "hand"), nullptr) << screen;
    ASSERT_EQ(game.Send("wait 30"), "ok");
    screen = game.Dump();
    EXPECT_FALSE(screen["animating"].get<bool>()) << screen;
    EXPECT_NE(FindElement(screen, "hand"), nullptr) << "it rests, still pointing";
    EXPECT_EQ(game.Finish(true), 0);
}

}  // namespace
