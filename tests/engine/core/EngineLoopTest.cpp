/*
 * Pins down the order of the phases within one engine frame and the rules for how long the loop
 * may sleep between frames. Hooks, components, routines, animators and a tween write their names
 * to a shared log, which is then compared as a whole, so a phase that moves, repeats or drops out
 * fails the test. Other cases check that a frame cannot be started from inside a frame, and how
 * wake requests, pending starts and tweens combine into the time until the next due frame.
 */
#include <gtest/gtest.h>

#include <limits>

#include "../EngineTestSupport.hpp"
#include "base/Log.hpp"
#include "engine/AnimatorComponent.hpp"
#include "engine/Scene.hpp"
#include "engine/TweenManager.hpp"
#include "engine/Wait.hpp"

using namespace zt::engine;
using test::Log;

namespace {

// Writes down its callbacks in the order they arrive. The log has to outlive the component,
// because OnDestroy writes to it as well.
class Probe : public Component {
public:
    explicit Probe(Log* l) : log(l) {}
    Log* log;

protected:
    void Update() override { log->push_back("Update"); }
    void LateUpdate() override { log->push_back("LateUpdate"); }
    void OnDestroy() override { log->push_back("OnDestroy"); }
};

Routine FrameWaiter(Log* log) {
    for (;;) {
        // The wait comes before the write, so starting the routine logs nothing and the first
        // entry belongs to the first frame.
        co_await NextFrame();
        log->push_back("routine:frame");
    }
}

Routine EndWaiter(Log* log) {
    for (;;) {
        co_await EndOfFrame();
        log->push_back("routine:end");
    }
}

AnimatorDescription OneState(const char* name) {
    AnimatorDescription d;
    AnimatorLayerDesc layer;
    layer.states = {{name, 1, true, 1, {}}};
    d.layers.push_back(layer);
    return d;
}

}  // namespace

TEST(EngineLoop, OneFrameRunsEveryPhaseInOrder) {
    Log log;
    EngineLoop loop;
    // The hook runs before the frame counter goes up, so the first frame logs 0 although the count
    // is 1 afterwards.
    loop.SetInputHook(
        [&] { log.push_back("input frame " + std::to_string(loop.GetTime().FrameCount())); });
    loop.SetRenderHook([&] { log.push_back("render"); });
    loop.Scenes().Register("Next", [&](SceneBuildContext&) { log.push_back("scene load"); });

    Scene& scene = loop.Scenes().CreateScene("Main");
    Node& node = scene.CreateNode("probe");
    auto& probe = node.AddComponent<Probe>(&log);
    probe.StartRoutine(FrameWaiter(&log));
    probe.StartRoutine(EndWaiter(&log));
    // The Flow phase puts this animator ahead of Update, while the one added below with the
    // default phase runs after the tweens.
    auto& flow = node.AddComponent<AnimatorComponent>(OneState("Flow"), AnimatorPhase::Flow);
    flow.GetAnimator().AddBehaviour<LambdaStateBehaviour>(
        "Flow", nullptr, [&](Animator&, const AnimatorStateInfo&, int) { log.push_back("flow"); },
        nullptr);
    auto& anim = node.AddComponent<AnimatorComponent>(OneState("Ui"));
    anim.GetAnimator().AddBehaviour<LambdaStateBehaviour>(
        "Ui", nullptr, [&](Animator&, const AnimatorStateInfo&, int) { log.push_back("animator"); },
        nullptr);
    float value = 0;
    loop.Tweens()
        .Float([&] { return value; }, [&](const float& v) { value = v; }, 1, 10)
        .OnUpdate([&] { log.push_back("tween"); });

    loop.Frame(0.1f);
    const Log first = {"input frame 0", "flow",       "Update", "routine:frame", "tween",
                       "animator",      "LateUpdate", "render", "routine:end"};
    EXPECT_EQ(log, first);

    log.clear();
    node.AddChild("doomed").AddComponent<Probe>(&log);
    // Destruction is deferred: the doomed child still gets its Update and LateUpdate in the coming
    // frame, and OnDestroy follows after the end-of-frame routines. The scene load comes last.
    node.Child(0).Destroy();
    loop.Scenes().LoadSceneAsync("Next", LoadSceneMode::Additive);
    loop.Frame(0.1f);
    const Log second = {"input frame 1", "flow",      "Update",     "Update",     "routine:frame",
                        "tween",         "animator",  "LateUpdate", "LateUpdate", "render",
                        "routine:end",   "OnDestroy", "scene load"};
    EXPECT_EQ(log, second);
    EXPECT_EQ(loop.Phase(), FramePhase::Idle);
}

TEST(EngineLoop, FrameInsideAFrameIsRefused) {
    EngineLoop loop;
    int inner = 0;
    loop.SetRenderHook([&] {
        ++inner;
        // If this call were carried out, it would run the render hook again and inner would pass
        // 1.
        loop.Frame(0.1f);
    });
    zt::ScopedLogSink quiet([](zt::LogLevel, std::string_view) {});
    loop.Frame(0.1f);
    EXPECT_EQ(inner, 1);
    EXPECT_EQ(loop.GetTime().FrameCount(), 1);
}

// What a still window may sleep through: a request for a frame lasts one frame,
// a moving tween or a component waiting for its Start keeps it awake.
TEST(EngineLoop, SecondsUntilDueGathersTheRequestsOfTheFrame) {
    const double never = std::numeric_limits<double>::infinity();
    Log log;  // outlives the loop, whose probe writes to it when its scene goes
    EngineLoop loop;
    loop.Frame(0.1f);
    EXPECT_EQ(loop.SecondsUntilDue(), never);
    loop.SetRenderHook([&] {
        loop.WakeWithin(2.0);
        loop.WakeWithin(0.25);
        // The smallest request wins, but a plain minimum can drop NaN because comparisons with it
        // are false. The result of 0 shows it is handled separately.
        loop.WakeWithin(std::numeric_limits<double>::quiet_NaN());
    });
    loop.Frame(0.1f);
    EXPECT_EQ(loop.SecondsUntilDue(), 0) << "a request that is no number wakes at once";
    loop.SetRenderHook([&] { loop.WakeWithin(0.25); });
    loop.Frame(0.1f);
    EXPECT_DOUBLE_EQ(loop.SecondsUntilDue(), 0.25);
    loop.SetRenderHook(nullptr);
    loop.Frame(0.1f);
    EXPECT_EQ(loop.SecondsUntilDue(), never) << "asked anew each frame";

    Node& node = loop.Scenes().CreateScene("Main").CreateNode("probe");
    node.AddComponent<Probe>(&log);
    EXPECT_EQ(loop.SecondsUntilDue(), 0) << "a Start is pending";
    loop.Frame(0.1f);
    // Once the Start is done the probe no longer keeps the loop awake, even though it overrides
    // Update.
    EXPECT_EQ(loop.SecondsUntilDue(), never);
    float value = 0;
    loop.Tweens().Float([&] { return value; }, [&](const float& v) { value = v; }, 1, 1);
    EXPECT_EQ(loop.SecondsUntilDue(), 0);
    loop.GetTime().SetTimeScale(0);
    EXPECT_EQ(loop.SecondsUntilDue(), never) << "a scaled tween on a stopped clock waits";
}
