#include "game/flow/ScreenStates.hpp"

#include "game/core/Log.hpp"
#include "game/flow/FSM_Trigger.hpp"
#include "game/flow/LoadingScreenUI.hpp"

namespace zt::game {

void State_WorldMap::Initialize(ApplicationController& controller, View_WorldMap& view) {
    controller.SetLastSceneType(LastSceneType::WorldMap);
    // The intro and outro leave a white cover behind; the map is black again.
    if (ScreenCover* cover = controller.BlackFader()) cover->SetTint({0, 0, 0, 255});
    Listen(view.OnRegionEntered, [this](ERegionType region) {
        if (ApplicationController* c = Controller()) c->SetCurrentRegion(region);
        Log::Debug("Region Selected: " + std::string(ToString(region)));
        TransitionRegionMap();
    });
    Listen(view.OnStorySelected, [this] { TransitionIntro(); });
    Listen(view.OnOutroSelected, [this] { TransitionOutro(); });
    Listen(view.OnResetSelected, [this] { TransitionReset(); });
    Listen(view.OnUnlockSelected, [this] { TransitionUnlock(); });
    Listen(view.OnCreditsSelected, [this] { Leave(FSM_Trigger::Credits()); });
}

void State_WorldMap::TransitionRegionMap() {
    Leave(FSM_Trigger::RegionMap());
}
void State_WorldMap::TransitionIntro() {
    Leave(FSM_Trigger::Intro());
}
void State_WorldMap::TransitionOutro() {
    Leave(FSM_Trigger::Outro());
}
void State_WorldMap::TransitionReset() {
    Leave(FSM_Trigger::Reset());
}
void State_WorldMap::TransitionUnlock() {
    Leave(FSM_Trigger::Unlock());
}

void State_RegionMap::Initialize(ApplicationController& controller, View_RegionMap& view) {
    controller.SetLastSceneType(LastSceneType::RegionMap);
    if (LoadingScreenUI* loading = controller.LoadingScreen())
        loading->SetOverlayColor({0, 0, 0, 255});
    Listen(view.OnLevelConfirmed, [this](const LevelData* level) {
        ApplicationController* c = Controller();
        if (c == nullptr || level == nullptr) return;
        c->SetCurrentLevel(level);
        Log::Debug("Play Selected");
        Leave(FSM_Trigger::Game());
    });
    Listen(view.OnBackSelected, [this] { Leave(FSM_Trigger::WorldMap()); });
    Listen(view.OnStorySelected, [this] { Leave(FSM_Trigger::Intro()); });
    Listen(view.OnRegionCompleted, [this] {
        if (ApplicationController* c = Controller()) {
            c->GetProgression().CompleteWholeRegion(c->CurrentRegion());
        }
        Leave(FSM_Trigger::WorldMap());
    });
}

void State_Game::Initialize(ApplicationController& controller, View_Game& view) {
    controller.SetLastSceneType(LastSceneType::Game);
    // A level load leaves the loading screen up; the level takes it down.
    if (LoadingScreenUI* loading = controller.LoadingScreen()) loading->Hide();
    Listen(view.OnRetrySelected, [this] { Leave(FSM_Trigger::Repeat()); });
    Listen(view.OnLeaveSelected, [this] { Leave(FSM_Trigger::RegionMap()); });
    Listen(view.OnContinueSelected, [this] {
        ApplicationController* c = Controller();
        const LevelData* level = c != nullptr ? c->CurrentLevel() : nullptr;
        const bool last =
            level != nullptr && c->GetProgression().IsFinalLevel(c->CurrentRegion(), *level);
        Leave(last ? FSM_Trigger::WorldMap() : FSM_Trigger::RegionMap());
    });
    Listen(view.OnAlbumSelected, [this] {
        if (ApplicationController* c = Controller()) c->SetMustOpenAlbum(true);
        Leave(FSM_Trigger::WorldMap());
    });
}

void LeaveToLastScreen(FSM_Base& state, ApplicationController& controller) {
    state.Leave(controller.GetLastSceneType() == LastSceneType::RegionMap
                    ? FSM_Trigger::RegionMap()
                    : FSM_Trigger::WorldMap());
}

void State_Intro::Initialize(ApplicationController&, View_Intro& view) {
    Listen(view.OnCinematicFinished, [this] {
        Log::Debug("Intro seen");
        if (ApplicationController* c = Controller()) LeaveToLastScreen(*this, *c);
    });
}

void State_Intro::Finish() {
    // The cinematic ends on white; the loading screen behind it matches.
    if (ApplicationController* c = Controller()) {
        if (LoadingScreenUI* loading = c->LoadingScreen()) {
            loading->SetOverlayColor({255, 255, 255, 255});
        }
    }
}

void State_Outro::Initialize(ApplicationController&, View_Outro& view) {
    Listen(view.OnCinematicFinished, [this] {
        Log::Debug("Outro seen");
        if (ApplicationController* c = Controller()) LeaveToLastScreen(*this, *c);
    });
}

void State_Outro::Finish() {
    if (ApplicationController* c = Controller()) {
        if (LoadingScreenUI* loading = c->LoadingScreen()) {
            loading->SetOverlayColor({255, 255, 255, 255});
        }
    }
}

void State_Credits::Initialize(ApplicationController& controller, View_Credits& view) {
    // On the controller, guarded by the view: a credits scene gone early runs nothing.
    wait_ = controller.WaitFor(
        kShowTime,
        [this] {
            Log::Debug("Credits seen");
            if (ApplicationController* c = Controller()) LeaveToLastScreen(*this, *c);
        },
        &view);
}

void State_Credits::Finish() {
    if (ApplicationController* c = Controller()) c->StopRoutine(wait_);
    wait_ = {};
}

}  // namespace zt::game
