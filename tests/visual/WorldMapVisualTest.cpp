// The world map rendered offscreen at 1080 x 1920 at the start (night), half
// way (dawn) and with every region completed (day), and a region's popup, in
// English and Arabic; saved under artifacts/ (worldmap-<look>-<Language>.png)
// and checked: the sea has the light of the progress, the header counters
// and the popup's texts have ink and glyphs, the popup stays in its panel.

#include <gtest/gtest.h>

#include <string>

#include "../support/WorldMapRig.hpp"
#include "VisualTestKit.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/maps/WorldMapScreen.hpp"

namespace zt::game {
namespace {

using namespace visual;

struct Look {
    const char* name;
    int completed;
    MapPalette palette;
};

class WorldMapVisual : public ::testing::TestWithParam<const char*> {
protected:
    Offscreen view;
};

TEST_P(WorldMapVisual, TheMapAtNightDawnAndDayShowsItsCountersAndTheSeaInItsLight) {
    const std::string language = GetParam();
    const Look looks[] = {
        {"start", 0, NightPalette()}, {"mid", 10, DawnPalette()}, {"complete", 20, DayPalette()}};
    for (const Look& look : looks) {
        SCOPED_TRACE(look.name);
        test::WorldMapRig rig(language, &view.shaper);
        rig.CompleteRegions(look.completed);
        rig.Build();
        const Picture p = view.Shot(rig.engine, {0, 0, 0, 255});
        SavePicture(p, std::string("worldmap-") + look.name + "-" + language + ".png");
        // Open sea between Sardinia and Calabria, above the sun's arc.
        EXPECT_LT(Distance(p.At(470, 1250), look.palette.sea), 6);
        for (const char* counter : {"StarsCounter", "RegionsCounter", "CoinsCounter"}) {
            engine::Node* chip = rig.face->GetNode().FindChild("Header")->FindChild(counter);
            ASSERT_NE(chip, nullptr) << counter;
            auto* value = chip->FindChild("Value")->GetComponent<engine::ui::Label>();
            EXPECT_TRUE(view.HasGlyphs(*value)) << counter;
            EXPECT_GT(InkIn(p, engine::ui::RectTransform::Of(*chip).CanvasBounds()), 200)
                << counter;
        }
    }
}

TEST_P(WorldMapVisual, ARegionsPopupShowsItsNameStarsPlacesAndEnter) {
    const std::string language = GetParam();
    test::WorldMapRig rig(language, &view.shaper);
    rig.CompleteRegions(3);
    rig.Build();
    // The fourth region, open and not yet played, after three done.
    const ERegionType region = *rig.progression.GetLastUnlockedRegion();
    rig.face->SelectRegion(region);
    rig.Settle();
    RegionPopup& popup = rig.Popup();
    ASSERT_TRUE(popup.IsVisible());
    const Picture p = view.Shot(rig.engine, {0, 0, 0, 255});
    SavePicture(p, "worldmap-popup-" + language + ".png");
    const engine::Rect panel =
        engine::ui::RectTransform::Of(*popup.GetNode().FindChild("Panel")).CanvasBounds();
    for (engine::ui::Label* label :
         {popup.titleText.Get(), popup.starsText.Get(), popup.enterText.Get(),
          popup.places[0].name.Get(), popup.places[4].name.Get()}) {
        ASSERT_NE(label, nullptr);
        SCOPED_TRACE(label->Text());
        EXPECT_FALSE(label->Text().empty());
        EXPECT_TRUE(view.HasGlyphs(*label));
        const engine::Rect box = label->GetRectTransform().CanvasBounds();
        EXPECT_TRUE(Inside(box, panel));
        EXPECT_GT(InkIn(p, box), 40);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, WorldMapVisual, ::testing::Values("English", "Arabic"));

}  // namespace
}  // namespace zt::game
