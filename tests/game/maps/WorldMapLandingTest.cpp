// How the player lands on the world map: the landing chosen from the facts of
// the entry, the tutorial flags settled by completed regions, and the face's
// side: the tutorial popup that cannot be closed into a dead end and whose hand
// comes a second after it shows (and never in a hidden popup), the counters'
// tooltips, the crystal panel and the unlock burst that dies away.

#include <gtest/gtest.h>

#include "../../support/WorldMapRig.hpp"
#include "engine/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Label.hpp"
#include "game/audio/AudioClipProvider.hpp"
#include "game/audio/AudioManager.hpp"
#include "game/cards/HandPointer.hpp"
#include "game/maps/CrystalPanel.hpp"
#include "game/maps/UnlockParticles.hpp"
#include "game/maps/WorldMapHotspots.hpp"
#include "game/maps/WorldMapLanding.hpp"
#include "game/ui/DrawingImage.hpp"
#include "game/ui/UIObject.hpp"
#include "platform/headless/NullAudioDevice.hpp"

namespace zt::game {
namespace {

using test::WorldMapRig;

// ChooseLanding is called on plain facts, with no rig and no map built, so each row pins one
// decision. Rows that differ in a single fact show which fact outranks another.
TEST(WorldMapLanding, TheFirstMatchingRowDecides) {
    struct Case {
        LandingFacts facts;
        WorldMapLanding landing;
    };
    // The four facts stand in the order fromRegionMap, hasCompletedRegion, mustOpenAlbum,
    // completedRegions. For example {false, true, true, 2} gives RegionDialogue, and the same row
    // with a count of 0 gives CelebrateFirst, so there the count alone decides. Coming from a
    // region map outranks the album: {true, false, true, 1} gives Highlight.
    const Case cases[] = {
        // From a region map: a finished region's dialogue, else the highlight.
        {{true, true, false, 1}, WorldMapLanding::RegionDialogue},
        {{true, true, true, 3}, WorldMapLanding::RegionDialogue},
        {{true, false, true, 1}, WorldMapLanding::Highlight},
        {{true, false, false, 0}, WorldMapLanding::Highlight},
        // The level's album button: the album, unless a region is to be celebrated.
        {{false, false, true, 2}, WorldMapLanding::Album},
        {{false, true, true, 2}, WorldMapLanding::RegionDialogue},
        {{false, true, true, 0}, WorldMapLanding::CelebrateFirst},
        // After the intro, a reset or a start.
        {{false, true, false, 0}, WorldMapLanding::CelebrateFirst},
        {{false, true, false, 20}, WorldMapLanding::RegionDialogue},
        {{false, false, false, 5}, WorldMapLanding::Focus},
    };
    for (const Case& c : cases) {
        // The facts are printed on failure in the same order as in the table, without separators,
        // because the rows have no names to tell them apart.
        EXPECT_EQ(ChooseLanding(c.facts), c.landing)
            << c.facts.fromRegionMap << c.facts.hasCompletedRegion << c.facts.mustOpenAlbum
            << c.facts.completedRegions;
    }
}

// The calls work on one data object, and each step relies on the flags left by the one before. The
// returned bool tells whether that call changed a flag, not whether the lessons are complete.
TEST(WorldMapLanding, CompletedRegionsSettleTheLessonsOnceEach) {
    PersistentData data(std::string(SaveLoadId::PersistentDataId), "English");
    EXPECT_FALSE(SettleTutorialFlags(data, 0));
    EXPECT_FALSE(data.tutorialWorldMapCompleted);

    // One completed region settles eight flags in a single call: the world map's, three of the
    // region map's and four of the levels'.
    EXPECT_TRUE(SettleTutorialFlags(data, 1));
    for (bool flag : {data.tutorialWorldMapCompleted, data.tutorialRegionMapFirstCompleted,
                      data.tutorialRegionMapSecondCompleted, data.tutorialRegionMapLastCompleted,
                      data.tutorialFirstLevelCompleted, data.tutorialSecondLevelCompleted,
                      data.tutorialThirdLevelCompleted, data.tutorialLastLevelCompleted})
        EXPECT_TRUE(flag);
    EXPECT_FALSE(data.tutorialBoostCompleted) << "the boost lesson is the second region's";
    EXPECT_FALSE(data.tutorialRegionMapBoostCompleted);
    EXPECT_FALSE(SettleTutorialFlags(data, 1)) << "nothing new: no save";

    // Going from one region to two changes just the two boost flags, which is enough for the call
    // to return true again.
    EXPECT_TRUE(SettleTutorialFlags(data, 2));
    EXPECT_TRUE(data.tutorialBoostCompleted);
    EXPECT_TRUE(data.tutorialRegionMapBoostCompleted);
    EXPECT_FALSE(data.tutorialQuizCompleted) << "not the map's to settle";
    // Even at 20 regions there is nothing left to change. The quiz flag is still false here, so it
    // must not count as pending work, or this call would return true.
    EXPECT_FALSE(SettleTutorialFlags(data, 20));
}

// A popup without a hand counts as not showing one. The check takes in the hand's parents, so a
// hand left active inside a hidden popup does not count as shown.
bool HandShown(RegionPopup& popup) {
    HandPointer* hand = popup.tutorialHand.Get();
    return hand != nullptr && hand->GetNode().ActiveInHierarchy();
}

TEST(WorldMapLanding, TheTutorialsPopupHasNoCloseAndItsHandComesAfterASecond) {
    WorldMapRig rig;
    WorldMapFace& face = rig.Build();
    // The tutorial is switched on before the region is selected, so the popup opens already in its
    // tutorial form, without the close button.
    face.SetTutorialActive(true);
    face.RegionSelectedAuto(ERegionType::Veneto);
    RegionPopup& popup = rig.Popup();
    ASSERT_TRUE(popup.IsVisible());
    EXPECT_FALSE(popup.closeButton->GetNode().ActiveInHierarchy());
    EXPECT_FALSE(HandShown(popup));
    EXPECT_NE(popup.Activity(), nullptr) << "the player waits for the hand";
    // No frame has run up to here, so the checks above see the popup just as it opens. Thirty-six
    // frames are enough for the hand's delay to pass.
    rig.Frames(36);
    ASSERT_TRUE(HandShown(popup));
    EXPECT_EQ(popup.tutorialHand->target, "button:UI/RegionSummary/Enter");
    EXPECT_EQ(popup.Activity(), nullptr);
    // The back key keeps it: closed, nothing on the map would take a tap.
    EXPECT_TRUE(face.SelectBackOnDevice());
    // The back key reports itself handled and yet the popup stays, so the true result alone does
    // not mean that something closed.
    EXPECT_TRUE(popup.IsVisible());
    // Outside the tutorial the popup closes as ever, with no hand.
    face.SetTutorialActive(false);
    // Leaving the tutorial acts on the popup that is already open: the hand goes and the close
    // button returns without the region being selected again.
    EXPECT_FALSE(HandShown(popup));
    EXPECT_TRUE(popup.closeButton->GetNode().ActiveInHierarchy());
    EXPECT_TRUE(face.SelectBackOnDevice());
    rig.Settle();
    EXPECT_FALSE(popup.IsVisible());
}

TEST(WorldMapLanding, APopupHiddenBeforeItsHandComesNeverShowsIt) {
    WorldMapRig rig;
    WorldMapFace& face = rig.Build();
    face.SetTutorialActive(true);
    face.RegionSelectedAuto(ERegionType::Veneto);
    RegionPopup& popup = rig.Popup();
    // Fifteen frames fall short of the hand's delay, so the popup is hidden while the hand is
    // still pending. The 60 frames after it take the total to 75, well past the 36 that suffice in
    // the test above.
    rig.Frames(15);
    popup.Hide();
    rig.Frames(60);
    EXPECT_FALSE(HandShown(popup));
    // Hiding must also end the reported wait, not merely suppress the hand.
    EXPECT_EQ(popup.Activity(), nullptr);
    // Nor does a locked region's, whose Enter takes no tap.
    face.RegionSelectedAuto(ERegionType::Sicilia);
    rig.Frames(60);
    // Here the popup is still open after the delay, so the missing hand comes from the region
    // being locked and not from a hidden popup.
    EXPECT_TRUE(popup.IsVisible());
    EXPECT_FALSE(HandShown(popup));
}

TEST(WorldMapLanding, TheTutorialLocksTheHeadersButtons) {
    WorldMapRig rig;
    WorldMapFace& face = rig.Build();
    face.SetTutorialActive(true);
    // Input is enabled after the tutorial starts, to show that this general switch does not
    // release the buttons the tutorial holds.
    face.SetInputEnabled(true);
    // An empty list would let both loops below pass without checking anything.
    ASSERT_FALSE(face.tutorialDisableButtons.empty());
    for (const auto& h : face.tutorialDisableButtons) EXPECT_FALSE(h->Interactable());
    face.SetTutorialActive(false);
    for (const auto& h : face.tutorialDisableButtons) EXPECT_TRUE(h->Interactable());
}

TEST(WorldMapLanding, EachCounterShowsItsTooltipAndHidesTheOther) {
    WorldMapRig rig;
    WorldMapFace& face = rig.Build();
    UIObject& stars = *face.starsTooltip.Get();
    UIObject& coins = *face.coinsTooltip.Get();
    EXPECT_FALSE(stars.IsVisible());
    EXPECT_FALSE(coins.IsVisible());
    face.StarsSelected();
    EXPECT_TRUE(stars.IsVisible());
    face.CoinsSelected();
    EXPECT_FALSE(stars.IsVisible());
    EXPECT_TRUE(coins.IsVisible());
    // A second tap on the same counter closes its own tooltip; a tap on the other one swaps them,
    // as above.
    face.CoinsSelected();
    EXPECT_FALSE(coins.IsVisible());
}

TEST(WorldMapLanding, PlacesNameEveryRegionUntilAPopupOpens) {
    WorldMapRig rig;
    WorldMapFace& face = rig.Build();
    WorldMapHotspots& names = *face.hotspots.Get();
    EXPECT_EQ(names.Count(), 20u);
    EXPECT_FALSE(names.Shown());
    face.HotspotsSelected();
    EXPECT_TRUE(names.Shown());
    face.HotspotsSelected();
    EXPECT_FALSE(names.Shown());
    // The names are turned on a third time so that the popup opening next has something to hide.
    face.HotspotsSelected();
    face.RegionSelectedAuto(ERegionType::Veneto);
    EXPECT_FALSE(names.Shown());
    EXPECT_FALSE(face.hotspotsButton->Interactable()) << "under the popup";
}

// Half-second silent clips for the crystal's two sounds.
std::shared_ptr<const AudioClipProvider> CrystalClips() {
    auto clips = std::make_shared<MapClipProvider>(0.5f, 0.5f);
    for (AudioClipEnum id : {AudioClipEnum::CRYSTAL_PANEL_OPENS,
                             AudioClipEnum::CRYSTAL_PANEL_ROTATION, AudioClipEnum::TAP_GENERIC}) {
        auto clip = std::make_shared<engine::AudioClip>();
        clip->name = std::string(AudioClipName(id));
        // At 1000 samples a second, 500 samples make the half second.
        clip->sampleRate = 1000;
        clip->samples.assign(500, 0);
        clips->Add(id, AudioType::SFX, clip);
    }
    return clips;
}

TEST(WorldMapLanding, TheWonCrystalOpensItsPanelWhichHumsUntilItCloses) {
    WorldMapRig rig;
    platform::NullAudioDevice device;
    AudioManager& audio =
        rig.engine.Scenes().CreateScene("Audio").CreateNode("Audio").AddComponent<AudioManager>(
            device, CrystalClips());
    // The audio manager is put in the context before the face is built, so it is already there for
    // whatever the face sets up.
    rig.ctx.audio = &audio;
    rig.CompleteRegions(1);
    WorldMapFace& face = rig.Build();
    face.RegionSelectedAuto(ERegionType::Veneto);
    rig.Settle();
    RegionPopup& popup = rig.Popup();
    ASSERT_TRUE(popup.crystalImage->GetNode().ActiveInHierarchy());
    auto* crystal = popup.crystalImage->GetNode().GetComponent<engine::ui::Button>();
    ASSERT_NE(crystal, nullptr);
    // The panel is opened through the crystal's own button, which also checks that the button is
    // wired to the face's panel.
    crystal->onClick.Invoke();
    CrystalPanel& panel = *face.crystalPanel.Get();
    EXPECT_TRUE(panel.IsVisible());
    EXPECT_EQ(panel.titleText->Text(), "Veneto");
    EXPECT_EQ(panel.bodyText->Text(), "All stars won!");
    // Counts the hum's nodes by name under the effects root; a missing root counts as none.
    // Looking at the nodes catches a sound that outlives the panel even when Humming() is already
    // false.
    const auto hums = [&audio] {
        int n = 0;
        engine::Node* effects = audio.SfxRoot();
        for (std::size_t i = 0; effects != nullptr && i < effects->ChildCount(); ++i)
            n += effects->Child(i).Name() == "SFX_CRYSTAL_PANEL_ROTATION" ? 1 : 0;
        return n;
    };
    // The hum loops on past its clip's length while the gem turns.
    rig.Frames(60);
    EXPECT_TRUE(panel.Humming());
    // Exactly one node: the hum keeps going as a single sound and does not pile up new ones.
    EXPECT_EQ(hums(), 1);
    panel.CloseButtonPressed();
    rig.Settle();
    // The panel gets time to close first, then a few more frames for its sound to be removed
    // before the count.
    rig.Frames(15);
    EXPECT_FALSE(panel.IsVisible());
    EXPECT_FALSE(panel.Humming());
    EXPECT_EQ(hums(), 0) << "the hum's sound is gone with the panel";
}

TEST(WorldMapLanding, TheUnlockBurstDiesAwayAndThenCostsNothing) {
    WorldMapRig rig;
    WorldMapFace& face = rig.Build();
    UnlockParticles& burst = *face.particles.Get();
    EXPECT_FALSE(burst.Active());
    face.CelebrateUnlock(ERegionType::Veneto);
    EXPECT_TRUE(burst.Active());
    EXPECT_GT(burst.Alive(), 0);
    // After 120 frames both measures must have dropped: no particle alive, and the burst itself no
    // longer active.
    rig.Frames(120);
    EXPECT_FALSE(burst.Active());
    EXPECT_EQ(burst.Alive(), 0);
}

}  // namespace
}  // namespace zt::game
