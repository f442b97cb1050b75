/*
 * Connects a flow state to its machine: entry remembers the machine, update passes on the back
 * key, and exit records the state's name for the screen that follows. The Go methods set their
 * trigger at once, while Leave has the screen covered first and keeps the connection that
 * IsLeaving asks about.
 */
#include "game/flow/FSM_Base.hpp"

#include "base/Log.hpp"
#include "engine/Animator.hpp"
#include "game/flow/FSM_Trigger.hpp"
#include "game/flow/UIView.hpp"
#include "game/progress/ApplicationController.hpp"

namespace zt::game {

void FSM_Base::OnStateEnter(engine::Animator& machine, const engine::AnimatorStateInfo&, int) {
    m_FSM = &machine;
    // The object is reused between visits, so an exit left from the last one must not count as
    // pending now.
    pendingExit_.Disconnect();
    Log::Debug("Flow state: " + stateName_);
}

void FSM_Base::OnStateUpdate(engine::Animator& machine, const engine::AnimatorStateInfo&, int) {
    m_FSM = &machine;
    ApplicationController* controller = Controller();
    if (controller == nullptr || !controller->ConsumeBackKey()) return;
    UIView* view = controller->CurrentView();
    if (view == nullptr || !view->SelectBackOnDevice()) ActionKeyEscape();
}

void FSM_Base::OnStateExit(engine::Animator&, const engine::AnimatorStateInfo&, int) {
    pendingExit_.Disconnect();
    // From Splash through a loader to Intro, the previous state therefore still reads "Splash".
    if (IsSceneLoader()) return;
    if (ApplicationController* controller = Controller()) controller->SetPreviousState(stateName_);
}

void FSM_Base::Set(std::int32_t trigger) {
    if (m_FSM != nullptr) m_FSM->SetTrigger(trigger);
}

void FSM_Base::Leave(std::int32_t trigger) {
    // While a covered exit is pending, a second call changes nothing and the first trigger stands.
    if (m_FSM == nullptr || IsLeaving()) return;
    pendingExit_ = FSM_Trigger::Fire(*m_FSM, trigger,
                                     controller_ != nullptr ? controller_->BlackFader() : nullptr);
}

void FSM_Base::GoForward() {
    Set(FSM_Trigger::Proceed());
}
void FSM_Base::GoBack() {
    Set(FSM_Trigger::Back());
}
void FSM_Base::GoGame() {
    Set(FSM_Trigger::Game());
}
void FSM_Base::GoWorldMap() {
    Set(FSM_Trigger::WorldMap());
}
void FSM_Base::GoRegionMap() {
    Set(FSM_Trigger::RegionMap());
}
void FSM_Base::GoIntro() {
    Set(FSM_Trigger::Intro());
}
void FSM_Base::GoReset() {
    Set(FSM_Trigger::Reset());
}
void FSM_Base::GoOutro() {
    Set(FSM_Trigger::Outro());
}
void FSM_Base::GoUnlock() {
    Set(FSM_Trigger::Unlock());
}
void FSM_Base::GoRepeat() {
    Set(FSM_Trigger::Repeat());
}
void FSM_Base::GoCredits() {
    Set(FSM_Trigger::Credits());
}

}  // namespace zt::game
