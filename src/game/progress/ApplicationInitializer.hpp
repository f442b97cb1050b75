#pragma once
// The start-up component of the first scene: makes the one controller from its
// template and starts it. A second initializer (a later scene) finds the
// controller and does nothing.

#include "engine/Component.hpp"
#include "engine/Node.hpp"
#include "game/progress/ApplicationController.hpp"

namespace zt::game {

class ApplicationInitializer final : public engine::Component {
public:
    // Builds the controller's node: the controller and its child services.
    engine::NodeBuilder controllerTemplate;
    ControllerServices services;
    // Read by no operation; the program's flags decide the log.
    bool enableDebug = false;

    // The controller this initializer made, or null.
    ApplicationController* Created() const { return created_.Get(); }

protected:
    void Awake() override;

private:
    engine::Handle<ApplicationController> created_;
};

// The controller's template: the controller, its black screen cover and its
// loading screen, each on its own top-most canvas.
void BuildApplicationController(engine::Node& node);

}  // namespace zt::game
