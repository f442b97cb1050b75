// The world map screen as the player meets it: each region answers a tap at
// the place the dump lists, a tap opens that region's popup over a map that
// takes no more taps, a locked region's Enter is disabled, the camera keeps to
// its bounds whatever the fingers and the wheel do, the light and the sun and
// moon follow completed regions, a flight counts as activity (and is cut with
// reduced motion), and nothing keeps ticking on a still map.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../support/WorldMapRig.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/debug/ScreenElement.hpp"
#include "game/ui/DrawingImage.hpp"

namespace zt::game {
namespace {

namespace ui = engine::ui;
using test::WorldMapRig;

void Press(WorldMapRig& rig, ui::EventSystem& events, engine::PointerEvent::Kind kind,
           engine::Vec2 at, std::int32_t finger = 0) {
    engine::PointerEvent e;
    e.kind = kind;
    e.x = at.x;
    e.y = at.y;
    e.finger = finger;
    events.ProcessPointer(e);
    rig.Frames(1);
}

void TapAt(WorldMapRig& rig, ui::EventSystem& events, engine::Vec2 at) {
    Press(rig, events, engine::PointerEvent::Kind::Down, at);
    Press(rig, events, engine::PointerEvent::Kind::Up, at);
}

// As a player would, from the whole country: the wheel out first.
void TapRegion(WorldMapRig& rig, ui::EventSystem& events, ERegionType region) {
    rig.Map().WheelZoom(-60);
    const auto box = rig.Map().RegionCanvasRect(region);
    ASSERT_TRUE(box.has_value());
    TapAt(rig, events, box->Center());
    rig.Settle();
}

void TapButton(WorldMapRig& rig, ui::EventSystem& events, ui::Button* button) {
    ASSERT_NE(button, nullptr);
    TapAt(rig, events, button->GetRectTransform().CanvasBounds().Center());
    rig.Settle();
}

TEST(WorldMapView, EveryRegionIsListedInItsStateAndAnswersATapAtItsPlace) {
    WorldMapRig rig;
    rig.CompleteRegions(3);
    rig.Build();
    std::vector<ScreenElement> listed;
    rig.Map().AppendElements(listed, {1080, 1920, false});
    ASSERT_EQ(listed.size(), 20u);
    for (const ScreenElement& e : listed) {
        const auto region = EnumFromString<ERegionType>(e.fields["region"].get<std::string>());
        ASSERT_TRUE(region.has_value()) << e.id;
        SCOPED_TRACE(e.id);
        EXPECT_EQ(e.id, "region:" + std::string(ToString(*region)));
        EXPECT_EQ(e.fields["state"], ToString(RegionStateOf(rig.progression, *region)));
        EXPECT_TRUE(e.enabled);
        // The listed place is in window pixels; here the window is the canvas.
        const auto box = rig.Map().RegionCanvasRect(*region);
        ASSERT_TRUE(box.has_value());
        EXPECT_NEAR(e.rect.x, box->x, 0.5f);
        EXPECT_EQ(rig.Map().PickAt(box->Center()), region);
    }
    // The sea is no region.
    EXPECT_EQ(rig.Map().PickAt({60, 1500}), std::nullopt);
}

TEST(WorldMapView, ATapOpensTheTappedRegionsPopupAndItsEnterLeadsIntoIt) {
    WorldMapRig rig;
    rig.Build();
    ui::EventSystem events(rig.engine);
    std::vector<ERegionType> entered;
    engine::Connection c =
        rig.face->OnRegionEntered.Subscribe([&](ERegionType r) { entered.push_back(r); });

    TapRegion(rig, events, ERegionType::Sicilia);
    RegionPopup& popup = rig.Popup();
    ASSERT_TRUE(popup.IsVisible());
    EXPECT_EQ(popup.Region(), ERegionType::Sicilia);
    EXPECT_EQ(popup.titleText->Text(), "Sicily");
    EXPECT_FALSE(popup.EnterEnabled()) << "a locked region cannot be entered";
    EXPECT_TRUE(popup.lockImage->GetNode().ActiveInHierarchy());
    EXPECT_TRUE(popup.lockedText->GetNode().ActiveInHierarchy());
    EXPECT_FALSE(rig.Map().InputEnabled()) << "the map under the popup takes no tap";
    TapButton(rig, events, popup.enterButton.Get());
    EXPECT_TRUE(entered.empty());
    EXPECT_TRUE(popup.IsVisible());
    for (const auto& place : popup.places) {
        ASSERT_TRUE(place.root->ActiveInHierarchy());
        EXPECT_EQ(place.name->Text(), "Locked");
        EXPECT_TRUE(place.lock->GetNode().ActiveInHierarchy());
    }

    TapButton(rig, events, popup.closeButton.Get());
    EXPECT_FALSE(popup.IsVisible());
    EXPECT_TRUE(rig.Map().InputEnabled());

    TapRegion(rig, events, ERegionType::Veneto);
    ASSERT_TRUE(popup.IsVisible());
    EXPECT_EQ(popup.Region(), ERegionType::Veneto);
    EXPECT_TRUE(popup.EnterEnabled());
    EXPECT_FALSE(popup.lockImage->GetNode().ActiveInHierarchy());
    EXPECT_EQ(popup.starsText->Text(), "0/15");
    EXPECT_FALSE(popup.crystalImage->GetNode().ActiveInHierarchy());
    EXPECT_NE(popup.places[0].name->Text(), "Locked") << "the first place is open";
    EXPECT_EQ(popup.places[1].name->Text(), "Locked");
    TapButton(rig, events, popup.enterButton.Get());
    EXPECT_EQ(entered, std::vector<ERegionType>{ERegionType::Veneto});
}

TEST(WorldMapView, ACompletedRegionsPopupShowsItsCrystal) {
    WorldMapRig rig;
    rig.CompleteRegions(1);
    rig.Build();
    const ERegionType first = *rig.progression.GetFirstRegionType();
    rig.face->SelectRegion(first);
    rig.Settle();
    RegionPopup& popup = rig.Popup();
    ASSERT_TRUE(popup.IsVisible());
    const int total = rig.progression.GetTotalStars(first);
    EXPECT_EQ(popup.starsText->Text(),
              std::to_string(rig.progression.GetGainedStars(first)) + "/" + std::to_string(total));
    EXPECT_EQ(popup.crystalImage->GetNode().ActiveInHierarchy(),
              rig.progression.GetGainedStars(first) == total);
    EXPECT_EQ(rig.Map().StateOf(first), RegionState::Completed);
}

TEST(WorldMapView, DragsPinchesAndTheWheelKeepTheCameraInItsBounds) {
    WorldMapRig rig;
    rig.Build();
    ui::EventSystem events(rig.engine);
    WorldMapView& map = rig.Map();
    const MapCameraLimits limits = map.Limits();
    auto inside = [&] {
        const Vec2 c = map.CameraCentre();
        return c.x >= limits.bounds.min.x && c.x <= limits.bounds.max.x &&
               c.y >= limits.bounds.min.y && c.y <= limits.bounds.max.y &&
               map.CameraSize() >= limits.minSize && map.CameraSize() <= limits.maxSize;
    };
    using Kind = engine::PointerEvent::Kind;
    auto dragFar = [&] {
        for (int round = 0; round < 8; ++round) {
            Press(rig, events, Kind::Down, {300, 900});
            for (int k = 1; k <= 10; ++k) {
                const float f = static_cast<float>(k);
                Press(rig, events, Kind::Move, {300 - 200.0f * f, 900 - 150.0f * f});
            }
            Press(rig, events, Kind::Up, {-1700, -600});
            ASSERT_TRUE(inside());
        }
    };
    // The whole country in view: a drag cannot push it aside.
    const Vec2 middle = map.CameraCentre();
    dragFar();
    EXPECT_FLOAT_EQ(map.CameraCentre().x, middle.x);
    EXPECT_FLOAT_EQ(map.CameraCentre().y, middle.y);
    // A drag is no tap: no popup came up.
    EXPECT_FALSE(rig.Popup().IsVisible());

    // Fingers spreading wide zoom in to the closest view and no further.
    Press(rig, events, Kind::Down, {520, 960}, 0);
    Press(rig, events, Kind::Down, {560, 960}, 1);
    for (int k = 1; k <= 12; ++k) {
        const float d = 45.0f * static_cast<float>(k);
        Press(rig, events, Kind::Move, {520 - d, 960}, 0);
        Press(rig, events, Kind::Move, {560 + d, 960}, 1);
        ASSERT_TRUE(inside());
    }
    Press(rig, events, Kind::Up, {-20, 960}, 0);
    Press(rig, events, Kind::Up, {1100, 960}, 1);
    EXPECT_FLOAT_EQ(map.CameraSize(), limits.minSize);

    // Close in, far to the east and south: the view stops with 60 % of its half
    // past the map's corner, on the closest point.
    dragFar();
    const float halfH = map.CameraSize(), halfW = halfH * 1080.0f / 1920.0f;
    EXPECT_NEAR(map.CameraCentre().x, limits.bounds.max.x - 0.4f * halfW, 1e-3);
    EXPECT_NEAR(map.CameraCentre().y, limits.bounds.min.y + 0.4f * halfH, 1e-3);

    // Wheel notches out: steady steps up to the whole country.
    float before = map.CameraSize();
    engine::WheelEvent out{-1, 540, 960};
    events.ProcessWheel(out);
    const float step = map.CameraSize() / before;
    EXPECT_GT(step, 1.05f);
    before = map.CameraSize();
    events.ProcessWheel(out);
    EXPECT_FLOAT_EQ(map.CameraSize() / before, step);
    for (int i = 0; i < 40; ++i) events.ProcessWheel(out);
    EXPECT_FLOAT_EQ(map.CameraSize(), limits.maxSize);
    EXPECT_TRUE(inside());
}

TEST(WorldMapView, TheLightAndTheSkyFollowCompletedRegions) {
    struct Case {
        int completed;
        MapPalette palette;
    } cases[] = {{0, NightPalette()}, {10, DawnPalette()}, {20, DayPalette()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.completed);
        WorldMapRig rig;
        rig.CompleteRegions(c.completed);
        rig.Build();
        EXPECT_EQ(rig.Map().Palette(), c.palette);
        EXPECT_EQ(rig.Map().Phase(), c.completed);
        EXPECT_EQ(rig.Map().Highlighted().has_value(), c.completed < 20);
    }
}

TEST(WorldMapView, AFlightIsActivityAndReducedMotionCutsItAndStillsThePulse) {
    WorldMapRig rig;
    rig.Build();
    WorldMapView& map = rig.Map();
    bool done = false;
    map.FocusRegion(ERegionType::Puglia, [&] { done = true; });
    ASSERT_NE(map.Activity(), nullptr);
    EXPECT_STREQ(map.Activity(), "camera flight");
    rig.Frames(3);
    EXPECT_FALSE(done);
    rig.Settle();
    EXPECT_TRUE(done);
    EXPECT_EQ(map.Activity(), nullptr);
    const Vec2 landed = map.CameraCentre();
    // The pulse of the highlight ends by itself: a still map asks for no frames.
    rig.Frames(30 * 8);
    EXPECT_EQ(map.RoutineCount(), 0u);

    WorldMapRig still;
    still.engine.GetTime().SetReduceMotion(true);
    still.Build();
    EXPECT_EQ(still.Map().RoutineCount(), 0u) << "no breathing highlight";
    done = false;
    still.Map().FocusRegion(ERegionType::Puglia, [&] { done = true; });
    EXPECT_TRUE(done) << "the camera cuts";
    EXPECT_EQ(still.Map().Activity(), nullptr);
    EXPECT_FLOAT_EQ(still.Map().CameraCentre().x, landed.x);
    EXPECT_FLOAT_EQ(still.Map().CameraCentre().y, landed.y);

    // A region the map lacks still ends the focus.
    done = false;
    still.Map().FocusRegion(static_cast<ERegionType>(99), [&] { done = true; });
    EXPECT_TRUE(done);
}

TEST(WorldMapView, ArrowsMoveTheFocusToTheNeighbourThatWay) {
    WorldMapRig rig;
    rig.Build();
    WorldMapView& map = rig.Map();
    ASSERT_EQ(map.Focused(), ERegionType::Veneto);
    const auto anchor = [&](ERegionType r) {
        return rig.ctx.content->worldMap->Find(r)->labelAnchor;
    };
    ASSERT_TRUE(map.MoveFocus(ui::MoveDirection::Down));
    EXPECT_LT(anchor(*map.Focused()).y, anchor(ERegionType::Veneto).y);
    ASSERT_TRUE(map.MoveFocus(ui::MoveDirection::Up));
    EXPECT_GT(anchor(*map.Focused()).y, anchor(ERegionType::Sicilia).y);
    // From the far west there is nothing further left.
    ERegionType west = ERegionType::Veneto;
    for (ERegionType r : AllValues<ERegionType>())
        if (anchor(r).x < anchor(west).x) west = r;
    rig.face->SelectRegion(west);
    rig.Settle();
    rig.Popup().CloseButtonPressed();
    rig.Settle();
    EXPECT_FALSE(map.MoveFocus(ui::MoveDirection::Left));
    EXPECT_EQ(map.Focused(), west);
    std::vector<ERegionType> chosen;
    engine::Connection c =
        map.OnRegionSelected.Subscribe([&](ERegionType r) { chosen.push_back(r); });
    map.SubmitFocus();
    EXPECT_EQ(chosen, std::vector<ERegionType>{west});
}

// Two fingers resting on a region and lifted are no tap on it.
TEST(WorldMapView, ATouchWithTwoFingersSelectsNothing) {
    WorldMapRig rig;
    rig.Build();
    ui::EventSystem events(rig.engine);
    const engine::Vec2 at = rig.Map().RegionCanvasRect(ERegionType::Veneto)->Center();
    using Kind = engine::PointerEvent::Kind;
    Press(rig, events, Kind::Down, at, 0);
    Press(rig, events, Kind::Down, {at.x + 4, at.y + 4}, 1);
    Press(rig, events, Kind::Up, {at.x + 4, at.y + 4}, 1);
    Press(rig, events, Kind::Up, at, 0);
    rig.Settle();
    EXPECT_FALSE(rig.Popup().IsVisible());
    EXPECT_FALSE(rig.Map().Flying());
    // The next touch, with one finger, is a tap again.
    TapRegion(rig, events, ERegionType::Veneto);
    EXPECT_TRUE(rig.Popup().IsVisible());
}

// Close to the whole country the view still moves, a little, with the finger.
TEST(WorldMapView, ANotchInTheMapFollowsTheFinger) {
    WorldMapRig rig;
    rig.Build();
    ui::EventSystem events(rig.engine);
    rig.Map().WheelZoom(1);
    const Vec2 before = rig.Map().CameraCentre();
    Press(rig, events, engine::PointerEvent::Kind::Down, {540, 900});
    for (int k = 1; k <= 4; ++k)
        Press(rig, events, engine::PointerEvent::Kind::Move,
              {540 - 30.0f * static_cast<float>(k), 900});
    Press(rig, events, engine::PointerEvent::Kind::Up, {420, 900});
    EXPECT_GT(rig.Map().CameraCentre().x, before.x) << "the finger went west: the view goes east";
}

}  // namespace
}  // namespace zt::game
