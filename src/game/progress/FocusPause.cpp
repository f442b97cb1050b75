/*
 * Stops the game clock and ducks the music once per loss of focus, with paused_ pairing that loss
 * with one return.
 */
#include "game/progress/FocusPause.hpp"

#include "engine/Time.hpp"
#include "game/audio/AudioManager.hpp"

namespace zt::game {

void FocusPause::Lose(engine::Time& time, AudioManager* audio) {
    if (paused_) return;
    paused_ = true;
    // If the clock already stood still, 0 is remembered and Regain leaves it stopped.
    timeScale_ = time.TimeScale();
    time.SetTimeScale(0.0f);
    if (audio != nullptr) audio->SetMusicVolume(kDuckedMusic);
}

void FocusPause::Regain(engine::Time& time, AudioManager* audio) {
    if (!paused_) return;
    paused_ = false;
    // A clock someone set going meanwhile is theirs to keep.
    if (time.TimeScale() == 0.0f) time.SetTimeScale(timeScale_);
    if (audio != nullptr) audio->SetMusicVolume(1.0f);
}

}  // namespace zt::game
