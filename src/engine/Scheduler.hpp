#pragma once
// Runs the routines of every host. A routine is suspended on exactly one wait
// at a time; the scheduler resumes it in the matching phase of the frame:
// frame, seconds and condition waits after the components' Update, end-of-frame
// waits after rendering. A wait entered during a frame never resumes in the
// same phase of that frame, so `co_await NextFrame()` always means "next frame".

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Routine.hpp"

namespace zt::engine {

class RoutineHost;
class Time;

struct RoutineHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0: no routine
    explicit operator bool() const { return generation != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

class Scheduler {
public:
    explicit Scheduler(const Time& time);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    bool IsRunning(RoutineHandle handle) const;
    // Destroys the routine's frame at once (or, if it is executing right now, at its
    // next suspension). Stopping a finished or unknown routine does nothing.
    void Stop(RoutineHandle handle);

    // The two resume phases of a frame.
    void ResumeFrameWaits();
    void ResumeEndOfFrame();

    std::size_t ActiveCount() const { return active_; }
    // Seconds of unscaled time until a routine is due: 0 when one resumes next frame
    // or polls a condition, infinity when none waits (or all wait on a stopped clock).
    double SecondsUntilDue() const;
    // Counts resumptions: a frame in which it moved may have changed what is shown.
    std::uint64_t Resumes() const { return resumes_; }
    const Time& GetTime() const { return time_; }

    // --- used by RoutineHost and the awaitables -------------------------------
    RoutineHandle Start(Routine::Handle root, RoutineHost* host);
    void BindHost(RoutineHost& host);
    void UnbindHost(RoutineHost& host);

    enum class WaitKind : std::uint8_t {
        None,
        NextFrame,
        EndOfFrame,
        Seconds,
        SecondsRealtime,
        Condition
    };
    using ConditionFn = bool (*)(void* context);
    void WaitFrame(std::uint32_t entry, std::coroutine_handle<> leaf, WaitKind kind);
    void WaitSeconds(std::uint32_t entry, std::coroutine_handle<> leaf, float seconds,
                     bool realtime);
    // `resumeWhen(context)` true resumes the routine; the context lives in the
    // suspended frame (the awaiter), so it stays valid for the whole wait.
    void WaitCondition(std::uint32_t entry, std::coroutine_handle<> leaf, ConditionFn resumeWhen,
                       void* context);

private:
    struct Entry {
        std::uint32_t generation = 1;
        bool alive = false;
        bool running = false;
        bool stopRequested = false;
        WaitKind wait = WaitKind::None;
        std::coroutine_handle<> root;
        std::coroutine_handle<> leaf;
        RoutineHost* host = nullptr;
        std::int64_t frame = 0;   // frame in which the wait began
        std::uint64_t stamp = 0;  // phase in which the wait began
        double until = 0;         // seconds waits
        ConditionFn condition = nullptr;
        void* context = nullptr;
    };

    Entry* Live(RoutineHandle handle);
    const Entry* Live(RoutineHandle handle) const;
    void BeginWait(std::uint32_t entry, std::coroutine_handle<> leaf, WaitKind kind);
    void Resume(std::uint32_t index);
    void Destroy(std::uint32_t index);
    void DetachFromHost(Entry& entry, RoutineHandle handle);
    void Compact();

    const Time& time_;
    std::vector<Entry> slots_;
    std::vector<std::uint32_t> free_;
    std::vector<RoutineHandle> order_;  // start order; dead handles dropped after each phase
    std::vector<RoutineHost*> hosts_;
    std::size_t active_ = 0;
    std::uint64_t stamp_ = 0;
    std::uint64_t resumes_ = 0;
    bool inPhase_ = false;
};

}  // namespace zt::engine
