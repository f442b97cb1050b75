/*
 * Turns what the player does on the world map, region map, level and credits screens into flow
 * triggers. On entry the ScreenState base finds the view and calls Initialize, which records the
 * screen, starts its music and subscribes to view and popup events; the base drops those
 * subscriptions on exit. Handlers write what the next screen reads (region, level, album flag) to
 * the ApplicationController before leaving, since states share facts only through it. Exits check
 * IsLeaving first, so the first choice wins while the cover comes down.
 */
#include "game/flow/ScreenStates.hpp"

#include "base/Log.hpp"
#include "game/album/CreditsPopup.hpp"
#include "game/audio/AudioManager.hpp"
#include "game/flow/FSM_Trigger.hpp"
#include "game/flow/LoadingScreenUI.hpp"
#include "game/ui/SettingsPopup.hpp"

namespace zt::game {
// Screens stop their music as the cover comes down; the next screen picks its own.
void StopChannels(ApplicationController* c, bool music, bool ambient) {
    AudioManager* audio = c != nullptr ? c->GetAudioManager() : nullptr;
    // The music channel gates both stops: with no music playing, ambience is left as it is too.
    if (audio == nullptr || !audio->IsPlayingMusic()) return;
    if (music) audio->StopMusic(MusicChannelTypeEnum::Music);
    if (ambient) audio->StopMusic(MusicChannelTypeEnum::Ambient);
}

namespace {

void OpenSettings(SettingsPopup* popup) {
    if (popup == nullptr) return;
    popup->Configure();
    popup->Show();
}

// Over the settings, closed back to them; false without the popup.
bool OpenCredits(CreditsPopup* popup) {
    // True also when the popup was already visible, so a repeated press does not send the caller
    // on to the credits screen.
    if (popup == nullptr) return false;
    if (!popup->IsVisible()) popup->Show();
    return true;
}

}  // namespace

void State_WorldMap::Initialize(ApplicationController& controller, View_WorldMap& view) {
    // LeaveToLastScreen reads this later to choose where the credits return to.
    controller.SetLastSceneType(LastSceneType::WorldMap);
    // The intro and outro leave a white cover behind; the map is black again.
    if (ScreenCover* cover = controller.BlackFader()) cover->SetTint({0, 0, 0, 255});
    controller.ApplySoundSettings();
    controller.PlayCorrectMusic();
    Listen(view.OnSettingsSelected, [&view] { OpenSettings(view.settingsPopup.Get()); });
    // A view without a settings popup still gets its own story and credits events below; only the
    // popup's are skipped.
    if (SettingsPopup* popup = view.settingsPopup.Get()) {
        Listen(popup->OnStorySelected, [this] { TransitionIntro(); });
        Listen(popup->OnCreditsSelected, [this, &view] {
            if (!OpenCredits(view.creditsPopup.Get())) TransitionCredits();
        });
    }
    // The region is stored before the trigger is fired, because the region map and level work from
    // CurrentRegion. Entering a region also ends a tutorial that is still open, but not when
    // another exit is already under way.
    Listen(view.OnRegionEntered, [this](ERegionType region) {
        if (ApplicationController* c = Controller()) c->SetCurrentRegion(region);
        Log::Debug("Region Selected: " + std::string(ToString(region)));
        if (!IsLeaving() && !tutorialCompleted_) CompleteWorldMapTutorial();
        TransitionRegionMap();
    });
    Listen(view.OnStorySelected, [this] { TransitionIntro(); });
    Listen(view.OnOutroSelected, [this] { TransitionOutro(); });
    Listen(view.OnResetSelected, [this] { TransitionReset(); });
    Listen(view.OnUnlockSelected, [this] { TransitionUnlock(); });
    Listen(view.OnSkipSelected, [this] {
        Log::Debug("SkipTutorial");
        if (ApplicationController* c = Controller()) {
            c->GetProgression().SkipTutorial();
            c->Save();
        }
    });
    Listen(view.OnCreditsSelected, [this] { TransitionCredits(); });
    // Comes last so that the listeners are in place before the landing begins.
    Land(controller, view);
}

void State_WorldMap::LeaveWithMusicStopped(std::int32_t trigger) {
    if (IsLeaving()) return;
    // Only the music channel stops here; ambience is left alone.
    StopChannels(Controller(), true, false);
    Leave(trigger);
}

void State_WorldMap::TransitionRegionMap() {
    LeaveWithMusicStopped(FSM_Trigger::RegionMap());
}
void State_WorldMap::TransitionIntro() {
    LeaveWithMusicStopped(FSM_Trigger::Intro());
}
void State_WorldMap::TransitionOutro() {
    LeaveWithMusicStopped(FSM_Trigger::Outro());
}
void State_WorldMap::TransitionReset() {
    LeaveWithMusicStopped(FSM_Trigger::Reset());
}
void State_WorldMap::TransitionCredits() {
    LeaveWithMusicStopped(FSM_Trigger::Credits());
}
void State_WorldMap::TransitionUnlock() {
    // The map comes straight back: its music plays on.
    Leave(FSM_Trigger::Unlock());
}

void State_RegionMap::Initialize(ApplicationController& controller, View_RegionMap& view) {
    controller.SetLastSceneType(LastSceneType::RegionMap);
    if (LoadingScreenUI* loading = controller.LoadingScreen())
        loading->SetOverlayColor({0, 0, 0, 255});
    controller.PlayCorrectMusic();
    // A null level is ignored and the screen stays. Otherwise the record is stored first, since
    // State_Game reads CurrentLevel when the player continues.
    Listen(view.OnLevelConfirmed, [this](const LevelData* level) {
        ApplicationController* c = Controller();
        if (c == nullptr || level == nullptr || IsLeaving()) return;
        c->SetCurrentLevel(level);
        Log::Debug("Play Selected");
        LeaveWithMusicStopped(FSM_Trigger::Game());
    });
    Listen(view.OnBackSelected, [this] { LeaveWithMusicStopped(FSM_Trigger::WorldMap()); });
    Listen(view.OnSettingsSelected, [&view] { OpenSettings(view.settingsPopup.Get()); });
    Listen(view.OnStorySelected, [this] { LeaveWithMusicStopped(FSM_Trigger::Intro()); });
    Listen(view.OnCreditsSelected, [this] { LeaveWithMusicStopped(FSM_Trigger::Credits()); });
    if (SettingsPopup* popup = view.settingsPopup.Get()) {
        Listen(popup->OnStorySelected, [this] { LeaveWithMusicStopped(FSM_Trigger::Intro()); });
        Listen(popup->OnCreditsSelected, [this, &view] {
            if (!OpenCredits(view.creditsPopup.Get()))
                LeaveWithMusicStopped(FSM_Trigger::Credits());
        });
    }
    Listen(view.OnRegionCompleted, [this] {
        // Checked before progress is touched: a press during another exit must not complete the
        // region.
        if (IsLeaving()) return;
        if (ApplicationController* c = Controller()) {
            c->GetProgression().CompleteWholeRegion(c->CurrentRegion());
        }
        LeaveWithMusicStopped(FSM_Trigger::WorldMap());
    });
}

void State_RegionMap::LeaveWithMusicStopped(std::int32_t trigger) {
    if (IsLeaving()) return;
    StopChannels(Controller(), true, false);
    Leave(trigger);
}

void State_Game::Initialize(ApplicationController& controller, View_Game& view) {
    controller.SetLastSceneType(LastSceneType::Game);
    // A level load leaves the loading screen up; the level takes it down.
    if (LoadingScreenUI* loading = controller.LoadingScreen()) loading->Hide();
    controller.PlayCorrectMusic();
    controller.PlayAmbientMusic();
    Listen(view.OnRetrySelected, [this] { LeaveWithMusicStopped(FSM_Trigger::Repeat()); });
    Listen(view.OnLeaveSelected, [this] { LeaveWithMusicStopped(FSM_Trigger::RegionMap()); });
    Listen(view.OnContinueSelected, [this] {
        ApplicationController* c = Controller();
        const LevelData* level = c != nullptr ? c->CurrentLevel() : nullptr;
        // A null controller gives a null level, so the short circuit covers both and the player
        // goes to the region map. Only the region's final level leads to the world map.
        const bool last =
            level != nullptr && c->GetProgression().IsFinalLevel(c->CurrentRegion(), *level);
        LeaveWithMusicStopped(last ? FSM_Trigger::WorldMap() : FSM_Trigger::RegionMap());
    });
    Listen(view.OnAlbumSelected, [this] {
        // Without this check, a press during another exit would still set the flag, and it would
        // outlive the exit that was really taken.
        if (IsLeaving()) return;
        if (ApplicationController* c = Controller()) c->SetMustOpenAlbum(true);
        LeaveWithMusicStopped(FSM_Trigger::WorldMap());
    });
}

void State_Game::LeaveWithMusicStopped(std::int32_t trigger) {
    if (IsLeaving()) return;
    StopChannels(Controller(), true, true);
    Leave(trigger);
}

// Any last screen other than the region map, a level included, leads to the world map. The credits
// state never records itself, so region map, then credits, returns to the region map.
void LeaveToLastScreen(FSM_Base& state, ApplicationController& controller) {
    if (state.IsLeaving()) return;
    state.Leave(controller.GetLastSceneType() == LastSceneType::RegionMap
                    ? FSM_Trigger::RegionMap()
                    : FSM_Trigger::WorldMap());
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
    // Leaving before the time is up must cancel the wait, or it would fire a trigger from a state
    // no longer active. If the view is already gone the base skips Finish, and the view guard
    // given to WaitFor covers that case.
    if (ApplicationController* c = Controller()) c->StopRoutine(wait_);
    wait_ = {};
}

}  // namespace zt::game
