// The first screens of the game rendered offscreen at 1080 x 1920: the notice of
// the first launch, the splash and the loading screen half way. Saved under
// artifacts/ (screen-notice.png, screen-splash.png, screen-loading-50.png) and
// checked for ink where their texts and pictures stand.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "VisualTestKit.hpp"
#include "engine/EngineLoop.hpp"
#include "engine/Localization.hpp"
#include "engine/Node.hpp"
#include "engine/Scene.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "game/cards/CardEmblem.hpp"
#include "game/flow/FlowGraph.hpp"
#include "game/flow/LoadingScreenUI.hpp"
#include "game/flow/Preloading.hpp"
#include "game/flow/SceneBuilders.hpp"
#include "game/flow/SplashScreen.hpp"
#include "game/progress/ApplicationController.hpp"
#include "game/progress/ApplicationInitializer.hpp"
#include "rules/content/ContentLoader.hpp"
#include "rules/save/Preferences.hpp"

namespace zt::game {
namespace {

namespace ui = engine::ui;
using engine::Color;
using namespace visual;

// Starts the game's preloading scene anew for each test, steps it by hand at this fixed frame time
// and reads colours and ink from the drawn picture. Game owns the loop, the save folder and the
// services, and lends the services to ApplicationInitializer by pointer. Tests reach the notice
// through the Preloading handle, the splash's labels and discs by node name, and the loading
// screen through ApplicationController. The controller is looked up only after some frames have
// run. Thirty steps make one second.
constexpr float kDt = 1.0f / 30.0f;

// Ink inside a label's own rectangle, padded a little so its corner is background.
int InkOfLabel(const Picture& p, ui::Label& label) {
    const engine::Rect b = label.GetRectTransform().CanvasBounds();
    // Four pixels are added on each side: a label at x 100 and 200 wide is measured from 96 over
    // 208.
    return InkIn(p, {b.x - 4, b.y - 4, b.w + 8, b.h + 8});
}

std::string MakeTempDir() {
    // mkdtemp writes the final name over the X's, so this must be a writable array. The result
    // points into it, and is copied into the returned string before the array goes.
    char tmpl[] = "/tmp/zt-screens-XXXXXX";
    const char* dir = mkdtemp(tmpl);
    return dir != nullptr ? dir : "";
}

// The real game on the software renderer, with a fresh save folder.
struct Game {
    // Declared before preferences, which is built from it: members are initialised in the order
    // they are declared.
    std::string folder = MakeTempDir();
    GameContent content;
    FlowGraph flow;
    Preferences preferences{folder};
    engine::Localization localization;
    visual::Offscreen view;
    // Held by pointer so that the destructor can end the loop before the folder is removed.
    std::unique_ptr<engine::EngineLoop> loop = std::make_unique<engine::EngineLoop>();
    // A handle, since the notice's node can go away when the flow moves on; tests check Get()
    // first.
    engine::Handle<Preloading> preloading;

    Game() {
        ContentErrors errors;
        // EXPECT and not ASSERT, because ASSERT returns from the function and can't be used in a
        // constructor.
        EXPECT_TRUE(localization.LoadFromFile(DataPath("Localization.csv"), errors));
        EXPECT_TRUE(LoadContent(std::string(ZT_SOURCE_DIR) + "/data", content, errors));
        auto graph = FlowGraph::LoadFile(DataPath("flow.json"), errors);
        EXPECT_TRUE(graph.has_value());
        if (graph) flow = *graph;
        loop->Scenes()
            .CreateScene("00a_Preloading")
            .Instantiate(
                [this](engine::Node& node) {
                    // The services point at members of this Game, so it must not move while the
                    // loop lives. They are filled in before the scene's contents are built.
                    auto& init = node.AddComponent<ApplicationInitializer>();
                    init.services.content = &content;
                    init.services.saveFolder = folder;
                    init.services.preferences = &preferences;
                    init.services.localization = &localization;
                    init.services.shaper = &view.shaper;
                    // Fixed, so the machine's own language plays no part; the tests below compare
                    // English texts.
                    init.services.systemLanguage = "English";
                    init.services.flow = &flow;
                    BuildPreloadingScene(node, &preferences, "English");
                    preloading = engine::MakeHandle(node.GetComponent<Preloading>());
                },
                "Preloading");
    }
    ~Game() {
        // Components in the loop hold pointers to the members and the folder's path, so they go
        // first. Left to the member destructors, the loop would end only after the folder was
        // removed.
        loop.reset();
        std::error_code ec;
        // The error_code form reports a failed removal instead of throwing, which would end the
        // program from a destructor.
        std::filesystem::remove_all(folder, ec);
    }

    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            // Repeated before each frame, because a frame can bring in new canvases that don't
            // have this size yet.
            ui::UiCanvas::SetScreenSizeAll(*loop, kWidth, kHeight);
            loop->Frame(kDt);
        }
    }

