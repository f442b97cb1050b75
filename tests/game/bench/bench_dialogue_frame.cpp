// Cost of a frame with the dialogue layer writing a line out: the engine's
// frame (the layer's Update revealing a word, the typing click's throttle) and
// the draw list of every canvas (portrait drawn from its description, box, name
// and the line's glyphs, tessellated for a renderer that keeps nothing).
// Counter: "vertices" handed to the renderer per frame.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/EngineLoop.hpp"
#include "engine/Localization.hpp"
#include "engine/Node.hpp"
#include "engine/Scene.hpp"
#include "engine/render/Canvas.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "game/story/DialogueDirector.hpp"
#include "game/story/DialogueUI.hpp"
#include "platform/text/FontShaper.hpp"
#include "rules/content/ContentLoader.hpp"
#include "support/NullRenderer.hpp"

namespace {

using namespace zt;

void DialogueFrame(benchmark::State& state, const char* language) {
    game::GameContent content;
    ContentErrors errors;
    engine::Localization localization;
    if (!game::LoadContent(std::string(ZT_SOURCE_DIR) + "/data", content, errors) ||
        !localization.LoadFromFile(std::string(ZT_SOURCE_DIR) + "/data/Localization.csv", errors)) {
        state.SkipWithError("the shipped data did not load");
        return;
    }
    localization.SetCurrentLanguage(language);
    testsupport::NullRenderer renderer;
    platform::FontShaper shaper(&renderer);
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
    engine::DialogueTree line;
    line.id = "Bench";
    engine::DialogueNode say;
    say.kind = engine::DialogueNodeKind::Statement;
    say.textKey = "Dialogue/I03/S01";
    line.nodes.push_back(say);

    const auto frame = [&] {
        engine.Frame(1.0f / 30.0f);
        canvas.Begin();
        engine::ui::UiCanvas::DrawAll(engine, canvas);
        canvas.End();
    };
    std::size_t vertices = 0;
    for (auto _ : state) {
        if (!layer.IsWriting()) {
            state.PauseTiming();
            director.StopAll();
            director.StartDialogue(line, {});
            frame();  // the line's first layout and shaping are not a writing frame
            state.ResumeTiming();
        }
        const std::size_t before = renderer.vertices;
        frame();
        vertices += renderer.vertices - before;
    }
    state.counters["vertices"] =
        benchmark::Counter(static_cast<double>(vertices), benchmark::Counter::kAvgIterations);
}

BENCHMARK_CAPTURE(DialogueFrame, English, "English")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(DialogueFrame, Arabic, "Arabic")->Unit(benchmark::kMicrosecond);

}  // namespace
