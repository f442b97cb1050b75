/*
 * Checks an event channel that calls its registered listeners in order and then one code callback.
 * AddListener creates a node with a listener on the shared channel and logs its name in calls when
 * it responds. Enabling, disabling or destroying a listener changes the channel's list, and some
 * tests do so in the middle of a raise. The expected order of names shows who was reached.
 */
#include "game/util/GameEvent.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/EngineLoop.hpp"
#include "engine/Scene.hpp"

namespace zt::game {
namespace {

// Listeners on nodes of a live scene, so OnEnable / OnDisable run as in the game.
class GameEventTest : public ::testing::Test {
protected:
    GameEventListener& AddListener(const std::string& name) {
        engine::Node& node = scene.CreateNode(name);
        auto& l = node.AddComponent<GameEventListener>();
        // The component is already on a live node and most tests raise without running a frame, so
        // this call has to register it at once.
        l.SetGameEvent(&channel);
        // The name is copied into the lambda, because the parameter is only a reference and the
        // response comes later.
        connections.push_back(l.response.Subscribe([this, name] { calls.push_back(name); }));
        return l;
    }

    engine::EngineLoop engine;
    engine::Scene& scene = engine.Scenes().CreateScene("Test");
    GameEvent channel;
    std::vector<std::string> calls;
    std::vector<engine::Connection> connections;
};

TEST_F(GameEventTest, RaisesEnabledListenersInOrderThenTheCodeCallback) {
    AddListener("a");
    AddListener("b");
    channel.OnInvoke = [this] { calls.push_back("code"); };
    channel.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "code"}));
}

TEST_F(GameEventTest, NoListenerAndNoCallbackDoesNothing) {
    // With the list empty and OnInvoke unset, a raise must pass without calling anything.
    channel.Invoke();
    EXPECT_TRUE(calls.empty());
}

TEST_F(GameEventTest, DisabledListenerIsNotCalledAndEnablingAgainResubscribes) {
    GameEventListener& a = AddListener("a");
    a.SetEnabled(false);
    channel.Invoke();
    EXPECT_TRUE(calls.empty());
    // The single entry expected below also shows that enabling again registers the listener once,
    // not twice.
    a.SetEnabled(true);
    channel.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
}

TEST_F(GameEventTest, ListenerAddedDuringARaiseIsReachedInTheSameRaise) {
    AddListener("a");
    bool added = false;
    GameEventListener& first = AddListener("adder");
    // A second subscriber on the same response: the one from AddListener logs adder first, then
    // this one adds late to the end of the list. A raise that fixed its listener count beforehand
    // would miss it.
    connections.push_back(first.response.Subscribe([&] {
        if (!added) {
            added = true;
            AddListener("late");
        }
    }));
    channel.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "adder", "late"}));
}

TEST_F(GameEventTest, ListenerRemovedDuringARaiseIsSkippedAndNoOtherIs) {
    GameEventListener& a = AddListener("a");
    GameEventListener& b = AddListener("b");
    AddListener("c");
    // a disables b (later in the list) and itself (already called).
    connections.push_back(a.response.Subscribe([&] {
        b.SetEnabled(false);
        a.SetEnabled(false);
    }));
    // Removing a and b during the first call moves c from place 2 to place 0. A loop that simply
    // stepped on to place 1 would find the list finished and skip c.
    channel.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(channel.ListenerCount(), 1u);
    calls.clear();
    channel.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"c"}));
}

TEST_F(GameEventTest, DestroyedListenerNodeLeavesTheChannel) {
    GameEventListener& a = AddListener("a");
    AddListener("b");
    // The reference a must not be used after the next frame, when the node is really gone.
    a.GetNode().Destroy();
    engine.Frame(1.0f / 30);  // destruction is deferred to the end of the frame
    channel.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"b"}));
}

TEST(GameEventTyped, CarriesItsValueToListenersAndCallback) {
    engine::EngineLoop engine;
    engine::Scene& scene = engine.Scenes().CreateScene("Test");
    // A typed channel has its own listener class, so this test builds its own engine and scene
    // instead of using the fixture.
    GameEvent_ERegionType channel;
    auto& l = scene.CreateNode("l").AddComponent<GameEventListener_ERegionType>();
    l.SetGameEvent(&channel);
    std::vector<ERegionType> seen;
    engine::Connection c = l.response.Subscribe([&](ERegionType r) { seen.push_back(r); });
    channel.OnInvoke = [&](ERegionType r) { seen.push_back(r); };
    channel.Invoke(ERegionType::Lazio);
    // One entry comes from the listener and one from OnInvoke. Both carry the same value, so the
    // count of two is what proves that each was called.
    EXPECT_EQ(seen, (std::vector<ERegionType>{ERegionType::Lazio, ERegionType::Lazio}));
}

}  // namespace
}  // namespace zt::game
