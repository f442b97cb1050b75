/*
 * Runs coroutines in reusable slots and resumes them when their waits are due. Start takes over a
 * root frame and runs it to its first suspension; the wait functions then record what the
 * innermost coroutine is waiting for. ResumeFrameWaits and ResumeEndOfFrame walk order_, which
 * keeps starting order, and Resume continues the routines that are ready. Handles pair a slot
 * index with a generation, so old ones stop matching once Destroy has run. Any resume can start or
 * stop routines and make slots_ grow, so references into it must not be kept across one.
 */
#include "engine/Scheduler.hpp"

#include <algorithm>
#include <limits>

#include "engine/RoutineHost.hpp"
#include "engine/Time.hpp"

namespace zt::engine {

namespace {
// Float frame steps summed in double can fall a hair short of a float duration.
constexpr double kSecondsSlack = 1e-6;
}  // namespace

Scheduler::Scheduler(const Time& time) : time_(time) {
    slots_.reserve(64);
    order_.reserve(64);
}

Scheduler::~Scheduler() {
    // Hosts drop their handles and their scheduler pointer first, so a host that outlives the
    // scheduler does not call into it later.
    for (RoutineHost* host : hosts_) host->SchedulerGone();
    hosts_.clear();
    for (std::uint32_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i].alive) {
            slots_[i].host = nullptr;
            Destroy(i);
        }
    }
}

// Null for an empty handle, an unknown slot or an old generation. If slot 3 is freed at generation
// 1 it moves on to 2, and a handle {3, 1} no longer matches even after reuse.
Scheduler::Entry* Scheduler::Live(RoutineHandle handle) {
    if (!handle || handle.index >= slots_.size()) return nullptr;
    Entry& e = slots_[handle.index];
    return e.alive && e.generation == handle.generation ? &e : nullptr;
}

const Scheduler::Entry* Scheduler::Live(RoutineHandle handle) const {
    if (!handle || handle.index >= slots_.size()) return nullptr;
    const Entry& e = slots_[handle.index];
    return e.alive && e.generation == handle.generation ? &e : nullptr;
}

bool Scheduler::IsRunning(RoutineHandle handle) const {
    const Entry* e = Live(handle);
    // A routine asked to stop from within its own run still holds its slot, but already counts as
    // not running.
    return e != nullptr && !e->stopRequested;
}

RoutineHandle Scheduler::Start(Routine::Handle root, RoutineHost* host) {
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Entry& e = slots_[index];
    e.alive = true;
    e.running = false;
    e.stopRequested = false;
    e.wait = WaitKind::None;
    e.root = root;
    e.leaf = root;
    e.host = host;
    root.promise().scheduler = this;
    root.promise().entry = index;
    // Taken before Resume, which may finish the routine and bump the generation; the caller then
    // gets a handle that is no longer live.
    const RoutineHandle handle{index, e.generation};
    order_.push_back(handle);
    ++active_;
    // Listed before the first run, so that a routine finishing at once can be removed from its
    // host again.
    if (host != nullptr) host->routines_.push_back(handle);
    Resume(index);
    return handle;
}

void Scheduler::Stop(RoutineHandle handle) {
    Entry* e = Live(handle);
    if (e == nullptr) return;
    DetachFromHost(*e, handle);
    if (e->running) {
        // It is on the call stack right now: free it when it next suspends.
        e->stopRequested = true;
        return;
    }
    Destroy(handle.index);
}

// Clears entry.host before calling the host, so the second detach is harmless when a running
// routine is stopped and later destroyed.
void Scheduler::DetachFromHost(Entry& entry, RoutineHandle handle) {
    if (entry.host != nullptr) {
        RoutineHost* host = entry.host;
        entry.host = nullptr;
        host->Forget(handle);
    }
}

void Scheduler::Destroy(std::uint32_t index) {
    Entry& e = slots_[index];
    const RoutineHandle handle{index, e.generation};
    DetachFromHost(e, handle);
    e.alive = false;
    // Skips 0 when the counter wraps, so a live slot never has generation 0.
    if (++e.generation == 0) e.generation = 1;
    e.wait = WaitKind::None;
    e.condition = nullptr;
    e.context = nullptr;
    const std::coroutine_handle<> root = std::exchange(e.root, {});
    e.leaf = {};
    --active_;
    // Destroying the root frame destroys the child frames it holds. Their
    // destructors may start or stop other routines, so `e` is not used after this.
    if (root) root.destroy();
    // Released last, so a routine started by those destructors cannot take this slot while its old
    // frame is still being destroyed.
    free_.push_back(index);
}

void Scheduler::Resume(std::uint32_t index) {
    ++resumes_;
    std::coroutine_handle<> leaf;
    {
        Entry& e = slots_[index];
        e.wait = WaitKind::None;
        e.running = true;
        // The leaf is the innermost waiting coroutine, not the root. When a child finishes, its
        // parent carries on within the same resume call.
        leaf = e.leaf;
    }
    leaf.resume();
    Entry& e = slots_[index];  // slots_ may have grown meanwhile
    e.running = false;
    if (e.stopRequested || e.root.done()) Destroy(index);
}

// The frame number keeps ResumeFrameWaits from ending a wait in the frame it began; the stamp does
// the same for one end-of-frame pass.
void Scheduler::BeginWait(std::uint32_t entry, std::coroutine_handle<> leaf, WaitKind kind) {
    Entry& e = slots_[entry];
    e.wait = kind;
    e.leaf = leaf;
    e.frame = time_.FrameCount();
    e.stamp = stamp_;
}

