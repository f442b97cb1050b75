/*
 * Runs a count as a routine that checks count_ and the time each frame. Play picks the counting
 * method, Pause lets the routine finish by itself, and Stop ends it from outside.
 */
#include "game/util/Timer.hpp"

#include "engine/EngineLoop.hpp"
#include "engine/Wait.hpp"

namespace zt::game {

void Timer::Play() {
    stopped_ = false;
    if (currentRoutine_) StopRoutine(currentRoutine_);
    currentRoutine_ = {};
    const engine::RoutineHandle h = StartRoutine(unscaledTime ? CountClock() : CountFrames());
    // A count of no length has already ended (and its end may have started another).
    if (engine::RoutineHost::IsRunning(h)) currentRoutine_ = h;
}

void Timer::Pause() {
    count_ = false;
    OnTimerPause.Invoke();
}

void Timer::Stop(bool callEvent) {
    // A count that ran out leaves stopped_ false, so the first Stop after it still takes effect.
    if (stopped_) return;
    stopped_ = true;
    count_ = false;
    if (currentRoutine_) StopRoutine(currentRoutine_);
    currentRoutine_ = {};
    if (callEvent) onStop_.Invoke();
}

engine::Routine Timer::CountFrames() {
    timer_ = 0;
    count_ = true;
    OnTimerStart.Invoke(duration);
    while (count_ && timer_ < duration) {
        // With duration 1 and steps of 0.4, timer_ goes 0.4, 0.8, 1.2 and the loop ends.
        timer_ += Engine().GetTime().DeltaTime();
        co_await engine::NextFrame();
    }
    count_ = false;
    // Cleared before the event, so a handler that calls Play does not stop the routine raising it.
    currentRoutine_ = {};
    OnTimerEnd.Invoke(duration);
}

engine::Routine Timer::CountClock() {
    const auto clock = [this] { return static_cast<float>(Engine().GetTime().TimeSinceStart()); };
    const float start = clock();
    timer_ = start;
    count_ = true;
    OnTimerStart.Invoke(duration);
    while (count_ && timer_ - start < duration) {
        timer_ = clock();
        co_await engine::NextFrame();
    }
    count_ = false;
    currentRoutine_ = {};
    OnTimerEnd.Invoke(duration);
}

}  // namespace zt::game
