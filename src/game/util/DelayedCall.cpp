/*
 * Turns a wait plus an action into a routine started on the host. The public methods differ only
 * in the arguments they pass to two coroutines: Delay waits once, Condition polls each frame. Both
 * consult Alive before acting, since host or guard may be on their way out by the time the wait
 * ends.
 */
#include "game/util/DelayedCall.hpp"

#include <utility>

#include "engine/Component.hpp"
#include "engine/Wait.hpp"

namespace zt::game {
namespace {

enum class WaitKind { Scaled, Realtime, Frame };

// Coroutines take their inputs as parameters (copied into the frame).
engine::Routine Delay(const engine::RoutineHost* host, WaitKind kind, float seconds,
                      DelayedCall::Action action, engine::Handle<engine::Node> guard,
                      bool guarded) {
    switch (kind) {
        case WaitKind::Scaled:
            co_await engine::Seconds(seconds);
            break;
        case WaitKind::Realtime:
            co_await engine::SecondsRealtime(seconds);
            break;
        case WaitKind::Frame:
            co_await engine::NextFrame();
            break;
    }
    // Checked after the wait, because the host or guard may have been marked for destruction
    // meanwhile. The action is then dropped silently.
    if (action && DelayedCall::Alive(*host, guard, guarded)) action();
}

// resumeWhen is the predicate result that ends the wait: true for WaitUntil, false for WaitWhile.
// If the first test already gives it, the action runs without waiting a frame.
engine::Routine Condition(const engine::RoutineHost* host, DelayedCall::Predicate condition,
                          bool resumeWhen, DelayedCall::Action action,
                          engine::Handle<engine::Node> guard, bool guarded) {
    for (;;) {
        // Comes before the predicate, which may itself touch the screen being destroyed.
        if (!DelayedCall::Alive(*host, guard, guarded)) co_return;
        // An empty predicate counts as met, so the action runs instead of waiting forever.
        if (!condition || condition() == resumeWhen) break;
        co_await engine::NextFrame();
    }
    if (action) action();
}

// Tells a guard that was passed in from the default empty handle. The answer is taken when the
// call is scheduled and carried along, because later a null guard could mean either "none given"
// or "destroyed".
bool IsGuarded(const engine::Handle<engine::Node>& guard) {
    return guard.Id().generation != 0;
}

}  // namespace

bool DelayedCall::Alive(const engine::RoutineHost& host, const engine::Handle<engine::Node>& guard,
                        bool guarded) {
    // Only component hosts can be asked about pending destruction; for another kind of host the
    // guard alone decides.
    if (const auto* c = dynamic_cast<const engine::Component*>(&host)) {
        if (c->IsDestroyPending() || c->GetNode().IsDestroyPending()) return false;
    }
    if (!guarded) return true;
    const engine::Node* n = guard.Get();
    return n != nullptr && !n->IsDestroyPending();
}

engine::RoutineHandle DelayedCall::After(engine::RoutineHost& host, float seconds, Action action,
                                         engine::Handle<engine::Node> guard) {
    const bool guarded = IsGuarded(guard);
    return host.StartRoutine(
        Delay(&host, WaitKind::Scaled, seconds, std::move(action), guard, guarded));
}

engine::RoutineHandle DelayedCall::AfterRealtime(engine::RoutineHost& host, float seconds,
                                                 Action action,
                                                 engine::Handle<engine::Node> guard) {
    const bool guarded = IsGuarded(guard);
    return host.StartRoutine(
        Delay(&host, WaitKind::Realtime, seconds, std::move(action), guard, guarded));
}

engine::RoutineHandle DelayedCall::NextFrame(engine::RoutineHost& host, Action action,
                                             engine::Handle<engine::Node> guard) {
    const bool guarded = IsGuarded(guard);
    return host.StartRoutine(Delay(&host, WaitKind::Frame, 0, std::move(action), guard, guarded));
}

engine::RoutineHandle DelayedCall::WaitUntil(engine::RoutineHost& host, Predicate condition,
                                             Action action, engine::Handle<engine::Node> guard) {
    const bool guarded = IsGuarded(guard);
    return host.StartRoutine(
        Condition(&host, std::move(condition), true, std::move(action), guard, guarded));
}

engine::RoutineHandle DelayedCall::WaitWhile(engine::RoutineHost& host, Predicate condition,
                                             Action action, engine::Handle<engine::Node> guard) {
    const bool guarded = IsGuarded(guard);
    return host.StartRoutine(
        Condition(&host, std::move(condition), false, std::move(action), guard, guarded));
}

}  // namespace zt::game
