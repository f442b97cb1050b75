/*
 * Drives small node trees through real engine frames and checks the order of component callbacks,
 * the moment destruction takes effect, routine lifetime, transforms, reparenting and component
 * lookup. Recorder components append their callback names to a shared log, and a test compares
 * that log with an exact sequence after calls to loop.Frame. Activation changes act at once, while
 * Start, updates and destruction need a frame, so where a check stands relative to Frame is part
 * of what it proves. The last test builds its own loop in order to observe shutdown.
 */
#include <gtest/gtest.h>

#include "../EngineTestSupport.hpp"
#include "base/Log.hpp"
#include "engine/Scene.hpp"
#include "engine/Wait.hpp"

using namespace zt::engine;
using test::Log;
using test::Recorder;

namespace {

class NodeFixture : public ::testing::Test {
protected:
    Log log;  // outlives the loop: components write to it while dying
    EngineLoop loop;
    // Initialised from loop, so it has to be declared after it.
    Scene& scene = loop.Scenes().CreateScene("Test");
};

// Counts running coroutines through a local guard. The guard lives in the coroutine frame, so
// destroying a suspended routine runs its destructor and lowers the count, although the endless
// loop never returns.
Routine Forever(int* live) {
    struct Guard {
        int* n;
        ~Guard() { --*n; }
    } guard{live};
    ++*live;
    for (;;) co_await NextFrame();
}

}  // namespace

