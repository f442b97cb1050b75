/*
 * Flow state that swaps scenes behind a loading screen. Entry shows the screen; once its fade-in
 * completes, a coroutine started on the controller loads the main scene, then the region scene
 * and, for a game, the additive content, one after another. It then waits for a view and for the
 * minimum show time. A game moves on at once, while other loads hide the screen first and move on
 * when the fade-out completes. Without a loading screen, loading starts on entry.
 */
#include "game/flow/FSM_SceneLoader.hpp"

#include "engine/EngineLoop.hpp"
#include "engine/Wait.hpp"
#include "game/flow/UIView.hpp"
#include "game/progress/ApplicationController.hpp"

namespace zt::game {

std::string SceneName::For(const char* pattern, ERegionType region) {
    std::string out = pattern;
    const auto at = out.find("{0}");
    // Only the first {0} is replaced, by the region's enum name; a pattern without one comes back
    // unchanged.
    if (at != std::string::npos) out.replace(at, 3, ToString(region));
    return out;
}

void FSM_SceneLoader::OnStateEnter(engine::Animator& machine, const engine::AnimatorStateInfo& info,
                                   int layerIndex) {
    FSM_Base::OnStateEnter(machine, info, layerIndex);
    ApplicationController* controller = Controller();
    if (controller == nullptr) return;
    // Subscribed before the check for a loading screen, so views are reported on both paths.
    viewLoaded_ = controller->OnViewLoaded.Subscribe([this](UIView* view) { OnViewReady(view); });
    loadingUI = controller->LoadingScreen();
    if (loadingUI == nullptr) {
        // No loading screen to wait for: load straight away.
        OnLoadingAnimationCompleted(FadeType::FadeIn);
        return;
    }
    // Must come before Show, or a fade that completes at once would go unnoticed and the load
    // would not start.
    animationCompleted_ = loadingUI->onAnimationCompleted.Subscribe(
        [this](FadeType fadeType) { OnLoadingAnimationCompleted(fadeType); });
    if (loadingType == LoadingScreenType::ProgressBar) {
        // Only the first progress-bar load of a run shows the bar.
        if (controller->FirstSessionLanding()) {
            controller->SetFirstSessionLanding(false);
        } else {
            // This overwrites the field, so the same loader keeps the overlay on later entries.
            loadingType = LoadingScreenType::BlackOverlay;
        }
    }
    loadingUI->SetLoadingScreenType(loadingType);
    loadingUI->Show();
}

void FSM_SceneLoader::OnStateExit(engine::Animator& machine, const engine::AnimatorStateInfo& info,
                                  int layerIndex) {
    viewLoaded_.Disconnect();
    animationCompleted_.Disconnect();
    initialized = false;
    FSM_Base::OnStateExit(machine, info, layerIndex);
}

// Called at both ends of the loading screen's life: a fade-out means the new scene is uncovered
// and the state can leave, and anything else starts the load.
void FSM_SceneLoader::OnLoadingAnimationCompleted(FadeType fadeType) {
    if (fadeType == FadeType::FadeOut) {
        GoForward();
        return;
    }
    ApplicationController* controller = Controller();
    if (controller == nullptr) return;
    const ERegionType region = controller->CurrentRegion();
    switch (sceneType) {
        case LoadingSceneType::Game:
            controller->StartRoutine(LoadScene(m_SceneToLoad,
                                               SceneName::For(SceneName::Game, region),
                                               SceneName::For(SceneName::AdditiveContent, region)));
            break;
        case LoadingSceneType::Region:
            // The content name stays empty because LoadScene reads it only for a game.
            controller->StartRoutine(
                LoadScene(m_SceneToLoad, SceneName::For(SceneName::Region, region), ""));
            break;
        case LoadingSceneType::Other:
            controller->StartRoutine(LoadScene(m_SceneToLoad, "", ""));
            break;
    }
}

// The names are taken by value so that they live in the coroutine across its waits; references to
// the caller's temporaries would dangle after the first one.
engine::Routine FSM_SceneLoader::LoadScene(std::string sceneName, std::string additiveSceneName,
                                           std::string additiveContentName) {
    ApplicationController* controller = Controller();
    engine::EngineLoop& engine = controller->Engine();
    engine::SceneManager& scenes = engine.Scenes();
    float elapsed = 0;
    auto main = scenes.LoadSceneAsync(sceneName, engine::LoadSceneMode::Single);
    while (!main->IsDone()) {
        if (loadingUI != nullptr) loadingUI->UpdateBarValue(main->Progress());
        elapsed += engine.GetTime().UnscaledDeltaTime();
        co_await engine::EndOfFrame();
    }
    // The additive scenes start only after the main one is done, because a Single load replaces
    // what is open.
    if (sceneType != LoadingSceneType::Other) {
        auto region = scenes.LoadSceneAsync(additiveSceneName, engine::LoadSceneMode::Additive);
        while (!region->IsDone()) {
            elapsed += engine.GetTime().UnscaledDeltaTime();
            co_await engine::EndOfFrame();
        }
    }
    if (sceneType == LoadingSceneType::Game) {
        auto content = scenes.LoadSceneAsync(additiveContentName, engine::LoadSceneMode::Additive);
        while (!content->IsDone()) {
            elapsed += engine.GetTime().UnscaledDeltaTime();
            co_await engine::EndOfFrame();
        }
    }
    // The new scene's view registers itself; a view of an unloaded scene is gone.
    while (controller->CurrentView() == nullptr) {
        elapsed += engine.GetTime().UnscaledDeltaTime();
        co_await engine::EndOfFrame();
    }
    if (loadingUI != nullptr) loadingUI->UpdateBarValue(1.0f);
    elapsed = 0;
    // Counts from the moment the bar is full. With a minimum of 0.5 s and frames of 0.2 s it waits
    // three frames; with 0 it waits none.
    while (screenLoadingMinShowTime > 0 && elapsed < screenLoadingMinShowTime) {
        elapsed += engine.GetTime().UnscaledDeltaTime();
        co_await engine::EndOfFrame();
    }
    OnSceneLoaded();
}

void FSM_SceneLoader::OnSceneLoaded() {
    // Scenes own their objects outright: what the old screen held is gone already.
    if (sceneType == LoadingSceneType::Game || loadingUI == nullptr) {
        GoForward();
        return;
    }
    loadingUI->Hide();
}

}  // namespace zt::game
