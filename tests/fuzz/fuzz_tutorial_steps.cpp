// libFuzzer target: one tutorial's step list, then the step machine run over
// whatever parsed, every step's events raised in turn. Nothing may crash or
// hang.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "rules/content/TutorialSteps.hpp"
#include "rules/play/TutorialRun.hpp"

namespace {

class Stage final : public zt::game::TutorialStage {
public:
    void PlayDialogue(const std::string&, std::function<void()> onEnd) override { onEnd(); }
    void ZoomIn(std::function<void()> onEnd) override { onEnd(); }
    void ShowHand(const zt::game::TutorialStep&) override {}
    void HideHand() override {}
    void TutorialCompleted() override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    zt::ContentErrors errors;
    zt::game::TutorialScript script;
    if (!zt::game::ParseTutorialScript(text, "fuzz.json", script, errors)) return 0;
    Stage stage;
    zt::game::TutorialRun run(script, stage, 0.5f);
    run.Start();
    for (const zt::game::TutorialStep& step : script.steps) {
        run.OnTileInteraction(step.tile);
        run.OnLevelCompleted();
        run.OnCrystalCaught();
        run.OnBoostSelected();
        run.OnBoostPurchased();
        run.OnEndingFinished();
        run.Tick(1.0f);
    }
    return 0;
}
