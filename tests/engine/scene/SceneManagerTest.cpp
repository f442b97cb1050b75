/*
 * Exercises loading, unloading and searching scenes through builders registered by name. A load
 * request returns an operation object at once, and the scene manager does the work at the end of
 * later frames, one build or build step per frame, waking the scene when its build is complete.
 * The tests advance frames and compare the operation's state, the loaded scenes and a log shared
 * by the builders and their components. Unknown names and refused unloads are the exception: they
 * fail in the call itself, without a frame.
 */
#include <gtest/gtest.h>

#include "../EngineTestSupport.hpp"
#include "base/Log.hpp"
#include "engine/Scene.hpp"
#include "engine/SceneManager.hpp"
#include "engine/Wait.hpp"

using namespace zt::engine;
using test::Log;
using test::Recorder;

namespace {

// Writes nothing to the log, so it can be added to scenes for type searches without disturbing
// expected callback sequences.
class Marker : public Component {
public:
    explicit Marker(std::string n) : name(std::move(n)) {}
    std::string name;
};

std::string FirstMarker(const SceneManager& scenes) {
    const Marker* m = scenes.FindObjectOfType<Marker>();
    // A miss becomes a readable string, so a failing comparison prints it instead of dereferencing
    // null.
    return m != nullptr ? m->name : "<none>";
}

class SceneFixture : public ::testing::Test {
protected:
    // Members are initialised before this body runs, so scenes is usable here although it is
    // declared further down. The builders capture this and run later, during frames.
    SceneFixture() {
        scenes.Register("A", [this](SceneBuildContext& ctx) {
            log.push_back("build A");
            Node& n = ctx.GetScene().CreateNode("a");
            n.AddComponent<Recorder>(&log, "a");
            n.AddComponent<Marker>("in A");
        });
        scenes.Register("B", [this](SceneBuildContext& ctx) {
            log.push_back("build B");
            // B carries no Recorder, so loading it adds just its build line to the log.
            ctx.GetScene().CreateNode("b").AddComponent<Marker>("in B");
        });
    }
    Log log;  // outlives the loop: components write to it while dying
    EngineLoop loop;
    SceneManager& scenes = loop.Scenes();
};

}  // namespace

TEST_F(SceneFixture, SingleLoadHappensAtTheEndOfTheFrameAndReplacesScenes) {
    // Without a mode the load is Single: it replaces the scenes already loaded. The call only
    // queues the work, so the log stays empty until the frame ends.
    auto first = scenes.LoadSceneAsync("A");
    EXPECT_FALSE(first->IsDone());
    EXPECT_EQ(first->Progress(), 0.0f);
    EXPECT_TRUE(log.empty());
    loop.Frame(0.1f);
    EXPECT_TRUE(first->IsDone());
    EXPECT_EQ(first->Progress(), 1.0f);
    // The scene wakes at the end of this frame, too late for Start or Update, which show up in the
    // next one.
    EXPECT_EQ(log, (Log{"build A", "a.Awake", "a.OnEnable"}));
    ASSERT_EQ(scenes.LoadedSceneCount(), 1u);
    EXPECT_EQ(scenes.ActiveScene()->Name(), "A");

    auto second = scenes.LoadSceneAsync("B", LoadSceneMode::Single);
    loop.Frame(0.1f);
    EXPECT_TRUE(second->IsDone());
    // A went away (with its callbacks) before B was built.
    EXPECT_EQ(log, (Log{"build A", "a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate",
                        "a.OnDisable", "a.OnDestroy", "build B"}));
    // The operation outlives the scene it loaded, and its scene pointer reads null once that scene
    // is unloaded.
    EXPECT_EQ(first->GetScene(), nullptr);
    ASSERT_EQ(scenes.LoadedSceneCount(), 1u);
    EXPECT_EQ(scenes.GetLoadedScenes()[0]->Name(), "B");
}