    Picture Shot(const std::string& file) {
        // Covers canvases made by the last frame stepped.
        ui::UiCanvas::SetScreenSizeAll(*loop, kWidth, kHeight);
        const Picture p = view.Shot(*loop, Color::Rgb(0, 0, 0));
        visual::SavePicture(p, file);
        return p;
    }
};

// Gives the first label whose node has this name, or null if there is none; callers assert before
// use.
ui::Label* LabelNamed(engine::Node& root, const std::string& name) {
    std::vector<ui::Label*> labels;
    root.GetComponentsInChildren(labels);
    for (ui::Label* l : labels) {
        if (l->GetNode().Name() == name) return l;
    }
    return nullptr;
}

class ScreensVisual : public ::testing::Test {
protected:
    // The framework makes a new fixture for each test, so each one starts as a first launch with
    // an empty save folder.
    Game game;
};

TEST_F(ScreensVisual, FirstLaunchNoticeShowsTitleBodyAndHint) {
    game.Step(30);
    ASSERT_TRUE(game.preloading.Get() != nullptr);
    ASSERT_TRUE(game.preloading->NoticeShown());
    const Picture p = game.Shot("screen-notice.png");
    ui::Label* title = game.preloading->titleText.Get();
    ui::Label* body = game.preloading->bodyText.Get();
    ui::Label* hint = game.preloading->hintText.Get();
    ASSERT_TRUE(title != nullptr && body != nullptr && hint != nullptr);
    EXPECT_EQ(title->Text(), "Welcome to Zentaro");
    // Only the opening words are fixed, so the rest of the body can be reworded without touching
    // this test.
    EXPECT_TRUE(body->Text().starts_with("Zentaro is a puzzle game")) << body->Text();
    EXPECT_EQ(hint->Text(), "Start");
    // These are lower bounds set per text, not exact counts, so small changes in drawing don't
    // fail them.
    EXPECT_GT(InkOfLabel(p, *title), 2000);
    EXPECT_GT(InkOfLabel(p, *body), 20000);
    EXPECT_GT(InkOfLabel(p, *hint), 300);
}

TEST_F(ScreensVisual, NoticeWaitsItsTimeThenLeavesForTheSplash) {
    // Stops three frames short, which leaves room for the cast's rounding down. If the notice
    // lasted 2 s, or 60 frames, the checks would fall at about 57 and 67.
    game.Step(static_cast<int>(Preloading::kNoticeTime / kDt) - 3);
    ASSERT_TRUE(game.preloading.Get() != nullptr);
    EXPECT_TRUE(game.preloading->titleText->GetNode().ActiveInHierarchy());
    game.Step(10);
    // A destroyed component, a missing label and an inactive node all count as gone. The order
    // matters: each null check guards the access after it.
    EXPECT_FALSE(game.preloading.Get() != nullptr && game.preloading->titleText.Get() != nullptr &&
                 game.preloading->titleText->GetNode().ActiveInHierarchy());
}

