/*
 * Plays one attempt by counting moves or seconds against three star thresholds. A counted turn, a
 * clock frame or a boost changes the used amount and then runs the same check, which tests the
 * path, moves the stars and raises the events. On a timed level the first turn starts the clock,
 * and the frames that follow do the counting and checking.
 */
#include "rules/play/LevelAttempt.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "rules/board/LevelSolver.hpp"
#include "rules/core/Utils.hpp"

namespace zt::game {
namespace {

constexpr auto kMaxInt = std::numeric_limits<std::int32_t>::max();
constexpr auto kMinInt = std::numeric_limits<std::int32_t>::min();

std::int32_t Clamp(std::int64_t v) {
    return v > kMaxInt ? kMaxInt : v < kMinInt ? kMinInt : static_cast<std::int32_t>(v);
}

// Truncation toward zero, saturating instead of overflowing.
std::int32_t ToInt(float v) {
    // 2^31 is exact as a float while kMaxInt is not, and casting a value outside the integer range
    // would be undefined.
    if (v >= 2147483648.0f) return kMaxInt;
    if (v <= -2147483648.0f) return kMinInt;
    return static_cast<std::int32_t>(v);
}

}  // namespace

// A limit of 10 gives 12.5, rounded up to 13, then 14.3, rounded up to 15: {15, 13, 10}.
std::array<std::int32_t, 3> GetLevelStarThresholds(std::int32_t limitValue) {
    // Single precision on purpose: the thresholds players see were tuned with it.
    const std::int32_t t1 = ToInt(std::ceil(static_cast<float>(limitValue) * 1.25f));
    const std::int32_t t0 = ToInt(std::ceil(static_cast<float>(t1) * 1.1f));
    return {t0, t1, limitValue};
}

std::int32_t GetLevelGameOverLimit(std::int32_t limitValue) {
    return GetLevelStarThresholds(limitValue)[0];
}

LevelAttempt::LevelAttempt(const LevelData& level)
    : currentTiles_(level.Tiles()),
      currentLimit_(level.limit),
      activeDimensions_(level.activeDimensions),
      starThresholds_(GetLevelStarThresholds(level.limitValue)) {}

bool LevelAttempt::CanRotate(Int2 cell) const {
    return currentTiles_.Contains(cell) && Utils::IsTurnable(currentTiles_.At(cell).tile) &&
           Utils::IsBetween(cell, {0, 0}, activeDimensions_);
}

void LevelAttempt::RotateTile(Int2 cell) {
    if (!CanRotate(cell)) return;
    TileData& tile = currentTiles_.At(cell);
    tile.orientation = Utils::Next(tile.orientation, 1);
    if (currentLimit_ == ELimit::Moves) {
        currentLimitValue_ = Clamp(std::int64_t{currentLimitValue_} + 1);
        UpdateResolution();
    } else if (!timerRunning_) {
        // A timed level's clock starts with the first turn; the clock's next
        // frame does the checking.
        PlaySound.Invoke(AttemptSound::TIME_BAR_START);
        StartTimer();
    }
}

void LevelAttempt::StartTimer() {
    timerRunning_ = true;
    timerFirstFrame_ = true;
}

void LevelAttempt::StopTimer() {
    timerRunning_ = false;
    timerFirstFrame_ = false;
}

void LevelAttempt::Tick(float scaledDeltaTime) {
    if (!timerRunning_) return;
    if (timerFirstFrame_) {
        timerFirstFrame_ = false;
        return;
    }
    if (!isPause_) {
        timeElapsed_ += std::isfinite(scaledDeltaTime) ? scaledDeltaTime : 0.0f;
        currentLimitValue_ = ToInt(timeElapsed_);
    }
    UpdateResolution();
}

double LevelAttempt::SecondsUntilClockChanges() const {
    if (!timerRunning_ || isPause_) return std::numeric_limits<double>::infinity();
    if (timerFirstFrame_) return 0;
    const double t = static_cast<double>(timeElapsed_);
    // At 3.25 seconds this gives 0.75, the time left until 4.
    return std::max(0.0, std::floor(t) + 1.0 - t);
}

void LevelAttempt::UseBoost(std::int32_t boostValue) {
    currentLimitValue_ = Clamp(std::int64_t{currentLimitValue_} - boostValue);
    // Raising the stored remainder keeps the countdown in step: with t[0] at 15 and 12 used, a
    // boost of 5 lifts it from 3 to 8, so the sound returns at 7 rather than at 2.
    oldRemainingLimit_ = Clamp(std::int64_t{starThresholds_[0]} - currentLimitValue_);
    // Tick rebuilds the used amount from the elapsed time, so without this the next counted frame
    // would undo the boost.
    if (currentLimit_ == ELimit::Time) timeElapsed_ -= static_cast<float>(boostValue);
    UpdateResolution();
}

void LevelAttempt::UpdateResolution() {
    if (LevelSolver::IsSolved(currentTiles_, primaryPath_, secondaryPath_)) {
        // Checked before the stars, so the move that completes the path never
        // costs a star.
        StopTimer();
        // Members are still used after this call and after LevelFailed, so a handler must not
        // destroy the attempt.
        LevelCompleted.Invoke();
    } else if (currentStars_ >= 1 &&
               currentLimitValue_ >= starThresholds_[static_cast<std::size_t>(currentStars_ - 1)]) {
        // With {15, 13, 10} the third star goes at 10 used, the second at 13 and the last at 15.
        --currentStars_;  // at most one star lost per check
        SetStars.Invoke(currentStars_);
        if (currentStars_ == 0) {
            StopTimer();
            LevelFailed.Invoke();
        }
    } else {
        // A boost that lowered the used amount wins stars back, even from zero.
        while (currentStars_ < 3 &&
               currentLimitValue_ < starThresholds_[static_cast<std::size_t>(currentStars_)]) {
            // currentStars_ indexes the threshold of the next star: at 9 used with {15, 13, 10},
            // zero stars climb to three.
            ++currentStars_;
            SetStars.Invoke(currentStars_);
        }
    }

    if (currentLimit_ == ELimit::Time) {
        const std::int32_t remaining = Clamp(std::int64_t{starThresholds_[0]} - currentLimitValue_);
        // Negative means no remainder is stored yet, so the first check records it without a
        // sound.
        if (oldRemainingLimit_ < 0) {
            oldRemainingLimit_ = remaining;
        } else if (remaining < oldRemainingLimit_) {
            oldRemainingLimit_ = remaining;
            if (remaining <= 10) PlaySound.Invoke(AttemptSound::TIME_COUNTDOWN);
        }
    }
    UpdateLimitValue.Invoke(currentLimitValue_);
}

}  // namespace zt::game
