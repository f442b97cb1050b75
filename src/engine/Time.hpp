#pragma once
#include <cstdint>

namespace zt::engine {

// The frame clock. The frame loop advances it once per frame; tests step it
// with a fixed dt. Scaled values freeze while the time scale is 0.
class Time {
public:
    // Longest step one frame may take: after a stall (debugger, window drag)
    // the game moves on by this much instead of jumping ahead.
    static constexpr float kMaxDeltaTime = 1.0f / 3.0f;

    void Advance(float rawDeltaTime);

    float DeltaTime() const { return deltaTime_; }
    float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
    // Seconds since start: scaled and real.
    double TimeSinceStart() const { return time_; }
    double UnscaledTimeSinceStart() const { return unscaledTime_; }
    std::int64_t FrameCount() const { return frameCount_; }

    float TimeScale() const { return timeScale_; }
    // Negative or non-finite scales are refused (the scale stays as it was).
    void SetTimeScale(float scale);

    // The player's "animations off": tweens, show/hide clips and camera shots
    // jump to their end (their completion still runs) instead of playing.
    bool ReduceMotion() const { return reduceMotion_; }
    // A freeze on top of the scale (a tester's photo pause): releasing it
    // leaves whatever scale the game set meanwhile, a stopped clock included.
    bool Held() const { return held_; }
    void SetHeld(bool on) { held_ = on; }
    void SetReduceMotion(bool on) { reduceMotion_ = on; }

private:
    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    double time_ = 0;
    double unscaledTime_ = 0;
    std::int64_t frameCount_ = 0;
    float timeScale_ = 1;
    bool reduceMotion_ = false;
    bool held_ = false;
};

}  // namespace zt::engine
