/*
 * Hands the animator to the engine's animator set under its phase, and withdraws it on disable.
 */
#include "engine/AnimatorComponent.hpp"

#include "engine/EngineLoop.hpp"

namespace zt::engine {

void AnimatorComponent::OnEnable() {
    Engine().Animators().Add(animator_, phase_);
}

void AnimatorComponent::OnDisable() {
    Engine().Animators().Remove(animator_);
}

}  // namespace zt::engine
