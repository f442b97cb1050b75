#include "game/flow/SplashScreen.hpp"

#include "game/progress/ApplicationController.hpp"

namespace zt::game {

void SplashScreen::Start() {
    if (ApplicationController* controller = ApplicationController::Instance()) {
        controller->StartFlow();
    }
}

}  // namespace zt::game
