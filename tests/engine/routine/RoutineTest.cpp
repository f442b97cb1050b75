/*
 * Runs small coroutines through a host and a scheduler, and checks when they resume and when their
 * frames are destroyed. A routine runs at once up to its first wait. After that a simulated frame
 * advances the clock, resumes the frame waits, and resumes the end-of-frame waits after the render
 * mark. Routines and frames write to one shared log, so comparing it with an expected list checks
 * the order of events as well as their presence. A counter of live guards shows whether stopping a
 * routine, its host or the scheduler has really destroyed the coroutine frame.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "base/Log.hpp"
#include "engine/RoutineHost.hpp"
#include "engine/Scheduler.hpp"
#include "engine/Time.hpp"
#include "engine/Wait.hpp"

using namespace zt::engine;

namespace {

using Log = std::vector<std::string>;

// Counts live guards, so a test can see a coroutine frame being destroyed.
struct Guard {
    explicit Guard(int* live) : live_(live) { ++*live_; }
    ~Guard() { --*live_; }
    // A copy would decrease the counter a second time without having increased it.
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;
    int* live_;
};

class RoutineFixture : public ::testing::Test {
protected:
    // One frame as the engine runs it, as far as routines are concerned.
    void Frame(float dt = 0.1f) {
        // The clock moves first, so that timed waits are tested against this frame's time. The log
        // marks around the two resume calls show in which phase a routine ran.
        time.Advance(dt);
        log.push_back("update");
        scheduler.ResumeFrameWaits();
        log.push_back("render");
        scheduler.ResumeEndOfFrame();
    }

    // The order matters: the scheduler refers to the clock and the host to the scheduler, so each
    // must be built after the one it uses and destroyed before it.
    Time time;
    Scheduler scheduler{time};
    RoutineHost host{scheduler};
    Log log;
    int live = 0;
};

// Each step is logged before its wait, so n steps take n frames and "done" appears on the resume
// after the last one. Parameters are pointers because a coroutine frame copies its parameters; the
// log they point to has to outlive the routine.
Routine Steps(Log* log, int n) {
    for (int i = 0; i < n; ++i) {
        log->push_back("step" + std::to_string(i));
        co_await NextFrame();
    }
    log->push_back("done");
}

Routine Immediate(Log* log) {
    // With no wait before co_return, the routine is over before StartRoutine returns.
    log->push_back("ran");
    co_return;
}

Routine AtEndOfFrame(Log* log, int n) {
    for (int i = 0; i < n; ++i) {
        co_await EndOfFrame();
        log->push_back("eof" + std::to_string(i));
    }
}

Routine WaitSeconds(int* frames, const Time* time, float seconds, bool realtime) {
    // Counts frames from its own start, so several waits can share one clock. The result is
    // written only after the wait, which lets callers use -1 for "still waiting".
    const auto start = time->FrameCount();
    if (realtime)
        co_await SecondsRealtime(seconds);
    else
        co_await Seconds(seconds);
    *frames = static_cast<int>(time->FrameCount() - start);
}

Routine Guarded(int* live, Log* log) {
    // Lives in the coroutine frame across both waits, so the counter drops either when the routine
    // ends or when its frame is destroyed while suspended.
    Guard g(live);
    co_await NextFrame();
    log->push_back("after first wait");
    co_await NextFrame();
    log->push_back("after second wait");
}

Routine Child(Log* log, int* live) {
    Guard g(live);
    log->push_back("child start");
    co_await NextFrame();
    log->push_back("child end");
}

// Has no guard of its own, so the live counter shows only whether its current child still exists.
Routine Parent(Log* log, int* live) {
    log->push_back("parent start");
    co_await Child(log, live);
    log->push_back("parent after child");
    co_await Child(log, live);
    log->push_back("parent end");
}

}  // namespace

TEST_F(RoutineFixture, StartRunsSynchronouslyToTheFirstSuspension) {
    const RoutineHandle h = host.StartRoutine(Steps(&log, 2));
    EXPECT_EQ(log, (Log{"step0"}));
    EXPECT_TRUE(host.IsRunning(h));
    Frame();
    Frame();
    // The second resume logs "done" and ends the routine within the same frame, which frees its
    // place in both the host and the scheduler.
    EXPECT_EQ(log, (Log{"step0", "update", "step1", "render", "update", "done", "render"}));
    EXPECT_FALSE(host.IsRunning(h));
    EXPECT_EQ(host.RoutineCount(), 0u);
    EXPECT_EQ(scheduler.ActiveCount(), 0u);
}

TEST_F(RoutineFixture, RoutineThatNeverSuspendsIsFinishedOnReturn) {
    const RoutineHandle h = host.StartRoutine(Immediate(&log));
    EXPECT_EQ(log, (Log{"ran"}));
    // The handle is valid although the routine has already ended: it tells that the start was
    // accepted, not that something is still running.
    EXPECT_TRUE(static_cast<bool>(h));
    EXPECT_FALSE(host.IsRunning(h));
    EXPECT_EQ(host.RoutineCount(), 0u);
}

TEST_F(RoutineFixture, NextFrameNeverResumesInTheFrameItWasAwaited) {
    // Started inside the routine phase: must wait for the following frame.
    auto starter = [](RoutineHost* h, Log* l) -> Routine {
        co_await NextFrame();
        l->push_back("starter");
        // The new routine logs "step0" at once, in the middle of the resume phase, and its wait is
        // added while that phase is still going on. Its "step1" must therefore come in the second
        // frame.
        h->StartRoutine(Steps(l, 2));
    };
    host.StartRoutine(starter(&host, &log));
    Frame();
    Frame();
    EXPECT_EQ(log, (Log{"update", "starter", "step0", "render", "update", "step1", "render"}));
}

TEST_F(RoutineFixture, EndOfFrameResumesAfterRenderAndOncePerFrame) {
    host.StartRoutine(AtEndOfFrame(&log, 2));
    Frame();
    Frame();
    // The second wait begins while the end-of-frame waits are being resumed. If the same pass
    // served it too, "eof1" would already appear in the first frame.
    EXPECT_EQ(log, (Log{"update", "render", "eof0", "update", "render", "eof1"}));
}

TEST_F(RoutineFixture, SecondsCountScaledFrames) {
    struct Case {
        float dt;
        float seconds;
        int frames;
    };
    // A wait ends on the first frame that reaches its length, so 0.1 s with frames of 0.25 s takes
    // one frame. Zero and negative lengths also take one.
    const Case cases[] = {
        {0.1f, 0.3f, 3},        // 0.1f * 3 lands a hair under 0.3f: still 3 frames
        {1.0f / 30, 0.1f, 3},   //
        {0.25f, 0.1f, 1},       //
        {0.1f, 0.0f, 1},        // zero still waits for the next frame
        {0.1f, -2.0f, 1},       //
        {1.0f / 60, 1.0f, 60},  //
    };
    for (const Case& c : cases) {
        int frames = -1;
        host.StartRoutine(WaitSeconds(&frames, &time, c.seconds, false));
        // The limit is well above the longest case of 60 frames, so a wait that never ends fails
        // with -1 instead of hanging the test.
        for (int i = 0; i < 200 && frames < 0; ++i) Frame(c.dt);
        EXPECT_EQ(frames, c.frames) << c.dt << " " << c.seconds;
    }
}

TEST_F(RoutineFixture, TimeScaleZeroFreezesSecondsButNotRealtime) {
    int scaled = -1, realtime = -1;
    host.StartRoutine(WaitSeconds(&scaled, &time, 0.5f, false));
    host.StartRoutine(WaitSeconds(&realtime, &time, 0.5f, true));
    time.SetTimeScale(0);
    for (int i = 0; i < 20; ++i) Frame(0.1f);
    EXPECT_EQ(scaled, -1);
    // The real-time wait needs five frames of 0.1 s, even with the scale at zero.
    EXPECT_EQ(realtime, 5);
    time.SetTimeScale(1);
    for (int i = 0; i < 10 && scaled < 0; ++i) Frame(0.1f);
    // Frames are still counted while scaled time stands still: 20 frozen ones plus the 5 that
    // cover 0.5 s give 25.
    EXPECT_EQ(scaled, 25);
}

// A still window sleeps until the nearest timed wait; a routine that runs or
// polls every frame keeps it awake, and a stopped clock holds scaled waits.
TEST_F(RoutineFixture, SecondsUntilDueIsTheNearestWait) {
    const double never = std::numeric_limits<double>::infinity();
    EXPECT_EQ(scheduler.SecondsUntilDue(), never);
    int a = -1, b = -1;
    host.StartRoutine(WaitSeconds(&a, &time, 2.0f, false));
    host.StartRoutine(WaitSeconds(&b, &time, 0.5f, true));
    EXPECT_NEAR(scheduler.SecondsUntilDue(), 0.5, 1e-6);
    Frame(0.2f);
    EXPECT_NEAR(scheduler.SecondsUntilDue(), 0.3, 1e-6);
    // Scaled to half speed, 1.8 s of game time is 3.6 s away; held, never.
    time.SetTimeScale(0.5f);
    for (int i = 0; i < 3; ++i) Frame(0.1f);
    // Three frames of 0.1 s at half speed add 0.15 s of game time and also finish the real-time
    // wait. The other wait has 2.0 - 0.2 - 0.15 = 1.65 s of game time left, which takes 3.3 s at
    // this speed.
    EXPECT_NEAR(scheduler.SecondsUntilDue(), 2 * (2.0 - 0.2 - 0.15), 1e-5);
    time.SetHeld(true);
    EXPECT_EQ(scheduler.SecondsUntilDue(), never);
    time.SetHeld(false);
    time.SetTimeScale(1);
    const RoutineHandle polling = host.StartRoutine(Steps(&log, 100));
    EXPECT_EQ(scheduler.SecondsUntilDue(), 0);
    // This routine must go first, or its own zero would hide the result for the condition wait
    // below.
    scheduler.Stop(polling);
    bool open = false;
    // The lambda is a temporary that is gone after this statement, while the routine lives on. The
    // pointer is therefore passed as a parameter, which the coroutine frame copies; a capture
    // would be lost with the lambda.
    host.StartRoutine([](bool* o) -> Routine { co_await Until([o] { return *o; }); }(&open));
    EXPECT_EQ(scheduler.SecondsUntilDue(), 0);
}

TEST_F(RoutineFixture, ResumesCountEveryWakeOfARoutine) {
    host.StartRoutine(Steps(&log, 2));
    // Read after the start, so only wakes caused by frames are counted. Steps(2) wakes twice and
    // is then finished, so the third frame adds nothing.
    const std::uint64_t before = scheduler.Resumes();
    Frame();
    Frame();
    EXPECT_EQ(scheduler.Resumes() - before, 2u);
    Frame();
    EXPECT_EQ(scheduler.Resumes() - before, 2u);
}

TEST_F(RoutineFixture, UntilAndWhileTestAtOnceThenOncePerFrame) {
    int checks = 0;
    bool open = true;
    auto waiter = [](Log* l, int* c, bool* o) -> Routine {
        co_await Until([c, o] {
            ++*c;
            return *o;
        });
        l->push_back("passed until");
        *o = false;
        co_await While([c, o] {
            ++*c;
            return !*o;
        });
        l->push_back("passed while");
    };
    host.StartRoutine(waiter(&log, &checks, &open));
    // Both predicates were tested right away: Until passed without suspending,
    // While had to suspend.
    EXPECT_EQ(log, (Log{"passed until"}));
    // One test by each wait so far. The two closed frames add one each, which makes 4, and the
    // frame after reopening adds the fifth and lets the routine pass.
    EXPECT_EQ(checks, 2);
    Frame();
    Frame();
    EXPECT_EQ(checks, 4);
    open = true;
    Frame();
    EXPECT_EQ(checks, 5);
    EXPECT_EQ(log.back(), "render");
    // Directly before the render mark, so the condition is tested in the frame-wait phase.
    EXPECT_EQ(log[log.size() - 2], "passed while");
}

TEST_F(RoutineFixture, AwaitedChildRunsToCompletionFirst) {
    host.StartRoutine(Parent(&log, &live));
    EXPECT_EQ(log, (Log{"parent start", "child start"}));
    Frame();
    Frame();
    // When a child ends, its parent continues within the same resume, and the second child starts
    // at once. No frame is lost between them, so two children with one wait each take two frames.
    EXPECT_EQ(log, (Log{"parent start", "child start", "update", "child end", "parent after child",
                        "child start", "render", "update", "child end", "parent end", "render"}));
    EXPECT_EQ(live, 0);
    EXPECT_EQ(scheduler.ActiveCount(), 0u);
}

TEST_F(RoutineFixture, StopDestroysTheFrameAtOnceIncludingChildren) {
    const RoutineHandle a = host.StartRoutine(Guarded(&live, &log));
    const RoutineHandle b = host.StartRoutine(Parent(&log, &live));
    // One guard belongs to the first routine and the other to the child that the parent is waiting
    // for.
    EXPECT_EQ(live, 2);
    host.StopRoutine(a);
    EXPECT_EQ(live, 1);
    EXPECT_FALSE(host.IsRunning(a));
    host.StopRoutine(b);  // parent suspended inside its child
    EXPECT_EQ(live, 0);
    Frame();
    // Neither routine logs anything after its wait, since no frame was left to resume.
    EXPECT_EQ(log, (Log{"parent start", "child start", "update", "render"}));
    // Stopping again, or a finished routine, does nothing.
    host.StopRoutine(a);
    host.StopAllRoutines();
}

TEST_F(RoutineFixture, DestroyingTheHostStopsItsRoutines) {
    {
        RoutineHost local(scheduler);
        local.StartRoutine(Guarded(&live, &log));
        local.StartRoutine(Guarded(&live, &log));
        EXPECT_EQ(live, 2);
    }
    // Leaving the block destroys the host, which has to destroy both suspended frames while the
    // scheduler lives on.
    EXPECT_EQ(live, 0);
    EXPECT_EQ(scheduler.ActiveCount(), 0u);
    Frame();
    EXPECT_EQ(log, (Log{"update", "render"}));
}

TEST_F(RoutineFixture, StoppingItselfTakesEffectAtTheNextSuspension) {
    auto self = [](RoutineHost* h, RoutineHandle* me, Log* l, int* lv) -> Routine {
        Guard g(lv);
        co_await NextFrame();
        // A running routine cannot have its own frame destroyed beneath it. The stop is only
        // noted, the code runs on to the next wait, and the frame is destroyed there.
        h->StopRoutine(*me);
        l->push_back("still running after stop");
        co_await NextFrame();
        l->push_back("never");
    };
    RoutineHandle me;
    // The routine receives the address of a handle that is not set yet. This works because it
    // reads the handle only after its first wait, when StartRoutine has returned and the
    // assignment is done.
    me = host.StartRoutine(self(&host, &me, &log, &live));
    Frame();
    EXPECT_EQ(live, 0);
    EXPECT_FALSE(host.IsRunning(me));
    Frame();
    EXPECT_EQ(log, (Log{"update", "still running after stop", "render", "update", "render"}));
}

TEST_F(RoutineFixture, StoppingOthersFromInsideIsSafe) {
    // The first routine stops the second (suspended) and then the host's all,
    // itself included, while it is executing.
    RoutineHandle victim;
    auto killer = [](RoutineHost* h, RoutineHandle* v, Log* l) -> Routine {
        co_await NextFrame();
        h->StopRoutine(*v);
        l->push_back("stopped victim");
        h->StopAllRoutines();
        l->push_back("stopped all");
        co_await NextFrame();
        l->push_back("never");
    };
    // Started before its victim, so it also resumes first in the frame; otherwise the victim would
    // log "after first wait" before being stopped. The victim's handle is set on the next line and
    // read only after the wait.
    host.StartRoutine(killer(&host, &victim, &log));
    victim = host.StartRoutine(Guarded(&live, &log));
    Frame();
    Frame();
    EXPECT_EQ(live, 0);
    EXPECT_EQ(log, (Log{"update", "stopped victim", "stopped all", "render", "update", "render"}));
    EXPECT_EQ(scheduler.ActiveCount(), 0u);
}

TEST_F(RoutineFixture, ARoutineStartedSynchronouslyMayStopItsStarter) {
    RoutineHandle starter;
    auto inner = [](RoutineHost* h, RoutineHandle* s, Log* l) -> Routine {
        h->StopRoutine(*s);  // the starter is on the call stack right now
        l->push_back("inner");
        co_await NextFrame();
        l->push_back("inner next");
    };
    auto outer = [](RoutineHost* h, RoutineHandle* s, Log* l, int* lv,
                    decltype(inner)* in) -> Routine {
        Guard g(lv);
        co_await NextFrame();
        // The inner routine runs inside this call and stops the outer one, which is still
        // executing. The outer routine therefore continues to its next wait and ends there, while
        // the inner one is unaffected and resumes in the following frame.
        h->StartRoutine((*in)(h, s, l));
        l->push_back("outer continues to its next wait");
        co_await NextFrame();
        l->push_back("never");
    };
    starter = host.StartRoutine(outer(&host, &starter, &log, &live, &inner));
    Frame();
    EXPECT_EQ(live, 0);
    Frame();
    EXPECT_EQ(log, (Log{"update", "inner", "outer continues to its next wait", "render", "update",
                        "inner next", "render"}));
}

TEST_F(RoutineFixture, StaleHandlesDoNotReachReusedSlots) {
    const RoutineHandle first = host.StartRoutine(Steps(&log, 1));
    Frame();
    EXPECT_FALSE(host.IsRunning(first));
    const RoutineHandle second = host.StartRoutine(Guarded(&live, &log));
    // An index alone does not identify a routine: both handles share one, yet stopping through the
    // old handle must not touch the new routine.
    EXPECT_EQ(first.index, second.index);  // the slot is reused...
    host.StopRoutine(first);               // ...but the old handle is dead
    EXPECT_TRUE(host.IsRunning(second));
    EXPECT_EQ(live, 1);
}

TEST_F(RoutineFixture, AnotherHostsHandleIsIgnored) {
    RoutineHost other(scheduler);
    const RoutineHandle h = other.StartRoutine(Guarded(&live, &log));
    // Both hosts share a scheduler in which this handle is valid, so the host has to check that
    // the routine is its own before it stops it.
    host.StopRoutine(h);
    EXPECT_TRUE(other.IsRunning(h));
}

TEST_F(RoutineFixture, HostWithoutSchedulerDropsTheRoutine) {
    std::vector<std::string> lines;
    zt::ScopedLogSink sink([&](zt::LogLevel, std::string_view m) { lines.emplace_back(m); });
    RoutineHost orphan;
    const RoutineHandle h = orphan.StartRoutine(Guarded(&live, &log));
    // The start is refused with an empty handle and one log line. The counter stays at zero, so no
    // guard is left alive in a dropped frame.
    EXPECT_FALSE(static_cast<bool>(h));
    EXPECT_EQ(live, 0);
    EXPECT_EQ(lines.size(), 1u);
}

TEST(RoutineLifetime, SchedulerGoingFirstLeavesHostsHarmless) {
    Time time;
    int live = 0;
    Log log;
    // Kept outside the block so that it outlives the scheduler, the reverse of the usual order.
    auto host = std::make_unique<RoutineHost>();
    {
        Scheduler scheduler(time);
        host->BindScheduler(scheduler);
        host->StartRoutine(Guarded(&live, &log));
        EXPECT_EQ(live, 1);
    }
    // The scheduler destroys the remaining frames as it goes and clears the host's pointer to it,
    // so the host cannot reach it afterwards.
    EXPECT_EQ(live, 0);
    EXPECT_EQ(host->GetScheduler(), nullptr);
    // Starting a routine without a scheduler logs a message, which is expected here.
    zt::ScopedLogSink quiet([](zt::LogLevel, std::string_view) {});
    EXPECT_FALSE(static_cast<bool>(host->StartRoutine(Guarded(&live, &log))));
    // Destroying the host now must not try to stop routines through the scheduler that is gone.
    host.reset();
}
