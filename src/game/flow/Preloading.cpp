#include "game/flow/Preloading.hpp"

#include "engine/EngineLoop.hpp"
#include "engine/Node.hpp"
#include "engine/Wait.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/core/LocalizationKey.hpp"
#include "game/core/Log.hpp"
#include "game/flow/FSM_SceneLoader.hpp"
#include "game/flow/SceneBuilders.hpp"
#include "game/save/Preferences.hpp"

namespace zt::game {

void Preloading::Awake() {
    const bool seen = preferences != nullptr && preferences->HasKey(PreferenceKeys::Disclaimer) &&
                      preferences->GetInt(PreferenceKeys::Disclaimer) == 1;
    if (seen) {
        if (engine::ui::CanvasGroup* group = disclaimer.Get()) group->SetAlpha(0);
        LoadSplash();
        return;
    }
    // Stored first: quitting during the notice must not show it again.
    if (preferences != nullptr) preferences->SetInt(PreferenceKeys::Disclaimer, 1);
    if (engine::ui::Label* logo = logoText.Get()) {
        logo->SetText(systemLanguage == "Italian" ? "Regione del Veneto" : "Veneto Region");
    }
    if (engine::ui::CanvasGroup* group = disclaimer.Get()) group->SetAlpha(1);
    shown_ = true;
    Log::Debug("First-launch notice shown");
    StartRoutine(NoticeRoutine());
}

engine::Routine Preloading::NoticeRoutine() {
    co_await engine::SecondsRealtime(kNoticeTime);
    LoadSplash();
}

void Preloading::LoadSplash() {
    if (loading_) return;
    loading_ = true;
    if (engine::ui::CanvasGroup* group = disclaimer.Get()) group->GetNode().SetActive(false);
    Engine().Scenes().LoadSceneAsync(SceneName::Splash, engine::LoadSceneMode::Single);
}

void BuildPreloadingScene(engine::Node& root, Preferences* preferences,
                          const std::string& systemLanguage) {
    engine::Node& canvas = BuildScreenCanvas(root, std::string(UiKey::NoticeTitle), 0);
    engine::Node& notice = canvas.AddChild("Notice");
    engine::ui::RectTransform::Of(notice).Stretch();
    auto& group = notice.AddComponent<engine::ui::CanvasGroup>();
    group.SetAlpha(0);
    engine::Node& logoNode = notice.AddChild("Logo");
    engine::ui::RectTransform::Of(logoNode).Place({0.5f, 0.5f}, {0, 0}, {1000, 120});
    auto& logo = logoNode.AddComponent<engine::ui::Label>();
    logo.SetFontSize(56);
    logo.SetColor({240, 236, 226, 255});
    logo.SetAlignment(engine::ui::HorizontalAlign::Center, engine::ui::VerticalAlign::Middle);
    auto& pre = root.AddComponent<Preloading>();
    pre.preferences = preferences;
    pre.systemLanguage = systemLanguage;
    pre.disclaimer = engine::MakeHandle(&group);
    pre.logoText = engine::MakeHandle(&logo);
}

}  // namespace zt::game
