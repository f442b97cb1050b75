#pragma once
// The squash-and-grow of a button on release: down to downScale, then to
// upScale, as one sequence on the target. A press stops whatever was running,
// leaving the target at the scale it had reached. Bind OnDown / OnUp to the
// button's press and release (turn the button's own press scale off then).

#include "engine/Easing.hpp"
#include "engine/Handle.hpp"
#include "engine/Node.hpp"

namespace zt::game {

class UIButtonAnimations : public engine::Component {
public:
    engine::Handle<engine::Node> target;
    float downScale = 0.9f;
    float downDuration = 0.08f;
    engine::Ease downEase = engine::Ease::OutQuad;
    float upScale = 1.0f;
    float upDuration = 0.12f;
    engine::Ease upScaleEase = engine::Ease::OutBack;
    // Real time: the press still animates while the game is paused.
    bool unscaledTime = true;

    void OnDown();
    void OnUp();
};

}  // namespace zt::game