TEST_F(ScreensVisual, SplashShowsNameGuardiansTaglineAndCallToStart) {
    game.Step(2);  // the controller is up
    ApplicationController* controller = ApplicationController::Of(*game.loop);
    ASSERT_NE(controller, nullptr);
    // The splash is built directly in a scene of its own, so the test needn't wait for the notice
    // to end. The notice is still up, hence the higher sort order below.
    engine::Node& root = game.loop->Scenes().CreateScene("SplashShot").CreateNode("Splash");
    BuildScreenCanvas(root, "Zentaro", 0, controller->Context());
    BuildSplashPicture(root, controller->Context());
    root.GetComponent<ui::UiCanvas>()->SetSortOrder(500);  // above the notice
    game.Step(1);
    const Picture p = game.Shot("screen-splash.png");

    ui::Label* name = LabelNamed(root, "Name");
    ui::Label* tagline = LabelNamed(root, "Tagline");
    ui::Label* tap = LabelNamed(root, "TapToStart");
    ASSERT_TRUE(name != nullptr && tagline != nullptr && tap != nullptr);
    EXPECT_EQ(name->Text(), "Zentaro");
    EXPECT_EQ(tagline->Text(), "A journey through the regions of Italy");
    EXPECT_EQ(tap->Text(), "Tap to start");
    EXPECT_GT(InkOfLabel(p, *name), 8000);
    EXPECT_GT(InkOfLabel(p, *tagline), 2000);
    EXPECT_GT(InkOfLabel(p, *tap), 1000);

    // Each guardian's disc is in its own colour, and the five differ.
    const GeneralSettings& settings = controller->Settings();
    std::vector<Color> seen;
    for (int i = 0; i < 5; ++i) {
        engine::Node* disc = root.FindChild("Guardian" + std::to_string(i));
        ASSERT_NE(disc, nullptr) << i;
        // The sample is half way across and 6% down: a disc of 200 x 200 at (100, 300) is read at
        // (200, 312).
        const engine::Rect b = ui::RectTransform::Of(*disc).CanvasBounds();
        // Just inside the rim, clear of the emblem in the middle.
        const Color c = p.At(static_cast<std::int32_t>(b.x + b.w * 0.5f),
                             static_cast<std::int32_t>(b.y + b.h * 0.06f));
        const auto guardian = static_cast<EGuardian>(i);
        const Color want = ToEngineColor(settings.guardianPrimaryColors.at(guardian));
        EXPECT_LT(Distance(c, want), 40) << i;
        // Comparing with the colours seen so far covers all ten pairs of the five discs.
        for (const Color& other : seen) EXPECT_GT(Distance(c, other), 40) << i;
        seen.push_back(c);
        EXPECT_NE(disc->FindChild("Emblem"), nullptr) << i;
    }
}

TEST_F(ScreensVisual, LoadingScreenAtHalfShowsItsBarAndPercent) {
    game.Step(2);
    ApplicationController* controller = ApplicationController::Of(*game.loop);
    ASSERT_NE(controller, nullptr);
    LoadingScreenUI* loading = controller->LoadingScreen();
    ASSERT_NE(loading, nullptr);
    // The type is chosen before Show, so the screen comes up with its bar.
    loading->SetLoadingScreenType(LoadingScreenType::ProgressBar);
    loading->Show();
    game.Step(60);  // the fade and the show animation
    // Set after the 60 frames of showing; one more frame runs before the picture is taken.
    loading->UpdateBarValue(0.5f);
    game.Step(1);
    const Picture p = game.Shot("screen-loading-50.png");

    ASSERT_NE(loading->progressText.Get(), nullptr);
    EXPECT_EQ(loading->progressText->Text(), "50%");
    ASSERT_NE(loading->titleText.Get(), nullptr);
    EXPECT_GT(InkOfLabel(p, *loading->progressText.Get()), 1000);
    EXPECT_GT(InkOfLabel(p, *loading->titleText.Get()), 1000);

    // The filled half and the empty half of the bar look different.
    ASSERT_NE(loading->progressBar.Get(), nullptr);
    // At 0.5 the fill ends in the middle, so the samples at 25% and 75% lie well clear of that
    // edge. A bar at x 140 and 800 wide is read at 340 and 740.
    const engine::Rect bar = loading->progressBar->GetRectTransform().CanvasBounds();
    const auto y = static_cast<std::int32_t>(bar.y + bar.h * 0.5f);
    const Color filled = p.At(static_cast<std::int32_t>(bar.x + bar.w * 0.25f), y);
    const Color empty = p.At(static_cast<std::int32_t>(bar.x + bar.w * 0.75f), y);
    EXPECT_GT(Distance(filled, empty), 90);
    // Taken in the same column as the empty sample, 30 pixels outside the bar, so the two differ
    // only in height.
    const Color backdrop = p.At(static_cast<std::int32_t>(bar.x + bar.w * 0.75f),
                                static_cast<std::int32_t>(bar.y - 30));
    EXPECT_GT(Distance(empty, backdrop), 30);  // the track shows against the backdrop
}

}  // namespace
}  // namespace zt::game