TEST_F(NodeFixture, InstantiateWakesAfterTheBuilderAndStartsBeforeTheFirstUpdate) {
    Recorder* seen = nullptr;
    // The builder runs inside Instantiate, and Awake follows only once it returns. That is why
    // value = 7 is already visible in Awake, and why seen can be read straight after the call.
    scene.Instantiate([&](Node& n) {
        auto& r = n.AddComponent<Recorder>(&log);
        r.value = 7;  // a template's field, set before Awake
        seen = &r;
        log.push_back("builder done");
    });
    EXPECT_EQ(log, (Log{"builder done", "r.Awake", "r.OnEnable"}));
    EXPECT_EQ(seen->valueSeenInAwake, 7);
    loop.Frame(0.1f);
    EXPECT_EQ(
        log, (Log{"builder done", "r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
}

TEST_F(NodeFixture, ActivationFollowsTheHierarchy) {
    Node& parent = scene.CreateNode("parent");
    parent.SetActive(false);
    // The child is active itself but sits under an inactive parent, so adding the Recorder wakes
    // nothing until the parent is switched on.
    Node& child = parent.AddChild("child");
    child.AddComponent<Recorder>(&log, "child");
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(log.empty());  // no Awake while inactive
    parent.SetActive(true);
    EXPECT_EQ(log, (Log{"child.Awake", "child.OnEnable"}));
    parent.SetActive(false);
    parent.SetActive(true);
    // A second activation repeats OnEnable but not Awake, which happens once in a component's
    // life.
    EXPECT_EQ(log, (Log{"child.Awake", "child.OnEnable", "child.OnDisable", "child.OnEnable"}));
    child.SetActive(false);
    parent.SetActive(false);
    parent.SetActive(true);  // the child itself is still off
    EXPECT_EQ(log.back(), "child.OnDisable");
    // Four entries from before plus one OnDisable from switching the child off. Toggling the
    // parent afterwards adds none, because the child's own flag keeps it inactive.
    EXPECT_EQ(log.size(), 5u);
}

TEST_F(NodeFixture, DisabledComponentAwakesButDoesNotStartOrUpdate) {
    Node& n =
        scene.Instantiate([&](Node& node) { node.AddComponent<Recorder>(&log).SetEnabled(false); });
    loop.Frame(0.1f);
    EXPECT_EQ(log, (Log{"r.Awake"}));
    n.GetComponent<Recorder>()->SetEnabled(true);
    loop.Frame(0.1f);
    EXPECT_EQ(log, (Log{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
}

TEST_F(NodeFixture, ComponentAddedDuringUpdateJoinsNextFrame) {
    class Spawner : public Component {
    public:
        explicit Spawner(Log* l) : log(l) {}
        Log* log;

    protected:
        void Update() override {
            // Adding to an active node wakes the Recorder inside this call, but Start and both
            // updates wait for the next frame. The flag stops the second frame from adding another
            // Recorder, whose entries would break the exact log.
            if (!spawned) GetNode().AddComponent<Recorder>(log, "late");
            spawned = true;
        }
        bool spawned = false;
    };
    scene.CreateNode("n").AddComponent<Spawner>(&log);
    loop.Frame(0.1f);
    EXPECT_EQ(log, (Log{"late.Awake", "late.OnEnable"}));
    loop.Frame(0.1f);
    EXPECT_EQ(log,
              (Log{"late.Awake", "late.OnEnable", "late.Start", "late.Update", "late.LateUpdate"}));
}

TEST_F(NodeFixture, DestroyWaitsForTheEndOfTheFrameThenHandlesReadNull) {
    class SelfDestroyer : public Component {
    protected:
        void Update() override { GetNode().Destroy(); }
    };
    Node& n = scene.CreateNode("doomed");
    n.AddComponent<Recorder>(&log);
    n.AddComponent<SelfDestroyer>();
    Node& child = n.AddChild("child");
    child.AddComponent<Recorder>(&log, "child");
    // Handles are taken before the frame because the references n and child dangle once the frame
    // has destroyed the nodes. A handle can still be tested then and reads as false.
    const Handle<Node> hn = n.GetHandle();
    const Handle<Node> hc = child.GetHandle();
    const Handle<Recorder> hr(n.GetComponent<Recorder>());
    // Drops the Awake and OnEnable entries of the setup, leaving just what the frame itself
    // produces.
    log.clear();
    loop.Frame(0.1f);
    EXPECT_FALSE(hn);
    EXPECT_FALSE(hc);
    EXPECT_FALSE(hr);
    // The whole frame still ran for the node: it was destroyed after LateUpdate.
    EXPECT_EQ(log, (Log{"r.Start", "child.Start", "r.Update", "child.Update", "r.LateUpdate",
                        "child.LateUpdate", "r.OnDisable", "child.OnDisable", "r.OnDestroy",
                        "child.OnDestroy"}));
    EXPECT_EQ(scene.RootCount(), 0u);
}

TEST_F(NodeFixture, DestroyingAComponentLeavesTheNode) {
    Node& n = scene.CreateNode("n");
    auto& r = n.AddComponent<Recorder>(&log, "a");
    n.AddComponent<Recorder>(&log, "b");
    r.Destroy();
    // Destroy on a component merely marks it, so r may still be read here. After the next Frame
    // the reference is dead, and the checks go through n and the log instead.
    EXPECT_TRUE(r.IsDestroyPending());
    loop.Frame(0.1f);
    ASSERT_EQ(n.ComponentCount(), 1u);
    EXPECT_EQ(log, (Log{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start", "b.Start",
                        "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate", "a.OnDisable",
                        "a.OnDestroy"}));
}

TEST_F(NodeFixture, ComponentRoutinesDieWithTheComponent) {
    int live = 0;
    Node& n = scene.CreateNode("n");
    auto& r = n.AddComponent<Recorder>(&log);
    r.StartRoutine(Forever(&live));
    r.StartRoutine(Forever(&live));
    // StartRoutine runs a routine up to its first co_await at once, so both have counted
    // themselves before any frame.
    EXPECT_EQ(live, 2);
    loop.Frame(0.1f);
    n.Destroy();
    // Destruction is deferred to the end of the frame, so the routines are still alive right after
    // Destroy.
    EXPECT_EQ(live, 2);
    loop.Frame(0.1f);
    EXPECT_EQ(live, 0);
    EXPECT_EQ(loop.GetScheduler().ActiveCount(), 0u);
}

TEST_F(NodeFixture, WorldTransformComposesParents) {
    Node& parent = scene.CreateNode("parent");
    parent.GetTransform().position = {1, 0, 0};
    parent.GetTransform().eulerAngles = {0, 90, 0};
    parent.GetTransform().scale = {2, 2, 2};
    Node& child = parent.AddChild("child");
    child.GetTransform().position = {1, 0, 0};
    // Scale applies first, then rotation, then translation: local (1,0,0) doubles to (2,0,0), a
    // yaw of 90 degrees turns it to (0,0,-2), and the parent's position moves it to (1,0,-2).
    const Vec3 w = child.WorldPosition();
    EXPECT_NEAR(w.x, 1, 1e-5);
    EXPECT_NEAR(w.y, 0, 1e-5);
    EXPECT_NEAR(w.z, -2, 1e-5);
    // Setting a world position has to undo the parent's transform. Here the local position becomes
    // about (-2.5, 2, 1), and reading it back composes the parent again.
    child.SetWorldPosition({3, 4, 5});
    const Vec3 back = child.WorldPosition();
    EXPECT_NEAR(back.x, 3, 1e-4);
    EXPECT_NEAR(back.y, 4, 1e-4);
    EXPECT_NEAR(back.z, 5, 1e-4);
}

TEST_F(NodeFixture, ReparentingRefusesCyclesAndRefreshesActivity) {
    Node& a = scene.CreateNode("a");
    Node& b = a.AddChild("b");
    Node& c = b.AddChild("c");
    // c is a descendant of a, so this would close a loop, as would making a its own parent. Both
    // are refused by returning false, and the tree stays as it was.
    EXPECT_FALSE(a.SetParent(&c));
    EXPECT_FALSE(a.SetParent(&a));
    Node& off = scene.CreateNode("off");
    off.SetActive(false);
    c.AddComponent<Recorder>(&log);
    // Moving under an inactive parent acts like a deactivation: the Recorder gets OnDisable within
    // the call.
    EXPECT_TRUE(c.SetParent(&off));
    EXPECT_FALSE(c.ActiveInHierarchy());
    EXPECT_EQ(log.back(), "r.OnDisable");
    EXPECT_EQ(b.ChildCount(), 0u);
    // A null parent makes c a root of the scene, next to a and off, hence three roots below.
    EXPECT_TRUE(c.SetParent(nullptr));
    EXPECT_TRUE(c.ActiveInHierarchy());
    EXPECT_EQ(scene.RootCount(), 3u);
    // Paths start at a root and separate names with a slash; a missing segment gives null.
    EXPECT_EQ(scene.Find("a/b"), &b);
    EXPECT_EQ(scene.Find("c"), &c);
    EXPECT_EQ(scene.Find("a/missing"), nullptr);
}

TEST_F(NodeFixture, ComponentLookupsWalkTheTree) {
    Node& root = scene.CreateNode("root");
    Node& mid = root.AddChild("mid");
    Node& leaf = mid.AddChild("leaf");
    auto& deep = leaf.AddComponent<Recorder>(&log, "deep");
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(), &deep);
    // The search upwards begins at the node itself, which is where the component sits.
    EXPECT_EQ(leaf.GetComponentInParent<Recorder>(), &deep);
    mid.SetActive(false);
    // Switching mid off makes leaf inactive in the hierarchy, and the default search skips it.
    // Passing true includes inactive nodes.
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(true), &deep);
    std::vector<Recorder*> all;
    root.GetComponentsInChildren<Recorder>(all, true);
    EXPECT_EQ(all.size(), 1u);
}

TEST(EngineObjects, EngineShutdownDestroysEverythingWithCallbacks) {
    Log log;
    std::vector<std::string> errors;
    // Installed before the loop is built and removed after it is gone, so errors logged during
    // shutdown are caught too.
    zt::ScopedLogSink sink([&errors](zt::LogLevel level, std::string_view message) {
        if (level == zt::LogLevel::Error) errors.emplace_back(message);
    });
    {
        EngineLoop loop;
        Scene& s = loop.Scenes().CreateScene("s");
        s.CreateNode("a").AddComponent<Recorder>(&log, "a");
        Node& keep = s.CreateNode("keep");
        keep.AddComponent<Recorder>(&log, "keep");
        loop.Scenes().DontDestroyOnLoad(keep);
        loop.Frame(0.1f);
        log.clear();
    }
    // Scenes go newest first, the persistent one last.
    EXPECT_EQ(log, (Log{"a.OnDisable", "a.OnDestroy", "keep.OnDisable", "keep.OnDestroy"}));
    // The table, which goes last, would report any object that outlived the engine.
    EXPECT_TRUE(errors.empty()) << errors.front();
}
