// The dialogue layer as a player sees it: the intro's first line with Elio's
// portrait in English and in Arabic (dialogue-<Language>.png), and the eight
// actors' portraits side by side (portraits.png), drawn from their data.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "VisualTestKit.hpp"
#include "engine/EngineLoop.hpp"
#include "engine/Localization.hpp"
#include "engine/Node.hpp"
#include "engine/Scene.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "game/flow/FlowGraph.hpp"
#include "game/flow/LoadingScreenUI.hpp"
#include "game/flow/Preloading.hpp"
#include "game/flow/ScreenCover.hpp"
#include "game/progress/ApplicationController.hpp"
#include "game/progress/ApplicationInitializer.hpp"
#include "game/story/ActorPortraitController.hpp"
#include "game/story/DialogueBox.hpp"
#include "game/story/DialogueDirector.hpp"
#include "game/story/DialogueUI.hpp"
#include "game/ui/DrawingImage.hpp"
#include "rules/content/ContentLoader.hpp"
#include "rules/save/Preferences.hpp"

namespace zt::game {
namespace {

namespace ui = engine::ui;
using engine::Color;
using visual::kHeight;
using visual::kWidth;
using visual::Picture;

// One thirtieth of a second of loop time per frame, so StepUntil's default of 3000 frames gives
// the game up to 100 seconds to reach a state.
constexpr float kDt = 1.0f / 30.0f;

std::string TempFolder() {
    // mkdtemp overwrites the trailing Xs in place, so the pattern has to be a writable array and
    // not a string literal. The pointer it returns points into this array, and the std::string
    // return value copies the name before the array goes out of scope.
    char pattern[] = "/tmp/zt-dialogue-visual-XXXXXX";
    const char* made = mkdtemp(pattern);
    return made != nullptr ? made : "/tmp";
}

// The whole game, booted from its preloading scene with a save folder of its own. Member order
// matters: `folder` is initialised before `preferences`, which is built from it, and `loop` comes
// last because its nodes are handed the addresses of the members above. Those addresses also mean
// that a Game has to stay where it was constructed.
struct Game {
    std::string folder = TempFolder();
    GameContent content;
    FlowGraph flow;
    Preferences preferences{folder};
    engine::Localization localization;
    visual::Offscreen view;
    std::unique_ptr<engine::EngineLoop> loop = std::make_unique<engine::EngineLoop>();

