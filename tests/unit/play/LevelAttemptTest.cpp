/*
 * Plays a LevelAttempt through taps, frames, pauses and boosts on a small board and checks the
 * stars, the counter and the order of the reported events. A Recorder subscribes to the attempt,
 * and its Take hands over the events since the previous Take, so a test can check one phase at a
 * time. In a Moves level the check runs with the turn itself; in a Time level a turn only starts
 * the clock and the checks run from Tick. The first frame after a clock start is not counted, so
 * timed tests spend one Tick before time moves.
 */
#include "rules/play/LevelAttempt.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "board/BoardTestUtil.hpp"

using namespace zt;
using namespace zt::game;

namespace {

// A column that one tap on (0, 1) solves, and a column of spare Curves that
// never touch the path: taps there only count.
const std::vector<std::string> kBoard = {
    "PN LN",
    "IE LN",
    "SN LN",
};
constexpr Int2 kSolvingTap{0, 1};
constexpr Int2 kSpareTap{1, 0};

// Records what the attempt reports, in order.
struct Recorder {
    // The lambdas capture this and stay subscribed for good, so a Recorder must keep its address
    // and stay alive for as long as the attempt can still raise events.
    explicit Recorder(LevelAttempt& watched) : attempt(watched) {
        attempt.SetStars.SubscribeForever(
            [this](std::int32_t s) { Add("SetStars:" + std::to_string(s)); });
        attempt.LevelCompleted.SubscribeForever([this] { Add("LevelCompleted"); });
        attempt.LevelFailed.SubscribeForever([this] { Add("LevelFailed"); });
        attempt.PlaySound.SubscribeForever([this](AttemptSound s) {
            if (s == AttemptSound::TIME_COUNTDOWN) {
                // The sound carries no number, so the remaining seconds are worked out here: with
                // t[0] = 28 and 18 on the clock this stores 10. It relies on the attempt updating
                // its value before it plays the sound.
                countdown.push_back(attempt.StarThresholds()[0] - attempt.CurrentLimitValue());
            }
            Add(s == AttemptSound::TIME_BAR_START ? "Sound:TIME_BAR_START"
                                                  : "Sound:TIME_COUNTDOWN");
        });
        attempt.UpdateLimitValue.SubscribeForever(
            [this](std::int32_t v) { limitValues.push_back(v); });
    }
    void Add(std::string e) { events.push_back(std::move(e)); }
    // Empties only the event list. limitValues and countdown keep growing until a test clears them
    // itself.
    std::string Take() {
        std::string out;
        for (const auto& e : events) out += (out.empty() ? "" : " ") + e;
        events.clear();
        return out;
    }

    LevelAttempt& attempt;
    std::vector<std::string> events;
    std::vector<std::int32_t> limitValues;
    std::vector<std::int32_t> countdown;  // seconds remaining at each countdown tick
};

// The par counts moves or seconds, depending on the limit. The star thresholds follow from it: a
// par of 20 gives 28, 25 and 20.
LevelData BoardLevel(ELimit limit, std::int32_t par) {
    return test::Level(test::Grid(kBoard), limit, par);
}

void Frames(LevelAttempt& attempt, int count, float dt) {
    for (int i = 0; i < count; ++i) attempt.Tick(dt);
}

}  // namespace

