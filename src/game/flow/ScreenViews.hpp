#pragma once
// The views of the screens. Each raises the events its flow state answers; the
// screens' own content (maps, board, cinematics) fills them in.

#include <functional>
#include <string_view>

#include "engine/Event.hpp"
#include "engine/Handle.hpp"
#include "game/flow/UIView.hpp"
#include "rules/core/Enums.hpp"
#include "rules/core/LevelData.hpp"

namespace zt::game {

class CreditsPopup;
class SettingsPopup;

class View_WorldMap : public UIView {
public:
    static constexpr std::string_view kName = "View_WorldMap";
    // The settings button; the state opens `settingsPopup` (may be empty).
    engine::Event<> OnSettingsSelected;
    engine::Handle<SettingsPopup> settingsPopup;
    // The settings' Credits opens it (may be empty: the credits screen instead).
    engine::Handle<CreditsPopup> creditsPopup;
    // Fills the region texts for `region` again (after a language step).
    virtual void ConfigureRegion(ERegionType) {}
    // On arrival from the level's album button.
    virtual void OpenAlbum() {}

    engine::Event<ERegionType> OnRegionEntered;
    engine::Event<> OnStorySelected;
    engine::Event<> OnOutroSelected;
    engine::Event<> OnResetSelected;
    engine::Event<> OnUnlockSelected;
    engine::Event<> OnSkipSelected;
    engine::Event<> OnCreditsSelected;

    // --- the landing; a view without a map lands at once ---
    // Off: neither the map nor the screen's buttons take input.
    virtual void SetInputEnabled(bool) {}
    // The world-map tutorial: the screen's buttons locked, the region popup
    // without its close, its hand on Enter.
    virtual void SetTutorialActive(bool) {}
    virtual void HighlightRegion(ERegionType) {}
    // The camera flies to the region, then `onDone` (also when the map lacks it).
    virtual void FocusRegionAnimation(ERegionType, std::function<void()> onDone) {
        if (onDone) onDone();
    }
    // The region's popup opens where the camera is (or shows this region).
    virtual void RegionSelectedAuto(ERegionType) {}
    // The region just unlocked bursts into particles.
    virtual void CelebrateUnlock(ERegionType) {}
    // The splash picture over the map, for the handover after the splash.
    virtual void SetSplashVisible(bool) {}
    // The cover has cleared after entering, once per entry (the album button's
    // new-card feedback starts here).
    virtual void OnFadeOutWorldMap() {}
    // Back from a level's album button: the album opens again on that level's
    // region and guardian.
    virtual void ReopenAlbum() {}
};

class View_RegionMap : public UIView {
public:
    static constexpr std::string_view kName = "View_RegionMap";
    // The level popup was confirmed; the level is the level table's record.
    engine::Event<const LevelData*> OnLevelConfirmed;
    engine::Event<> OnBackSelected;
    engine::Event<> OnSettingsSelected;
    engine::Handle<SettingsPopup> settingsPopup;
    engine::Handle<CreditsPopup> creditsPopup;
    engine::Event<> OnStorySelected;
    engine::Event<> OnCreditsSelected;
    // The debug options completed the whole region.
    engine::Event<> OnRegionCompleted;
};

class View_Game : public UIView {
public:
    static constexpr std::string_view kName = "View_Game";
    engine::Event<> OnRetrySelected;
    engine::Event<> OnLeaveSelected;
    // Next after the completed popup: the region map, or the world map after the
    // region's final level.
    engine::Event<> OnContinueSelected;
    engine::Event<> OnAlbumSelected;
};

// Intro and outro: the cinematic raises its black and white steps, the flow
// state answers with the cover; OnCinematicFinished is the skip.
class CinematicViewBase : public UIView {
public:
    engine::Event<> OnCinematicFadeIn;
    engine::Event<> OnCinematicWhiteFadeIn;
    engine::Event<> OnCinematicFinished;
    // A step of the cinematic is over: it may go on.
    bool currentCinematicEnd = false;
    // Starts the next of the view's dialogues; false (nothing called) when none is left.
    virtual bool CinematicCameraEnd(std::function<void(bool)> onComplete) {
        (void)onComplete;
        return false;
    }
    // Skipped, or played to its end.
    virtual bool IsFinished() const { return false; }
    // The state listens: the cinematic may play (it waits behind the loading screen).
    virtual void StartCinematic() {}
};
class View_Intro : public CinematicViewBase {
public:
    static constexpr std::string_view kName = "View_Intro";
    virtual void ShowIntroRender() {}
    virtual void HideIntroRender() {}
    // The game events of the white screen and of the intro's end.
    virtual void OnWhiteFadeIn() {}
    virtual void OnFinalIntro() {}
};
class View_Outro : public CinematicViewBase {
public:
    static constexpr std::string_view kName = "View_Outro";
    // The next final picture.
    virtual void ShowRenderer() {}
    virtual void StartTorchAnimation() {}
};
class View_Credits : public UIView {
public:
    static constexpr std::string_view kName = "View_Credits";
};

}  // namespace zt::game
