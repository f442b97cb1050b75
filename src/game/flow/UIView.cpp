/*
 * Makes a view the controller's current one, waiting frame by frame until a controller exists, and
 * reports its destruction.
 */
#include "game/flow/UIView.hpp"

#include "engine/Wait.hpp"
#include "game/progress/ApplicationController.hpp"

namespace zt::game {

void UIView::Awake() {
    // Runs ahead of registration, so OnCreated cannot count on being the current view;
    // InitAfterRegistration can.
    OnCreated();
    StartRoutine(RegisterToApplicationController());
}

void UIView::OnDestroy() {
    if (ApplicationController* controller = ApplicationController::Instance()) {
        controller->OnViewDestroyed(*this);
    }
    OnDestroyed();
}

engine::Routine UIView::RegisterToApplicationController() {
    while (ApplicationController::Instance() == nullptr) co_await engine::NextFrame();
    ApplicationController::Instance()->SetCurrentView(this);
    registered_ = true;
    InitAfterRegistration();
}

}  // namespace zt::game
