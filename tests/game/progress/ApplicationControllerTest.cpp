// The controller's services on the real start-up: view registration, delayed and
// conditional callbacks, the game clock and the region content bundle.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../flow/GameHarness.hpp"
#include "game/flow/ScreenViews.hpp"
#include "game/progress/ApplicationInitializer.hpp"
#include "game/progress/RegionContentsHolder.hpp"
#include "game/story/DialogueDirector.hpp"
#include "game/story/DialogueLibrary.hpp"
#include "rules/core/LocalizationKey.hpp"

namespace zt::game {
namespace {

namespace fs = std::filesystem;

// A fixture that runs the whole game on a fresh folder and logs the controller's view events in
// the order they come. SetUp takes one step first, because the controller exists only after it,
// and subscribes after that, so views loaded during that step are not in the log. AddView makes a
// view that registers itself with the controller on waking, and the tests then read the log or
// step the game on.
class ControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        game.Step();
        ASSERT_NE(game.Controller(), nullptr);
        c = game.Controller();
        loaded = c->OnViewLoaded.Subscribe([this](UIView* v) { events.push_back({"loaded", v}); });
        unloaded = c->OnViewUnloaded.Subscribe([this](UIView* v) {
            events.push_back({"unloaded", v});
        });
    }
    void TearDown() override { fs::remove_all(dir); }

    // The node owns the returned view, so the reference holds until the node is destroyed or its
    // scene unloaded.
    UIView& AddView() {
        engine::Scene& scene = game.engine->Scenes().CreateScene("Views");
        // Built as a screen is: handed the controller as its host before it wakes.
        engine::Node& node = scene.Instantiate(
            [this](engine::Node& n) { n.AddComponent<View_Credits>().host = c; }, "View");
        return *node.GetComponent<View_Credits>();
    }

    // Declared before the harness because members are built in this order and the harness is given
    // this path.
    std::string dir = testing::MakeTempDir();
    testing::GameHarness game{dir};
    ApplicationController* c = nullptr;
    std::vector<std::pair<std::string, UIView*>> events;
    engine::Connection loaded, unloaded;
};

TEST_F(ControllerTest, ViewRegistersOnceAndIsUnregisteredWhenDestroyed) {
    UIView& view = AddView();
    ASSERT_EQ(c->CurrentView(), &view);
    c->SetCurrentView(&view);  // the current view again: nothing
    // A null view is ignored as well: the log still holds just the two entries AddView caused, the
    // unload of the earlier null view and the load of this one.
    c->SetCurrentView(nullptr);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0], (std::pair<std::string, UIView*>{"unloaded", nullptr}));
    EXPECT_EQ(events[1], (std::pair<std::string, UIView*>{"loaded", &view}));
    view.GetNode().Destroy();
    game.Step();
    EXPECT_EQ(c->CurrentView(), nullptr);
    ASSERT_EQ(events.size(), 3u);
    // Just the kind is compared, since the pointer would name a view that is already destroyed.
    EXPECT_EQ(events[2].first, "unloaded");
}

TEST_F(ControllerTest, WaitForWaitsOnScaledTimeAndSkipsAGoneGuard) {
    int calls = 0, guarded = 0;
    UIView& view = AddView();
    c->StopTime();
    c->WaitFor(2.0f, [&] { ++calls; });
    // The last argument is the guard: once that view is gone the callback is dropped.
    c->WaitFor(
        1.0f, [&] { ++guarded; }, &view);
    // Well before the first-launch notice hands over to the splash, which would
    // unload the test's scene (and its view) by itself.
    game.Step(30);
    EXPECT_EQ(calls, 0) << "time is stopped";
    EXPECT_EQ(guarded, 0) << "time is stopped";
    c->ResumeTime();
    // Shows the view was still alive when time resumed, so the guarded callback stays silent
    // because of the Destroy below and not through an earlier unload.
    const engine::Handle<UIView> alive = engine::MakeHandle(&view);
    ASSERT_TRUE(alive.Get() != nullptr);
    view.GetNode().Destroy();
    // The two-second wait falls due between 45 and 65 steps after time resumes. Had the 30 stopped
    // steps counted, 75 would have passed here and calls would already be 1. The guarded wait is
    // half as long, so it falls due within these 45 steps.
    game.Step(45);
    EXPECT_EQ(calls, 0);
    game.Step(20);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(guarded, 0) << "its screen is gone";
}

TEST_F(ControllerTest, WaitUntilAlreadyTrueRunsInTheSameFrame) {
    int calls = 0;
    c->WaitUntil([] { return true; }, [&] { ++calls; });
    // No step was taken in between, so the callback ran inside the WaitUntil call itself.
    EXPECT_EQ(calls, 1);
    bool ready = false;
    c->WaitUntil([&] { return ready; }, [&] { ++calls; });
    game.Step(3);
    EXPECT_EQ(calls, 1);
    ready = true;
    game.Step();
    EXPECT_EQ(calls, 2);
}

std::size_t ContentScenes(testing::GameHarness& game) {
    std::size_t n = 0;
    // The comparison adds 1 for a scene name with the prefix and 0 for another.
    for (const std::string& s : game.SceneNames()) n += s.starts_with("ZT_AdditiveContent_");
    return n;
}

