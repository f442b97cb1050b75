// The world-map state's landings on the whole game, headless: the first entry
// celebrates the first region (the flight, the burst, its popup, the flag
// cleared and saved, the map left off for the tutorial); back from a region
// map the map waits with no popup; a region finished on the region map plays
// its dialogue before anything flies, and leaving during it keeps the flag.

#include <gtest/gtest.h>

#include <filesystem>

#include "GameHarness.hpp"
#include "game/flow/ScreenFaces.hpp"
#include "game/maps/RegionPopup.hpp"
#include "game/maps/UnlockParticles.hpp"
#include "game/maps/WorldMapView.hpp"
#include "game/story/DialogueDirector.hpp"

namespace zt::game {
namespace {

using testing::GameHarness;
namespace fs = std::filesystem;

class WorldMapFlow : public ::testing::Test {
protected:
    void SetUp() override {
        dir = testing::MakeTempDir();
        GameHarness first(dir);
        ASSERT_TRUE(first.RunUntil([&] { return first.Settled("Intro"); }));
    }
    void TearDown() override { fs::remove_all(dir); }
    static WorldMapFace* Face(GameHarness& game) {
        return dynamic_cast<WorldMapFace*>(game.Controller()->CurrentView());
    }
    static bool PopupUp(GameHarness& game) {
        WorldMapFace* face = Face(game);
        RegionPopup* popup = face != nullptr ? face->regionPopup.Get() : nullptr;
        return popup != nullptr && popup->IsVisible() && !popup->IsAnimating();
    }
    std::string dir;
};

TEST_F(WorldMapFlow, TheFirstEntryFliesToTheFirstRegionAndCelebratesIt) {
    GameHarness game(dir);
    ASSERT_TRUE(game.RunUntil([&] { return game.Settled("WorldMap"); }));
    ApplicationController& c = *game.Controller();
    EXPECT_FALSE(c.GetPersistentData().hasCompletedRegion) << "cleared as the flight begins";
    WorldMapFace* face = Face(game);
    ASSERT_NE(face, nullptr);
    EXPECT_TRUE(face->TutorialActive());
    ASSERT_TRUE(game.RunUntil([&] { return PopupUp(game); }));
    EXPECT_EQ(face->regionPopup->Region(), ERegionType::Veneto);
    EXPECT_EQ(c.CurrentRegion(), ERegionType::Veneto);
    EXPECT_TRUE(face->particles->Active()) << "the burst over the region reached";
    EXPECT_FALSE(face->map->InputEnabled());

    // Saved: a second start lands without a celebration.
    GameHarness again(dir);
    ASSERT_TRUE(again.RunUntil([&] { return again.Settled("WorldMap"); }));
    ASSERT_TRUE(again.RunUntil([&] { return PopupUp(again); }));
    EXPECT_FALSE(Face(again)->particles->Active());
}

TEST_F(WorldMapFlow, BackFromARegionMapNothingOpensAndTheMapTakesTaps) {
    GameHarness game(dir);
    ASSERT_TRUE(game.RunUntil([&] { return game.Settled("WorldMap"); }));
    ASSERT_TRUE(game.RunUntil([&] { return PopupUp(game); }));
    Face(game)->OnRegionEntered.Invoke(ERegionType::Veneto);
    ASSERT_TRUE(game.RunUntil([&] { return game.Settled("RegionMap"); }));
    EXPECT_TRUE(game.Controller()->GetPersistentData().tutorialWorldMapCompleted);
    dynamic_cast<View_RegionMap*>(game.Controller()->CurrentView())->OnBackSelected.Invoke();
    ASSERT_TRUE(game.RunUntil([&] { return game.Settled("WorldMap"); }));
    game.Step(60);
    WorldMapFace* face = Face(game);
    EXPECT_FALSE(face->regionPopup->IsVisible());
    EXPECT_TRUE(face->map->InputEnabled());
    EXPECT_FALSE(face->TutorialActive());
    EXPECT_EQ(face->map->Highlighted(), ERegionType::Veneto);
}

TEST_F(WorldMapFlow, ARegionFinishedOnItsMapPlaysItsDialogueFirstAndALeaveKeepsTheFlag) {
    GameHarness game(dir);
    ASSERT_TRUE(game.RunUntil([&] { return game.Settled("WorldMap"); }));
    Face(game)->OnRegionEntered.Invoke(ERegionType::Veneto);
    ASSERT_TRUE(game.RunUntil([&] { return game.Settled("RegionMap"); }));
    dynamic_cast<View_RegionMap*>(game.Controller()->CurrentView())->OnRegionCompleted.Invoke();
    ASSERT_TRUE(game.RunUntil([&] { return game.Settled("WorldMap"); }));
    ApplicationController& c = *game.Controller();
    game.Step(60);
    EXPECT_TRUE(c.Dialogues()->IsRunning()) << "Veneto's dialogue";
    EXPECT_FALSE(Face(game)->regionPopup->IsVisible());
    EXPECT_FALSE(Face(game)->map->Flying());
    EXPECT_TRUE(c.GetPersistentData().hasCompletedRegion) << "not before the flight";
    // Leaving now ends the dialogue with the map; the celebration waits for the next visit.
    Face(game)->OnRegionEntered.Invoke(ERegionType::FriuliVeneziaGiulia);
    ASSERT_TRUE(game.RunUntil([&] { return game.Settled("RegionMap"); }));
    EXPECT_FALSE(c.Dialogues()->IsRunning());
    EXPECT_TRUE(c.GetPersistentData().hasCompletedRegion);
}

}  // namespace
}  // namespace zt::game