// The thresholds run from largest to smallest: reaching t[2] costs the first star, t[1] the second
// and t[0] the last, which is why t[0] is also the game-over limit. A par of 1 still gives three
// different values, while a par of 0 collapses to three zeros.
TEST(LevelStarThresholds, SinglePrecisionTable) {
    struct Case {
        std::int32_t par;
        std::array<std::int32_t, 3> t;
    };
    const Case cases[] = {
        {1, {3, 2, 1}},         {2, {4, 3, 2}},     {5, {8, 7, 5}},     {9, {14, 12, 9}},
        {10, {15, 13, 10}},     {20, {28, 25, 20}}, {30, {42, 38, 30}}, {60, {83, 75, 60}},
        {120, {165, 150, 120}}, {0, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetLevelStarThresholds(c.par), c.t) << c.par;
        EXPECT_EQ(GetLevelGameOverLimit(c.par), c.t[0]) << c.par;
    }
    // Far beyond any par: saturates instead of overflowing.
    const auto big = GetLevelStarThresholds(std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(big[0], std::numeric_limits<std::int32_t>::max());
}

TEST(LevelAttempt, StartsWithFullStarsOnACopyOfTheGrid) {
    const LevelData level = BoardLevel(ELimit::Moves, 10);
    LevelAttempt attempt(level);
    EXPECT_EQ(attempt.CurrentStars(), 3);
    EXPECT_EQ(attempt.CurrentLimitValue(), 0);
    EXPECT_EQ(attempt.TimeElapsed(), 0.0f);
    EXPECT_EQ(attempt.Limit(), ELimit::Moves);
    EXPECT_EQ(attempt.StarThresholds(), (std::array<std::int32_t, 3>{15, 13, 10}));
    EXPECT_FALSE(attempt.IsTimerRunning());
    EXPECT_FALSE(attempt.IsPaused());
    // A spare tap changes the attempt's tiles without finishing the level, which is enough to tell
    // its grid from the level's own.
    attempt.RotateTile(kSpareTap);
    EXPECT_NE(attempt.CurrentTiles(), level.Tiles());
    EXPECT_EQ(level.Tiles(), test::Grid(kBoard));  // the level itself is untouched
}

TEST(LevelAttempt, RefusedCellsChangeNothing) {
    TileGrid grid = test::Grid({"PN LN LN", "IE LN LN", "SN LN .N"});
    LevelAttempt attempt(test::Level(grid, {2, 3}));
    Recorder rec(attempt);
    // The first two cells are the P and S ends of the path. {2, 1} holds the same LN as the
    // accepted {1, 2}, but its x of 2 lies outside the {2, 3} given to the level. The last two are
    // off the grid altogether and must be refused without being looked up.
    for (const Int2 cell :
         {Int2{0, 0}, Int2{0, 2}, Int2{2, 1}, Int2{2, 0}, Int2{-1, 0}, Int2{0, 9}}) {
        EXPECT_FALSE(attempt.CanRotate(cell));
        attempt.RotateTile(cell);
    }
    EXPECT_EQ(attempt.CurrentTiles(), grid);
    // A refused turn costs no move and triggers no check, so a stray tap cannot bring the player
    // nearer to losing a star.
    EXPECT_EQ(attempt.CurrentLimitValue(), 0);
    EXPECT_TRUE(rec.limitValues.empty());
    EXPECT_TRUE(attempt.CanRotate({1, 2}));
}

TEST(LevelAttempt, MovesLoseStarsAtEachThreshold) {
    LevelAttempt attempt(BoardLevel(ELimit::Moves, 10));  // t = 15, 13, 10
    Recorder rec(attempt);
    // The targets ascend because the inner loop can only add moves. A star goes when the count
    // reaches a threshold, not once it has passed it: 9 moves keep three stars, the 10th leaves
    // two.
    const std::vector<std::pair<int, std::int32_t>> starsAfter = {{9, 3},  {10, 2}, {12, 2},
                                                                  {13, 1}, {14, 1}, {15, 0}};
    int moves = 0;
    for (const auto& [target, stars] : starsAfter) {
        while (moves < target) {
            attempt.RotateTile(kSpareTap);
            ++moves;
        }
        EXPECT_EQ(attempt.CurrentStars(), stars) << moves << " moves";
    }
    EXPECT_EQ(rec.Take(), "SetStars:2 SetStars:1 SetStars:0 LevelFailed");
    EXPECT_EQ(rec.limitValues.size(), 15u);
    EXPECT_EQ(rec.limitValues.back(), 15);
    EXPECT_TRUE(rec.countdown.empty());  // no countdown in a Moves level
}

TEST(LevelAttempt, CompletingMoveIsNotChargedAStar) {
    LevelAttempt attempt(BoardLevel(ELimit::Moves, 10));
    Recorder rec(attempt);
    for (int i = 0; i < 9; ++i) attempt.RotateTile(kSpareTap);
    // A spare tap here would leave two stars, as the 10th move does in the test above. The
    // completed path takes precedence over the threshold, so no SetStars is reported, yet the move
    // still counts and is reported as 10.
    attempt.RotateTile(kSolvingTap);  // the 10th move reaches t[2] and solves
    EXPECT_EQ(rec.Take(), "LevelCompleted");
    EXPECT_EQ(attempt.CurrentStars(), 3);
    EXPECT_EQ(attempt.CurrentLimitValue(), 10);
    EXPECT_EQ(rec.limitValues.back(), 10);
    EXPECT_EQ(attempt.PrimaryPath().size(), 3u);
    EXPECT_TRUE(attempt.SecondaryPath().empty());
}

TEST(LevelAttempt, TimeCountsFromTheSecondFrameAfterTheFirstTurn) {
    LevelAttempt attempt(BoardLevel(ELimit::Time, 20));
    Recorder rec(attempt);
    Frames(attempt, 100, 0.1f);  // the level is shown, nobody has turned anything
    EXPECT_EQ(attempt.TimeElapsed(), 0.0f);
    EXPECT_TRUE(rec.limitValues.empty());

    attempt.RotateTile(kSpareTap);
    EXPECT_EQ(rec.Take(), "Sound:TIME_BAR_START");
    EXPECT_TRUE(attempt.IsTimerRunning());
    EXPECT_EQ(attempt.CurrentLimitValue(), 0);  // a turn is not a move here
    EXPECT_TRUE(rec.limitValues.empty());       // and no check happens on the turn

    attempt.Tick(0.5f);  // first frame: nothing at all
    EXPECT_EQ(attempt.TimeElapsed(), 0.0f);
    EXPECT_TRUE(rec.limitValues.empty());
    attempt.Tick(0.5f);
    attempt.Tick(0.75f);
    EXPECT_FLOAT_EQ(attempt.TimeElapsed(), 1.25f);
    // The clock shows whole seconds, rounded down: the check at 0.5 s reports 0 and the one at
    // 1.25 s reports 1.
    EXPECT_EQ(attempt.CurrentLimitValue(), 1);
    EXPECT_EQ(rec.limitValues, (std::vector<std::int32_t>{0, 1}));

    attempt.RotateTile(kSpareTap);  // the clock runs already: no second start sound
    EXPECT_EQ(rec.Take(), "");
}

// A still window wakes when the shown second changes: not before the clock
// starts, at once for its first frame, then at each whole second; not paused.
TEST(LevelAttempt, TheClockSaysWhenItsSecondChanges) {
    const double never = std::numeric_limits<double>::infinity();
    LevelAttempt attempt(BoardLevel(ELimit::Time, 20));
    EXPECT_EQ(attempt.SecondsUntilClockChanges(), never);
    attempt.RotateTile(kSpareTap);
    EXPECT_EQ(attempt.SecondsUntilClockChanges(), 0);
    attempt.Tick(0.1f);
    attempt.Tick(0.25f);
    // The 0.1 s frame is the uncounted one, so the clock holds 0.25 s and 0.75 s are left to the
    // next whole second.
    EXPECT_NEAR(attempt.SecondsUntilClockChanges(), 0.75, 1e-6);
    attempt.Tick(1.0f);
    // At 1.25 s the answer is the same, since only the fraction of the current second matters.
    EXPECT_NEAR(attempt.SecondsUntilClockChanges(), 0.75, 1e-6);
    attempt.SetPause(true);
    EXPECT_EQ(attempt.SecondsUntilClockChanges(), never);
    attempt.SetPause(false);
    LevelAttempt moves(BoardLevel(ELimit::Moves, 20));
    moves.RotateTile(kSpareTap);
    EXPECT_EQ(moves.SecondsUntilClockChanges(), never);
}

TEST(LevelAttempt, CountdownTicksOncePerSecondOverTheLastTen) {
    LevelAttempt attempt(BoardLevel(ELimit::Time, 20));  // fails at 28
    Recorder rec(attempt);
    attempt.RotateTile(kSpareTap);
    // The frame limit ends the loop should the clock never stop: 2000 frames are about 66 s, well
    // past the failure at 28.
    for (int frame = 0; frame < 2000 && attempt.IsTimerRunning(); ++frame)
        attempt.Tick(1.0f / 30.0f);
    // Seconds 18 to 28 are eleven values, so there are eleven sounds, the last with nothing
    // remaining. About thirty checks see each of these seconds, yet it sounds once.
    EXPECT_EQ(rec.countdown, (std::vector<std::int32_t>{10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));
    EXPECT_EQ(attempt.CurrentStars(), 0);
    EXPECT_EQ(attempt.CurrentLimitValue(), 28);
    EXPECT_FALSE(attempt.IsTimerRunning());  // the attempt stops its own clock on failure
    // Stars are adjusted before the sound within one check.
    const std::string tick = " Sound:TIME_COUNTDOWN";
    // Seconds 18 and 19 only sound. Second 20 takes a star before its own sound, 25 takes the
    // next, and 28 takes the last, reports the failure and still sounds.
    EXPECT_EQ(rec.Take(), "Sound:TIME_BAR_START" + tick + tick + " SetStars:2" + tick + tick +
                              tick + tick + tick + " SetStars:1" + tick + tick + tick +
                              " SetStars:0 LevelFailed" + tick);
}

TEST(LevelAttempt, OneStarLostPerCheckEvenOnLongFrames) {
    LevelAttempt attempt(BoardLevel(ELimit::Time, 5));  // t = 8, 7, 5
    Recorder rec(attempt);
    attempt.RotateTile(kSpareTap);
    attempt.Tick(30.0f);  // not counted
    // 30 s is past all three thresholds, but a check takes at most one star, so failing needs
    // three counted frames. No countdown sounds, because the remaining time is already negative: 8
    // - 30 = -22.
    attempt.Tick(30.0f);
    EXPECT_EQ(attempt.CurrentStars(), 2);
    attempt.Tick(30.0f);
    EXPECT_EQ(attempt.CurrentStars(), 1);
    attempt.Tick(30.0f);
    EXPECT_EQ(attempt.CurrentStars(), 0);
    EXPECT_EQ(rec.Take(), "Sound:TIME_BAR_START SetStars:2 SetStars:1 SetStars:0 LevelFailed");
}

TEST(LevelAttempt, BoostWinsStarsBackInOneCheck) {
    LevelAttempt attempt(BoardLevel(ELimit::Moves, 10));
    Recorder rec(attempt);
    for (int i = 0; i < 12; ++i) attempt.RotateTile(kSpareTap);
    ASSERT_EQ(attempt.CurrentStars(), 2);
    rec.Take();
    // 12 - 5 = 7 is below t[2] = 10, so the star lost at the 10th move comes back. The boost runs
    // the check itself and does not wait for a turn.
    attempt.UseBoost(5);
    EXPECT_EQ(attempt.CurrentLimitValue(), 7);
    EXPECT_EQ(attempt.CurrentStars(), 3);
    EXPECT_EQ(rec.Take(), "SetStars:3");
    EXPECT_EQ(attempt.TimeElapsed(), 0.0f);  // only timed levels give seconds back
}

TEST(LevelAttempt, BoostAfterFailureRestoresWhatTheCountAllows) {
    LevelAttempt attempt(BoardLevel(ELimit::Moves, 10));
    Recorder rec(attempt);
    for (int i = 0; i < 15; ++i) attempt.RotateTile(kSpareTap);
    ASSERT_EQ(attempt.CurrentStars(), 0);
    rec.Take();
    attempt.UseBoost(5);  // u = 10: below t[0] and t[1], not below t[2]
    EXPECT_EQ(attempt.CurrentStars(), 2);
    // Gains are not held to one per check as losses are: a single call climbs from 0 to 2,
    // reporting each star on the way.
    EXPECT_EQ(rec.Take(), "SetStars:1 SetStars:2");
    attempt.UseBoost(20);  // the count may go below zero
    EXPECT_EQ(attempt.CurrentLimitValue(), -10);
    EXPECT_EQ(attempt.CurrentStars(), 3);
}

TEST(LevelAttempt, TimedRescueKeepsTheGiftWhenTheClockRestarts) {
    LevelAttempt attempt(BoardLevel(ELimit::Time, 20));
    Recorder rec(attempt);
    attempt.RotateTile(kSpareTap);
    while (attempt.IsTimerRunning()) attempt.Tick(0.25f);
    // Quarter seconds add up exactly in a float, so the clock stops at 28 and a gift of 15 leaves
    // 13 with no fraction.
    ASSERT_EQ(attempt.CurrentStars(), 0);
    ASSERT_EQ(attempt.CurrentLimitValue(), 28);
    rec.Take();
    rec.countdown.clear();

    attempt.UseBoost(15);
    EXPECT_EQ(attempt.CurrentLimitValue(), 13);
    // The gift comes off the elapsed time as well as the shown value. Otherwise the next counted
    // frame would put the clock back near 28.
    EXPECT_FLOAT_EQ(attempt.TimeElapsed(), 13.0f);
    EXPECT_EQ(attempt.CurrentStars(), 3);
    EXPECT_EQ(rec.Take(), "SetStars:1 SetStars:2 SetStars:3");  // no countdown: 15 s remain

    attempt.StartTimer();  // the caller restarts the clock after a rescue
    attempt.Tick(0.25f);   // first frame again not counted
    // Four quarters add one second, 13 to 14. That leaves 14 s, still outside the last ten.
    Frames(attempt, 4, 0.25f);
    EXPECT_EQ(attempt.CurrentLimitValue(), 14);
    EXPECT_TRUE(rec.countdown.empty());
}

TEST(LevelAttempt, PauseStopsTheClockButNotTheCheck) {
    LevelAttempt attempt(BoardLevel(ELimit::Time, 20));
    Recorder rec(attempt);
    attempt.RotateTile(kSpareTap);
    // The first of the three frames is not counted, so the clock stands at 1.0 s.
    Frames(attempt, 3, 0.5f);
    const float before = attempt.TimeElapsed();
    attempt.SetPause(true);
    const std::size_t checks = rec.limitValues.size();
    Frames(attempt, 10, 0.5f);
    EXPECT_EQ(attempt.TimeElapsed(), before);
    EXPECT_EQ(rec.limitValues.size(), checks + 10);  // still checked every frame
    attempt.SetPause(false);
    // Ending a pause is not a clock start: the very next frame counts in full.
    attempt.Tick(0.5f);
    EXPECT_FLOAT_EQ(attempt.TimeElapsed(), before + 0.5f);
}

TEST(LevelAttempt, PathCompletedJustBeforePausingIsFoundOnTheNextFrame) {
    LevelAttempt attempt(BoardLevel(ELimit::Time, 20));
    Recorder rec(attempt);
    attempt.RotateTile(kSolvingTap);  // first turn of a timed level: starts the clock only
    EXPECT_EQ(rec.Take(), "Sound:TIME_BAR_START");
    attempt.SetPause(true);
    attempt.Tick(0.1f);  // the clock's first frame
    EXPECT_EQ(rec.Take(), "");
    // The check runs on a paused clock too, so it finds the path while the elapsed time stays at
    // zero.
    attempt.Tick(0.1f);
    EXPECT_EQ(rec.Take(), "LevelCompleted");
    EXPECT_EQ(attempt.TimeElapsed(), 0.0f);
    EXPECT_FALSE(attempt.IsTimerRunning());  // stopped on completion
    EXPECT_EQ(attempt.CurrentStars(), 3);
}

TEST(LevelAttempt, MovesLevelsHaveNoClock) {
    LevelAttempt attempt(BoardLevel(ELimit::Moves, 10));
    Recorder rec(attempt);
    attempt.RotateTile(kSpareTap);
    Frames(attempt, 100, 1.0f);
    EXPECT_FALSE(attempt.IsTimerRunning());
    EXPECT_EQ(attempt.CurrentLimitValue(), 1);
    // The one report comes from the tap. Frames run no check in a Moves level.
    EXPECT_EQ(rec.limitValues.size(), 1u);
    EXPECT_EQ(rec.Take(), "");
}

TEST(LevelAttempt, OddFrameTimesDoNotBreakTheCount) {
    LevelAttempt attempt(BoardLevel(ELimit::Time, 20));
    attempt.RotateTile(kSpareTap);
    // This uses up the uncounted first frame, so that the NaN and the infinity reach a running
    // clock and have to be dropped there.
    attempt.Tick(0.0f);
    attempt.Tick(std::numeric_limits<float>::quiet_NaN());
    attempt.Tick(std::numeric_limits<float>::infinity());
    EXPECT_EQ(attempt.TimeElapsed(), 0.0f);
    // Each value is finite, but their sum exceeds the float range of about 3.4e38, and either one
    // is far beyond an int32. The count has to saturate, because converting an out-of-range float
    // to an integer is undefined in C++. The clock still runs for the second frame, since the
    // first costs only one star.
    attempt.Tick(3.0e38f);
    attempt.Tick(3.0e38f);
    EXPECT_EQ(attempt.CurrentLimitValue(), std::numeric_limits<std::int32_t>::max());
}
