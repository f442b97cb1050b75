/*
 * Owns the state of the running game, including save data, progression, economy, audio, dialogues,
 * the current view and the loaded region bundle, and passes it to the scenes in one context. Init
 * builds these in order of dependence: tables, rules and load first, then the settings the load
 * brought, then audio, dialogues and the context that points at them. Screens ask for delays and
 * region content through routines, which check a guard before calling back. The current view
 * changes through SetCurrentView and OnViewDestroyed, which tell listeners.
 */
#include "game/progress/ApplicationController.hpp"

#include <utility>

#include "base/Log.hpp"
#include "engine/AnimatorComponent.hpp"
#include "engine/EngineLoop.hpp"
#include "engine/Localization.hpp"
#include "engine/Node.hpp"
#include "engine/Wait.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "game/audio/AudioManager.hpp"
#include "game/audio/MusicPlace.hpp"
#include "game/flow/FSM_Trigger.hpp"
#include "game/flow/FlowGraph.hpp"
#include "game/flow/LoadingScreenUI.hpp"
#include "game/flow/SaveNoticeUI.hpp"
#include "game/flow/SceneBuilders.hpp"
#include "game/flow/ScreenCover.hpp"
#include "game/flow/ScreenViews.hpp"
#include "game/flow/UIView.hpp"
#include "game/progress/RegionContentsHolder.hpp"
#include "game/story/DialogueDirector.hpp"
#include "game/story/DialogueUI.hpp"
#include "game/ui/SettingsActions.hpp"
#include "rules/core/LocalizationKey.hpp"
#include "rules/progress/SaveTables.hpp"