void Scheduler::WaitFrame(std::uint32_t entry, std::coroutine_handle<> leaf, WaitKind kind) {
    BeginWait(entry, leaf, kind);
}

void Scheduler::WaitSeconds(std::uint32_t entry, std::coroutine_handle<> leaf, float seconds,
                            bool realtime) {
    BeginWait(entry, leaf, realtime ? WaitKind::SecondsRealtime : WaitKind::Seconds);
    const double now = realtime ? time_.UnscaledTimeSinceStart() : time_.TimeSinceStart();
    const double span = seconds > 0 ? static_cast<double>(seconds) : 0.0;  // NaN -> 0
    slots_[entry].until = now + span;
}

// The context is a plain pointer handed to the predicate at each check, so what it points to must
// outlive the wait.
void Scheduler::WaitCondition(std::uint32_t entry, std::coroutine_handle<> leaf,
                              ConditionFn resumeWhen, void* context) {
    BeginWait(entry, leaf, WaitKind::Condition);
    slots_[entry].condition = resumeWhen;
    slots_[entry].context = context;
}

// Real seconds until some routine needs a frame: 0 when one must be checked each frame, infinity
// when no wait can come due by itself.
double Scheduler::SecondsUntilDue() const {
    constexpr double kNever = std::numeric_limits<double>::infinity();
    double due = kNever;
    for (const RoutineHandle handle : order_) {
        const Entry* e = Live(handle);
        if (e == nullptr) continue;
        if (e->stopRequested) return 0;
        switch (e->wait) {
            case WaitKind::Seconds: {
                // Game time stands still while held or scaled to nothing.
                const double scale = time_.Held() ? 0.0 : static_cast<double>(time_.TimeScale());
                // Game time is converted to real time: with 2 game seconds left at scale 0.5, the
                // wait is due in 4 real seconds.
                if (scale > 0) due = std::min(due, (e->until - time_.TimeSinceStart()) / scale);
                break;
            }
            case WaitKind::SecondsRealtime:
                due = std::min(due, e->until - time_.UnscaledTimeSinceStart());
                break;
            case WaitKind::None:
            case WaitKind::NextFrame:
            case WaitKind::EndOfFrame:
            case WaitKind::Condition:
                return 0;
        }
    }
    return std::max(0.0, due);
}

void Scheduler::ResumeFrameWaits() {
    // A nested call from inside a routine does nothing; otherwise its Compact would shift order_
    // under the outer loop.
    if (inPhase_) return;
    inPhase_ = true;
    ++stamp_;
    const std::int64_t frame = time_.FrameCount();
    const std::size_t count = order_.size();  // routines started meanwhile wait for the next frame
    for (std::size_t k = 0; k < count; ++k) {
        const RoutineHandle handle = order_[k];
        Entry* e = Live(handle);
        if (e == nullptr || e->running || e->stopRequested || e->frame >= frame) continue;
        bool ready = false;
        switch (e->wait) {
            case WaitKind::NextFrame:
                ready = true;
                break;
            case WaitKind::Seconds:
                ready = time_.TimeSinceStart() + kSecondsSlack >= e->until;
                break;
            case WaitKind::SecondsRealtime:
                ready = time_.UnscaledTimeSinceStart() + kSecondsSlack >= e->until;
                break;
            case WaitKind::Condition:
                // The predicate may also start routines and make slots_ grow, so `e` is not used
                // afterwards, only the handle.
                ready = e->condition(e->context);
                // The predicate may have stopped this very routine.
                if (Live(handle) == nullptr) continue;
                break;
            case WaitKind::None:
            case WaitKind::EndOfFrame:
                break;
        }
        if (ready) Resume(handle.index);
    }
    Compact();
    inPhase_ = false;
}

void Scheduler::ResumeEndOfFrame() {
    if (inPhase_) return;
    inPhase_ = true;
    const std::uint64_t stamp = ++stamp_;
    const std::size_t count = order_.size();
    for (std::size_t k = 0; k < count; ++k) {
        const RoutineHandle handle = order_[k];
        Entry* e = Live(handle);
        if (e == nullptr || e->running || e->stopRequested) continue;
        // A wait begun during this pass carries the current stamp and is left for the next one. At
        // stamp 8, a wait stamped 7 resumes and one stamped 8 does not.
        if (e->wait == WaitKind::EndOfFrame && e->stamp < stamp) Resume(handle.index);
    }
    Compact();
    inPhase_ = false;
}

// Stopped routines stay in order_ until a pass ends, which keeps the loop positions stable;
// erase_if preserves the order of the rest.
void Scheduler::Compact() {
    std::erase_if(order_, [this](RoutineHandle h) { return Live(h) == nullptr; });
}

void Scheduler::BindHost(RoutineHost& host) {
    host.schedulerSlot_ = hosts_.size();
    hosts_.push_back(&host);
}

void Scheduler::UnbindHost(RoutineHost& host) {
    const std::size_t slot = host.schedulerSlot_;
    if (slot >= hosts_.size() || hosts_[slot] != &host) return;
    // The last host fills the gap and learns its new slot, so removal needs no search. If the host
    // is itself the last, this changes nothing before the pop.
    hosts_[slot] = hosts_.back();
    hosts_[slot]->schedulerSlot_ = slot;
    hosts_.pop_back();
}

}  // namespace zt::engine
