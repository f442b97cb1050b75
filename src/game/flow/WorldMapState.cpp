// The world map's landing: after the splash, a finished region, a region map
// or the album, and the world-map tutorial that the first visit is.

#include "base/Log.hpp"
#include "game/flow/LoadingScreenUI.hpp"
#include "game/flow/ScreenStates.hpp"
#include "game/maps/WorldMapLanding.hpp"
#include "game/story/DialogueDirector.hpp"
#include "game/ui/SoundPlayer.hpp"
#include "rules/progress/Progression.hpp"
#include "rules/save/SaveRecords.hpp"

namespace zt::game {

// Arriving from the splash, this only raises the splash picture; Init then waits until the cover
// has hidden the screen. From any other state the map is initialised at once.
void State_WorldMap::Land(ApplicationController& controller, View_WorldMap& view) {
    tutorialCompleted_ = controller.GetPersistentData().tutorialWorldMapCompleted;
    if (LoadingScreenUI* loading = controller.LoadingScreen())
        loading->SetOverlayColor({0, 0, 0, 255});
    if (controller.PreviousState() == "Splash") {
        SplashHandover(controller, view);
        return;
    }
    view.SetSplashVisible(false);
    Init(controller, view);
}

void State_WorldMap::SplashHandover(ApplicationController&, View_WorldMap& view) {
    view.SetSplashVisible(true);
    // The cover starts darkening once the screen's own reveal has run (OnStateEnter).
    splashPending_ = true;
}

void State_WorldMap::OnStateEnter(engine::Animator& machine, const engine::AnimatorStateInfo& info,
                                  int layerIndex) {
    // Cleared before the base entry and tested after it, so a true value can only mean that
    // SplashHandover ran during this entry.
    splashPending_ = false;
    ScreenState<View_WorldMap>::OnStateEnter(machine, info, layerIndex);
    if (!splashPending_) return;
    splashPending_ = false;
    ScreenCover* cover = blackFader_.Get();
    if (cover == nullptr || !view_) return;
    // The handover runs in steps: the cover darkens, half a second passes, the splash is swapped
    // for the map behind it, and the cover clears. The subscription drops itself first, so later
    // fades do not start the sequence again.
    splashCover_ = cover->OnFadeInCompleted.Subscribe([this] {
        splashCover_.Disconnect();
        ApplicationController* c = Controller();
        View_WorldMap* v = GetView();
        if (c == nullptr || v == nullptr || IsLeaving()) return;
        wait_ = c->WaitFor(
            0.5f,
            [this] {
                // Fetched anew, because the controller, the view or the state may have gone during
                // the wait.
                ApplicationController* again = Controller();
                View_WorldMap* shown = GetView();
                if (again == nullptr || shown == nullptr || IsLeaving()) return;
                shown->SetSplashVisible(false);
                // Must come before FadeOut: Init subscribes to the end of that fade to trigger
                // OnFadeOutWorldMap.
                Init(*again, *shown);
                if (ScreenCover* c2 = blackFader_.Get()) c2->FadeOut();
            },
            v);
    });
    // Started only after the subscription above, so the end of the fade cannot be missed.
    cover->SetTint({0, 0, 0, 255});
    cover->FadeIn();
}

void State_WorldMap::Init(ApplicationController& controller, View_WorldMap& view) {
    // The cover clears once per entry; the album button's feedback waits for it.
    if (ScreenCover* cover = blackFader_.Get()) {
        revealed_ = cover->OnFadeOutCompleted.Subscribe([this] {
            revealed_.Disconnect();
            if (View_WorldMap* v = GetView()) v->OnFadeOutWorldMap();
        });
    }
    Progression& progression = controller.GetProgression();
    PersistentData& data = controller.GetPersistentData();
    const int completed = progression.GetTotalCompletedRegions();
    if (SettleTutorialFlags(data, completed)) controller.Save();
    // Read again after the flags were settled, since the copy Land took may be out of date.
    tutorialCompleted_ = data.tutorialWorldMapCompleted;
    view.SetTutorialActive(!tutorialCompleted_);

    LandingFacts facts;
    facts.fromRegionMap = controller.PreviousState() == "RegionMap";
    facts.hasCompletedRegion = data.hasCompletedRegion;
    facts.mustOpenAlbum = controller.MustOpenAlbum();
    facts.completedRegions = completed;
    const auto last = progression.GetLastUnlockedRegion();
    switch (ChooseLanding(facts)) {
        case WorldMapLanding::RegionDialogue: {
            view.SetInputEnabled(false);
            // Coming from a region map, the album redirection is left as it is.
            if (!facts.fromRegionMap) controller.SetMustOpenAlbum(false);
            const bool gameCompleted = progression.IsGameCompleted();
            // Finish raises visit_, so a callback from an earlier visit is dropped: a dialogue
            // begun in visit 3 that reports back in visit 4 compares 3 with 4 and returns.
            auto then = [this, gameCompleted, visit = visit_](bool unlock) {
                if (visit != visit_ || !view_ || IsLeaving()) return;
                dialoguePlaying_ = false;
                if (gameCompleted) {
                    EndGame();
                } else {
                    FocusRegion(unlock);
                }
            };
            if (DialogueDirector* dialogues = controller.Dialogues()) {
                // Set before the start, so that a dialogue calling back at once still leaves it
                // false.
                dialoguePlaying_ = true;
                dialogues->StartLastCompletedRegionDialogue(then);
            } else {
                // With no director the dialogue step is skipped, and the region is focused as an
                // unlock or the game ends.
                then(true);
            }
            break;
        }
        case WorldMapLanding::Highlight:
            if (last) view.HighlightRegion(*last);
            break;
        case WorldMapLanding::Album:
            // The redirection stays set until a level is won or a region celebrated.
            view.ReopenAlbum();
            if (last) view.HighlightRegion(*last);
            break;
        case WorldMapLanding::CelebrateFirst:
            view.SetInputEnabled(false);
            controller.SetMustOpenAlbum(false);
            FocusRegion(true);
            break;
        case WorldMapLanding::Focus:
            view.SetInputEnabled(false);
            FocusRegion(false);
            break;
    }
}

// Writes the save only when the flag was really set, so repeated calls cost nothing.
void State_WorldMap::ClearCompletedRegion() {
    ApplicationController* c = Controller();
    if (c == nullptr || !c->GetPersistentData().hasCompletedRegion) return;
    c->GetPersistentData().hasCompletedRegion = false;
    c->Save();
}

// Spends the completed-region flag first, so the next visit does not repeat the landing. `unlock`
// adds the sound and the celebration to the camera focus. Input, switched off by Init, comes back
// when the animation ends, but only if the tutorial is done.
void State_WorldMap::FocusRegion(bool unlock) {
    ApplicationController* c = Controller();
    View_WorldMap* view = GetView();
    if (c == nullptr || view == nullptr) return;
    ClearCompletedRegion();
    if (unlock) c->Sounds().PlayOneShot(AudioClipEnum::REGION_UNLOCKED);
    const auto region = c->GetProgression().GetLastUnlockedRegion();
    if (!region) {
        // No region means no animation whose callback could give the input back, so it is done
        // here.
        view->SetInputEnabled(tutorialCompleted_);
        return;
    }
    // The region is captured by value, since the optional it comes from is a local that is gone
    // when the animation ends.
    view->FocusRegionAnimation(*region, [this, unlock, region = *region, visit = visit_] {
        View_WorldMap* shown = GetView();
        if (visit != visit_ || shown == nullptr || IsLeaving()) return;
        if (unlock) shown->CelebrateUnlock(region);
        shown->SetInputEnabled(tutorialCompleted_);
        RegionSelectedAuto(region);
    });
}

void State_WorldMap::EndGame() {
    ClearCompletedRegion();
    Log::Debug("Outro");
    TransitionOutro();
}

void State_WorldMap::RegionSelectedAuto(ERegionType region) {
    ApplicationController* c = Controller();
    View_WorldMap* view = GetView();
    if (c == nullptr || view == nullptr) return;
    Log::Debug("Region Selected: " + std::string(ToString(region)));
    // Compared before SetCurrentRegion below; afterwards the two would always match and the tap
    // would never sound.
    if (region != c->CurrentRegion()) c->Sounds().PlayOneShot(AudioClipEnum::TAP_GENERIC);
    c->SetCurrentRegion(region);
    view->RegionSelectedAuto(region);
}

void State_WorldMap::CompleteWorldMapTutorial() {
    ApplicationController* c = Controller();
    if (c == nullptr) return;
    c->GetPersistentData().tutorialWorldMapCompleted = true;
    c->Save();
}

// Raising visit_ comes first, so if StopAll makes a dialogue call back, that call is already stale
// and neither focuses a region nor ends the game. The pending wait and both cover subscriptions
// are dropped as well, because their callbacks use this state.
void State_WorldMap::Finish() {
    ApplicationController* c = Controller();
    ++visit_;
    // A region's dialogue left half-read ends with the map; the flag stays for the next visit.
    if (dialoguePlaying_ && c != nullptr && c->Dialogues() != nullptr) c->Dialogues()->StopAll();
    dialoguePlaying_ = false;
    if (c != nullptr) c->StopRoutine(wait_);
    wait_ = {};
    splashCover_.Disconnect();
    revealed_.Disconnect();
}

}  // namespace zt::game
