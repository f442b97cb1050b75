// Cost of a frame with the dialogue layer writing a line out: the engine's
// frame (the layer's Update revealing a word, the typing click's throttle) and
// the draw list of every canvas (portrait drawn from its description, box, name
// and the line's glyphs, tessellated for a renderer that keeps nothing). Once
// for the layer alone, once in the whole game on the intro's first line (its
// controller, flow, screen and cover included); a line written out is paused
// and resumed, which writes it again.
// Counter: "vertices" handed to the renderer per frame.

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/EngineLoop.hpp"
#include "engine/Localization.hpp"
#include "engine/Node.hpp"
#include "engine/Scene.hpp"
#include "engine/render/Canvas.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "game/flow/FlowGraph.hpp"
#include "game/flow/Preloading.hpp"
#include "game/flow/ScreenCover.hpp"
#include "game/progress/ApplicationController.hpp"
#include "game/progress/ApplicationInitializer.hpp"
#include "game/story/DialogueDirector.hpp"
#include "game/story/DialogueUI.hpp"
#include "platform/text/FontShaper.hpp"
#include "rules/content/ContentLoader.hpp"
#include "rules/save/Preferences.hpp"
#include "support/NullRenderer.hpp"

namespace {

using namespace zt;

// Times the frames in which the layer is writing a line out. When the line is complete it is
// started again with the timer paused, so frames that only show finished text are not averaged in.
void DialogueFrame(benchmark::State& state, const char* language) {
    game::GameContent content;
    ContentErrors errors;
    engine::Localization localization;
    // SkipWithError only marks the run as failed and does not leave the function, so each of these
    // checks has to return by itself.
    if (!game::LoadContent(std::string(ZT_SOURCE_DIR) + "/data", content, errors) ||
        !localization.LoadFromFile(std::string(ZT_SOURCE_DIR) + "/data/Localization.csv", errors)) {
        state.SkipWithError("the shipped data did not load");
        return;
    }
    localization.SetCurrentLanguage(language);
    // Order matters: the shaper and the canvas refer to the renderer, and locals are destroyed in
    // reverse, so it has to come first.
    testsupport::NullRenderer renderer;
    platform::FontShaper shaper(&renderer);
    // Without fonts there would be no glyphs to shape, and the figures would say nothing about
    // text.
    if (!shaper.HasFonts()) {
        state.SkipWithError("no font could be opened");
        return;
    }
    engine::Canvas canvas(renderer);
    engine::EngineLoop engine;
    engine::Node& root = engine.Scenes().CreateScene("Bench").CreateNode("Root");
    game::DialogueUI& layer = game::BuildDialogueLayer(root, 800);
    root.FindChild("DialogueLayer")->GetComponent<engine::ui::UiCanvas>()->SetTextShaper(&shaper);
    game::DialogueServices services;
    services.content = &content;
    services.localization = &localization;
    game::DialogueDirector director(services, &layer, {});
    director.SetDialogueBoxType(game::EDialogueBoxType::Standard);
    director.DialogueActorEnter(game::EActorType::Sapidus, game::EActorSide::Left);
    // A tree of one statement built by hand, so no dialogue file is needed. The text is looked up
    // by key, so the same tree serves each language.
    engine::DialogueTree line;
    line.id = "Bench";
    engine::DialogueNode say;
    say.kind = engine::DialogueNodeKind::Statement;
    say.textKey = "Dialogue/I03/S01";
    line.nodes.push_back(say);

    // One engine step of 1/30 s and then the full draw list, so updating and drawing are measured
    // together.
    const auto frame = [&] {
        engine.Frame(1.0f / 30.0f);
        canvas.Begin();
        engine::ui::UiCanvas::DrawAll(engine, canvas);
        canvas.End();
    };
    std::size_t vertices = 0;
    for (auto _ : state) {
        // Also true on the first pass, as nothing is being written before the loop: this is where
        // the line is first started.
        if (!layer.IsWriting()) {
            state.PauseTiming();
            // Clears the finished line and its actors before the same tree starts again; the
            // speaker is then brought back, so that every round draws the portrait.
            director.StopAll();
            director.StartDialogue(line, {});
            director.DialogueActorEnter(game::EActorType::Sapidus, game::EActorSide::Left);
            frame();  // the line's first layout and shaping are not a writing frame
            state.ResumeTiming();
        }
        // The renderer's count keeps growing, so the difference is taken around the measured frame
        // alone and leaves out the untimed one above.
        const std::size_t before = renderer.vertices;
        frame();
        vertices += renderer.vertices - before;
    }
    // kAvgIterations divides the sum by the number of iterations, which gives vertices per frame.
    state.counters["vertices"] =
        benchmark::Counter(static_cast<double>(vertices), benchmark::Counter::kAvgIterations);
}

// Starts the whole game from its preloading scene, runs it until the intro's first line is up, and
// only then begins to time frames.
void IntroFrame(benchmark::State& state) {
    game::GameContent content;
    ContentErrors errors;
    engine::Localization localization;
    const std::string data = std::string(ZT_SOURCE_DIR) + "/data";
    auto flow = game::FlowGraph::LoadFile(data + "/flow.json", errors);
    if (!game::LoadContent(data, content, errors) || !flow ||
        !localization.LoadFromFile(data + "/Localization.csv", errors)) {
        state.SkipWithError("the shipped data did not load");
        return;
    }
    // Preferences are written to a folder of their own, so the run neither reads nor changes a
    // real save.
    char pattern[] = "/tmp/zt-bench-dialogue-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (made == nullptr) {
        state.SkipWithError("no temporary save folder");
        return;
    }
    const std::string folder = made;
    {
        // The inner block ends before the folder is removed, so nothing that uses the save folder
        // is alive by then.
        game::Preferences preferences(folder);
        testsupport::NullRenderer renderer;
        platform::FontShaper shaper(&renderer);
        engine::Canvas canvas(renderer);
        auto engine = std::make_unique<engine::EngineLoop>();
        engine->Scenes()
            .CreateScene("00a_Preloading")
            .Instantiate(
                [&](engine::Node& node) {
                    auto& init = node.AddComponent<game::ApplicationInitializer>();
                    // The services hold pointers to locals of this function, all declared before
                    // the engine, so they outlive whatever the engine runs.
                    init.services.content = &content;
                    init.services.saveFolder = folder;
                    init.services.preferences = &preferences;
                    init.services.localization = &localization;
                    init.services.shaper = &shaper;
                    init.services.flow = &*flow;
                    init.services.dialoguesFolder = data + "/dialogues";
                    game::BuildPreloadingScene(node, &preferences, "English");
                },
                "Preloading");
        const auto frame = [&] {
            // Repeated every frame, because canvases that appear as the game moves from scene to
            // scene need the size too.
            engine::ui::UiCanvas::SetScreenSizeAll(*engine, 1080, 1920);
            engine->Frame(1.0f / 30.0f);
            canvas.Begin();
            engine::ui::UiCanvas::DrawAll(*engine, canvas);
            canvas.End();
        };
        game::DialogueDirector* director = nullptr;
        game::DialogueUI* layer = nullptr;
        // At 1/30 s a frame this allows 100 s of game time, a bound that keeps a start-up that
        // never reaches the line from hanging the benchmark.
        for (int i = 0; i < 3000; ++i) {
            frame();
            // Looked up anew each frame: the controller, its director and the layer need not exist
            // yet during start-up, so each step of the chain may be null.
            auto* c = game::ApplicationController::Of(*engine);
            director = c != nullptr ? c->Dialogues() : nullptr;
            layer = director != nullptr ? director->Layer() : nullptr;
            const game::ScreenCover* cover = c != nullptr ? c->BlackFader() : nullptr;
            // Waits for the cover to clear as well, so its fade is not part of the timed frames.
            if (layer != nullptr && layer->IsLineUp() && cover != nullptr && cover->Alpha() == 0)
                break;
        }
        // The loop can also end by running out of frames, so the line is checked again before
        // anything is measured.
        if (layer == nullptr || !layer->IsLineUp()) {
            state.SkipWithError("the intro showed no line");
        } else {
            std::size_t vertices = 0;
            for (auto _ : state) {
                if (!layer->IsWriting()) {
                    state.PauseTiming();
                    director->Runner().Pause();
                    director->Runner().Resume();
                    // A pause sends the portraits away; the speaker comes back.
                    director->DialogueActorEnter(layer->CurrentActorType(),
                                                 layer->CurrentActorSide());
                    state.ResumeTiming();
                }
                const std::size_t before = renderer.vertices;
                frame();
                vertices += renderer.vertices - before;
            }
            state.counters["vertices"] = benchmark::Counter(static_cast<double>(vertices),
                                                            benchmark::Counter::kAvgIterations);
        }
        // The engine goes first, while the canvas, shaper and services it was given are still
        // alive.
        engine.reset();
    }
    // With an error code remove_all does not throw for a file it cannot delete, so a failed
    // clean-up does not end the run.
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

BENCHMARK(IntroFrame)->Unit(benchmark::kMicrosecond);
// The second argument only names the variant in the report; the string after it is what reaches
// the function as language.
BENCHMARK_CAPTURE(DialogueFrame, English, "English")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(DialogueFrame, Arabic, "Arabic")->Unit(benchmark::kMicrosecond);

}  // namespace
