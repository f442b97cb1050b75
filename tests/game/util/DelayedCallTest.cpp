/*
 * Checks calls that run later on behalf of a host component: after scaled or real seconds, on the
 * next frame, or once a condition changes. Each call is tied to its host and, if given, to a guard
 * node; the loss of either cancels it. The tests schedule an action, step frames of 0.125 s and
 * compare a counter. Changes of the time scale between steps separate scaled waits from real ones.
 */
#include "game/util/DelayedCall.hpp"

#include <gtest/gtest.h>

#include "engine/EngineLoop.hpp"
#include "engine/Scene.hpp"

namespace zt::game {
namespace {

// An empty component is enough as a host, since the waits are routines that run on it.
class Screen final : public engine::Component {};

class DelayedCallTest : public ::testing::Test {
protected:
    // The members below are initialised before this body runs, so the scene and the host already
    // exist in the first frame.
    DelayedCallTest() { engine.Frame(kDt); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(kDt);
    }
    static constexpr float kDt = 0.125f;
    // The order matters: the scene comes from the engine and the host from the scene.
    engine::EngineLoop engine;
    engine::Scene& scene = engine.Scenes().CreateScene("T");
    Screen& host = scene.CreateNode("screen").AddComponent<Screen>();
    int runs = 0;
};

TEST_F(DelayedCallTest, RunsAfterScaledSecondsOnly) {
    DelayedCall::After(host, 0.5f, [this] { ++runs; });
    engine.GetTime().SetTimeScale(0);
    // Ten frames are 1.25 s of real time, well past the delay, yet no scaled time goes by.
    Frames(10);
    EXPECT_EQ(runs, 0);
    engine.GetTime().SetTimeScale(1);
    // Four frames make up the 0.5 s; the fifth is a margin.
    Frames(5);
    EXPECT_EQ(runs, 1);
    DelayedCall::AfterRealtime(host, 0.25f, [this] { ++runs; });
    engine.GetTime().SetTimeScale(0);
    Frames(3);
    EXPECT_EQ(runs, 2);
}

TEST_F(DelayedCallTest, ConditionalWaitsTestEachFrame) {
    bool ready = false;
    DelayedCall::WaitUntil(
        host, [&] { return ready; }, [this] { ++runs; });
    Frames(3);
    EXPECT_EQ(runs, 0);
    // The condition reads this variable by reference, so the next frame's test sees the change.
    ready = true;
    Frames(1);
    EXPECT_EQ(runs, 1);
    DelayedCall::WaitWhile(
        host, [&] { return ready; }, [this] { ++runs; });
    Frames(2);
    EXPECT_EQ(runs, 1);
    ready = false;
    Frames(1);
    EXPECT_EQ(runs, 2);
    // Already true: runs at once.
    DelayedCall::WaitUntil(
        host, [] { return true; }, [this] { ++runs; });
    EXPECT_EQ(runs, 3);
}

// Whatever the kind of wait: destroy the screen (or the guarded node) while it
// waits, let the time pass, and nothing runs.
TEST_F(DelayedCallTest, NothingRunsIntoADestroyedScreen) {
    enum Kind { After, Realtime, Next, Until };
    for (Kind kind : {After, Realtime, Next, Until}) {
        for (bool destroyHost : {true, false}) {
            Screen& screen = scene.CreateNode("screen").AddComponent<Screen>();
            engine::Node& panel = scene.CreateNode("panel");
            int hits = 0;
            auto action = [&hits] { ++hits; };
            // The guard is a node apart from the host: destroying it must cancel the action even
            // though the screen lives on.
            const engine::Handle<engine::Node> guard = panel.GetHandle();
            bool ready = false;
            switch (kind) {
                case After:
                    DelayedCall::After(screen, 0.25f, action, guard);
                    break;
                case Realtime:
                    DelayedCall::AfterRealtime(screen, 0.25f, action, guard);
                    break;
                case Next:
                    DelayedCall::NextFrame(screen, action, guard);
                    break;
                case Until:
                    DelayedCall::WaitUntil(
                        screen, [&ready] { return ready; }, action, guard);
                    break;
            }
            if (destroyHost)
                screen.GetNode().Destroy();
            else
                panel.Destroy();
            ready = true;  // the condition comes true in the very frame of the destroy
            // Six frames are 0.75 s, three times the longest delay used here.
            Frames(6);
            // The message prints the kind as a number, 0 for After up to 3 for Until, and then
            // whether the host was destroyed.
            EXPECT_EQ(hits, 0) << kind << " " << destroyHost;
            // Clears away the surviving host, and the frame below completes the removal, so
            // nothing of this case runs on into the next.
            if (!destroyHost) screen.GetNode().Destroy();
            Frames(1);
        }
    }
}

TEST_F(DelayedCallTest, StoppedThroughItsHandle) {
    const engine::RoutineHandle h = DelayedCall::After(host, 0.25f, [this] { ++runs; });
    // A routine is stopped through the component it runs on. Four frames are twice the delay, so a
    // wait that went on would have run.
    host.StopRoutine(h);
    Frames(4);
    EXPECT_EQ(runs, 0);
}

}  // namespace
}  // namespace zt::game
