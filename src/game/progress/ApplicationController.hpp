#pragma once
// The one long-lived object of the game. It lives on a node that survives every
// scene change and owns, for the whole run, the player record, the working save
// tables, the save manager and the rule objects (progression, coins and boosts,
// content queries). It keeps the facts that cross screens (current region and
// level, the previous flow state, the last kind of screen, the pending album),
// tracks the current view, runs the flow state machine, registers the game's
// scenes and hands each screen, as it is built, the context of the run
// (ScreenContext): it is the screens' host for views, flow and timed operations.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Random.hpp"
#include "engine/Component.hpp"
#include "engine/Event.hpp"
#include "engine/Handle.hpp"
#include "engine/Routine.hpp"
#include "game/progress/FocusPause.hpp"
#include "game/progress/ScreenContext.hpp"
#include "game/ui/SettingsHost.hpp"
#include "game/ui/SoundPlayer.hpp"
#include "rules/content/ContentTables.hpp"
#include "rules/core/Enums.hpp"
#include "rules/core/LevelData.hpp"
#include "rules/progress/ContentQueries.hpp"
#include "rules/progress/Economy.hpp"
#include "rules/progress/GameSession.hpp"
#include "rules/progress/Progression.hpp"
#include "rules/progress/RegionContents.hpp"
#include "rules/save/SaveLoadManager.hpp"
#include "rules/save/SaveRecords.hpp"

namespace zt::engine {
class AudioDevice;
class EngineLoop;
class Animator;
class AnimatorComponent;
class AnimatorController;
class Localization;
class SystemInfo;
class TextShaper;
}  // namespace zt::engine

