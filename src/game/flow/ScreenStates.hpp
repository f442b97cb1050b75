#pragma once
// The flow's screen states: world map, region map, level, intro, outro, credits.
// Here each one sets the cross-screen facts and leaves on its view's events; the
// screens' own sequences live with their screens.

#include <cstdint>

#include "engine/Scheduler.hpp"
#include "game/flow/ScreenState.hpp"
#include "game/flow/ScreenViews.hpp"

namespace zt::game {

class State_WorldMap final : public ScreenState<View_WorldMap> {
public:
    void TransitionRegionMap();
    void TransitionIntro();
    void TransitionOutro();
    void TransitionReset();
    void TransitionUnlock();
    void TransitionCredits();

    // The camera flies to the region to play next (with the unlock sound and
    // particles when it celebrates one), then its popup opens.
    void FocusRegion(bool unlock);
    // The game is complete: the outro.
    void EndGame();
    void RegionSelectedAuto(ERegionType region);
    void CompleteWorldMapTutorial();
    bool TutorialCompleted() const { return tutorialCompleted_; }
    void OnStateEnter(engine::Animator& machine, const engine::AnimatorStateInfo& info,
                      int layerIndex) override;

protected:
    void Initialize(ApplicationController& controller, View_WorldMap& view) override;
    void Finish() override;

private:
    void LeaveWithMusicStopped(std::int32_t trigger);
    // After the splash: its picture over the map darkens to black first.
    void SplashHandover(ApplicationController& controller, View_WorldMap& view);
    void Init(ApplicationController& controller, View_WorldMap& view);
    void Land(ApplicationController& controller, View_WorldMap& view);
    // The celebration is under way: a quit from here on does not repeat it.
    void ClearCompletedRegion();

    bool tutorialCompleted_ = false;
    bool splashPending_ = false;
    bool dialoguePlaying_ = false;
    int visit_ = 0;  // what a late completion checks: is it still the visit that asked?
    engine::RoutineHandle wait_;
    engine::Connection splashCover_;
    engine::Connection revealed_;
};

class State_RegionMap final : public ScreenState<View_RegionMap> {
protected:
    void Initialize(ApplicationController& controller, View_RegionMap& view) override;

private:
    void LeaveWithMusicStopped(std::int32_t trigger);
};

class State_Game final : public ScreenState<View_Game> {
protected:
    void Initialize(ApplicationController& controller, View_Game& view) override;

private:
    // Music and ambience both stop as the level is left.
    void LeaveWithMusicStopped(std::int32_t trigger);
};

// Back where the player came from: the region map when that was the last
// screen, the world map otherwise.
void LeaveToLastScreen(FSM_Base& state, ApplicationController& controller);

// Stops the music and/or ambience channels if music is playing.
void StopChannels(ApplicationController* controller, bool music, bool ambient);

// The intro and outro answer their cinematic's black and white steps with the
// cover (sequences hosted on the view, so they end with its scene) and leave on
// white, or at once on the skip.
class State_Intro final : public ScreenState<View_Intro> {
public:
    static constexpr float kSplashHandOff = 0.5f;
    void IntroSeen();

protected:
    void Initialize(ApplicationController& controller, View_Intro& view) override;
    void Finish() override;
};

class State_Outro final : public ScreenState<View_Outro> {
public:
    static constexpr float kFinalPictureTime = 1.5f;
    void OutroSeen();

protected:
    void Initialize(ApplicationController& controller, View_Outro& view) override;
    void Finish() override;
};

class State_Credits final : public ScreenState<View_Credits> {
public:
    static constexpr float kShowTime = 3.0f;

protected:
    void Initialize(ApplicationController& controller, View_Credits& view) override;
    void Finish() override;

private:
    engine::RoutineHandle wait_;
};

}  // namespace zt::game