TEST_F(SceneFixture, AdditiveLoadsKeepEarlierScenesAndSearchInLoadOrder) {
    scenes.LoadSceneAsync("B");
    scenes.LoadSceneAsync("A", LoadSceneMode::Additive);
    loop.Frame(0.1f);
    // One build per frame: the additive one waits its turn.
    EXPECT_EQ(scenes.LoadedSceneCount(), 1u);
    loop.Frame(0.1f);
    ASSERT_EQ(scenes.LoadedSceneCount(), 2u);
    // Searches follow load order, so B's marker is found before A's. B also stays the active
    // scene, since an additive load does not take that over.
    EXPECT_EQ(FirstMarker(scenes), "in B");
    EXPECT_EQ(scenes.FindObjectsOfType<Marker>().size(), 2u);
    EXPECT_EQ(scenes.ActiveScene()->Name(), "B");
    auto unload = scenes.UnloadSceneAsync("B");
    EXPECT_FALSE(unload->IsDone());
    loop.Frame(0.1f);
    EXPECT_TRUE(unload->IsDone());
    EXPECT_FALSE(unload->Failed());
    EXPECT_EQ(FirstMarker(scenes), "in A");
    // With the active scene unloaded, the remaining one takes its place.
    EXPECT_EQ(scenes.ActiveScene()->Name(), "A");
}

TEST_F(SceneFixture, StepsSpreadABuildOverFramesWithProgress) {
    scenes.Register("Big", [this](SceneBuildContext& ctx) {
        ctx.GetScene().CreateNode("first").AddComponent<Recorder>(&log, "first");
        for (int i = 0; i < 3; ++i) {
            // Steps run in later frames, after this for loop has ended, so i must be captured by
            // value.
            ctx.AddStep([this, i](SceneBuildContext& c) {
                log.push_back("step " + std::to_string(i));
                c.GetScene().CreateNode("n");
            });
        }
    });
    auto op = scenes.LoadSceneAsync("Big");
    std::vector<float> progress;
    for (int frame = 0; frame < 6; ++frame) {
        loop.Frame(0.1f);
        progress.push_back(op->Progress());
    }
    // The builder and its three steps count as four equal parts, one done per frame: 0.25, 0.5,
    // 0.75, 1. The scene wakes at the end of the fourth frame, which leaves the fifth and sixth
    // for Start and two rounds of updates.
    EXPECT_EQ(progress, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f, 1.0f, 1.0f}));
    // Nothing in the scene woke before the build was complete.
    EXPECT_EQ(log,
              (Log{"step 0", "step 1", "step 2", "first.Awake", "first.OnEnable", "first.Start",
                   "first.Update", "first.LateUpdate", "first.Update", "first.LateUpdate"}));
    EXPECT_EQ(op->GetScene()->RootCount(), 4u);
}

TEST_F(SceneFixture, PatternBuildersReceiveTheirArgument) {
    std::string argument;
    // The part of the name that stands at {0} is handed to the builder as its argument. It may not
    // be empty, so "04_Game_" alone is not registered.
    scenes.RegisterPattern("04_Game_{0}",
                           [&](SceneBuildContext& ctx) { argument = ctx.Argument(); });
    scenes.Register("04_Game_Special", [&](SceneBuildContext&) { argument = "exact"; });
    EXPECT_TRUE(scenes.IsRegistered("04_Game_Veneto"));
    EXPECT_FALSE(scenes.IsRegistered("04_Game_"));
    scenes.LoadSceneAsync("04_Game_ValleDAosta", LoadSceneMode::Additive);
    loop.Frame(0.1f);
    EXPECT_EQ(argument, "ValleDAosta");
    // This name fits the pattern too, but the exact registration wins.
    scenes.LoadSceneAsync("04_Game_Special", LoadSceneMode::Additive);
    loop.Frame(0.1f);
    EXPECT_EQ(argument, "exact");
    EXPECT_NE(scenes.GetSceneByName("04_Game_ValleDAosta"), nullptr);

    std::vector<std::string> lines;
    zt::ScopedLogSink sink([&](zt::LogLevel, std::string_view m) { lines.emplace_back(m); });
    // A pattern without the placeholder is refused, with one logged line.
    EXPECT_FALSE(scenes.RegisterPattern("NoPlaceholder", [](SceneBuildContext&) {}));
    EXPECT_EQ(lines.size(), 1u);
}

