// The whole flow, headless: first and second start, then every trigger of the
// graph from every state that fires it, with the scenes, the view and the cover
// checked after each.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "GameHarness.hpp"
#include "game/album/AlbumPopup.hpp"
#include "game/album/WorldMapAlbum.hpp"
#include "game/flow/SceneBuilders.hpp"
#include "game/flow/ScreenFaces.hpp"
#include "game/flow/ScreenViews.hpp"
#include "rules/save/SaveLoadManager.hpp"

namespace zt::game {
namespace {

using testing::GameHarness;
namespace fs = std::filesystem;

// Each test gets a temp folder of its own, and the harnesses inside it share that folder, so
// ending one harness and building another on `dir` stands for closing and restarting the game. The
// harnesses are locals of the test body and are gone before TearDown removes the folder.
class FlowWalk : public ::testing::Test {
protected:
    void SetUp() override { dir = testing::MakeTempDir(); }
    void TearDown() override { fs::remove_all(dir); }

    template <typename View>
    View* ViewAs(GameHarness& game) {
        // Null both when no view is registered and when the current one is of another kind, so a
        // caller that needs to tell these apart has to check CurrentView itself.
        return dynamic_cast<View*>(game.Controller()->CurrentView());
    }
    std::string dir;
};

TEST_F(FlowWalk, FirstStartShowsTheNoticeOnceThenTheIntro) {
    {
        // The inner scope matters: the first run has to be destroyed before the second starts on
        // the same folder, so that the second knows only what the first one left on disk.
        GameHarness game(dir);
        game.Step();
        ASSERT_NE(game.preloading.Get(), nullptr);
        EXPECT_TRUE(game.preloading->NoticeShown());
        // Written before the notice is seen through.
        EXPECT_EQ(game.preferences.GetInt(PreferenceKeys::Disclaimer), 1);
        ASSERT_TRUE(game.RunUntil([&] { return game.Settled("Intro"); }));
        EXPECT_NE(ViewAs<View_Intro>(game), nullptr);
        EXPECT_EQ(game.SceneNames(), std::vector<std::string>{"01_Intro"});
        PersistentData& data = game.Controller()->GetPersistentData();
        EXPECT_TRUE(data.firstIntroSeen);
        EXPECT_TRUE(data.hasCompletedRegion);
        EXPECT_TRUE(game.Controller()->GetProgression().IsRegionUnlocked(ERegionType::Veneto));
    }
    GameHarness again(dir);
    again.Step();
    // The same single frame that left the splash alive on the first start is enough here for its
    // handle to go null, since there is no notice to wait for.
    EXPECT_EQ(again.preloading.Get(), nullptr) << "the splash loads at once";
    ASSERT_TRUE(again.RunUntil([&] { return again.Settled("WorldMap"); }));
    EXPECT_EQ(again.Controller()->PreviousState(), "Splash");
    EXPECT_EQ(again.Controller()->GetLastSceneType(), LastSceneType::WorldMap);
    EXPECT_FALSE(again.Controller()->FirstSessionLanding());
}

// One step of the walk: what the player does on the current screen, and the
// screen state, scenes and previous state expected once it has settled.
struct Step {
    // Must already be settled when the step begins; the loop asserts it before acting.
    const char* from;
    const char* action;
    // Invokes the view's event directly, without a button or a tap, so the walk tests the graph
    // and not the layout of the screens.
    std::function<void(ApplicationController&)> act;
    const char* to;
    // Compared as a whole vector: an extra scene, a missing one or another order fails the step.
    std::vector<std::string> scenes;
    // Not always the same as `from`: "unlock all" and "reset" pass through states of their own, so
    // the map they come back to has "Unlock" or "Reset" behind it.
    const char* previous;
};

template <typename View>
View& CurrentViewAs(ApplicationController& c) {
    auto* view = dynamic_cast<View*>(c.CurrentView());
    EXPECT_NE(view, nullptr);
    static View none;
    return view != nullptr ? *view : none;
}

TEST_F(FlowWalk, EveryTriggerFromEveryStateThatFiresIt) {
    {
        // Plays a first session up to the intro, so that the next start on this folder lands on
        // the world map, where the table begins.
        GameHarness first(dir);
        first.RunUntil([&] { return first.Settled("Intro"); });
    }
    GameHarness game(dir);
    ASSERT_TRUE(game.RunUntil([&] { return game.Settled("WorldMap"); }));
    // Looked up when a step runs, not when the table is built, and from the controller passed to
    // it.
    const auto firstLevel = [](ApplicationController& c) {
        return c.GetProgression().GetLevelData(ERegionType::Veneto, 0);
    };
    const std::vector<std::string> map = {"02_WorldMap"};
    const std::vector<std::string> region = {"03_RegionMap", "03_RegionMap_Veneto"};
    const std::vector<std::string> level = {"04_Game", "04_Game_Veneto",
                                            "ZT_AdditiveContent_Veneto"};
    // The rows form one chain: the `to` of a row is the `from` of the next, so a row can be added
    // or moved only if the chain still joins. That is why "play level" appears three times:
    // continue, leave and album each use up a visit to the level. The intro is entered from both
    // maps because its end leads back to the one it came from.
    const std::vector<Step> steps = {
        {"WorldMap", "enter region",
         [](auto& c) {
             CurrentViewAs<View_WorldMap>(c).OnRegionEntered.Invoke(ERegionType::Veneto);
         },
         "RegionMap", region, "WorldMap"},
        {"RegionMap", "play level",
         [&](auto& c) { CurrentViewAs<View_RegionMap>(c).OnLevelConfirmed.Invoke(firstLevel(c)); },
         "Game", level, "RegionMap"},
        {"Game", "retry", [](auto& c) { CurrentViewAs<View_Game>(c).OnRetrySelected.Invoke(); },
         "Game", level, "Game"},
        {"Game", "continue",
         [](auto& c) { CurrentViewAs<View_Game>(c).OnContinueSelected.Invoke(); }, "RegionMap",
         region, "Game"},
        {"RegionMap", "play level",
         [&](auto& c) { CurrentViewAs<View_RegionMap>(c).OnLevelConfirmed.Invoke(firstLevel(c)); },
         "Game", level, "RegionMap"},
        {"Game", "leave", [](auto& c) { CurrentViewAs<View_Game>(c).OnLeaveSelected.Invoke(); },
         "RegionMap", region, "Game"},
        {"RegionMap", "play level",
         [&](auto& c) { CurrentViewAs<View_RegionMap>(c).OnLevelConfirmed.Invoke(firstLevel(c)); },
         "Game", level, "RegionMap"},
        // The album opens on arrival and brings in its region's cards.
        {"Game",
         "album",
         [](auto& c) { CurrentViewAs<View_Game>(c).OnAlbumSelected.Invoke(); },
         "WorldMap",
         {"02_WorldMap", "ZT_AdditiveContent_Veneto"},
         "Game"},
        {"WorldMap", "enter region",
         [](auto& c) {
             CurrentViewAs<View_WorldMap>(c).OnRegionEntered.Invoke(ERegionType::Veneto);
         },
         "RegionMap", region, "WorldMap"},
        {"RegionMap",
         "story",
         [](auto& c) { CurrentViewAs<View_RegionMap>(c).OnStorySelected.Invoke(); },
         "Intro",
         {"01_Intro"},
         "RegionMap"},
        {"Intro", "cinematic ends",
         [](auto& c) { CurrentViewAs<View_Intro>(c).OnCinematicFinished.Invoke(); }, "RegionMap",
         region, "Intro"},
        {"RegionMap", "back",
         [](auto& c) { CurrentViewAs<View_RegionMap>(c).OnBackSelected.Invoke(); }, "WorldMap", map,
         "RegionMap"},
        {"WorldMap",
         "story",
         [](auto& c) { CurrentViewAs<View_WorldMap>(c).OnStorySelected.Invoke(); },
         "Intro",
         {"01_Intro"},
         "WorldMap"},
        {"Intro", "cinematic ends",
         [](auto& c) { CurrentViewAs<View_Intro>(c).OnCinematicFinished.Invoke(); }, "WorldMap",
         map, "Intro"},
        {"WorldMap",
         "outro",
         [](auto& c) { CurrentViewAs<View_WorldMap>(c).OnOutroSelected.Invoke(); },
         "Outro",
         {"05_Outro"},
         "WorldMap"},
        {"Outro", "cinematic ends",
         [](auto& c) { CurrentViewAs<View_Outro>(c).OnCinematicFinished.Invoke(); }, "WorldMap",
         map, "Outro"},
        {"WorldMap",
         "credits",
         [](auto& c) { CurrentViewAs<View_WorldMap>(c).OnCreditsSelected.Invoke(); },
         "Credits",
         {"06_Credits"},
         "WorldMap"},
        {"Credits", "credits end", [](auto&) {}, "WorldMap", map, "Credits"},
        {"WorldMap", "enter region",
         [](auto& c) {
             CurrentViewAs<View_WorldMap>(c).OnRegionEntered.Invoke(ERegionType::Veneto);
         },
         "RegionMap", region, "WorldMap"},
        {"RegionMap", "complete region",
         [](auto& c) { CurrentViewAs<View_RegionMap>(c).OnRegionCompleted.Invoke(); }, "WorldMap",
         map, "RegionMap"},
        {"WorldMap", "unlock all",
         [](auto& c) { CurrentViewAs<View_WorldMap>(c).OnUnlockSelected.Invoke(); }, "WorldMap",
         map, "Unlock"},
        {"WorldMap", "reset",
         [](auto& c) { CurrentViewAs<View_WorldMap>(c).OnResetSelected.Invoke(); }, "WorldMap", map,
         "Reset"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.from) + " --" + step.action + "--> " + step.to);
        ApplicationController& c = *game.Controller();
        ASSERT_TRUE(game.Settled(step.from));
        step.act(c);
        // The screen covers first: the cover fades in before the state changes.
        if (std::string(step.action) != "credits end") {
            // After one frame the old state must still be current with the cover already showing.
            // "credits end" is left out because its action is empty: the credits leave by
            // themselves, so nothing has been asked for that would start the cover now.
            game.Step();
            EXPECT_EQ(game.StateName(), step.from);
            EXPECT_GT(c.BlackFader()->Alpha(), 0.0f);
        }
        // A step that returns to its own state, such as retry from Game to Game, shows no change
        // of name, so this wait ends at once. The wait for Settled below still covers the round
        // trip, because the cover is already above zero and has to come back to zero. For the
        // credits this wait spans their whole run, which must fit in RunUntil's 20 seconds of game
        // time, about 600 frames of 1/30 second.
        ASSERT_TRUE(game.RunUntil(
            [&] { return game.StateName() != step.from || std::string(step.from) == step.to; }));
        game.Step();
        ASSERT_TRUE(game.RunUntil([&] { return game.Settled(step.to); }))
            << "stuck in " << game.StateName();
        // A scene left loaded from the screen before would show up here as an extra name.
        EXPECT_EQ(game.SceneNames(), step.scenes);
        EXPECT_EQ(c.PreviousState(), step.previous);
        if (std::string(step.to) == "RegionMap") {
            EXPECT_EQ(c.GetLastSceneType(), LastSceneType::RegionMap);
        }
        if (std::string(step.action) == "album") {
            // The world map took the level's request and opened the album; the
            // request stands until a level is first won or a region celebrated.
            EXPECT_TRUE(c.MustOpenAlbum());
            auto* face = dynamic_cast<WorldMapFace*>(c.CurrentView());
            ASSERT_NE(face, nullptr);
            ASSERT_NE(face->album.Get(), nullptr);
            EXPECT_TRUE(face->album.Get()->IsOpen());
            // The next row enters a region from the map, so the album has to be closed, and its
            // animation over, before the loop goes on.
            EXPECT_TRUE(face->album.Get()->CloseTop());
            ASSERT_TRUE(game.RunUntil([&] {
                return game.Settled("WorldMap") && !face->album.Get()->album.Get()->IsAnimating();
            }));
        }
        if (std::string(step.action) == "complete region") {
            EXPECT_TRUE(c.GetProgression().IsRegionCompleted(ERegionType::Veneto));
        }
        if (std::string(step.action) == "unlock all") {
            for (ERegionType r : AllValues<ERegionType>()) {
                // A region type with no data in the loaded content has nothing to unlock and is
                // passed over.
                if (c.GetProgression().GetRegionData(r) == nullptr) continue;
                EXPECT_TRUE(c.GetProgression().IsRegionUnlocked(r)) << ToString(r);
            }
        }
    }
}

// The records as saved, region by region and level by level.
std::vector<std::string> SavedRecords(ApplicationController& c) {
    std::vector<std::string> out;
    // Taken from the records in memory, not from the file, so a test of what was written has to
    // load the folder in a new harness first. As text, two saves compare field by field and a
    // mismatch prints readably.
    for (SaveLoadData* d : c.GetData()) out.push_back(d->ToJson().dump());
    return out;
}

TEST_F(FlowWalk, AScreenWhoseViewIsOfAnotherKindIsAnErrorNotABlackScreen) {
    GameHarness game(dir);
    // The error is what this test waits for; left on, the harness would report it as a failure
    // when it is destroyed.
    game.failOnErrors = false;
    game.Step();
    ApplicationController* c = game.Controller();
    ASSERT_NE(c, nullptr);
    // A broken build of the world map: its scene holds the credits' view.
    game.engine->Scenes().Register(SceneNames::WorldMap, [c](engine::SceneBuildContext& ctx) {
        BuildCreditsFace(ctx.GetScene().CreateNode("Broken"), c->Context());
    });
    // The folder is new, so without this the flow would go to the intro and not reach the broken
    // map.
    c->GetPersistentData().firstIntroSeen = true;
    // Waits for the state name alone, as Settled would also ask for a cleared cover, which is
    // checked separately at the end.
    ASSERT_TRUE(game.RunUntil([&] { return game.StateName() == "WorldMap"; }));
    ASSERT_TRUE(game.RunUntil([&] { return !game.loggedErrors.empty(); }));
    EXPECT_NE(game.loggedErrors[0].find("not a View_WorldMap"), std::string::npos)
        << game.loggedErrors[0];
    // The cover lifts: the fault is in sight.
    ASSERT_TRUE(game.RunUntil([&] { return !c->BlackFader()->IsFading(); }));
    // A cover resting at full black is not fading either, so the end of the fade alone would not
    // prove that the screen can be seen.
    EXPECT_EQ(c->BlackFader()->Alpha(), 0.0f);
}

TEST_F(FlowWalk, ResetLeavesAFreshSaveWithTheFirstRegionOpen) {
    {
        GameHarness first(dir);
        first.RunUntil([&] { return first.Settled("Intro"); });
    }
    std::vector<std::string> fresh;
    {
        // A fresh start's records, with the first region opened as the reset does.
        const std::string other = testing::MakeTempDir();
        // Uses a folder of its own, so the expected records owe nothing to the save that is about
        // to be reset.
        GameHarness clean(other);
        clean.Step();
        ApplicationController& c = *clean.Controller();
        c.GetProgression().UnlockFirstRegion();
        // The reset sets it for the map, which clears it as its flight to the
        // first region begins.
        c.GetPersistentData().hasCompletedRegion = false;
        // Kept as strings, which outlive the harness they were read from.
        fresh = SavedRecords(c);
        fs::remove_all(other);
    }
    {
        GameHarness game(dir);
        ASSERT_TRUE(game.RunUntil([&] { return game.Settled("WorldMap"); }));
        ApplicationController& c = *game.Controller();
        // These two changes move the save away from a fresh one; without them the comparison after
        // the reset could pass even if little had been cleared.
        c.GetProgression().UnlockAll();
        c.GetEconomy().FreeBoost(ELimit::Moves);
        CurrentViewAs<View_WorldMap>(c).OnResetSelected.Invoke();
        // The reset starts and ends on the world map. RunUntil tests its condition before it runs
        // a frame, so waiting for Settled("WorldMap") straight away would be met by the old map.
        // Seeing the loader first proves that the map was left.
        ASSERT_TRUE(game.RunUntil([&] { return game.StateName() == "Loader_WorldMap"; }));
        ASSERT_TRUE(game.RunUntil([&] { return game.Settled("WorldMap"); }));
        EXPECT_EQ(SavedRecords(c), fresh);
        // The first start wrote 1 here. The default of -1 tells a stored 0 from a key that is not
        // there.
        EXPECT_EQ(game.preferences.GetInt(PreferenceKeys::Disclaimer, -1), 0);
    }
    // And that is what the file holds.
    GameHarness reloaded(dir);
    // One frame is enough to have the records loaded, and it stops before the map is reached,
    // where play could change them.
    reloaded.Step();
    EXPECT_EQ(SavedRecords(*reloaded.Controller()), fresh);
}

}  // namespace
}  // namespace zt::game
