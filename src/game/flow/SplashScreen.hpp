#pragma once
// The splash scene's component: once the scene runs, the flow machine starts at
// its entry state (the host starts it only once per run).

#include "engine/Component.hpp"

namespace zt::engine {
class Node;
}

namespace zt::game {

class ScreenHost;
struct ScreenContext;

class SplashScreen final : public engine::Component {
public:
    ScreenHost* host = nullptr;

protected:
    void Start() override;
};

// The splash picture under `root` (already a screen canvas): the name, the five
// guardians in their colours, the tagline and the call to start.
void BuildSplashPicture(engine::Node& root, const ScreenContext& screens);

}  // namespace zt::game
