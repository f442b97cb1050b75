#include "engine/RoutineHost.hpp"

#include <algorithm>

#include "base/Log.hpp"

namespace zt::engine {

RoutineHost::~RoutineHost() {
    StopAllRoutines();
    if (scheduler_ != nullptr) scheduler_->UnbindHost(*this);
}

void RoutineHost::BindScheduler(Scheduler& scheduler) {
    if (scheduler_ == &scheduler) return;
    if (scheduler_ != nullptr) {
        StopAllRoutines();
        scheduler_->UnbindHost(*this);
    }
    scheduler_ = &scheduler;
    scheduler.BindHost(*this);
}

RoutineHandle RoutineHost::StartRoutine(Routine routine) {
    if (!routine.Valid()) return {};
    if (scheduler_ == nullptr) {
        zt::Log::Error("StartRoutine: the host has no scheduler; the routine is dropped");
        return {};
    }
    return scheduler_->Start(routine.Release(), this);
}

void RoutineHost::StopRoutine(RoutineHandle handle) {
    if (scheduler_ == nullptr) return;
    // Only our own routines: a stale handle from another host is ignored.
    if (std::find(routines_.begin(), routines_.end(), handle) == routines_.end()) return;
    scheduler_->Stop(handle);
}

void RoutineHost::StopAllRoutines() {
    if (scheduler_ == nullptr) return;
    // Each Stop removes the handle from the list (even for a routine that is
    // executing and will be freed at its next suspension).
    while (!routines_.empty()) scheduler_->Stop(routines_.back());
}

bool RoutineHost::IsRunning(RoutineHandle handle) const {
    return scheduler_ != nullptr && scheduler_->IsRunning(handle);
}

void RoutineHost::Forget(RoutineHandle handle) {
    auto it = std::find(routines_.begin(), routines_.end(), handle);
    if (it != routines_.end()) {
        *it = routines_.back();
        routines_.pop_back();
    }
}

void RoutineHost::SchedulerGone() {
    routines_.clear();
    scheduler_ = nullptr;
}

}  // namespace zt::engine