namespace zt::game {

class AudioClipProvider;
class AudioManager;
class DialogueDirector;
struct DialogueFolder;
class DialogueUI;
struct CardPlaces;
class FSM_Base;
struct MusicPlace;
class FlowGraph;
class LoadingScreenUI;
class Preferences;
class SaveNoticeUI;
class ScreenCover;
class UIView;

enum class LastSceneType : std::int32_t { None = 0, WorldMap = 1, RegionMap = 2, Game = 3 };

// What the start-up hands the controller. Everything pointed to outlives it.
struct ControllerServices {
    const GameContent* content = nullptr;
    std::string saveFolder;
    Preferences* preferences = nullptr;            // the "Disclaimer" store; may be null
    engine::Localization* localization = nullptr;  // may be null
    engine::TextShaper* shaper = nullptr;          // for the controller's own canvases
    std::string systemLanguage = "English";
    const FlowGraph* flow = nullptr;  // null: no flow machine
    // Both set: the controller keeps an audio manager on this device playing
    // these clips. Either missing: the game is silent.
    engine::AudioDevice* audioDevice = nullptr;
    std::shared_ptr<const AudioClipProvider> audioClips;
    // The authored dialogue trees (data/dialogues); empty: no dialogue plays.
    std::string dialoguesFolder;
    // That folder read ahead, taken by the controller; null: read when it starts.
    std::shared_ptr<DialogueFolder> dialoguesRead;
    // The cards' places (Pills.csv's coordinates); null: pictures without pins.
    const CardPlaces* cardPlaces = nullptr;
    engine::SystemInfo* system = nullptr;  // opens links; may be null
};

// A save problem the player is told about; `key` is the title's localization key.
struct SaveNotice {
    std::string titleKey;
    std::string bodyKey;
    std::string detail;  // the reason, or the path of the damaged file kept aside
};

class ApplicationController final : public engine::Component,
                                    public ISaveLoadRoot,
                                    public SettingsHost,
                                    public ScreenHost {
public:
    using Callback = std::function<void()>;
    static constexpr const char* kSaveFile = "Saves";

    ApplicationController();
    ~ApplicationController() override;

    // The controller of the run on `engine` (its persistent scene), or null: for
    // the program's own wiring (platform keys), never for screens.
    static ApplicationController* Of(engine::EngineLoop& engine);

    // Start-up: survives scene changes from here on, loads the save, applies the
    // saved language and motion setting, registers the game's scenes with the
    // run's context. Called once by the initializer.
    void Init(const ControllerServices& services);
    bool IsInitialized() const { return initialized_; }
    // What every screen of the run is built with (valid once initialized).
    const ScreenContext& Context() const { return context_; }

    // --- services from the controller's template ---
    LoadingScreenUI* LoadingScreen() const;
    ScreenCover* BlackFader() const;
    void SetLoadingScreen(LoadingScreenUI* loadingScreen);
    void SetBlackFader(ScreenCover* cover);
    void SetSaveNoticeUI(SaveNoticeUI* notices);
    engine::Localization* GetLocalization() const { return services_.localization; }
    engine::Localization* GetLocalization() override { return services_.localization; }
    // The audio manager made at start-up (null when the game is silent).
    AudioManager* GetAudioManager() override;
    // The interface's one-shot effects, through the audio manager.
    SoundPlayer& Sounds() override { return sounds_; }
    engine::TextShaper* Shaper() const { return services_.shaper; }
    const std::string& SystemLanguage() const { return services_.systemLanguage; }
    const std::string& SaveFolder() const { return services_.saveFolder; }
    Preferences* GetPreferences() const { return services_.preferences; }

    // --- records and rules ---
    const GameContent& Content() const { return *services_.content; }
    const GeneralSettings& Settings() const { return services_.content->settings; }
    PersistentData& GetPersistentData() override { return *persistentData_; }
    RegionSaves& RegionSavesInstance() { return regionSavesInstance_; }
    LevelSaves& LevelSavesInstance() { return levelSavesInstance_; }
    SaveLoadManager* GetSaveLoadManager() const { return saveLoadManager_.get(); }
    Progression& GetProgression() { return *progression_; }
    Economy& GetEconomy() { return *economy_; }
    ContentQueries& Queries() { return *queries_; }
    std::vector<SaveLoadData*> GetData() override;
    // Writes the save; a failure is logged and told through OnSaveProblem, never fatal.
    bool Save() override;
    LoadOutcome Load();
    const std::optional<LoadOutcome>& StartLoadOutcome() const { return startLoad_; }
    // A save notice raised before anyone listened (start-up), for the first screen.
    std::optional<SaveNotice> TakePendingSaveNotice() override;
    engine::Event<const SaveNotice&>& SaveProblems() override { return OnSaveProblem; }

    // --- navigation facts ---
    ERegionType CurrentRegion() const { return session_.currentRegion; }
    void SetCurrentRegion(ERegionType region) { session_.currentRegion = region; }
    const LevelData* CurrentLevel() const { return session_.currentLevel; }
    void SetCurrentLevel(const LevelData* level) { session_.currentLevel = level; }
    bool MustOpenAlbum() const { return session_.mustOpenAlbum; }
    void SetMustOpenAlbum(bool value) { session_.mustOpenAlbum = value; }
    bool FirstSessionLanding() const { return firstSessionLanding_; }
    void SetFirstSessionLanding(bool value) { firstSessionLanding_ = value; }
    LastSceneType GetLastSceneType() const { return lastSceneType_; }
    void SetLastSceneType(LastSceneType type) { lastSceneType_ = type; }
    // The graph's name of the last screen state left (loaders do not count).
    const std::string& PreviousState() const { return previousState_; }
    void SetPreviousState(std::string stateName) { previousState_ = std::move(stateName); }

    // --- views ---
    UIView* CurrentView() const override;
    void SetCurrentView(UIView* uiView) override;
    // A view going away: when it is current, OnViewUnloaded and no current view.
    void OnViewDestroyed(UIView& uiView) override;
    engine::Event<UIView*> OnViewLoaded;
    engine::Event<UIView*> OnViewUnloaded;

    // --- music ---
    // The music and the ambience for the screen now shown.
    void PlayCorrectMusic();
    void PlayAmbientMusic();
    MusicPlace CurrentMusicPlace() const;
    // The saved switches as channel volumes: effects on SFX1-3 and Ambient,
    // music on Music.
    void ApplySoundSettings();

    // --- settings ---
    void SetNextLanguage();
    void SetPreviousLanguage();
    void SetAnimationSetting(bool value);
    // 0 low, 1 high: what the engine draws at.
    void SetQualityLevel(int level) override;
    // The engine's reduce motion from the player's animation setting (off: reduced).
    void ApplyMotionSetting();
    int QualityLevel() const { return qualityLevel_; }
    engine::Event<bool>& AnimationSettingChanged() override { return OnAnimationSettingChanged; }
    void OnLanguageStepped() override;
    const GeneralSettings* GetGeneralSettings() override;
    std::optional<EGuardian> CurrentLevelGuardian() override;

    // --- platform notifications ---
    // Raised from the engine's focus changes; losing focus also pauses (FocusPause).
    void OnApplicationFocus(bool focusStatus);
    void OnApplicationPause(bool pauseStatus);
    engine::Event<bool> OnFocusing;
    engine::Event<bool> OnPausing;
    engine::Event<bool> OnAnimationSettingChanged;
    // Save written badly, restored from the backup or started afresh.
    engine::Event<const SaveNotice&> OnSaveProblem;

    // --- time and callbacks ---
    void StopTime() override;
    void ResumeTime() override;
    // Runs on the controller; with `guard`, nothing runs once that object is gone
    // (a screen that asked and was destroyed meanwhile).
    engine::RoutineHandle WaitFor(float seconds, Callback onComplete,
                                  const engine::Object* guard = nullptr) override;
    engine::RoutineHandle WaitUntil(std::function<bool()> condition, Callback onComplete,
                                    const engine::Object* guard = nullptr) override;
    void CancelWait(engine::RoutineHandle handle) override { StopRoutine(handle); }

    // --- dialogues ---
    // The layer from the controller's template, and the run's dialogues (null
    // before Init): what screens reach through their context.
    void SetDialogueUI(DialogueUI* layer);
    DialogueDirector* Dialogues() const { return dialogues_.get(); }

    // --- region content bundle ---
    // Makes the region's bundle the attached one, loading its scene if needed. A
    // request made while another is loading waits for it first.
    engine::Routine GetAdditiveContentAsync(ERegionType region);
    void UnloadAdditiveContent();
    const std::shared_ptr<const RegionContents>& AdditiveContent() const { return bundle_; }
    bool IsLoadingAdditiveContent() const { return bundleLoading_; }
    engine::Routine GetPillsAsync(std::function<void(std::vector<PillData>)> onComplete,
                                  std::optional<ERegionType> region = std::nullopt,
                                  std::optional<EGuardian> guardian = std::nullopt);
    void RequestPills(ERegionType region, EGuardian guardian, PillsAnswer answer,
                      const engine::Object* guard) override;

    // --- flow ---
    // Starts the flow machine at its entry state (once).
    void StartFlow() override;
    engine::Animator* Flow() const;
    // Covers the screen, then sets the trigger on the flow machine.
    void Leave(std::int32_t trigger) override;
    // The back key went down this frame (read by the flow states, then cleared).
    void NotifyBackKey() { backKey_ = true; }
    bool ConsumeBackKey();

protected:
    void OnDestroy() override;
    void LateUpdate() override;

private:
    engine::Routine WaitForRoutine(float seconds, Callback onComplete, engine::ObjectId guard);
    engine::Routine WaitUntilRoutine(std::function<bool()> condition, Callback onComplete,
                                     engine::ObjectId guard);
    bool AttachLoadedBundle(ERegionType region);
    void Notice(SaveNotice notice);
    void BuildContext();
    void MakeDialogues();

    // Button taps and other one-shot sounds, through the audio manager if any.
    class OneShots final : public SoundPlayer {
    public:
        explicit OneShots(const ApplicationController& owner) : owner_(owner) {}
        void PlayOneShot(AudioClipEnum clip) override;

    private:
        const ApplicationController& owner_;
    };

    ControllerServices services_;
    std::unique_ptr<PersistentData> persistentData_;
    RegionSaves regionSavesInstance_;
    LevelSaves levelSavesInstance_;
    std::unique_ptr<SaveLoadManager> saveLoadManager_;
    GameSession session_;
    Random random_;
    std::unique_ptr<Progression> progression_;
    std::unique_ptr<Economy> economy_;
    std::unique_ptr<ContentQueries> queries_;
    std::optional<LoadOutcome> startLoad_;
    std::optional<SaveNotice> pendingNotice_;

    engine::Handle<UIView> currentView_;
    engine::Handle<LoadingScreenUI> loadingScreen_;
    engine::Handle<ScreenCover> blackFader_;
    engine::Handle<engine::AnimatorComponent> flow_;
    engine::Handle<AudioManager> audio_;
    engine::Connection motionSetting_;
    engine::Handle<SaveNoticeUI> saveNotices_;
    engine::Handle<DialogueUI> dialogueUI_;
    std::unique_ptr<DialogueDirector> dialogues_;
    engine::Connection leaving_;
    OneShots sounds_{*this};
    ScreenContext context_;
    std::string previousState_;
    int qualityLevel_ = 1;
    FocusPause focusPause_;
    engine::Connection focus_;

    std::shared_ptr<const RegionContents> bundle_;
    bool bundleLoading_ = false;

    LastSceneType lastSceneType_ = LastSceneType::None;
    bool firstSessionLanding_ = true;
    bool initialized_ = false;
    bool backKey_ = false;
    bool lastSaveFailed_ = false;
};

}  // namespace zt::game