    // Load failures are recorded with EXPECT, so construction carries on and the test then stops
    // at its first ASSERT. If the flow graph does not load, `flow` keeps its default value.
    explicit Game(const std::string& language) {
        ContentErrors errors;
        EXPECT_TRUE(localization.LoadFromFile(visual::DataPath("Localization.csv"), errors));
        EXPECT_TRUE(LoadContent(std::string(ZT_SOURCE_DIR) + "/data", content, errors));
        auto graph = FlowGraph::LoadFile(visual::DataPath("flow.json"), errors);
        EXPECT_TRUE(graph.has_value());
        if (graph) flow = *graph;
        loop->Scenes()
            .CreateScene("00a_Preloading")
            .Instantiate(
                [this, language](engine::Node& node) {
                    // The services are filled in before BuildPreloadingScene adds the rest of the
                    // scene. The language goes in twice, as the system language and as the
                    // preloading scene's argument, and both have to be the one under test.
                    auto& init = node.AddComponent<ApplicationInitializer>();
                    init.services.content = &content;
                    init.services.saveFolder = folder;
                    init.services.preferences = &preferences;
                    init.services.localization = &localization;
                    init.services.shaper = &view.shaper;
                    init.services.systemLanguage = language;
                    init.services.flow = &flow;
                    init.services.dialoguesFolder = visual::DataPath("dialogues");
                    BuildPreloadingScene(node, &preferences, language);
                },
                "Preloading");
    }
    // The loop goes first, while the content, preferences and save folder its nodes were given
    // still exist. Only then is the folder removed, and the error_code overload keeps a failed
    // removal from throwing out of the destructor.
    ~Game() {
        loop.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    // Null until the controller and its dialogue director both exist, which takes some frames
    // after the start, so StepUntil's condition asks again on each step instead of keeping a
    // pointer.
    DialogueUI* Layer() {
        ApplicationController* c = ApplicationController::Of(*loop);
        return c != nullptr && c->Dialogues() != nullptr ? c->Dialogues()->Layer() : nullptr;
    }
    // The condition is tested before each frame, so a state already reached costs no frame, and
    // once more at the end so that the last frame's result counts. The screen size is set again
    // every time so that a canvas created during an earlier frame gets it too.
    bool StepUntil(const std::function<bool()>& done, int max = 3000) {
        for (int i = 0; i < max; ++i) {
            if (done()) return true;
            ui::UiCanvas::SetScreenSizeAll(*loop, kWidth, kHeight);
            loop->Frame(kDt);
        }
        return done();
    }
    // Draws the state as StepUntil left it: no frame is run here, so nothing moves on between the
    // condition holding and the picture.
    Picture Shot(const std::string& file) {
        ui::UiCanvas::SetScreenSizeAll(*loop, kWidth, kHeight);
        const Picture p = view.Shot(*loop, Color::Rgb(0, 0, 0));
        visual::SavePicture(p, file);
        return p;
    }
};

class DialogueVisual : public ::testing::TestWithParam<const char*> {};

TEST_P(DialogueVisual, TheIntrosFirstLineStandsInItsBoxBesideElio) {
    const std::string language = GetParam();
    Game game(language);
    // The picture is only meaningful once nothing covers the dialogue. Zero alpha alone is not
    // enough, since a fade that is just beginning can have it too, so the cover must also have
    // stopped fading, and the loading screen must be gone.
    ASSERT_TRUE(game.StepUntil([&] {
        DialogueUI* layer = game.Layer();
        const ScreenCover* cover = ApplicationController::Of(*game.loop)->BlackFader();
        return layer != nullptr && layer->IsWaitingForTap() && cover != nullptr &&
               !cover->IsFading() && cover->Alpha() == 0.0f &&
               !ApplicationController::Of(*game.loop)->LoadingScreen()->IsShown();
    })) << "no line written out";
    DialogueUI& layer = *game.Layer();
    // The ink rectangle checked below is fixed to the left portrait's place, so the speaker has to
    // be standing on that side.
    ASSERT_TRUE(layer.LeftActor()->IsActorEnabled());
    ASSERT_FALSE(layer.RightActor()->IsActorEnabled());
    ui::Label& speech = *layer.CurrentBox()->actorSpeech.Get();
    EXPECT_TRUE(game.view.HasGlyphs(speech)) << speech.Text();
    EXPECT_FALSE(speech.IsOverflowing()) << "the line does not fit its box";
    const Picture p = game.Shot("dialogue-" + language + ".png");
    // Elio's light in the left portrait; the line's ink on the reading side.
    EXPECT_GT(visual::InkIn(p, {90, 940, 340, 340}), 800);
    const engine::Rect text = ui::RectTransform::Of(speech.GetNode()).CanvasBounds();
    // Over the whole line: its last, shorter row pulls the ink towards its own side.
    const float centre = visual::InkCentre(p, {text.x, text.y, text.w, 170});
    ASSERT_GT(centre, 0);
    // A line aligned to one side leaves its blank space at the other, so the horizontal centre of
    // its ink falls in the half where reading starts. The box's middle is the dividing line for
    // both languages.
    if (language == "Arabic") {
        EXPECT_GT(centre, text.x + text.w * 0.5f) << "an Arabic line starts on the right";
    } else {
        EXPECT_LT(centre, text.x + text.w * 0.5f);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, DialogueVisual, ::testing::Values("English", "Arabic"));

TEST(DialogueVisualPortraits, EachActorHasItsOwnPortrait) {
    GameContent content;
    ContentErrors errors;
    ASSERT_TRUE(LoadContent(std::string(ZT_SOURCE_DIR) + "/data", content, errors));
    visual::Offscreen view;
    engine::EngineLoop loop;
    engine::Node& root = loop.Scenes().CreateScene("Portraits").CreateNode("Canvas");
    auto& canvas = root.AddComponent<ui::UiCanvas>();
    canvas.SetTextShaper(&view.shaper);
    root.AddChild("Bg").AddComponent<ui::Image>().SetColor(Color::Rgb(36, 40, 52));
    ui::RectTransform::Of(*root.FindChild("Bg")).Stretch();
    const EActorType actors[] = {EActorType::Artifex,   EActorType::Arbiter, EActorType::Lyra,
                                 EActorType::Sapidus,   EActorType::Flora,   EActorType::Elio,
                                 EActorType::ElioTorch, EActorType::Player};
    // Two columns and four rows: `i % 2` picks the column and `i / 2` the row. Elio, at index 5,
    // lands at x = 40 + 520 = 560 and y = 60 + 2 * 460 = 980. The last row starts at 1440 and ends
    // at 1840.
    for (std::size_t i = 0; i < std::size(actors); ++i) {
        const float x = 40.0f + static_cast<float>(i % 2) * 520.0f;
        const float y = 60.0f + static_cast<float>(i / 2) * 460.0f;
        engine::Node& frame = root.AddChild(std::string(ToString(actors[i])));
        ui::RectTransform::Of(frame).Place({0, 0}, {x, y}, {480, 400});
        auto& panel = frame.AddComponent<ui::Image>();
        panel.SetColor({251, 248, 242, 235});
        panel.SetCornerRadius(40);
        engine::Node& picture = frame.AddChild("Picture");
        // Anchored to the frame's bottom left corner, so the 330 high picture starts 70 below the
        // top of the 400 high frame. The sampling further down relies on this offset.
        ui::RectTransform::Of(picture).Place({0, 1}, {20, 0}, {330, 330});
        auto& image = picture.AddComponent<DrawingImage>();
        ASSERT_TRUE(image.SetPicture(content.settings.actorSilhouettes.at(actors[i])));
        engine::Node& name = frame.AddChild("Name");
        ui::RectTransform::Of(name).Place({1, 0}, {-16, 20}, {140, 60});
        auto& label = name.AddComponent<ui::Label>();
        label.SetFontSize(30);
        label.SetAutoSize(true, 18, 30);
        label.SetWrapping(false);
        label.SetColor(Color::Rgb(38, 36, 31));
        label.SetText(std::string(ToString(actors[i])));
    }
    ui::UiCanvas::SetScreenSizeAll(loop, kWidth, kHeight);
    loop.Frame(kDt);
    const Picture p = view.Shot(loop, Color::Rgb(0, 0, 0));
    visual::SavePicture(p, "portraits.png");
    // No two portraits alike: each frame's picture differs from every other's.
    std::vector<std::vector<std::uint8_t>> tiles;
    // The sampled square has to follow the layout above: 60 is the frame's 40 plus the picture's
    // 20, and 130 is the frame's 60 plus 70. Every sixth pixel of 330 gives 55 by 55 samples, each
    // adding three bytes.
    for (std::size_t i = 0; i < std::size(actors); ++i) {
        const auto x0 = 60 + static_cast<std::int32_t>(i % 2) * 520;
        const auto y0 = 130 + static_cast<std::int32_t>(i / 2) * 460;
        std::vector<std::uint8_t> tile;
        for (std::int32_t y = y0; y < y0 + 330; y += 6) {
            for (std::int32_t x = x0; x < x0 + 330; x += 6) {
                const Color c = p.At(x, y);
                tile.push_back(c.r);
                tile.push_back(c.g);
                tile.push_back(c.b);
            }
        }
        // A single blank picture would still differ from all the others, so the amount of ink is
        // checked as well.
        EXPECT_GT(visual::InkIn(p, {static_cast<float>(x0), static_cast<float>(y0), 330, 330}), 600)
            << ToString(actors[i]);
        // Compared with the earlier portraits only, which covers each of the 28 pairs once. The
        // tile is moved into the list after the comparison because it is still needed here.
        for (const auto& other : tiles) EXPECT_NE(other, tile) << ToString(actors[i]);
        tiles.push_back(std::move(tile));
    }
}

// The other box styles over a stand-in scene: a guardian on the right (the
// scene dimmed), the player (no portrait) and a minimal box (no dimming, the
// speaker's icon): box-<style>.png.
TEST(DialogueVisualBoxes, EachBoxStyleReads) {
    GameContent content;
    ContentErrors errors;
    engine::Localization localization;
    ASSERT_TRUE(LoadContent(std::string(ZT_SOURCE_DIR) + "/data", content, errors));
    ASSERT_TRUE(localization.LoadFromFile(visual::DataPath("Localization.csv"), errors));
    visual::Offscreen view;
    engine::EngineLoop loop;
    engine::Node& root = loop.Scenes().CreateScene("Boxes").CreateNode("Root");
    // A scene behind: a board of coloured tiles.
    engine::Node& scene = root.AddChild("Scene");
    scene.AddComponent<ui::UiCanvas>().SetSortOrder(0);
    // Four columns and six rows. The tile at index 1 spans x 320 to 520 and y 140 to 340, so the
    // pixel read at (420, 240) is its centre, well away from the rounded corners.
    for (int i = 0; i < 24; ++i) {
        engine::Node& tile = scene.AddChild("Tile" + std::to_string(i));
        ui::RectTransform::Of(tile).Place({0, 0},
                                          {90.0f + static_cast<float>(i % 4) * 230.0f,
                                           140.0f + static_cast<float>(i / 4) * 230.0f},
                                          {200, 200});
        auto& image = tile.AddComponent<ui::Image>();
        // The sampled tile must be one of the orange ones: their red of 230 shows dimming, while
        // the green tiles have no red and would pass the dimmed check in any case.
        image.SetColor(i % 3 == 0 ? Color::Rgb(0, 158, 115) : Color::Rgb(230, 159, 0));
        image.SetCornerRadius(30);
    }
    // Sort order 800 puts the dialogue above the scene's canvas at 0, so its dimming falls on the
    // tiles.
    DialogueUI& layer = BuildDialogueLayer(root, 800);
    root.FindChild("DialogueLayer")->GetComponent<ui::UiCanvas>()->SetTextShaper(&view.shaper);
    DialogueServices services;
    services.content = &content;
    services.localization = &localization;
    // Built by hand on the layer, without the application controller. It is declared after the
    // loop and so destroyed before it, while the layer it points to still exists.
    DialogueDirector director(services, &layer, {});
    // One picture to take: `line` is a localization key, not the text itself, and `file` also
    // labels failures through SCOPED_TRACE.
    struct Style {
        const char* file;
        EActorType actor;
        EActorSide side;
        EDialogueBoxType box;
        const char* line;
    };
    const Style styles[] = {
        {"box-guardian-right.png", EActorType::Sapidus, EActorSide::Right,
         EDialogueBoxType::Standard, "Dialogue/I05/S02"},
        {"box-player.png", EActorType::Player, EActorSide::Right, EDialogueBoxType::Standard,
         "Dialogue/I01/S02"},
        {"box-minimal.png", EActorType::Flora, EActorSide::Left, EDialogueBoxType::Minimal,
         "Dialogue/T08/S01"},
    };
    for (const Style& style : styles) {
        SCOPED_TRACE(style.file);
        // The previous style's dialogue was left waiting for a tap, so it is ended first. The box
        // type and the speaker are then set before the dialogue starts, so that its only statement
        // is shown with them.
        director.StopAll();
        director.SetDialogueBoxType(style.box);
        director.DialogueActorEnter(style.actor, style.side);
        engine::DialogueTree tree;
        tree.id = "Box";
        engine::DialogueNode say;
        say.kind = engine::DialogueNodeKind::Statement;
        say.textKey = style.line;
        tree.nodes.push_back(say);
        ASSERT_TRUE(director.StartDialogue(tree, {}));
        // At most 200 frames, a little under seven seconds, for the line to be written out. The
        // assertion after the loop tells a finished line from a timeout.
        for (int i = 0; i < 200 && !layer.IsWaitingForTap(); ++i) {
            ui::UiCanvas::SetScreenSizeAll(loop, kWidth, kHeight);
            loop.Frame(kDt);
        }
        ASSERT_TRUE(layer.IsWaitingForTap());
        // Fetched anew for each style, since the current box depends on the box type just set.
        ui::Label& speech = *layer.CurrentBox()->actorSpeech.Get();
        EXPECT_TRUE(view.HasGlyphs(speech));
        EXPECT_FALSE(speech.IsOverflowing());
        ui::UiCanvas::SetScreenSizeAll(loop, kWidth, kHeight);
        const Picture p = view.Shot(loop, Color::Rgb(20, 24, 32));
        visual::SavePicture(p, style.file);
        // Dimmed: an orange tile darker than its colour.
        const Color tile = p.At(420, 240);  // the second tile, orange
        // The limits leave room around the tile's full red of 230: undimmed has to stay above 200,
        // and dimmed has to lose nearly half of it.
        if (style.box == EDialogueBoxType::Minimal) {
            EXPECT_GT(tile.r, 200) << "a minimal box leaves the scene undimmed";
        } else {
            EXPECT_LT(tile.r, 120) << "the scene behind is dimmed";
        }
    }
}

}  // namespace
}  // namespace zt::game