TEST_F(ControllerTest, BundleIsKeptAndSecondRequestWaitsForTheFirst) {
    c->StartRoutine(c->GetAdditiveContentAsync(ERegionType::Veneto));
    // Started before any frame has run, so the first request is still loading when this one
    // arrives.
    c->StartRoutine(c->GetAdditiveContentAsync(ERegionType::Veneto));
    EXPECT_TRUE(c->IsLoadingAdditiveContent());
    ASSERT_TRUE(game.RunUntil([&] { return !c->IsLoadingAdditiveContent(); }, 2));
    ASSERT_NE(c->AdditiveContent(), nullptr);
    EXPECT_EQ(c->AdditiveContent()->region, ERegionType::Veneto);
    EXPECT_EQ(ContentScenes(game), 1u) << "the second request did not load it again";
    // Held to compare identity later: an equal pointer means the same bundle, not a fresh one for
    // the same region.
    const auto kept = c->AdditiveContent();
    // Its scene gone, a request for the same region keeps the bundle it has.
    game.engine->Scenes().UnloadSceneAsync("ZT_AdditiveContent_Veneto");
    game.Step(2);
    c->StartRoutine(c->GetAdditiveContentAsync(ERegionType::Veneto));
    ASSERT_TRUE(game.RunUntil([&] { return !c->IsLoadingAdditiveContent(); }, 2));
    EXPECT_EQ(c->AdditiveContent(), kept);
    // Another region swaps it.
    c->StartRoutine(c->GetAdditiveContentAsync(ERegionType::Lazio));
    ASSERT_TRUE(game.RunUntil([&] { return !c->IsLoadingAdditiveContent(); }, 2));
    ASSERT_NE(c->AdditiveContent(), nullptr);
    EXPECT_EQ(c->AdditiveContent()->region, ERegionType::Lazio);
    // Gives an unload begun by the swap time to finish before the scenes are counted.
    game.Step(2);
    EXPECT_EQ(ContentScenes(game), 1u);
}

TEST(ControllerSave, AFailedSaveIsToldOnce) {
    const std::string dir = testing::MakeTempDir();
    {
        // The save folder lies one level down, so the test can replace it with a file and still
        // clean up the outer folder.
        testing::GameHarness game(dir + "/save");
        game.Step();
        ApplicationController& c = *game.Controller();
        std::vector<std::string> told;
        auto conn =
            c.OnSaveProblem.Subscribe([&](const SaveNotice& n) { told.push_back(n.titleKey); });
        fs::remove_all(dir + "/save");
        // The temporary stream closes at the end of this statement. With a plain file under the
        // folder's name, nothing can be written below that path, so both saves fail.
        std::ofstream(dir + "/save") << "a file where the folder was";
        EXPECT_FALSE(c.Save());
        EXPECT_FALSE(c.Save());
        EXPECT_EQ(told, std::vector<std::string>{std::string(UiKey::SaveWriteFailedTitle)});
    }
    fs::remove_all(dir);
}

// The start-up reads the trees while the window opens and hands them over: the
// controller plays those and tells their errors, without reading the folder again.
TEST(ControllerDialogues, TreesReadAheadAreTakenAndTheirErrorsTold) {
    const std::string dir = testing::MakeTempDir();
    {
        std::vector<std::string> errors;
        // Keeps error lines alone, copied into strings because the text arrives as a view.
        ScopedLogSink sink([&](LogLevel level, std::string_view text) {
            if (level == LogLevel::Error) errors.emplace_back(text);
        });
        // One tree and one error that exist nowhere on disk, so finding them later proves they
        // came from this object.
        auto read = std::make_shared<DialogueFolder>();
        engine::DialogueTree tree;
        tree.id = "ReadAhead";
        read->library.Add(tree);
        read->errors.push_back({"dialogues/Broken.json", 3, "not valid JSON"});

        engine::EngineLoop engine;
        Preferences preferences(dir);
        engine.Scenes()
            .CreateScene("00a_Preloading")
            .Instantiate(
                [&](engine::Node& node) {
                    // The services are filled in while the node is being built, before the
                    // component wakes and uses them.
                    auto& init = node.AddComponent<ApplicationInitializer>();
                    init.services.content = &testing::ShippedContent();
                    init.services.saveFolder = dir;
                    init.services.preferences = &preferences;
                    // A folder that does not exist: reading it could not yield the tree, and a
                    // complaint about it would raise the error count above one.
                    init.services.dialoguesFolder = dir + "/no-such-folder";
                    init.services.dialoguesRead = read;
                },
                "Preloading");
        engine.Frame(1.0f / 30.0f);
        ApplicationController* c = ApplicationController::Of(engine);
        ASSERT_NE(c, nullptr);
        ASSERT_NE(c->Dialogues(), nullptr);
        EXPECT_NE(c->Dialogues()->Library().Find("ReadAhead"), nullptr);
        EXPECT_EQ(c->Dialogues()->Library().Size(), 1u);
        ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
        EXPECT_NE(errors[0].find("Dialogue trees: dialogues/Broken.json:3"), std::string::npos)
            << errors[0];
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace zt::game
