#pragma once
// A countdown authors wire to events: Play starts a count of `duration`
// seconds that raises OnTimerStart at once and OnTimerEnd when it runs out (or,
// after a Pause, at its next step). Both counting methods follow the game's
// scaled clock, so a count stands still while the game's time is stopped: the
// frame method adds up scaled frame steps, the clock method (unscaledTime)
// compares the scaled clock with where it stood at the start.
// The count is a routine of the timer and dies with it.

#include "engine/Component.hpp"
#include "engine/Event.hpp"
#include "engine/Routine.hpp"
#include "engine/Scheduler.hpp"

namespace zt::game {

class Timer : public engine::Component {
public:
    float duration = 1.0f;
    bool unscaledTime = false;

    engine::Event<float> OnTimerStart;
    engine::Event<> OnTimerPause;
    engine::Event<float> OnTimerEnd;
    engine::Event<>& OnStop() { return onStop_; }

    // Starts a new count (a count already running is replaced).
    void Play();
    // Ends the running count at its next step, which raises OnTimerEnd.
    void Pause();
    // Ends the count now without OnTimerEnd; raises OnStop when asked. Once
    // stopped, further stops do nothing until the next Play.
    void Stop(bool callEvent);
    void SetDuration(float value) { duration = value; }

    bool Stopped() const { return stopped_; }
    bool Counting() const { return count_; }
    bool IsRunning() const { return engine::RoutineHost::IsRunning(currentRoutine_); }
    // The count's clock: seconds counted (frame method) or the clock reading.
    float Value() const { return timer_; }

private:
    engine::Routine CountFrames();
    engine::Routine CountClock();

    engine::Event<> onStop_;
    bool count_ = false;
    float timer_ = 0;
    engine::RoutineHandle currentRoutine_;
    bool stopped_ = true;
};

}  // namespace zt::game
