#pragma once
// One-off callbacks after a wait, for screen code that needs "in 0.5 s do X"
// or "once Y holds do X" without writing a routine. Each runs as a routine of
// the given host (a component of the screen), so it dies with the host; with a
// guard node it also gives up as soon as that node is destroyed or about to be
// (destruction is deferred to the end of the frame). Either way a callback never
// reaches into a destroyed screen. The returned handle stops it early through
// host.StopRoutine.

#include <functional>

#include "engine/Handle.hpp"
#include "engine/Node.hpp"
#include "engine/RoutineHost.hpp"
#include "engine/Scheduler.hpp"

namespace zt::game {

class DelayedCall {
public:
    using Action = std::function<void()>;
    using Predicate = std::function<bool()>;

    // After `seconds` of scaled time (frozen while the game's time is stopped).
    static engine::RoutineHandle After(engine::RoutineHost& host, float seconds, Action action,
                                       engine::Handle<engine::Node> guard = {});
    // After `seconds` of real time.
    static engine::RoutineHandle AfterRealtime(engine::RoutineHost& host, float seconds,
                                               Action action,
                                               engine::Handle<engine::Node> guard = {});
    static engine::RoutineHandle NextFrame(engine::RoutineHost& host, Action action,
                                           engine::Handle<engine::Node> guard = {});
    // Tests the condition now and then once a frame; runs the action when it holds.
    static engine::RoutineHandle WaitUntil(engine::RoutineHost& host, Predicate condition,
                                           Action action, engine::Handle<engine::Node> guard = {});
    // The same while the condition holds, then the action.
    static engine::RoutineHandle WaitWhile(engine::RoutineHost& host, Predicate condition,
                                           Action action, engine::Handle<engine::Node> guard = {});

    // Whether a host and its guard are still there to act on.
    static bool Alive(const engine::RoutineHost& host, const engine::Handle<engine::Node>& guard,
                      bool guarded);
};

}  // namespace zt::game
