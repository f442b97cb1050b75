/*
 * Shows a notice on the first launch for a fixed time and then loads the splash scene, or goes
 * there directly when the stored preference says the notice was seen. BuildPreloadingScene lays
 * out the nodes and hands the component its handles and settings; Awake then chooses the path. On
 * the notice path NoticeRoutine fills the wait bar and ends in LoadSplash, which both paths share
 * and which acts only once. Texts are filled in on the notice path alone, from the services of the
 * ApplicationInitializer on the same node.
 */
#include "game/flow/Preloading.hpp"

#include "base/Log.hpp"
#include "engine/EngineLoop.hpp"
#include "engine/Localization.hpp"
#include "engine/Node.hpp"
#include "engine/Wait.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "game/flow/FSM_SceneLoader.hpp"
#include "game/flow/SceneBuilders.hpp"
#include "game/progress/ApplicationInitializer.hpp"
#include "game/progress/ScreenContext.hpp"
#include "game/ui/TextKey.hpp"
#include "rules/core/LocalizationKey.hpp"
#include "rules/save/Preferences.hpp"

namespace zt::game {
namespace {

constexpr engine::Color kInk{240, 236, 226, 255};
constexpr engine::Color kSoftInk{176, 184, 204, 255};

}  // namespace

void Preloading::ApplyTexts() {
    // The words and the shaper are the first scene's own, handed to its initializer.
    ScreenContext screens;
    // The initializer is looked up on this component's own node. Without one the context stays
    // empty, with neither words nor shaper from it.
    if (const auto* init = GetNode().GetComponent<ApplicationInitializer>()) {
        screens.localization = init->services.localization;
        screens.shaper = init->services.shaper;
    }
    if (engine::ui::UiCanvas* ui = canvas.Get(); ui != nullptr && ui->Shaper() == nullptr) {
        ui->SetTextShaper(screens.shaper);
    }
    const std::pair<engine::ui::Label*, std::string_view> texts[] = {
        {titleText.Get(), UiKey::NoticeTitle},
        {bodyText.Get(), UiKey::NoticeBody},
        {hintText.Get(), UiKey::NoticeButton}};
    for (const auto& [label, key] : texts) {
        if (label == nullptr) continue;
        label->SetText(screens.Translate(key));
        TextKey::Mark(*label, key);
    }
    // The direction follows the system language, not the translation in use. It is set for both
    // cases, so the labels do not depend on their default.
    const bool rtl = systemLanguage == "Arabic";
    for (engine::ui::Label* l : {titleText.Get(), bodyText.Get(), hintText.Get()}) {
        if (l != nullptr) l->SetRightToLeft(rtl);
    }
}

void Preloading::Awake() {
    // Only a stored 1 counts as seen. With no preferences at all the notice is shown and nothing
    // is recorded.
    const bool seen = preferences != nullptr && preferences->HasKey(PreferenceKeys::Disclaimer) &&
                      preferences->GetInt(PreferenceKeys::Disclaimer) == 1;
    if (seen) {
        if (engine::ui::CanvasGroup* group = disclaimer.Get()) group->SetAlpha(0);
        LoadSplash();
        return;
    }
    // Stored first: quitting during the notice must not show it again.
    if (preferences != nullptr) preferences->SetInt(PreferenceKeys::Disclaimer, 1);
    ApplyTexts();
    if (engine::ui::Label* logo = logoText.Get()) {
        // Chosen from the system language and not through a text key: any language but Italian
        // gets the English form.
        logo->SetText(systemLanguage == "Italian" ? "Regione del Veneto" : "Veneto Region");
    }
    if (engine::ui::CanvasGroup* group = disclaimer.Get()) group->SetAlpha(1);
    // Stays false on the direct path, so NoticeShown tells whether this launch displayed the
    // notice.
    shown_ = true;
    Log::Debug("First-launch notice shown");
    StartRoutine(NoticeRoutine());
}

engine::Routine Preloading::NoticeRoutine() {
    // With a wait of 3 seconds, t = 1.5 fills half the bar. The loop ends as soon as t reaches 3,
    // so the last fill set is just under full. Unscaled time keeps the wait the same length
    // whatever the game's time scale.
    for (float t = 0; t < kNoticeTime;) {
        if (engine::ui::Image* bar = waitBar.Get()) bar->SetFillAmount(t / kNoticeTime);
        co_await engine::NextFrame();
        t += Engine().GetTime().UnscaledDeltaTime();
    }
    LoadSplash();
}

void Preloading::LoadSplash() {
    // LoadSplash is public and the routine also calls it when its time is over; the flag keeps a
    // second call from starting another load.
    if (loading_) return;
    loading_ = true;
    if (engine::ui::CanvasGroup* group = disclaimer.Get()) group->GetNode().SetActive(false);
    // Single mode replaces this scene with the splash scene instead of adding to it.
    Engine().Scenes().LoadSceneAsync(SceneName::Splash, engine::LoadSceneMode::Single);
}

void BuildPreloadingScene(engine::Node& root, Preferences* preferences,
                          const std::string& systemLanguage) {
    // An empty context, because the services are not known while the scene is built; ApplyTexts
    // supplies the shaper and words later.
    engine::Node& canvasNode = BuildScreenCanvas(root, "", 0, ScreenContext{});
    if (engine::Node* bg = canvasNode.FindChild("Background")) {
        if (auto* img = bg->GetComponent<engine::ui::Image>()) img->SetColor({18, 24, 38, 255});
    }
    engine::Node& notice = canvasNode.AddChild("Notice");
    engine::ui::RectTransform::Of(notice).Stretch();
    auto& group = notice.AddComponent<engine::ui::CanvasGroup>();
    // Invisible until Awake has decided, so a later launch does not flash the notice.
    group.SetAlpha(0);

    // A quiet card in the middle, the texts on it, the hint and its wait line below.
    engine::Node& panelNode = notice.AddChild("Panel");
    // Positions are offsets from the middle with y pointing down. The card spans -40 ± 590, that
    // is -630 to 550, which holds the title at -500, the body at -30 and the logo at 440; the hint
    // at 700 and the wait line at 780 lie below it.
    engine::ui::RectTransform::Of(panelNode).Place({0.5f, 0.5f}, {0, -40}, {940, 1180});
    auto& panel = panelNode.AddComponent<engine::ui::Image>();
    panel.SetColor({32, 40, 60, 255});
    panel.SetCornerRadius(48);
    panel.SetRaycastTarget(false);
    engine::Node& ruleNode = notice.AddChild("Rule");
    engine::ui::RectTransform::Of(ruleNode).Place({0.5f, 0.5f}, {0, -410}, {220, 6});
    auto& rule = ruleNode.AddComponent<engine::ui::Image>();
    rule.SetColor({226, 150, 40, 255});
    rule.SetCornerRadius(3);
    rule.SetRaycastTarget(false);

    auto& title = CenteredLabel(notice, "Title", -500, {860, 140}, 64, kInk);
    auto& body = CenteredLabel(notice, "Body", -30, {820, 760}, 42, kInk);
    body.SetWrapping(true);
    body.SetLineSpacing(1.25f);
    auto& logo = CenteredLabel(notice, "Logo", 440, {860, 80}, 34, kSoftInk);
    auto& hint = CenteredLabel(notice, "Hint", 700, {860, 90}, 44, kInk);

    engine::Node& trackNode = notice.AddChild("WaitTrack");
    engine::ui::RectTransform::Of(trackNode).Place({0.5f, 0.5f}, {0, 780}, {420, 10});
    auto& track = trackNode.AddComponent<engine::ui::Image>();
    track.SetColor({52, 60, 84, 255});
    track.SetCornerRadius(5);
    track.SetRaycastTarget(false);
    engine::Node& barNode = notice.AddChild("WaitBar");
    // The same rectangle as the track, so the growing fill covers it exactly.
    engine::ui::RectTransform::Of(barNode).Place({0.5f, 0.5f}, {0, 780}, {420, 10});
    auto& bar = barNode.AddComponent<engine::ui::Image>();
    bar.SetColor({226, 150, 40, 255});
    bar.SetCornerRadius(5);
    bar.SetFillMethod(engine::ui::FillMethod::Horizontal);
    bar.SetFillAmount(0);
    bar.SetRaycastTarget(false);

    auto& pre = root.AddComponent<Preloading>();
    // Awake reads these fields, so they have to be in place before the component wakes. The
    // preferences are borrowed through a plain pointer and must outlive this component.
    pre.preferences = preferences;
    pre.systemLanguage = systemLanguage;
    pre.disclaimer = engine::MakeHandle(&group);
    pre.logoText = engine::MakeHandle(&logo);
    pre.titleText = engine::MakeHandle(&title);
    pre.bodyText = engine::MakeHandle(&body);
    pre.hintText = engine::MakeHandle(&hint);
    pre.waitBar = engine::MakeHandle(&bar);
    pre.canvas = engine::MakeHandle(root.GetComponent<engine::ui::UiCanvas>());
}

}  // namespace zt::game
