#pragma once
// What the game does while its window is not in front: the music ducks and the
// game clock stops (a level's timer, scaled waits and tweens); both come back as
// they were when the window does. Popups and fades run on unscaled time, so
// nothing waits on the stopped clock.

namespace zt::engine {
class Time;
}

namespace zt::game {

class AudioManager;

class FocusPause {
public:
    static constexpr float kDuckedMusic = 0.2f;  // linear, of the music group

    // Both ignore a repeat; `audio` may be null (a silent run).
    void Lose(engine::Time& time, AudioManager* audio);
    void Regain(engine::Time& time, AudioManager* audio);
    bool Paused() const { return paused_; }

private:
    bool paused_ = false;
    float timeScale_ = 1;  // what the clock ran at before
};

}  // namespace zt::game
