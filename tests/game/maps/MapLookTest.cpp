// What the world map makes of progress: region states, the light by completed
// regions, the sun and the moon by phase, and the camera's limits under pans,
// pinches and the wheel.

#include <gtest/gtest.h>

#include <cmath>

#include "../../support/WorldMapRig.hpp"
#include "game/maps/MapLook.hpp"

namespace zt::game {
namespace {

TEST(RegionStates, FollowTheSaveRegionByRegion) {
    test::WorldMapRig rig;
    const ERegionType first = *rig.progression.GetFirstRegionType();
    ASSERT_EQ(rig.progression.GetLastUnlockedRegion(), first);
    EXPECT_EQ(RegionStateOf(rig.progression, first), RegionState::Unlocked);
    EXPECT_EQ(HighlightedRegion(rig.progression), first);
    int locked = 0;
    for (ERegionType r : AllValues<ERegionType>())
        locked += RegionStateOf(rig.progression, r) == RegionState::Locked ? 1 : 0;
    EXPECT_EQ(locked, 19);

    rig.CompleteRegions(1);
    const ERegionType second = *rig.progression.GetLastUnlockedRegion();
    ASSERT_NE(second, first);
    EXPECT_EQ(RegionStateOf(rig.progression, first), RegionState::Completed);
    EXPECT_EQ(RegionStateOf(rig.progression, second), RegionState::Unlocked);
    EXPECT_EQ(HighlightedRegion(rig.progression), second);

    // All done: nothing left to point at.
    rig.CompleteRegions(19);
    for (ERegionType r : AllValues<ERegionType>())
        EXPECT_EQ(RegionStateOf(rig.progression, r), RegionState::Completed) << ToString(r);
    EXPECT_EQ(HighlightedRegion(rig.progression), std::nullopt);
}

TEST(MapPalettes, NightToDawnOverTheFirstHalfThenToDay) {
    EXPECT_EQ(PaletteAt(0), NightPalette());
    // Exactly half way is the end of the first blend, not the start of the second.
    EXPECT_EQ(PaletteAt(0.5f), DawnPalette());
    EXPECT_EQ(PaletteAt(1), DayPalette());
    const MapPalette quarter = PaletteAt(0.25f);
    EXPECT_EQ(quarter.sea, engine::Lerp(NightPalette().sea, DawnPalette().sea, 0.5f));
    const MapPalette justAfter = PaletteAt(0.5f + 1.0f / 40);
    EXPECT_EQ(justAfter.land, engine::Lerp(DawnPalette().land, DayPalette().land, 0.05f));
    // Out of range or not a number: the nearest end, never garbage.
    EXPECT_EQ(PaletteAt(-3), NightPalette());
    EXPECT_EQ(PaletteAt(7), DayPalette());
    EXPECT_EQ(PaletteAt(std::nanf("")), NightPalette());
}

TEST(AstralPhases, MoonAtNightSunAtTheEndAndNoPhasePastTheList) {
    const AstralPlaces night = AstralAt(0, 21), day = AstralAt(20, 21), mid = AstralAt(10, 21);
    EXPECT_TRUE(night.moonUp);
    EXPECT_FALSE(night.sunUp);
    EXPECT_TRUE(day.sunUp);
    EXPECT_FALSE(day.moonUp);
    EXPECT_TRUE(mid.sunUp && mid.moonUp) << "dawn shows both";
    // The sun climbs as regions are completed (y grows downwards).
    EXPECT_LT(AstralAt(15, 21).sun.y, AstralAt(8, 21).sun.y);
    // Phases beyond the list stay on its ends.
    EXPECT_EQ(AstralAt(25, 21).sun, day.sun);
    EXPECT_EQ(AstralAt(-2, 21).moon, night.moon);
    EXPECT_EQ(AstralAt(3, 0).sun, AstralAt(3, 1).sun);
}

TEST(MapCameraLimitsTest, PansStayInsideTheBoundsAtTheClosestPoint) {
    MapCameraLimits limits;
    limits.bounds = {{-38, -50}, {38, 50}};
    struct Case {
        Vec2 in, out;
    } cases[] = {
        {{0, 0}, {0, 0}},
        {{100, 0}, {38, 0}},
        {{-100, 20}, {-38, 20}},
        {{10, 80}, {10, 50}},
        {{-90, -90}, {-38, -50}},
        {{38, 50}, {38, 50}},
        {{std::nanf(""), 3}, {0, 0}},
    };
    for (const Case& c : cases) {
        const Vec2 got = limits.Clamp(c.in);
        EXPECT_EQ(got, c.out) << c.in.x << "," << c.in.y;
    }
}

TEST(MapCameraLimitsTest, PinchScalesByTheRatioAndTheWheelByASteadyStep) {
    MapCameraLimits limits;
    limits.minSize = 6;
    limits.maxSize = 60;
    // Spreading the fingers to twice their distance halves the view, at any scale.
    EXPECT_FLOAT_EQ(limits.Pinch(40, 100, 200), 20);
    EXPECT_FLOAT_EQ(limits.Pinch(20, 300, 600), 10);
    // A nine-pixel pinch is a small step, not the whole range.
    EXPECT_NEAR(limits.Pinch(30, 400, 409), 30 * 400.0f / 409, 1e-4);
    // However far the fingers go, the limits hold.
    EXPECT_FLOAT_EQ(limits.Pinch(30, 10, 5000), 6);
    EXPECT_FLOAT_EQ(limits.Pinch(30, 5000, 10), 60);
    EXPECT_FLOAT_EQ(limits.Pinch(30, 0, 10), 30) << "fingers on one point: no change";
    // One notch is the same ratio wherever the view stands.
    const float a = limits.Wheel(40, 1) / 40, b = limits.Wheel(12, 1) / 12;
    EXPECT_FLOAT_EQ(a, b);
    EXPECT_LT(a, 1);
    EXPECT_GT(a, 0.8f);
    EXPECT_FLOAT_EQ(limits.Wheel(limits.Wheel(40, 1), -1), 40);
    EXPECT_FLOAT_EQ(limits.Wheel(7, 30), 6);
}

}  // namespace
}  // namespace zt::game
