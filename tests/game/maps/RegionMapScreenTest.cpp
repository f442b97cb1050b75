// The region map's screen built alone on the shipped content: pins appearing
// one by one with the unlock sound once per newly opened level, the camera
// kept in its bounds, hotspot labels by quadrant, the level popup's counted
// limit, and the boost lesson of the second region.

#include <gtest/gtest.h>

#include <algorithm>

#include "../../support/RegionMapRig.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/cards/HandPointer.hpp"
#include "game/level/BoostUI.hpp"
#include "game/maps/LevelInfoPopup.hpp"
#include "game/maps/LevelPin.hpp"
#include "game/maps/RegionMapScreen.hpp"
#include "game/maps/RegionMapView.hpp"
#include "rules/core/LevelData.hpp"
#include "rules/core/LocalizationKey.hpp"
#include "rules/play/LevelAttempt.hpp"
#include "rules/progress/Economy.hpp"

namespace zt::game {
namespace {

using test::RegionMapRig;

TEST(RegionMapScreen, PinsAppearInLevelOrderAndANewlyOpenedOneSoundsOnce) {
    RegionMapRig rig;
    const ERegionType region = *rig.progression.GetFirstRegionType();
    rig.Open(region);
    const auto& pins = rig.Map().Pins();
    ASSERT_EQ(pins.size(), 5u);
    EXPECT_TRUE(rig.Map().Revealing());
    EXPECT_STREQ(rig.Map().Activity(), "pins appearing");
    // One at a time, first to last, each a delay after the one before.
    std::vector<std::size_t> order;
    auto sample = [&] {
        // Those shown are always the first ones.
        std::size_t shown = 0;
        while (shown < pins.size() && pins[shown].Get()->revealed) ++shown;
        for (std::size_t i = shown; i < pins.size(); ++i) {
            EXPECT_FALSE(pins[i].Get()->revealed) << i;
        }
        if (order.empty() || order.back() != shown) order.push_back(shown);
        if (shown <= 1) {
            EXPECT_EQ(rig.Heard(AudioClipEnum::LEVEL_UNLOCKED), static_cast<int>(shown));
        }
    };
    for (int frame = 0; frame < 100 && rig.Map().Revealing(); ++frame) {
        sample();
        rig.Frames(1);
    }
    sample();
    EXPECT_EQ(order, (std::vector<std::size_t>{0, 1, 2, 3, 4, 5}));
    for (std::size_t i = 0; i < pins.size(); ++i)
        EXPECT_EQ(static_cast<std::size_t>(pins[i].Get()->info.number), i + 1);
    EXPECT_EQ(rig.Heard(AudioClipEnum::LEVEL_UNLOCKED), 1);
    // The next visit shows the same open level without the sound.
    rig.Open(region);
    rig.Reveal();
    EXPECT_EQ(rig.Heard(AudioClipEnum::LEVEL_UNLOCKED), 1);
}

TEST(RegionMapScreen, DragsPinchesAndTheWheelKeepTheCameraInItsBounds) {
    RegionMapRig rig;
    rig.Open(*rig.progression.GetFirstRegionType());
    RegionMapView& map = rig.Map();
    const MapCameraLimits limits = map.Limits();
    auto inside = [&] {
        const Vec2 c = map.CameraCentre();
        return c.x >= limits.bounds.min.x && c.x <= limits.bounds.max.x &&
               c.y >= limits.bounds.min.y && c.y <= limits.bounds.max.y &&
               map.CameraSize() >= limits.minSize && map.CameraSize() <= limits.maxSize;
    };
    ASSERT_TRUE(inside());
    for (const engine::Vec2 drag : {engine::Vec2{100000, 0}, engine::Vec2{-100000, 0},
                                    engine::Vec2{0, 100000}, engine::Vec2{0, -100000}}) {
        map.PanCanvas(drag);
        EXPECT_TRUE(inside());
    }
    // Far out of bounds, the camera stands on the boundary at the closest point.
    map.PanCanvas({-100000, -100000});
    EXPECT_FLOAT_EQ(map.CameraCentre().x, limits.bounds.max.x);
    EXPECT_FLOAT_EQ(map.CameraCentre().y, limits.bounds.min.y);
    for (int i = 0; i < 50; ++i) map.PinchCanvas(100, 400);
    EXPECT_FLOAT_EQ(map.CameraSize(), limits.minSize);
    for (int i = 0; i < 50; ++i) map.WheelZoom(-1);
    EXPECT_FLOAT_EQ(map.CameraSize(), limits.maxSize);
    // One notch is a steady step, not the whole range.
    map.WheelZoom(1);
    EXPECT_GT(map.CameraSize(), limits.minSize);
    EXPECT_LT(map.CameraSize(), limits.maxSize);
    EXPECT_TRUE(inside());
    // The pins follow: the first pin's tip stands on its place.
    rig.Reveal();
    rig.Frames(1);
    LevelPin& pin = *map.Pins()[0].Get();
    const engine::Rect r = pin.GetRectTransform().CanvasBounds();
    const LayoutPin* place = nullptr;
    for (const RegionLayout& l : rig.ctx.content->regionLayouts)
        if (l.region == rig.session.currentRegion) place = l.FindPin(pin.info.level->guardian);
    ASSERT_NE(place, nullptr);
    const engine::PointF at = map.ToCanvas(place->position);
    EXPECT_NEAR(r.x + r.w * 0.5f, at.x, 0.5f);
    EXPECT_NEAR(r.y + r.h * RegionMapView::kTipY, at.y, 0.5f);
}

TEST(RegionMapScreen, HotspotLabelsLeanIntoTheScreenByQuadrant) {
    const engine::Rect view{0, 0, 1000, 2000};
    struct Case {
        engine::PointF at;
        HotspotCorner corner;
    };
    for (const Case& c :
         {Case{{100, 100}, HotspotCorner::HighLeft}, Case{{900, 100}, HotspotCorner::HighRight},
          Case{{100, 1900}, HotspotCorner::LowLeft}, Case{{900, 1900}, HotspotCorner::LowRight},
          // Exactly at the centre: a right variant, a high one.
          Case{{500, 1000}, HotspotCorner::HighRight}}) {
        EXPECT_EQ(CornerFor(c.at, view), c.corner) << c.at.x << "," << c.at.y;
    }
}

TEST(RegionMapScreen, TheLevelPopupCountsTheLimitInArabic) {
    RegionMapRig rig("Arabic");
    const ERegionType region = *rig.progression.GetFirstRegionType();
    RegionMapFace& face = rig.Open(region);
    rig.Reveal();
    const LevelData* level = rig.progression.GetRegionLevels(region)[0];
    face.LevelSelected(level);
    LevelInfoPopup& popup = *face.levelPopup.Get();
    ASSERT_TRUE(popup.IsVisible());
    const int limit = GetLevelGameOverLimit(level->limitValue);
    const std::string key =
        LocalizationKey::Format(LocalizationKey::LevelSummaryLimit, level->limit);
    EXPECT_EQ(popup.levelLimitText.Get()->Text(),
              rig.localization.TranslatePlural(key, limit, std::to_string(limit)));
    EXPECT_EQ(popup.levelNumberText.Get()->Text(), "01");
    EXPECT_TRUE(popup.PreviewReady());
    // Closing stops the hand that was still to come.
    popup.Hide();
    rig.Frames(60);
    EXPECT_FALSE(popup.tutorialHand.Get()->GetNode().ActiveSelf());
}

TEST(RegionMapScreen, TheSecondRegionsBoostLessonWithoutACoinGivesTheBoostOnce) {
    RegionMapRig rig;
    rig.CompleteRegions(1);
    rig.player.tutorialRegionMapFirstCompleted = true;
    rig.player.tutorialRegionMapSecondCompleted = true;
    rig.player.tutorialRegionMapLastCompleted = true;
    rig.player.coins = 0;
    const ERegionType second = *rig.progression.GetLastUnlockedRegion();
    RegionMapFace& face = rig.Open(second);
    rig.Reveal();
    ASSERT_TRUE(face.Tutorial().boostLesson);
    const LevelData* level = rig.progression.GetRegionLevels(second)[0];
    face.LevelSelected(level);
    LevelInfoPopup& popup = *face.levelPopup.Get();
    engine::ui::Button& play = *popup.confirmButton.Get();
    engine::ui::Button& boost = *popup.boostUI.Get()->Button();
    // Play waits for the boost; the boost button is the lesson's.
    EXPECT_FALSE(play.IsInteractable());
    EXPECT_TRUE(boost.IsInteractable());
    rig.Frames(40);
    EXPECT_TRUE(popup.tutorialHandBoost.Get()->GetNode().ActiveSelf());
    const int before = rig.economy.GetBoostQuantity(level->limit);
    boost.onClick.Invoke();
    EXPECT_EQ(rig.economy.GetBoostQuantity(level->limit), before + 1);
    EXPECT_TRUE(rig.player.tutorialRegionMapBoostCompleted);
    EXPECT_TRUE(face.BoostLessonDone());
    EXPECT_TRUE(play.IsInteractable());
    EXPECT_TRUE(popup.tutorialHand.Get()->GetNode().ActiveSelf());
    // Reopened in the same visit: no second lesson, and no free boost without a coin.
    popup.CloseButtonPressed();
    rig.Frames(20);
    face.LevelSelected(level);
    EXPECT_TRUE(play.IsInteractable());
    boost.onClick.Invoke();
    EXPECT_EQ(rig.economy.GetBoostQuantity(level->limit), before + 1);
    EXPECT_TRUE(popup.notEnoughPopup.Get()->IsVisible());
}

TEST(RegionMapScreen, BuyingTheLessonsBoostWithACoinSpendsIt) {
    RegionMapRig rig;
    rig.CompleteRegions(1);
    rig.player.tutorialRegionMapFirstCompleted = true;
    rig.player.tutorialRegionMapSecondCompleted = true;
    rig.player.tutorialRegionMapLastCompleted = true;
    rig.player.coins = 2;
    const ERegionType second = *rig.progression.GetLastUnlockedRegion();
    RegionMapFace& face = rig.Open(second);
    rig.Reveal();
    const LevelData* level = rig.progression.GetRegionLevels(second)[0];
    face.LevelSelected(level);
    face.levelPopup.Get()->boostUI.Get()->Button()->onClick.Invoke();
    ASSERT_TRUE(face.buyBoostPopup.Get()->IsVisible());
    EXPECT_FALSE(rig.player.tutorialRegionMapBoostCompleted);
    face.buyBoostPopup.Get()->ConfirmButtonPressed();
    EXPECT_EQ(rig.player.coins, 1);
    EXPECT_TRUE(rig.player.tutorialRegionMapBoostCompleted);
    EXPECT_TRUE(face.levelPopup.Get()->confirmButton.Get()->IsInteractable());
}

}  // namespace
}  // namespace zt::game
