#pragma once
// Code attached to one state of an Animator: told when the state is entered,
// on every update while it is current, and when it is left. The Animator owns
// its behaviours; one object serves its state for the animator's whole life
// and keeps its fields from one visit to the next.

#include <cstdint>
#include <functional>
#include <string_view>

namespace zt::engine {

class Animator;

struct AnimatorStateInfo {
    std::string_view name;
    std::int32_t nameHash = 0;
    // Clip plays completed: exactly 1.0 on the frame a clip reaches its end,
    // above 1 afterwards (a finished clip stays current until a transition).
    float normalizedTime = 0;
    float length = 0;
    float speed = 1;
    bool loop = false;

    bool IsName(std::string_view n) const { return name == n; }
};

class StateBehaviour {
public:
    virtual ~StateBehaviour() = default;
    virtual void OnStateEnter(Animator&, const AnimatorStateInfo&, int /*layerIndex*/) {}
    virtual void OnStateUpdate(Animator&, const AnimatorStateInfo&, int /*layerIndex*/) {}
    virtual void OnStateExit(Animator&, const AnimatorStateInfo&, int /*layerIndex*/) {}
};

// A behaviour made of three optional callbacks (small glue, tests).
class LambdaStateBehaviour final : public StateBehaviour {
public:
    using Fn = std::function<void(Animator&, const AnimatorStateInfo&, int)>;
    LambdaStateBehaviour(Fn onEnter, Fn onUpdate, Fn onExit)
        : onEnter_(std::move(onEnter)),
          onUpdate_(std::move(onUpdate)),
          onExit_(std::move(onExit)) {}
    void OnStateEnter(Animator& a, const AnimatorStateInfo& s, int l) override {
        if (onEnter_) onEnter_(a, s, l);
    }
    void OnStateUpdate(Animator& a, const AnimatorStateInfo& s, int l) override {
        if (onUpdate_) onUpdate_(a, s, l);
    }
    void OnStateExit(Animator& a, const AnimatorStateInfo& s, int l) override {
        if (onExit_) onExit_(a, s, l);
    }

private:
    Fn onEnter_, onUpdate_, onExit_;
};

}  // namespace zt::engine
