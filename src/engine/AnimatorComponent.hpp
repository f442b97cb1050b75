#pragma once
// An Animator on a node: updated by the engine while the component is enabled
// on an active node (its state is kept while it is off). Flow state machines
// use AnimatorPhase::Flow, which runs before the components' Update. On an
// interface node (one with a RectTransform) the animator runs on real time.

#include <memory>

#include "engine/Animator.hpp"
#include "engine/Component.hpp"

namespace zt::engine {

class AnimatorComponent : public Component {
public:
    explicit AnimatorComponent(std::shared_ptr<const AnimatorController> controller,
                               AnimatorPhase phase = AnimatorPhase::Normal)
        : animator_(std::move(controller)), phase_(phase) {}
    explicit AnimatorComponent(const AnimatorDescription& description,
                               AnimatorPhase phase = AnimatorPhase::Normal)
        : animator_(description), phase_(phase) {}

    Animator& GetAnimator() { return animator_; }
    const Animator& GetAnimator() const { return animator_; }
    AnimatorPhase Phase() const { return phase_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Animator animator_;
    AnimatorPhase phase_;
};

}  // namespace zt::engine
