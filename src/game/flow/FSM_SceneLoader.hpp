#pragma once
// The flow's loader states: cover the screen with the loading screen, load the
// next screen's scene (and the region's scenes on top of it), wait for its view
// to register, hold the cover a moment, uncover and go on. The loading sequence
// runs on the controller, which outlives every scene it replaces.

#include <cstdint>
#include <string>

#include "engine/Event.hpp"
#include "engine/Routine.hpp"
#include "game/flow/FSM_Base.hpp"
#include "game/flow/LoadingScreenUI.hpp"

namespace zt::game {

class UIView;

enum class LoadingSceneType : std::int32_t { Other = 0, Region = 1, Game = 2 };

struct SceneName {
    static constexpr const char* Splash = "00b_Splash";
    static constexpr const char* Region = "03_RegionMap_{0}";
    static constexpr const char* Game = "04_Game_{0}";
    static constexpr const char* AdditiveContent = "ZT_AdditiveContent_{0}";
    // `pattern` with {0} replaced by the region's enumeration name.
    static std::string For(const char* pattern, ERegionType region);
};

class FSM_SceneLoader : public FSM_Base {
public:
    std::string m_SceneToLoad;
    LoadingSceneType sceneType = LoadingSceneType::Other;
    LoadingScreenType loadingType = LoadingScreenType::BlackOverlay;
    float screenLoadingMinShowTime = 2.0f;

    void OnStateEnter(engine::Animator& machine, const engine::AnimatorStateInfo& info,
                      int layerIndex) override;
    void OnStateExit(engine::Animator& machine, const engine::AnimatorStateInfo& info,
                     int layerIndex) override;
    bool IsSceneLoader() const override { return true; }

    virtual void OnViewReady(UIView*) {}
    virtual void OnLoadingAnimationCompleted(FadeType fadeType);
    virtual void OnSceneLoaded();
    virtual void Init() {}

    engine::Routine LoadScene(std::string sceneName, std::string additiveSceneName,
                              std::string additiveContentName);

private:
    bool initialized = false;
    LoadingScreenUI* loadingUI = nullptr;
    engine::Connection viewLoaded_;
    engine::Connection animationCompleted_;
};

class State_Loader final : public FSM_SceneLoader {
public:
    void Init() override { GoForward(); }
};

}  // namespace zt::game
