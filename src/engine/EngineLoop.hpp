#pragma once
// The frame driver. One Frame(rawDt) runs, in this order:
//   input and gestures (hook) -> time advance -> flow state machines
//   -> component Update -> routines waiting on frames, seconds or conditions
//   -> tweens, then animators -> LateUpdate -> render (hook)
//   -> routines waiting on end of frame -> pending destroys and scene loads.
// It owns the engine's services; scenes go first when it is destroyed, so
// every component can still reach the scheduler and the tweens while dying.

#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "base/Event.hpp"
#include "base/Random.hpp"
#include "engine/AnimatorSystem.hpp"
#include "engine/ComponentRunner.hpp"
#include "engine/Handle.hpp"
#include "engine/Physics.hpp"
#include "engine/SceneManager.hpp"
#include "engine/Scheduler.hpp"
#include "engine/Time.hpp"
#include "engine/TweenManager.hpp"
#include "engine/render/Quality.hpp"
#include "engine/ui/UiRegistry.hpp"

namespace zt::engine {

enum class FramePhase {
    Idle = 0,
    Input = 1,
    Flow = 2,
    Update = 3,
    Routines = 4,
    Animation = 5,
    LateUpdate = 6,
    Render = 7,
    EndOfFrame = 8,
    Cleanup = 9,
};

class EngineLoop {
public:
    using Hook = std::function<void()>;

    EngineLoop();
    ~EngineLoop();
    EngineLoop(const EngineLoop&) = delete;
    EngineLoop& operator=(const EngineLoop&) = delete;

    void Frame(float rawDeltaTime);
    FramePhase Phase() const { return phase_; }

    void SetInputHook(Hook hook) { input_ = std::move(hook); }
    void SetRenderHook(Hook hook) { render_ = std::move(hook); }

    Time& GetTime() { return time_; }
    const Time& GetTime() const { return time_; }
    Scheduler& GetScheduler() { return scheduler_; }
    ComponentRunner& Runner() { return runner_; }
    AnimatorSystem& Animators() { return animators_; }
    TweenManager& Tweens() { return tweens_; }
    Physics& GetPhysics() { return physics_; }
    SceneManager& Scenes() { return scenes_; }
    // This engine's objects: handles resolve here, nowhere else.
    ObjectTable& Objects() { return objects_; }
    const ObjectTable& Objects() const { return objects_; }
    // The run's random source: seeded once at start (--seed), and every other
    // random sequence of the run is seeded from it, so one seed replays a run.
    zt::Random& GetRandom() { return random_; }
    ui::UiRegistry& Ui() { return ui_; }
    const ui::UiRegistry& Ui() const { return ui_; }

    // A timer that must run out while nothing moves (a long press, a voice line,
    // a clock) asks for a frame within `seconds` of unscaled time; asked anew each
    // frame, since a window with a still screen otherwise sleeps until input.
    void WakeWithin(double seconds);
    // How long the loop may sleep before the next frame: 0 while a tween runs or a
    // scene loads, else the nearest such request, timed routine or animator
    // step; infinity when nothing waits on time.
    double SecondsUntilDue() const;
    // Whether something moves by itself in the next frame (a request for a frame
    // alone is not motion: it may change nothing to draw).
    bool MovesNextFrame() const;

    // The frame loop notes each frame with input: loops that only please the eye
    // rest once the player has left the screen alone for a while.
    void NoteInput() { lastInput_ = time_.UnscaledTimeSinceStart(); }
    double SecondsSinceInput() const { return time_.UnscaledTimeSinceStart() - lastInput_; }

    // Whether the window is in front (the frame loop tells it from the platform's
    // input). FocusChanged fires on each change: the game pauses on it.
    void SetFocused(bool focused);
    bool Focused() const { return focused_; }
    zt::Event<bool> FocusChanged;

    // What canvases and effects draw at (the saved quality switch).
    void SetQuality(Quality quality);
    Quality GetQuality() const { return quality_; }

    // Deferred destruction (Node::Destroy, Component::Destroy end up here).
    void QueueDestroy(Node& node);
    void QueueDestroy(Component& component);
    void ProcessDestroys();
    // Immediate teardown with OnDisable / OnDestroy; for scene unloads.
    void DestroyNow(Node& node);

private:
    ObjectTable objects_;  // first member: destroyed after everything it numbers
    ui::UiRegistry ui_;
    zt::Random random_;
    Time time_;
    Scheduler scheduler_{time_};
    ComponentRunner runner_;
    AnimatorSystem animators_;
    TweenManager tweens_{time_, objects_};
    Physics physics_;
    std::vector<Handle<Node>> destroyNodes_, destroyNodesWork_;
    std::vector<Handle<Component>> destroyComponents_, destroyComponentsWork_;
    Hook input_, render_;
    FramePhase phase_ = FramePhase::Idle;
    bool focused_ = true;
    double wakeWithin_ = std::numeric_limits<double>::infinity();
    double lastInput_ = 0;
    Quality quality_ = Quality::High;
    SceneManager scenes_{*this};  // last member: destroyed first
};

}  // namespace zt::engine
