#pragma once
// The animators the frame driver updates: flow state machines early in the
// frame, all others after the tweens. Each on scaled or real time.

#include <array>
#include <cstddef>
#include <vector>

#include "engine/Animator.hpp"

namespace zt::engine {

class Time;

class AnimatorSystem {
public:
    AnimatorSystem();
    ~AnimatorSystem();
    AnimatorSystem(const AnimatorSystem&) = delete;
    AnimatorSystem& operator=(const AnimatorSystem&) = delete;

    void Add(Animator& animator, AnimatorPhase phase = AnimatorPhase::Normal);
    void Remove(Animator& animator);
    void Update(AnimatorPhase phase, const Time& time);
    std::size_t Count(AnimatorPhase phase) const;
    // Seconds until an animator has something to do (see Animator::SecondsUntilDue).
    double SecondsUntilDue(const Time& time) const;

private:
    struct List {
        std::vector<Animator*> animators;
        std::size_t holes = 0;
        bool iterating = false;
    };
    List& ListOf(AnimatorPhase phase) { return lists_[static_cast<std::size_t>(phase)]; }

    std::array<List, 2> lists_;
};

}  // namespace zt::engine
