#pragma once
// Owner of routines. Components derive from it; long-lived objects (the
// controller) own one. Destroying the host stops all of its routines, which is
// what makes `this` captured inside a routine safe.

#include <cstddef>
#include <vector>

#include "engine/Routine.hpp"
#include "engine/Scheduler.hpp"

namespace zt::engine {

class RoutineHost {
public:
    RoutineHost() = default;
    explicit RoutineHost(Scheduler& scheduler) { BindScheduler(scheduler); }
    virtual ~RoutineHost();
    RoutineHost(const RoutineHost&) = delete;
    RoutineHost& operator=(const RoutineHost&) = delete;

    // Runs the routine up to its first suspension and returns its handle (already
    // finished if it never suspended). Without a scheduler the routine is dropped.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    bool IsRunning(RoutineHandle handle) const;
    std::size_t RoutineCount() const { return routines_.size(); }

    void BindScheduler(Scheduler& scheduler);
    Scheduler* GetScheduler() const { return scheduler_; }

private:
    friend class Scheduler;
    void Forget(RoutineHandle handle);
    void SchedulerGone();

    Scheduler* scheduler_ = nullptr;
    std::size_t schedulerSlot_ = 0;
    std::vector<RoutineHandle> routines_;
};

}  // namespace zt::engine
