/*
 * Checks how Time turns raw frame steps into scaled and unscaled deltas, totals and a frame count.
 * Steps go in through Advance, and SetTimeScale affects the steps that follow it.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/Time.hpp"

using zt::engine::Time;

TEST(EngineTime, AdvanceClampsStallsAndRejectsBadSteps) {
    struct Case {
        const char* what;
        float raw;
        float expected;
    };
    const Case cases[] = {
        {"normal frame", 1.0f / 60, 1.0f / 60},
        {"a stall of two seconds", 2.0f, Time::kMaxDeltaTime},
        {"exactly the limit", Time::kMaxDeltaTime, Time::kMaxDeltaTime},
        {"negative", -0.5f, 0.0f},
        {"not a number", std::numeric_limits<float>::quiet_NaN(), 0.0f},
        {"infinite", std::numeric_limits<float>::infinity(), 0.0f},
    };
    // A rejected step still counts as a frame, with a delta of zero.
    for (const Case& c : cases) {
        Time t;
        t.Advance(c.raw);
        EXPECT_FLOAT_EQ(t.UnscaledDeltaTime(), c.expected) << c.what;
        EXPECT_FLOAT_EQ(t.DeltaTime(), c.expected) << c.what;
        EXPECT_EQ(t.FrameCount(), 1) << c.what;
    }
}

TEST(EngineTime, TimeScaleZeroFreezesScaledTimeOnly) {
    Time t;
    t.Advance(0.1f);
    t.SetTimeScale(0);
    // Two frozen steps leave scaled time at 0.1 while unscaled time reaches 0.3.
    t.Advance(0.1f);
    t.Advance(0.1f);
    EXPECT_EQ(t.DeltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(t.UnscaledDeltaTime(), 0.1f);
    EXPECT_NEAR(t.TimeSinceStart(), 0.1, 1e-6);
    EXPECT_NEAR(t.UnscaledTimeSinceStart(), 0.3, 1e-6);
    EXPECT_EQ(t.FrameCount(), 3);
    t.SetTimeScale(2);
    // The step gives 0.1 * 2 = 0.2, so scaled time goes from 0.1 to 0.3.
    t.Advance(0.1f);
    EXPECT_FLOAT_EQ(t.DeltaTime(), 0.2f);
    EXPECT_NEAR(t.TimeSinceStart(), 0.3, 1e-6);
}

TEST(EngineTime, RefusesNegativeOrNonFiniteScale) {
    Time t;
    // A valid scale other than 1 comes first, so the refused values must leave 0.5 in place.
    t.SetTimeScale(0.5f);
    t.SetTimeScale(-1);
    t.SetTimeScale(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(t.TimeScale(), 0.5f);
}
