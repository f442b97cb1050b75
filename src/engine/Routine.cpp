#include "engine/Routine.hpp"

namespace zt::engine {

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) const noexcept {
    // A child hands control straight back to its parent; a root returns to
    // whoever resumed it, which sees the routine done and frees it.
    if (auto parent = finished.promise().continuation) return parent;
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    promise_type& child = handle_.promise();
    child.scheduler = parent.promise().scheduler;
    child.entry = parent.promise().entry;
    child.continuation = parent;
    return handle_;
}

}  // namespace zt::engine
