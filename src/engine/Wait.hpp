#pragma once
// What a routine can await: NextFrame(), EndOfFrame(), Seconds(s) (scaled
// time), SecondsRealtime(s), Until(pred) and While(pred). Until and While test
// their predicate at once and do not suspend when it already allows going on;
// after that it is tested once per frame, after the components' Update.

#include <utility>

#include "engine/Routine.hpp"
#include "engine/Scheduler.hpp"

namespace zt::engine {

namespace wait_detail {

struct FrameAwaiter {
    Scheduler::WaitKind kind;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().scheduler->WaitFrame(h.promise().entry, h, kind);
    }
    void await_resume() const noexcept {}
};

struct SecondsAwaiter {
    float seconds;
    bool realtime;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().scheduler->WaitSeconds(h.promise().entry, h, seconds, realtime);
    }
    void await_resume() const noexcept {}
};

template <typename Pred, bool ResumeWhen>
struct ConditionAwaiter {
    Pred pred;
    static bool Test(void* self) {
        return static_cast<bool>(static_cast<ConditionAwaiter*>(self)->pred()) == ResumeWhen;
    }
    bool await_ready() { return static_cast<bool>(pred()) == ResumeWhen; }
    void await_suspend(Routine::Handle h) noexcept {
        h.promise().scheduler->WaitCondition(h.promise().entry, h, &Test, this);
    }
    void await_resume() const noexcept {}
};

}  // namespace wait_detail

inline wait_detail::FrameAwaiter NextFrame() {
    return {Scheduler::WaitKind::NextFrame};
}
inline wait_detail::FrameAwaiter EndOfFrame() {
    return {Scheduler::WaitKind::EndOfFrame};
}
inline wait_detail::SecondsAwaiter Seconds(float s) {
    return {s, false};
}
inline wait_detail::SecondsAwaiter SecondsRealtime(float s) {
    return {s, true};
}

template <typename Pred>
wait_detail::ConditionAwaiter<Pred, true> Until(Pred pred) {
    return {std::move(pred)};
}
template <typename Pred>
wait_detail::ConditionAwaiter<Pred, false> While(Pred pred) {
    return {std::move(pred)};
}

}  // namespace zt::engine
