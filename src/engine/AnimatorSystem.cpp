/*
 * Keeps one list of animators per phase and updates each list in the order of adding. The pointers
 * are not owned; each animator stores its system, phase and slot. Removal leaves a null hole, so
 * other slots stay valid even during an update, and the next Update closes the holes.
 */
#include "engine/AnimatorSystem.hpp"

#include "engine/Time.hpp"

#include <algorithm>
#include <limits>

namespace zt::engine {

AnimatorSystem::AnimatorSystem() {
    for (auto& list : lists_) list.animators.reserve(64);
}

// Surviving animators must not keep a pointer to a system that is gone.
AnimatorSystem::~AnimatorSystem() {
    for (auto& list : lists_) {
        for (Animator* a : list.animators) {
            if (a != nullptr) a->system_ = nullptr;
        }
    }
}

// Adding again, even to the same phase, moves the animator to the end.
void AnimatorSystem::Add(Animator& animator, AnimatorPhase phase) {
    if (animator.system_ != nullptr) animator.system_->Remove(animator);
    List& list = ListOf(phase);
    animator.system_ = this;
    animator.phase_ = phase;
    animator.systemSlot_ = list.animators.size();
    list.animators.push_back(&animator);
}

void AnimatorSystem::Remove(Animator& animator) {
    if (animator.system_ != this) return;
    List& list = ListOf(animator.phase_);
    list.animators[animator.systemSlot_] = nullptr;
    ++list.holes;
    animator.system_ = nullptr;
}

std::size_t AnimatorSystem::Count(AnimatorPhase phase) const {
    const List& list = lists_[static_cast<std::size_t>(phase)];
    return list.animators.size() - list.holes;
}

// Infinity when there are no animators. While time is held, scaled animators are asked with scale
// 0.
double AnimatorSystem::SecondsUntilDue(const Time& time) const {
    const double scaled = time.Held() ? 0.0 : static_cast<double>(time.TimeScale());
    double due = std::numeric_limits<double>::infinity();
    for (const List& list : lists_) {
        for (const Animator* a : list.animators) {
            if (a == nullptr) continue;
            due = std::min(
                due,
                a->SecondsUntilDue(a->UpdateMode() == AnimatorUpdateMode::Unscaled ? 1.0 : scaled));
            if (due <= 0) return 0;
        }
    }
    return due;
}

void AnimatorSystem::Update(AnimatorPhase phase, const Time& time) {
    List& list = ListOf(phase);
    // A nested call for the same phase does nothing, since compacting would shift slots under the
    // outer loop.
    if (list.iterating) return;
    // Order is kept: [A, null, C] becomes [A, C], and C's slot goes from 2 to 1.
    if (list.holes > 0) {
        std::size_t out = 0;
        for (Animator* a : list.animators) {
            if (a == nullptr) continue;
            a->systemSlot_ = out;
            list.animators[out++] = a;
        }
        list.animators.resize(out);
        list.holes = 0;
    }
    list.iterating = true;
    // Animators added during the pass wait for the next one. Indexing survives a reallocation by
    // Add.
    const std::size_t count = list.animators.size();
    for (std::size_t i = 0; i < count; ++i) {
        Animator* a = list.animators[i];
        if (a == nullptr) continue;
        // Flow machines are the game's logic, not motion: they never jump.
        a->Update(a->UpdateMode() == AnimatorUpdateMode::Unscaled ? time.UnscaledDeltaTime()
                                                                  : time.DeltaTime(),
                  phase == AnimatorPhase::Normal && time.ReduceMotion());
    }
    list.iterating = false;
}

}  // namespace zt::engine
