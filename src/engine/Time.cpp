/*
 * Advances the frame clocks: a negative or non-finite step counts as zero, a long one is cut, and
 * the frame is counted either way.
 */
#include "engine/Time.hpp"

#include <cmath>

namespace zt::engine {

void Time::Advance(float rawDeltaTime) {
    float dt = std::isfinite(rawDeltaTime) && rawDeltaTime > 0 ? rawDeltaTime : 0.0f;
    if (dt > kMaxDeltaTime) dt = kMaxDeltaTime;
    unscaledDeltaTime_ = dt;
    // Holding stops time_ but leaves timeScale_ untouched.
    deltaTime_ = held_ ? 0.0f : dt * timeScale_;
    unscaledTime_ += static_cast<double>(unscaledDeltaTime_);
    time_ += static_cast<double>(deltaTime_);
    ++frameCount_;
}

void Time::SetTimeScale(float scale) {
    if (!std::isfinite(scale) || scale < 0) return;
    timeScale_ = scale;
}

}  // namespace zt::engine
