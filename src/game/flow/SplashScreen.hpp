#pragma once
// The splash scene's component: once the scene runs, the flow machine starts at
// its entry state (the controller starts it only once per run).

#include "engine/Component.hpp"

namespace zt::game {

class SplashScreen final : public engine::Component {
protected:
    void Start() override;
};

}  // namespace zt::game
