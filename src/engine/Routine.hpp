#pragma once
// A timed sequence: a C++20 coroutine returning Routine, written top to bottom
// with waits (co_await NextFrame(), Seconds(0.5f), Until(...), another Routine).
// A Routine does nothing until a RoutineHost starts it; starting runs it
// synchronously up to its first suspension. Awaiting another Routine starts
// that child at once and resumes the parent when the child has finished.
// A lambda that is a coroutine must not capture: its captures live in the
// lambda object, which is usually gone by the first resume. Pass parameters
// instead (they are copied into the frame), or use a member function.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace zt::engine {

class Scheduler;

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) const noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        Scheduler* scheduler = nullptr;
        std::uint32_t entry = 0;               // scheduler slot of the root routine
        std::coroutine_handle<> continuation;  // parent awaiting this child

        Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        // Game code does not throw; a throwing routine is a bug worth stopping on.
        [[noreturn]] void unhandled_exception() const noexcept { std::terminate(); }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle_); }

    // Awaiting a child routine from inside another routine.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

private:
    friend class RoutineHost;
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle Release() { return std::exchange(handle_, {}); }
    void Reset() {
        if (handle_) std::exchange(handle_, {}).destroy();
    }

    Handle handle_;
};

}  // namespace zt::engine
