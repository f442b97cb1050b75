/*
 * Builds the testers' panel as a hidden canvas with a frame rate line and a column of option
 * buttons, and switches it on and off. A press goes through RunDebugOption on the engine's current
 * controller, while DeveloperOverlay::Update greys the buttons by the same availability test.
 * Buttons and kDebugOptions share one index, so their order must match.
 */
#include "game/debug/DeveloperOverlay.hpp"

#include <cmath>
#include <string>

#include "engine/EngineLoop.hpp"
#include "engine/Node.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "game/progress/ApplicationController.hpp"
#include "game/ui/UiBuild.hpp"
#include "game/util/Layer.hpp"

namespace zt::game {

namespace ui = engine::ui;
using engine::Node;
using namespace uibuild;

// The number is the rate of the one frame on which the timer runs out, cut to a whole number. With
// refreshTime 0.5 and frames of 0.25 s, the first sets the timer to 0.5, the second leaves 0.25,
// the third reaches 0 and shows 4 FPS; until then the label reads 0 FPS.
void FpsDisplay::Step(float dt) {
    if (!(dt > 0) || !std::isfinite(dt)) return;
    if (timer_ <= 0) {
        timer_ = refreshTime;
    } else {
        timer_ -= dt;
    }
    if (timer_ <= 0) avgFramerate_ = static_cast<int>(1.0f / dt);
    if (ui::Label* l = label.Get()) l->SetText(std::to_string(avgFramerate_) + " FPS");
}

void FpsDisplay::Update() {
    Step(Engine().GetTime().UnscaledDeltaTime());
}

void DeveloperOverlay::Toggle() {
    // The controller's shaper is known once it has started, after this was built.
    auto* canvas = GetNode().GetComponent<ui::UiCanvas>();
    // A shaper already set is kept; with no controller yet the panel still toggles and the next
    // call tries again.
    if (const ApplicationController* c = ApplicationController::Of(Engine());
        canvas != nullptr && c != nullptr && canvas->Shaper() == nullptr)
        canvas->SetTextShaper(c->Shaper());
    GetNode().SetActive(!GetNode().ActiveSelf());
}

void DeveloperOverlay::Update() {
    const ApplicationController* controller = ApplicationController::Of(Engine());
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        ui::Button* b = buttons[i].Get();
        if (b == nullptr) continue;
        b->SetInteractable(controller != nullptr &&
                           DebugOptionAvailable(*controller, kDebugOptions[i]));
    }
}

void BuildDeveloperOverlay(Node& parent, int sortOrder) {
    Node& root = parent.AddChild("DeveloperOverlay");
    root.SetLayer(Layer::UI);
    auto& canvas = root.AddComponent<ui::UiCanvas>();
    canvas.SetSortOrder(sortOrder);
    auto& overlay = root.AddComponent<DeveloperOverlay>();

    // Rows are 100 apart from 110 down: with eight options the last starts at 810 and ends at 894,
    // inside the panel's height of 920.
    Node& panel = At(root, "Panel", {20, 20, 520, 120 + 100 * kDebugOptions.size()});
    auto& back = Fill(panel, engine::Color{10, 12, 18, 210});
    back.SetCornerRadius(24);
    Node& fps = At(panel, "Fps", {24, 16, 472, 80});
    auto& display = fps.AddComponent<FpsDisplay>();
    display.label = engine::MakeHandle(
        &Text(fps, 40, engine::Color::Rgb(140, 240, 160), ui::HorizontalAlign::Left));
    for (std::size_t i = 0; i < kDebugOptions.size(); ++i) {
        const DebugOption option = kDebugOptions[i];
        const std::string name(NameOf(option));
        Node& n = At(panel, name.c_str(), {24, 110 + 100 * static_cast<float>(i), 472, 84});
        auto& body = Fill(n, engine::Color::Rgb(60, 66, 84));
        body.SetCornerRadius(20);
        auto& button = n.AddComponent<ui::Button>();
        button.SetTargetGraphic(&body);
        Node& words = At(n, "Text", {20, 0, 432, 84});
        Text(words, 36, engine::Color::Rgb(240, 240, 240), ui::HorizontalAlign::Left).SetText(name);
        // The subscription is never dropped, so it holds a handle, which is tested on each press,
        // and not a reference to the overlay.
        const auto self = engine::MakeHandle(&overlay);
        button.onClick.SubscribeForever([self, option] {
            DeveloperOverlay* o = self.Get();
            if (o == nullptr) return;
            if (ApplicationController* c = ApplicationController::Of(o->Engine()))
                RunDebugOption(*c, option);
        });
        overlay.buttons[i] = engine::MakeHandle(&button);
    }
    root.SetActive(false);
}

bool ToggleDeveloperOverlay(engine::EngineLoop& engine) {
    ApplicationController* controller = ApplicationController::Of(engine);
    if (controller == nullptr) return false;
    // The panel is built inactive, so the search has to include inactive nodes or the first F1
    // would not find it.
    auto* overlay = controller->GetNode().GetComponentInChildren<DeveloperOverlay>(true);
    if (overlay == nullptr) return false;
    overlay->Toggle();
    return true;
}

}  // namespace zt::game
