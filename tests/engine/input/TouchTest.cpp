/*
 * Feeds TouchInput made-up pointer and wheel frames with times chosen by hand, so the results
 * depend on no device or clock. Each Feed call is one frame, and fingers carry over from one call
 * to the next. Results are read either from the finger events or by passing the list from
 * GetFingers to the static gesture helpers.
 */
#include <gtest/gtest.h>

#include "engine/input/Touch.hpp"

using namespace zt;
using namespace zt::engine;
using Kind = PointerEvent::Kind;

namespace {

constexpr float kScreenH = 1000;

InputFrame Pointers(std::vector<PointerEvent> events) {
    InputFrame f;
    f.pointers = std::move(events);
    return f;
}

// Holds what the two events deliver. The lists are declared before the connections, so they exist
// before the first handler can run and outlive both connections. The handlers capture this, so a
// Recorder must not be copied or moved.
struct Recorder {
    explicit Recorder(TouchInput& t)
        : tap(t.FingerTap.Subscribe([this](const Finger& f) { taps.push_back(f); })),
          swipe(t.FingerSwipe.Subscribe([this](const Finger& f) { swipes.push_back(f); })) {}
    std::vector<Finger> taps, swipes;
    zt::Connection tap, swipe;
};

}  // namespace

TEST(Touch, TapSwipeOrNeitherByTimeAndTravel) {
    struct Case {
        const char* what;
        std::int32_t finger;
        double upTime;
        float dx, dy;
        int taps, swipes;
    };
    // The first two rows differ only in time, 0.1 against 0.8, so holding too long spoils a tap.
    // The last row travels 20 in 0.5, too slow for a tap and too short for a swipe. Travel counts
    // in both axes, as the flick moves only in y.
    const Case cases[] = {
        {"quick press", 0, 0.1, 2, 0, 1, 0},
        {"long press", 0, 0.8, 2, 0, 0, 0},
        {"drag far", 0, 0.3, 300, 0, 0, 1},
        {"quick flick", 0, 0.1, 0, -200, 0, 1},
        {"right button never taps", 100, 0.1, 0, 0, 0, 0},
        {"small drift after a long press", 0, 0.5, 20, 0, 0, 0},
    };
    for (const auto& c : cases) {
        // A new TouchInput for each row, so no finger or time is left over from the row before.
        TouchInput touch;
        Recorder rec(touch);
        touch.Feed(Pointers({{Kind::Down, c.finger, 500, 500, 0}}), 0.0, kScreenH);
        // No Move comes first, so the whole travel has to be taken from the Up event's own
        // position.
        touch.Feed(Pointers({{Kind::Up, c.finger, 500 + c.dx, 500 + c.dy, c.upTime}}), c.upTime,
                   kScreenH);
        EXPECT_EQ(static_cast<int>(rec.taps.size()), c.taps) << c.what;
        EXPECT_EQ(static_cast<int>(rec.swipes.size()), c.swipes) << c.what;
    }
}

// The larger part picks the axis, so {-10, 3} is Left. Screen y grows downwards, which makes a
// negative y Up.
TEST(Touch, SwipeDirectionInScreenSpace) {
    EXPECT_EQ(TouchInput::GetSwipeDirection({10, 0}), ESwipeDirection::Right);
    EXPECT_EQ(TouchInput::GetSwipeDirection({-10, 3}), ESwipeDirection::Left);
    EXPECT_EQ(TouchInput::GetSwipeDirection({0, -10}), ESwipeDirection::Up);
    EXPECT_EQ(TouchInput::GetSwipeDirection({0, 10}), ESwipeDirection::Down);
    // Equal parts count as vertical.
    EXPECT_EQ(TouchInput::GetSwipeDirection({5, -5}), ESwipeDirection::Up);
}

TEST(Touch, StartedOverGuiIsDecidedAtTheDown) {
    TouchInput touch;
    // Only the strip below y 900 counts as GUI. The finger goes down at 950 and then moves to 100,
    // outside the strip, but keeps its flag.
    touch.SetOverGuiTest([](Vec2 p) { return p.y > 900; });
    touch.Feed(Pointers({{Kind::Down, 0, 100, 950, 0}}), 0, kScreenH);
    touch.Feed(Pointers({{Kind::Move, 0, 100, 100, 0.1}}), 0.1, kScreenH);
    ASSERT_EQ(touch.FingerCount(), 1u);
    EXPECT_TRUE(touch.Fingers()[0].startedOverGui);
    // true leaves out fingers that started over the GUI, and false returns them too.
    EXPECT_TRUE(touch.GetFingers(true).empty());
    EXPECT_EQ(touch.GetFingers(false).size(), 1u);
}

TEST(Touch, TwoFingerPinchAndPan) {
    TouchInput touch;
    touch.Feed(Pointers({{Kind::Down, 1, 400, 500, 0}, {Kind::Down, 2, 600, 500, 0}}), 0, kScreenH);
    touch.Feed(Pointers({{Kind::Move, 1, 300, 520, 0.1}, {Kind::Move, 2, 700, 520, 0.1}}), 0.1,
               kScreenH);
    const auto fingers = touch.GetFingers(false);
    ASSERT_EQ(fingers.size(), 2u);
    // The fingers were 600 - 400 = 200 apart and are now 700 - 300 = 400, so the scale is 400 /
    // 200 = 2. Both also moved down by 20, which leaves the distance alone and shifts only the
    // centre.
    EXPECT_FLOAT_EQ(TouchInput::GetLastScreenDistance(fingers), 200);
    EXPECT_FLOAT_EQ(TouchInput::GetScreenDistance(fingers), 400);
    EXPECT_FLOAT_EQ(TouchInput::GetPinchScale(fingers), 2);
    const Vec2 centre = TouchInput::GetScreenCenter(fingers);
    const Vec2 last = TouchInput::GetLastScreenCenter(fingers);
    EXPECT_FLOAT_EQ(centre.y - last.y, 20);
}

TEST(Touch, WheelIsAOneFramePinchOfTwoVirtualFingers) {
    TouchInput touch;
    int updates = 0;
    auto c = touch.FingerUpdate.Subscribe([&](const Finger&) { ++updates; });
    InputFrame f;
    f.wheel.push_back({1.0f, 300, 300});
    touch.Feed(f, 0, kScreenH);
    // One update for each virtual finger, both within the same Feed.
    EXPECT_EQ(updates, 2);
    const auto fingers = touch.GetFingers(false);
    ASSERT_EQ(fingers.size(), 2u);
    EXPECT_GT(TouchInput::GetPinchScale(fingers), 1.0f);
    // An empty frame is enough to remove them; no Up event is fed.
    touch.Feed({}, 0.033, kScreenH);
    EXPECT_EQ(touch.FingerCount(), 0u);
}

TEST(Touch, ReleasedFingerLeavesOnTheNextFrame) {
    TouchInput touch;
    touch.Feed(Pointers({{Kind::Down, 0, 10, 10, 0}}), 0, kScreenH);
    touch.Feed(Pointers({{Kind::Up, 0, 10, 10, 0.05}}), 0.05, kScreenH);
    // FingerCount leaves out a finger released in this frame, while Fingers still lists it until
    // the next Feed.
    EXPECT_EQ(touch.FingerCount(), 0u);
    EXPECT_EQ(touch.Fingers().size(), 1u);  // still readable by this frame's handlers
    touch.Feed({}, 0.1, kScreenH);
    EXPECT_TRUE(touch.Fingers().empty());
}
