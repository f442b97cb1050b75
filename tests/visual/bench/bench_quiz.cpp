// Cost of one frame with the quiz popup open over a plain backdrop: the
// engine's frame (components, routines, tweens) and the draw list the canvas
// hands the renderer (tessellated, counted, not rasterized). Picture answers
// draw four card maps; the hint hand keeps the popup redrawing every frame.
//
// Counters, per timed frame: "triangles" and "draw calls" handed to the renderer.

#include <benchmark/benchmark.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "UiFrame.hpp"
#include "base/Log.hpp"
#include "engine/EngineLoop.hpp"
#include "engine/Localization.hpp"
#include "engine/Node.hpp"
#include "engine/Scene.hpp"
#include "engine/render/Canvas.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "game/cards/CardPlaces.hpp"
#include "game/cards/QuizPopup.hpp"
#include "game/cards/QuizPopupBuilder.hpp"
#include "platform/headless/SoftwareRenderer.hpp"
#include "platform/text/FontShaper.hpp"
#include "rules/content/GeneralSettingsLoader.hpp"
#include "rules/content/TableImport.hpp"
#include "rules/content/WorldMap.hpp"

namespace {

using namespace zt;
using namespace zt::game;

std::string Data(const std::string& name) {
    return std::string(ZT_SOURCE_DIR) + "/data/" + name;
}

// Loads the content, builds the popup and warms it up, all in the constructor. The first failure
// fills error and returns early, possibly before any popup exists, so Ready must be asked before a
// frame is timed. Member order matters: shaper and canvas are built from renderer, so renderer has
// to be declared above them.
struct Rig {
    explicit Rig(QuizAnswerKind kind, bool hint) {
        ContentErrors errors;
        std::ifstream in(Data("Pills.csv"), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        bool ok = localization.LoadFromFile(Data("Localization.csv"), errors);
        // The call stands before the && so that each loader runs even after an earlier one failed,
        // and errors gathers the problems of them all.
        ok = LoadGeneralSettings(Data("GeneralSettings.json"), settings, errors) && ok;
        ok = ImportPills(text.str(), "Pills.csv", pills, errors) && ok;
        ok = CardPlaces::Load(Data("Pills.csv"), places, errors) && ok;
        map = WorldMap::Load(Data("map/italy.json"), errors);
        if (!ok || !map) {
            error = errors.empty() ? "content did not load" : errors.front().ToString();
            return;
        }
        if (!shaper.HasFonts()) {
            error = "no font could be opened: every label would be empty";
            return;
        }
        renderer.SetRasterize(false);
        engine::Node& root = loop.Scenes().CreateScene("Level").CreateNode("Canvas");
        auto& ui = root.AddComponent<engine::ui::UiCanvas>();
        ui.SetTextShaper(&shaper);
        ui.SetScreenSize(1080, 1920);
        ScreenContext context;
        context.localization = &localization;
        QuizPopup& popup = BuildQuizPopup(root, context);
        popup.SetPictureSource({&*map, &places, &settings});
        QuizQuestion q;
        for (const PillData& p : pills) {
            // The empty id marks that no answer has been picked yet, so the first matching pill in
            // file order wins and the question is the same on every run.
            if (q.correct.id.empty() && p.pillType == "Personaggio") q.correct = p;
        }
        for (const PillData& p : pills) {
            // Wrong answers share the type and guardian of the correct one, taken in file order up
            // to three. The id test keeps the correct answer from being offered twice.
            if (q.wrong.size() < 3 && p.id != q.correct.id && p.pillType == q.correct.pillType &&
                p.guardian == q.correct.guardian)
                q.wrong.push_back(p);
        }
        q.kind = kind;
        q.firstQuiz = hint;
        popup.Ask(q, nullptr);
        if (hint) popup.ShowHints();
        // Forty steps of 1/60 s let about 0.67 s of game time pass before anything is measured.
        for (int i = 0; i < 40; ++i) Frame();  // past the opening fade, caches warm
        // Nothing has reset the counts yet, so zero here means that none of the warm-up frames
        // drew a triangle. Without this check an empty popup would be timed as a very fast one.
        if (renderer.Stats().triangles == 0) error = "the quiz drew nothing";
    }
    void Frame() {
        loop.Frame(1.0f / 60.0f);
        bench::DrawUiFrame(loop, renderer, canvas, 74, 110, 92);
    }
    bool Ready(benchmark::State& state) const { return bench::ReadyOrSkip(state, error); }

    // Declared first, so it is built before the other members and destroyed after them; its empty
    // function does nothing with the messages it gets.
    ScopedLogSink quiet{[](LogLevel, std::string_view) {}};
    engine::Localization localization;
    GeneralSettings settings;
    std::vector<PillData> pills;
    std::optional<WorldMap> map;
    CardPlaces places;
    platform::SoftwareRenderer renderer{1080, 1920};
    platform::FontShaper shaper{&renderer};
    engine::Canvas canvas{renderer};
    engine::EngineLoop loop;
    std::string error;
};

void Run(benchmark::State& state, QuizAnswerKind kind, bool hint) {
    Rig rig(kind, hint);
    if (!rig.Ready(state)) return;
    // Drops the triangles and draw calls of the warm-up frames. Left in, they would be shared out
    // over the timed iterations and inflate both averages.
    rig.renderer.ResetStats();
    for (auto _ : state) rig.Frame();
    using benchmark::Counter;
    // The stats are a running total, and kAvgIterations divides it by the number of iterations:
    // 5000 triangles over 10 frames are reported as 500.
    state.counters["triangles"] =
        Counter(static_cast<double>(rig.renderer.Stats().triangles), Counter::kAvgIterations);
    state.counters["draw calls"] =
        Counter(static_cast<double>(rig.renderer.Stats().drawCalls), Counter::kAvgIterations);
}

void BM_QuizFramePictureAnswers(benchmark::State& state) {
    Run(state, QuizAnswerKind::Picture, false);
}
BENCHMARK(BM_QuizFramePictureAnswers)->Unit(benchmark::kMicrosecond);

void BM_QuizFrameTextAnswers(benchmark::State& state) {
    Run(state, QuizAnswerKind::Text, false);
}
BENCHMARK(BM_QuizFrameTextAnswers)->Unit(benchmark::kMicrosecond);

// The true flag both marks the question as the first quiz and calls ShowHints, so against the
// plain picture run the difference is the cost of the hint.
void BM_QuizFramePictureAnswersWithHand(benchmark::State& state) {
    Run(state, QuizAnswerKind::Picture, true);
}
BENCHMARK(BM_QuizFramePictureAnswersWithHand)->Unit(benchmark::kMicrosecond);

}  // namespace
