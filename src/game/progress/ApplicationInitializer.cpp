#include "game/progress/ApplicationInitializer.hpp"

#include "base/Log.hpp"
#include "engine/EngineLoop.hpp"
#include "engine/Localization.hpp"
#include "engine/Scene.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "game/debug/DeveloperOverlay.hpp"
#include "game/flow/LoadingScreenUI.hpp"
#include "game/flow/SaveNoticeUI.hpp"
#include "game/flow/ScreenCover.hpp"
#include "game/story/DialogueUI.hpp"

namespace zt::game {

void ApplicationInitializer::Awake() {
    // One controller a run: a later scene's initializer finds it and stands aside.
    if (ApplicationController::Of(Engine()) != nullptr) return;
    if (services.localization != nullptr) {
        services.localization->SetCurrentLanguage(services.systemLanguage);
    }
    engine::Node& node = GetNode().GetScene().Instantiate(
        controllerTemplate ? controllerTemplate : engine::NodeBuilder(BuildApplicationController),
        "ApplicationController");
    ApplicationController* controller = node.GetComponent<ApplicationController>();
    if (controller == nullptr) {
        Log::Error("The controller template made no ApplicationController");
        return;
    }
    controller->Init(services);
    created_ = engine::MakeHandle(controller);
}

void BuildApplicationController(engine::Node& node) {
    auto& controller = node.AddComponent<ApplicationController>();

    // Under the cover: a screen change hides a dialogue too.
    controller.SetDialogueUI(&BuildDialogueLayer(node, 800));

    auto& cover = ScreenCover::Build(node.AddChild("BlackFader"), 900);
    controller.SetBlackFader(&cover);

    // Above the cover: a screen that has faded to black still shows its loading.
    engine::Node& loadingNode = node.AddChild("LoadingCanvas");
    auto& loadingCanvas = loadingNode.AddComponent<engine::ui::UiCanvas>();
    loadingCanvas.SetSortOrder(1000);
    controller.SetLoadingScreen(&BuildLoadingScreen(loadingNode));

    // Above everything: a save problem is told whatever is on screen.
    controller.SetSaveNoticeUI(&BuildSaveNoticeUI(node));

    // The testers' panel, over the save notice too; only with --verbose.
    if (Log::DebugEnabled()) BuildDeveloperOverlay(node, 1200);
}

}  // namespace zt::game
