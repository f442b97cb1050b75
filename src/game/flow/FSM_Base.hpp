#pragma once
// Base of every flow state. The machine enters, updates and leaves it; the state
// never changes screen by itself but sets a named trigger and lets the graph
// decide. Screen states leave through Leave(), which covers the screen first.
// One object serves its state for the machine's whole life and keeps its fields
// between visits; each entry re-initialises what it needs.

#include <cstdint>
#include <string>

#include "engine/Event.hpp"
#include "engine/StateBehaviour.hpp"

namespace zt::game {

class ApplicationController;

class FSM_Base : public engine::StateBehaviour {
public:
    void OnStateEnter(engine::Animator& machine, const engine::AnimatorStateInfo& info,
                      int layerIndex) override;
    void OnStateUpdate(engine::Animator& machine, const engine::AnimatorStateInfo& info,
                       int layerIndex) override;
    void OnStateExit(engine::Animator& machine, const engine::AnimatorStateInfo& info,
                     int layerIndex) override;

    // The device's back key, when the current view did not take it. Nothing here.
    virtual void ActionKeyEscape() {}
    // Loaders are invisible to the controller's previous state.
    virtual bool IsSceneLoader() const { return false; }

    void TriggerDefaultTransition() { GoForward(); }
    void GoForward();
    void GoBack();
    void GoGame();
    void GoWorldMap();
    void GoRegionMap();
    void GoIntro();
    void GoReset();
    void GoOutro();
    void GoUnlock();
    void GoRepeat();
    void GoCredits();

    // The graph's name of this state (set when the graph is installed).
    const std::string& StateName() const { return stateName_; }
    void SetStateName(std::string name) { stateName_ = std::move(name); }
    engine::Animator* Machine() const { return m_FSM; }
    // The controller whose flow this state serves (set when the graph is installed).
    void SetController(ApplicationController* controller) { controller_ = controller; }

    // Covers the screen with the controller's black fader, then sets the trigger.
    void Leave(std::int32_t trigger);
    // Whether a covered exit is under way (set by Leave, cleared on entry).
    bool IsLeaving() const { return pendingExit_.Connected(); }

protected:
    ApplicationController* Controller() const { return controller_; }
    void Set(std::int32_t trigger);

    engine::Animator* m_FSM = nullptr;

private:
    std::string stateName_;
    engine::Connection pendingExit_;
    ApplicationController* controller_ = nullptr;
};

}  // namespace zt::game
