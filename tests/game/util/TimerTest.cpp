/*
 * Steps a Timer through fixed frames and compares the log of its events, in order, with the
 * expected one. The fixture's subscriptions turn each event into a string in a shared list, so a
 * missing, repeated or misplaced event shows up as a different list. Every test runs twice, once
 * with unscaledTime off and once with it on, and both modes must behave alike.
 */
#include "game/util/Timer.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/EngineLoop.hpp"
#include "engine/Scene.hpp"

namespace zt::game {
namespace {

// An eighth of a second is exact in binary, so four frames add up to the 0.5 s duration without
// rounding.
constexpr float kDt = 0.125f;

class TimerTest : public ::testing::TestWithParam<bool> {
protected:
    TimerTest() {
        engine.Frame(kDt);
        timer = &engine.Scenes().CreateScene("T").CreateNode("timer").AddComponent<Timer>();
        timer->duration = 0.5f;
        timer->unscaledTime = GetParam();
        timer->OnTimerStart.SubscribeForever([this](float d) { Note("start", d); });
        timer->OnTimerEnd.SubscribeForever([this](float d) { Note("end", d); });
        timer->OnTimerPause.SubscribeForever([this] { events.push_back("pause"); });
        timer->OnStop().SubscribeForever([this] { events.push_back("stop"); });
    }
    void Note(const char* what, float d) {
        // Whole milliseconds keep the text stable: 0.5 becomes "500".
        events.push_back(std::string(what) + " " + std::to_string(static_cast<int>(d * 1000)));
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(kDt);
    }

    engine::EngineLoop engine;
    Timer* timer = nullptr;
    std::vector<std::string> events;
};

TEST_P(TimerTest, CountsItsDurationAndRaisesStartAndEnd) {
    EXPECT_TRUE(timer->Stopped());
    timer->Play();
    EXPECT_FALSE(timer->Stopped());
    EXPECT_EQ(events, std::vector<std::string>{"start 500"});
    Frames(3);
    EXPECT_EQ(events.size(), 1u);
    // Five frames in all, one more than the four that fill 0.5 s; the first three covered at most
    // 0.375 s.
    Frames(2);
    EXPECT_EQ(events, (std::vector<std::string>{"start 500", "end 500"}));
    // Stopped() tells whether the timer was stopped by a call, not whether it has run out;
    // Counting() answers the latter.
    EXPECT_FALSE(timer->Stopped());  // ended by itself
    EXPECT_FALSE(timer->Counting());
}

TEST_P(TimerTest, StandsStillWhileTheGameTimeIsStopped) {
    timer->Play();
    engine.GetTime().SetTimeScale(0);
    // These 20 frames would be 2.5 s of running time, five times the duration, and the unscaled
    // timer must hold still too.
    Frames(20);
    EXPECT_EQ(events.size(), 1u);
    engine.GetTime().SetTimeScale(1);
    Frames(6);
    EXPECT_EQ(events.back(), "end 500");
}

TEST_P(TimerTest, PauseRaisesNowAndEndsAtTheNextStep) {
    timer->Play();
    Frames(1);
    timer->Pause();
    EXPECT_EQ(events.back(), "pause");
    Frames(1);
    // The end comes after one frame of a four-frame count, so pausing cuts the count short instead
    // of suspending it.
    EXPECT_EQ(events, (std::vector<std::string>{"start 500", "pause", "end 500"}));
}

TEST_P(TimerTest, StopRaisesOnceAndNeverTheEnd) {
    timer->Play();
    Frames(1);
    timer->Stop(true);
    timer->Stop(true);
    // A full second, twice the duration, gives a leftover count time to raise a wrong end.
    Frames(8);
    EXPECT_EQ(events, (std::vector<std::string>{"start 500", "stop"}));
    EXPECT_TRUE(timer->Stopped());
}

TEST_P(TimerTest, StopAfterACountEndedByItselfStillRaises) {
    timer->Play();
    Frames(8);
    timer->Stop(true);
    EXPECT_EQ(events.back(), "stop");
    timer->Stop(false);
    events.clear();
    timer->Play();
    // With false the stop is silent: the log holds the start alone.
    timer->Stop(false);
    EXPECT_EQ(events, std::vector<std::string>{"start 500"});
}

TEST_P(TimerTest, DestroyedMidCountRaisesNothingMore) {
    timer->Play();
    timer->GetNode().Destroy();
    Frames(8);
    EXPECT_EQ(events, std::vector<std::string>{"start 500"});
}

INSTANTIATE_TEST_SUITE_P(FrameAndClock, TimerTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) {
                             return p.param ? "Clock" : "Frames";
                         });

}  // namespace
}  // namespace zt::game
