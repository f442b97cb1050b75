/*
 * Flow states that do their work on entry and move straight on to another screen. Each lets
 * FSM_Base enter first, then works through the controller. Without a controller the splash stays
 * put, while reset and unlock still go to the world map.
 */
#include "game/flow/UtilityStates.hpp"

#include "base/Log.hpp"
#include "game/progress/ApplicationController.hpp"
#include "rules/save/Preferences.hpp"

namespace zt::game {

void State_Splash::OnStateEnter(engine::Animator& machine, const engine::AnimatorStateInfo& info,
                                int layerIndex) {
    FSM_Base::OnStateEnter(machine, info, layerIndex);
    ApplicationController* controller = Controller();
    if (controller == nullptr) return;
    Progression& progression = controller->GetProgression();
    PersistentData& data = controller->GetPersistentData();
    const auto first = progression.GetFirstRegionType();
    // Empty when there is no first region, so both tests must pass before unlocking. On later
    // starts the region is already unlocked and nothing is written here.
    if (first && !progression.IsRegionUnlocked(*first)) {
        progression.UnlockFirstRegion();
        // Makes the next world-map visit play the region-unlock focus.
        data.hasCompletedRegion = true;
        controller->Save();
    }
    if (data.firstIntroSeen) {
        GoWorldMap();
        return;
    }
    // Saved before the intro starts, so an intro cut short still counts as seen at the next start.
    data.firstIntroSeen = true;
    controller->Save();
    GoIntro();
}

void State_Reset::OnStateEnter(engine::Animator& machine, const engine::AnimatorStateInfo& info,
                               int layerIndex) {
    FSM_Base::OnStateEnter(machine, info, layerIndex);
    if (ApplicationController* controller = Controller()) {
        Preferences* preferences = controller->GetPreferences();
        // The callback holds a copy of the pointer, not the controller, and does nothing when
        // there are no preferences.
        controller->GetProgression().Reset(controller->SystemLanguage(), [preferences] {
            if (preferences != nullptr) preferences->SetInt(PreferenceKeys::Disclaimer, 0);
        });
        // A fresh record has animations on again.
        controller->ApplyMotionSetting();
        Log::Debug("Saves reset");
    }
    GoWorldMap();
}

void State_Unlock::OnStateEnter(engine::Animator& machine, const engine::AnimatorStateInfo& info,
                                int layerIndex) {
    FSM_Base::OnStateEnter(machine, info, layerIndex);
    if (ApplicationController* controller = Controller()) controller->GetProgression().UnlockAll();
    GoWorldMap();
}

}  // namespace zt::game
