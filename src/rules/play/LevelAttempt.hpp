#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "base/Event.hpp"
#include "base/Int2.hpp"
#include "rules/core/Enums.hpp"
#include "rules/core/LevelData.hpp"
#include "rules/core/TileGrid.hpp"

namespace zt::game {

// t[2] = L, t[1] = ceil(L * 1.25), t[0] = ceil(t[1] * 1.1), in single precision.
// The attempt keeps 3 stars while the used amount is below t[2], 2 below t[1],
// 1 below t[0], and fails at t[0].
std::array<std::int32_t, 3> GetLevelStarThresholds(std::int32_t limitValue);

// The used amount at which an attempt fails: t[0].
std::int32_t GetLevelGameOverLimit(std::int32_t limitValue);

enum class AttemptSound { TIME_BAR_START, TIME_COUNTDOWN };

// One attempt at a level, without any presentation: the grid the player turns,
// the moves or seconds used, the stars still held, and the moment the path is
// complete or the attempt fails. Constructing it starts the attempt.
class LevelAttempt {
public:
    explicit LevelAttempt(const LevelData& level);

    Event<> LevelCompleted;
    Event<> LevelFailed;
    Event<std::int32_t> SetStars;
    Event<std::int32_t> UpdateLimitValue;
    Event<AttemptSound> PlaySound;

    // Whether the board would let the player turn this cell: a turnable piece
    // inside the active area.
    bool CanRotate(Int2 cell) const;

    // The player turned the piece at `cell` a quarter turn clockwise. Cells the
    // board would refuse change nothing and are not counted.
    void RotateTile(Int2 cell);

    // The clock of a Time level. StartTimer arms it; the first Tick after that
    // counts nothing.
    void StartTimer();
    void StopTimer();
    bool IsTimerRunning() const { return timerRunning_; }

    // One frame of the running clock, with the frame's scaled time step.
    void Tick(float scaledDeltaTime);
    // Scaled seconds until the running clock shows another second (infinity
    // while it stands), so a still window wakes for it.
    double SecondsUntilClockChanges() const;

    // While paused the clock does not advance, but each frame still checks the path.
    void SetPause(bool paused) { isPause_ = paused; }
    bool IsPaused() const { return isPause_; }

    // Gives back one boost's worth of the limit (the spending side is elsewhere).
    void UseBoost(std::int32_t boostValue);

    // Checks the path, adjusts the stars and reports the used amount.
    void UpdateResolution();

    const TileGrid& CurrentTiles() const { return currentTiles_; }
    std::int32_t CurrentLimitValue() const { return currentLimitValue_; }
    std::int32_t CurrentStars() const { return currentStars_; }
    float TimeElapsed() const { return timeElapsed_; }
    const std::vector<Int2>& PrimaryPath() const { return primaryPath_; }
    const std::vector<Int2>& SecondaryPath() const { return secondaryPath_; }
    const std::array<std::int32_t, 3>& StarThresholds() const { return starThresholds_; }
    ELimit Limit() const { return currentLimit_; }
    Int2 ActiveDimensions() const { return activeDimensions_; }

private:
    TileGrid currentTiles_;
    ELimit currentLimit_;
    Int2 activeDimensions_;
    std::int32_t currentLimitValue_ = 0;
    float timeElapsed_ = 0.0f;
    bool timerRunning_ = false;
    bool timerFirstFrame_ = false;  // the clock's first frame is not counted
    bool isPause_ = false;
    std::int32_t currentStars_ = 3;
    std::array<std::int32_t, 3> starThresholds_;
    std::vector<Int2> primaryPath_;
    std::vector<Int2> secondaryPath_;
    std::int32_t oldRemainingLimit_ = -1;
};

}  // namespace zt::game