TEST_F(SceneFixture, UnknownScenesFailAtOnceAndChangeNothing) {
    scenes.LoadSceneAsync("A");
    loop.Frame(0.1f);
    std::vector<std::string> lines;
    // Installed after A has loaded, so the two lines counted below come from the two failed
    // requests.
    zt::ScopedLogSink sink([&](zt::LogLevel, std::string_view m) { lines.emplace_back(m); });
    auto op = scenes.LoadSceneAsync("Nowhere");
    // Checked before any frame runs: an unknown name gives an operation that is already done and
    // failed, so code waiting on it does not hang.
    EXPECT_TRUE(op->IsDone());
    EXPECT_TRUE(op->Failed());
    auto un = scenes.UnloadSceneAsync("Nowhere");
    EXPECT_TRUE(un->Failed());
    loop.Frame(0.1f);
    EXPECT_EQ(scenes.LoadedSceneCount(), 1u);
    EXPECT_EQ(lines.size(), 2u);
}

TEST_F(SceneFixture, DontDestroyOnLoadSurvivesSingleLoadsAndComesFirstWhenFirstUsed) {
    Scene& start = scenes.CreateScene("Start");
    Node& controller = start.CreateNode("controller");
    Node& inner = controller.AddChild("inner");
    controller.AddComponent<Marker>("controller");
    scenes.DontDestroyOnLoad(inner);  // the root goes along
    EXPECT_TRUE(controller.GetScene().IsPersistent());
    EXPECT_TRUE(inner.GetScene().IsPersistent());
    // Replaces Start, but controller has moved to the persistent scene and lives on. The count of
    // one below covers B alone, as the persistent scene is not included.
    scenes.LoadSceneAsync("B");
    loop.Frame(0.1f);
    EXPECT_EQ(scenes.LoadedSceneCount(), 1u);
    EXPECT_TRUE(controller.ActiveInHierarchy());
    // The persistent scene came into use before B was loaded, so it is searched first.
    EXPECT_EQ(FirstMarker(scenes), "controller");
    EXPECT_EQ(scenes.FindObjectsOfType<Marker>().size(), 2u);
    // The persistent scene cannot be unloaded; the request fails immediately.
    EXPECT_TRUE(scenes.UnloadSceneAsync(controller.GetScene())->Failed());
}

TEST_F(SceneFixture, LoadingSequenceAsARoutineSeesProgressAndDone) {
    // The way a loader waits: poll at the end of each frame until done.
    scenes.Register("Slow", [](SceneBuildContext& ctx) {
        ctx.AddStep([](SceneBuildContext&) {});
        ctx.AddStep([](SceneBuildContext&) {});
    });
    struct Host : Component {};
    Node& n = scenes.CreateScene("Boot").CreateNode("loader");
    auto& host = n.AddComponent<Host>();
    // The Single load below removes Boot. Without this the host would go with it, and the routine
    // would die before seeing the load finish.
    scenes.DontDestroyOnLoad(n);
    std::vector<float> seen;
    // Takes pointers as parameters because those are copied into the coroutine frame, while
    // captures would stay in the lambda object.
    auto loader = [](SceneManager* sm, std::vector<float>* out) -> Routine {
        auto op = sm->LoadSceneAsync("Slow");
        while (!op->IsDone()) {
            out->push_back(op->Progress());
            co_await EndOfFrame();
        }
        out->push_back(op->Progress());
    };
    host.StartRoutine(loader(&scenes, &seen));
    test::RunFrames(loop, 5);
    // The first 0 is pushed inside StartRoutine. The second comes at the end of frame one, since
    // the routine resumes before that frame's load work. The builder and two steps then give
    // thirds, each seen one frame late, and 1 is read in the fourth frame.
    EXPECT_EQ(seen, (std::vector<float>{0.0f, 0.0f, 1.0f / 3, 2.0f / 3, 1.0f}));
}