namespace zt::game {

// The audio manager is looked up for each sound, so this object can be handed out before it
// exists. Without one the sound is skipped.
void ApplicationController::OneShots::PlayOneShot(AudioClipEnum clip) {
    if (AudioManager* audio = owner_.audio_.Get()) audio->PlayAndDestroySFX(clip);
}

ApplicationController::ApplicationController() = default;

ApplicationController::~ApplicationController() = default;

// A controller whose Init has not got far enough is passed over, so callers get null and not a
// half-built object.
ApplicationController* ApplicationController::Of(engine::EngineLoop& engine) {
    for (ApplicationController* c :
         engine.Scenes().FindObjectsOfType<ApplicationController>(true)) {
        if (c->IsInitialized()) return c;
    }
    return nullptr;
}

// Does nothing on a second call or without content. In the second case initialized_ stays false,
// so a later call with content still works. The UI setters have to come first, since the layers
// they register are given their context and canvas settings here.
void ApplicationController::Init(const ControllerServices& services) {
    if (initialized_ || services.content == nullptr) return;
    // The node stays alive across scene changes, and the progress and settings held here stay with
    // it.
    Engine().Scenes().DontDestroyOnLoad(GetNode());
    services_ = services;

    persistentData_ = std::make_unique<PersistentData>(std::string(SaveLoadId::PersistentDataId),
                                                       services_.systemLanguage);
    // The authored tables are templates: play changes only these copies.
    SaveTables templates = BuildSaveTables(*services_.content);
    regionSavesInstance_ = templates.regionSaves;
    levelSavesInstance_ = templates.levelSaves;

    // The rules objects can ask for a save without knowing this class. Until saveLoadManager_ is
    // made below, such a request returns false inside Save and writes nothing.
    auto save = [this] { Save(); };
    progression_ =
        std::make_unique<Progression>(*services_.content, regionSavesInstance_, levelSavesInstance_,
                                      *persistentData_, session_, save);
    economy_ =
        std::make_unique<Economy>(services_.content->settings, *persistentData_, session_, save);
    random_.Seed(Engine().GetRandom().Bits());  // the run's seed decides it
    queries_ =
        std::make_unique<ContentQueries>(*services_.content, *progression_, session_, random_);

    saveLoadManager_ = std::make_unique<SaveLoadManager>(services_.saveFolder, ESaveType::Binary);
    // Registration comes before Load, because GetData names the tables the manager works on.
    saveLoadManager_->Register(*this);
    saveLoadManager_->CheckForUniqueId();
    startLoad_ = Load();
    // The player hears of a restored backup or a fresh start after a problem, with keptAs as the
    // detail. A missing file is an ordinary first start and stays silent.
    switch (startLoad_->kind) {
        case LoadOutcome::Kind::RestoredFromBackup:
            Notice({std::string(UiKey::SaveRestoredTitle), std::string(UiKey::SaveRestoredBody),
                    startLoad_->keptAs});
            break;
        case LoadOutcome::Kind::StartedFresh:
            Notice({std::string(UiKey::SaveStartedFreshTitle),
                    std::string(UiKey::SaveStartedFreshBody), startLoad_->keptAs});
            break;
        case LoadOutcome::Kind::NoFile:
        case LoadOutcome::Kind::Loaded:
            break;
    }
    // Works on the loaded progress, so it has to follow Load.
    progression_->RepairCompletedRegions();

    firstSessionLanding_ = true;
    lastSceneType_ = LastSceneType::None;
    session_.mustOpenAlbum = false;
    bundle_.reset();
    queries_->Detach();
    // From here Of finds this controller, so code set off by the steps below can already reach it.
    initialized_ = true;

    if (services_.localization != nullptr) {
        services_.localization->SetCurrentLanguage(persistentData_->gameLanguage);
    }
    Log::Debug("- Set language: " + persistentData_->gameLanguage);

    // Losing focus counts as a pause and regaining it ends the pause, hence the inverted flag in
    // the second call.
    focus_ = Engine().FocusChanged.Subscribe([this](bool focused) {
        OnApplicationFocus(focused);
        OnApplicationPause(!focused);
    });

    SetQualityLevel(persistentData_->qualitySettings ? 1 : 0);  // the saved switch acts at once

    // "Animations off" is reduce motion, from the saved choice on and at every flip.
    ApplyMotionSetting();
    // The handler ignores the event's value and reads persistentData_, so the setting must be
    // stored before the event is raised.
    motionSetting_ = OnAnimationSettingChanged.Subscribe([this](bool) { ApplyMotionSetting(); });

    // With no device or no clips audio_ stays empty, and the sound methods below test for that, so
    // the game runs silently.
    if (services_.audioDevice != nullptr && services_.audioClips != nullptr) {
        engine::Node& node = GetNode().AddChild("AudioManager");
        auto& audio = node.AddComponent<AudioManager>(*services_.audioDevice, services_.audioClips);
        audio_ = engine::MakeHandle(&audio);
        ApplySoundSettings();
    }

    // The director takes the audio manager's pointer, and BuildContext takes the director's, so
    // audio, dialogues and context must be made in this order.
    MakeDialogues();
    BuildContext();
    if (LoadingScreenUI* loading = loadingScreen_.Get()) loading->SetContext(context_);
    if (SaveNoticeUI* notices = saveNotices_.Get()) notices->SetContext(context_);
    // Scenes are registered last, when context_ is complete.
    RegisterGameScenes(Engine().Scenes(), context_);
}

// Fills the context with plain pointers to objects this controller owns, so it must not be used
// after the controller is gone. Pointers are taken as they are now: replacing one of the owned
// objects later would mean building the context again.
void ApplicationController::BuildContext() {
    context_.content = services_.content;
    context_.session = &session_;
    context_.progression = progression_.get();
    context_.economy = economy_.get();
    context_.queries = queries_.get();
    context_.player = persistentData_.get();
    context_.save = [this] { return Save(); };
    context_.audio = audio_.Get();
    context_.sounds = &sounds_;
    context_.localization = services_.localization;
    context_.shaper = services_.shaper;
    context_.settings = this;
    context_.host = this;
    context_.dialogues = dialogues_.get();
    context_.cardPlaces = services_.cardPlaces;
    context_.system = services_.system;
}

void ApplicationController::MakeDialogues() {
    DialogueFolder read;
    if (services_.dialoguesRead != nullptr) {
        // A folder that was read beforehand is moved out and released, which saves reading it
        // again. Otherwise the path is read here, and with neither the library stays empty.
        read = std::move(*services_.dialoguesRead);
        services_.dialoguesRead.reset();
    } else if (!services_.dialoguesFolder.empty()) {
        read = ReadDialogueFolder(services_.dialoguesFolder);
    }
    // Errors are logged and the start goes on with the library that was read.
    for (const auto& error : read.errors) Log::Error("Dialogue trees: " + error.ToString());
    if (DialogueUI* layer = dialogueUI_.Get()) {
        if (auto* canvas = layer->GetNode().GetComponent<engine::ui::UiCanvas>())
            canvas->SetTextShaper(services_.shaper);
    }
    DialogueServices dialogueServices;
    dialogueServices.content = services_.content;
    dialogueServices.progression = progression_.get();
    dialogueServices.session = &session_;
    dialogueServices.localization = services_.localization;
    dialogueServices.audio = audio_.Get();
    dialogueServices.host = this;
    // The layer's pointer is read at this moment, so SetDialogueUI has to be called before Init to
    // have an effect here.
    dialogues_ = std::make_unique<DialogueDirector>(dialogueServices, dialogueUI_.Get(),
                                                    std::move(read.library));
}

void ApplicationController::SetDialogueUI(DialogueUI* layer) {
    dialogueUI_ = engine::MakeHandle(layer);
}

// Routines stop first, so none of them can wake up and use the director after it is destroyed.
void ApplicationController::OnDestroy() {
    StopAllRoutines();
    dialogues_.reset();
}

AudioManager* ApplicationController::GetAudioManager() {
    return audio_.Get();
}

// Gathers what the choice of music depends on. A view of another kind, or no view, leaves the kind
// at its default, since dynamic_cast of null gives null. The level's guardian and environment are
// filled in whenever a level is set, whatever the view.
MusicPlace ApplicationController::CurrentMusicPlace() const {
    MusicPlace place;
    UIView* view = CurrentView();
    if (dynamic_cast<View_Intro*>(view) != nullptr) {
        place.view = MusicViewKind::Intro;
    } else if (dynamic_cast<View_Outro*>(view) != nullptr) {
        place.view = MusicViewKind::Outro;
    } else if (dynamic_cast<View_Game*>(view) != nullptr) {
        place.view = MusicViewKind::Level;
    }
    if (const LevelData* level = session_.currentLevel) {
        place.guardian = level->guardian;
        place.environment = level->environment;
    }
    if (progression_ != nullptr) place.completedRegions = progression_->GetTotalCompletedRegions();
    if (services_.content != nullptr) {
        place.secondMusicRegions = services_.content->settings.secondMusicRegions;
        place.lastMusicRegions = services_.content->settings.lastMusicRegions;
    }
    return place;
}

void ApplicationController::PlayCorrectMusic() {
    if (AudioManager* audio = audio_.Get()) audio->PlayCorrectMusic(CurrentMusicPlace());
}

void ApplicationController::PlayAmbientMusic() {
    if (AudioManager* audio = audio_.Get()) audio->PlayAmbientMusic(CurrentMusicPlace());
}

// Does nothing until both the audio manager and the saved settings exist, which is why Init calls
// it after making the manager.
void ApplicationController::ApplySoundSettings() {
    AudioManager* audio = audio_.Get();
    if (audio == nullptr || persistentData_ == nullptr) return;
    audio->ApplySoundSettings({persistentData_->sfxSettings, persistentData_->bgmSettings});
}

// Levels above 0 mean high quality and the rest low; the number itself is kept as given.
void ApplicationController::SetQualityLevel(int level) {
    qualityLevel_ = level;
    Engine().SetQuality(level > 0 ? engine::Quality::High : engine::Quality::Low);
}

void ApplicationController::SetNextLanguage() {
    SettingsActions::SetNextLanguage(*this);
}

void ApplicationController::SetPreviousLanguage() {
    SettingsActions::SetPreviousLanguage(*this);
}

void ApplicationController::SetAnimationSetting(bool value) {
    SettingsActions::SetAnimationSetting(*this, value);
}

void ApplicationController::ApplyMotionSetting() {
    // The saved switch says animations on, while the engine wants motion reduced, so the value is
    // inverted.
    if (persistentData_ != nullptr) {
        Engine().GetTime().SetReduceMotion(!persistentData_->animationSettings);
    }
}

// The world map is the one view configured again here, for the session's current region; with
// another view showing nothing happens.
void ApplicationController::OnLanguageStepped() {
    if (auto* world = dynamic_cast<View_WorldMap*>(CurrentView())) {
        world->ConfigureRegion(session_.currentRegion);
    }
}

const GeneralSettings* ApplicationController::GetGeneralSettings() {
    return services_.content != nullptr ? &services_.content->settings : nullptr;
}

std::optional<EGuardian> ApplicationController::CurrentLevelGuardian() {
    if (const LevelData* level = session_.currentLevel) return level->guardian;
    return std::nullopt;
}

LoadingScreenUI* ApplicationController::LoadingScreen() const {
    return loadingScreen_.Get();
}
ScreenCover* ApplicationController::BlackFader() const {
    return blackFader_.Get();
}
void ApplicationController::SetLoadingScreen(LoadingScreenUI* loadingScreen) {
    loadingScreen_ = engine::MakeHandle(loadingScreen);
}
void ApplicationController::SetBlackFader(ScreenCover* cover) {
    blackFader_ = engine::MakeHandle(cover);
}
void ApplicationController::SetSaveNoticeUI(SaveNoticeUI* notices) {
    saveNotices_ = engine::MakeHandle(notices);
}

// Regions come first, then levels, then the player's data. The pointers lead into this
// controller's own tables, so they are valid no longer than it is.
std::vector<SaveLoadData*> ApplicationController::GetData() {
    std::vector<SaveLoadData*> out = regionSavesInstance_.GetData();
    for (SaveLoadData* d : levelSavesInstance_.GetData()) out.push_back(d);
    out.push_back(persistentData_.get());
    return out;
}

// Tells the player about the first failure in a row and logs them all. For the results fail, fail,
// success, fail, a notice goes out at the first and the fourth.
bool ApplicationController::Save() {
    if (saveLoadManager_ == nullptr) return false;
    const SaveResult result = saveLoadManager_->Save(kSaveFile);
    if (!result.ok) {
        Log::Warning("Save failed: " + result.error);
        // Told once per run of failures, not on every change while the disk is full.
        if (!lastSaveFailed_) {
            Notice({std::string(UiKey::SaveWriteFailedTitle),
                    std::string(UiKey::SaveWriteFailedBody), result.error});
        }
    }
    lastSaveFailed_ = !result.ok;
    return result.ok;
}

LoadOutcome ApplicationController::Load() {
    if (saveLoadManager_ == nullptr) return {};
    return saveLoadManager_->Load(kSaveFile);
}

void ApplicationController::Notice(SaveNotice notice) {
    Log::Warning(notice.titleKey + (notice.detail.empty() ? "" : ": " + notice.detail));
    // A problem found in Init may come before a screen listens, so the notice waits until
    // TakePendingSaveNotice is called. There is room for one, and a later notice replaces it.
    if (OnSaveProblem.Count() == 0) {
        pendingNotice_ = notice;
        return;
    }
    OnSaveProblem.Invoke(notice);
}

std::optional<SaveNotice> ApplicationController::TakePendingSaveNotice() {
    // Reading also empties the slot, so a waiting notice is handed out once.
    return std::exchange(pendingNotice_, std::nullopt);
}

UIView* ApplicationController::CurrentView() const {
    return currentView_.Get();
}

// Null is ignored, so the current view cannot be cleared this way; OnViewDestroyed does that.
void ApplicationController::SetCurrentView(UIView* uiView) {
    if (uiView == nullptr || uiView == currentView_.Get()) return;
    UIView* old = currentView_.Get();
    // Listeners are told while the old view is still the current one, and get null when there was
    // none. The new view is in place before OnViewLoaded, so CurrentView answers correctly there.
    OnViewUnloaded.Invoke(old);
    currentView_ = engine::MakeHandle(uiView);
    OnViewLoaded.Invoke(uiView);
}

void ApplicationController::OnViewDestroyed(UIView& uiView) {
    // A view that was already replaced has had its unload event, so its destruction must not raise
    // another or clear its successor.
    if (currentView_.Get() != &uiView) return;
    // Cleared before the event, so listeners that ask for CurrentView get null and not the dying
    // view.
    currentView_.Reset();
    OnViewUnloaded.Invoke(&uiView);
}

void ApplicationController::OnApplicationFocus(bool focusStatus) {
    Log::Debug(std::string("On Application Focus: Focus Status = ") +
               (focusStatus ? "True" : "False"));
    OnFocusing.Invoke(focusStatus);
}

void ApplicationController::OnApplicationPause(bool pauseStatus) {
    Log::Debug(std::string("On Application Pause: Pause Status = ") +
               (pauseStatus ? "True" : "False"));
    // Time and audio are switched before OnPausing goes out, so its listeners find the pause
    // already in effect.
    if (pauseStatus) {
        focusPause_.Lose(Engine().GetTime(), audio_.Get());
    } else {
        focusPause_.Regain(Engine().GetTime(), audio_.Get());
    }
    OnPausing.Invoke(pauseStatus);
}

void ApplicationController::StopTime() {
    Engine().GetTime().SetTimeScale(0.0f);
}

// Sets the scale to 1 whatever it was before StopTime; an earlier slower or faster scale is not
// restored.
void ApplicationController::ResumeTime() {
    Engine().GetTime().SetTimeScale(1.0f);
}

// The guard is stored as an id and not a pointer, because the object may be destroyed during the
// wait. No guard becomes an empty id.
engine::RoutineHandle ApplicationController::WaitFor(float seconds, Callback onComplete,
                                                     const engine::Object* guard) {
    return StartRoutine(WaitForRoutine(seconds, std::move(onComplete),
                                       guard != nullptr ? guard->Id() : engine::ObjectId{}));
}

engine::RoutineHandle ApplicationController::WaitUntil(std::function<bool()> condition,
                                                       Callback onComplete,
                                                       const engine::Object* guard) {
    return StartRoutine(WaitUntilRoutine(std::move(condition), std::move(onComplete),
                                         guard != nullptr ? guard->Id() : engine::ObjectId{}));
}

namespace {
// A guard given and gone: the asker's screen no longer exists.
bool GuardGone(engine::ObjectId guard) {
    // Generation 0 is the empty id of a caller who gave no guard, so it counts as not gone and the
    // callback runs.
    return guard.generation != 0 && engine::Object::Resolve(guard) == nullptr;
}
}  // namespace

engine::Routine ApplicationController::WaitForRoutine(float seconds, Callback onComplete,
                                                      engine::ObjectId guard) {
    co_await engine::Seconds(seconds);
    if (onComplete && !GuardGone(guard)) onComplete();
}

engine::Routine ApplicationController::WaitUntilRoutine(std::function<bool()> condition,
                                                        Callback onComplete,
                                                        engine::ObjectId guard) {
    // An empty condition skips the wait and goes straight to the callback. The guard is tested
    // before the condition, and a guard that is gone also ends the wait, so the routine does not
    // hang on a condition that can no longer come true.
    if (condition) {
        // A condition that reads a destroyed screen is never asked again.
        co_await engine::Until([&] { return GuardGone(guard) || condition(); });
    }
    // Tested again here because the wait may have ended through the guard and not the condition.
    if (onComplete && !GuardGone(guard)) onComplete();
}

// Takes the first loaded holder whose contents belong to the region and gives them to the queries.
// When none matches, bundle_ and the queries stay as they were.
bool ApplicationController::AttachLoadedBundle(ERegionType region) {
    for (RegionContentsHolder* holder :
         Engine().Scenes().FindObjectsOfType<RegionContentsHolder>(true)) {
        if (holder->contents != nullptr && holder->contents->region == region) {
            bundle_ = holder->contents;
            queries_->Attach(bundle_);
            return true;
        }
    }
    return false;
}

engine::Routine ApplicationController::GetAdditiveContentAsync(ERegionType region) {
    // One request at a time: a second waits for the first, then sees its bundle.
    co_await engine::While([this] { return bundleLoading_; });
    // Nothing suspends between the end of the wait and this line, so the next waiting request
    // finds the flag up. Each way out below has to lower it, or later requests would wait for
    // ever.
    bundleLoading_ = true;
    // Another region's bundle goes first, which empties bundle_ and leads on to the load below. A
    // bundle of the same region is kept and takes the short way.
    if (bundle_ != nullptr && bundle_->region != region) UnloadAdditiveContent();
    if (bundle_ != nullptr) {
        co_await engine::EndOfFrame();
        // The kept bundle is the requested region's; only a loaded one of the same
        // region may take its place.
        AttachLoadedBundle(region);
        bundleLoading_ = false;
        co_return;
    }
    const std::string scene = "ZT_AdditiveContent_" + std::string(ToString(region));
    auto op = Engine().Scenes().LoadSceneAsync(scene, engine::LoadSceneMode::Additive);
    while (!op->IsDone()) co_await engine::EndOfFrame();
    // A failed load is logged and leaves bundle_ empty, but the routine still ends normally, so
    // callers that need the contents must check for them.
    if (op->Failed() || !AttachLoadedBundle(region)) {
        Log::Error("No content bundle for region " + std::string(ToString(region)));
    }
    bundleLoading_ = false;
}

void ApplicationController::UnloadAdditiveContent() {
    if (bundle_ == nullptr) return;
    // The name is built while bundle_ still tells the region. It has to match the one
    // GetAdditiveContentAsync loads.
    const std::string scene = "ZT_AdditiveContent_" + std::string(ToString(bundle_->region));
    for (RegionContentsHolder* holder :
         Engine().Scenes().FindObjectsOfType<RegionContentsHolder>(true)) {
        if (holder->contents == bundle_) holder->GetNode().Destroy();
    }
    Engine().Scenes().UnloadSceneAsync(scene);
    bundle_.reset();
    // The queries let go of the contents together with bundle_, so they do not answer from a
    // region that was unloaded.
    queries_->Detach();
}

engine::Routine ApplicationController::GetPillsAsync(
    std::function<void(std::vector<PillData>)> onComplete, std::optional<ERegionType> region,
    std::optional<EGuardian> guardian) {
    // Loading needs a definite region, so a missing one becomes the session's current region. The
    // query below still gets the optional as it was passed, and runs even if the load failed.
    co_await GetAdditiveContentAsync(region.value_or(session_.currentRegion));
    if (onComplete) onComplete(queries_->GetPills(region, guardian));
}

// Wraps GetPillsAsync for screens that may close meanwhile: the load still runs to its end, but
// the answer is dropped when the guard is gone.
void ApplicationController::RequestPills(ERegionType region, EGuardian guardian, PillsAnswer answer,
                                         const engine::Object* guard) {
    const engine::ObjectId id = guard != nullptr ? guard->Id() : engine::ObjectId{};
    StartRoutine(GetPillsAsync(
        [id, answer = std::move(answer)](std::vector<PillData> pills) {
            if (answer && !GuardGone(id)) answer(std::move(pills));
        },
        region, guardian));
}

// Starts the flow once; a later call, or services without a flow, changes nothing.
void ApplicationController::StartFlow() {
    if (flow_ || services_.flow == nullptr) return;
    auto& flow = GetNode().AddComponent<engine::AnimatorComponent>(services_.flow->Controller(),
                                                                   engine::AnimatorPhase::Flow);
    // Unscaled, so the flow still moves between states while StopTime holds the game's time at
    // zero.
    flow.GetAnimator().SetUpdateMode(engine::AnimatorUpdateMode::Unscaled);
    services_.flow->Install(flow.GetAnimator(), *this);
    // Set last, so while Install runs Flow returns null and Leave does nothing.
    flow_ = engine::MakeHandle(&flow);
}

engine::Animator* ApplicationController::Flow() const {
    engine::AnimatorComponent* flow = flow_.Get();
    return flow != nullptr ? &flow->GetAnimator() : nullptr;
}

void ApplicationController::Leave(std::int32_t trigger) {
    engine::Animator* flow = Flow();
    if (flow == nullptr) return;
    // A second leave before the cover is in replaces the first.
    leaving_ = FSM_Trigger::Fire(*flow, trigger, blackFader_.Get());
}

bool ApplicationController::ConsumeBackKey() {
    // The first reader gets the press and clears it, so one press cannot be acted on twice.
    return std::exchange(backKey_, false);
}

void ApplicationController::LateUpdate() {
    // The flow reads the key early in the frame; an unread press does not linger.
    backKey_ = false;
}

}  // namespace zt::game
