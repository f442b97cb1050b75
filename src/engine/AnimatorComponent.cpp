#include "engine/AnimatorComponent.hpp"

#include "engine/EngineLoop.hpp"
#include "engine/Node.hpp"
#include "engine/ui/RectTransform.hpp"

namespace zt::engine {

void AnimatorComponent::OnEnable() {
    // The interface animates on real time: a stopped game clock never freezes it.
    if (GetNode().GetComponent<ui::RectTransform>() != nullptr)
        animator_.SetUpdateMode(AnimatorUpdateMode::Unscaled);
    Engine().Animators().Add(animator_, phase_);
}

void AnimatorComponent::OnDisable() {
    Engine().Animators().Remove(animator_);
}

}  // namespace zt::engine
