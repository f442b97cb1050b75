#pragma once
// The flow's states without a screen: the splash's decision, erasing the saved
// game, unlocking everything. Each fires its trigger at once.

#include "game/flow/FSM_Base.hpp"

namespace zt::game {

class State_Splash final : public FSM_Base {
public:
    void OnStateEnter(engine::Animator& machine, const engine::AnimatorStateInfo& info,
                      int layerIndex) override;
};

class State_Reset final : public FSM_Base {
public:
    void OnStateEnter(engine::Animator& machine, const engine::AnimatorStateInfo& info,
                      int layerIndex) override;
};

class State_Unlock final : public FSM_Base {
public:
    void OnStateEnter(engine::Animator& machine, const engine::AnimatorStateInfo& info,
                      int layerIndex) override;
};

}  // namespace zt::game
