/*
 * Covers the screen while scenes change, in one of three looks, and reports when covering or
 * uncovering is done. Show and Hide both branch on loadingType_, so the type has to be set before
 * Show and kept until the matching Hide. The overlay and the spinner switch at once and raise
 * onAnimationCompleted inside the call; the progress bar first goes through a fade and, when
 * showing, an animator clip and a short pause. currentFadeType_ is what the event carries and part
 * of what IsShown answers. BuildLoadingScreen creates the nodes and fills the handles, which the
 * methods check for null before use.
 */
#include "game/flow/LoadingScreenUI.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "base/Log.hpp"
#include "engine/AnimatorComponent.hpp"
#include "engine/EngineLoop.hpp"
#include "engine/Localization.hpp"
#include "engine/Node.hpp"
#include "engine/Wait.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ShowHideAnimation.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "game/cards/CardEmblem.hpp"
#include "game/ui/TextKey.hpp"
#include "game/util/AnimatorTriggers.hpp"
#include "rules/content/ContentTables.hpp"
#include "rules/core/LocalizationKey.hpp"
#include "rules/progress/GameSession.hpp"
#include "rules/progress/Progression.hpp"

namespace zt::game {
namespace {

constexpr const char* kIntroCompleted = "IntroCompleted";

// What matters to the rest of the class is the event at the end of Show: Awake subscribes to it
// and passes it on to OnIntroAnimationCompleted. SetLoadingScreenEnabled drives the machine
// through the two triggers.
engine::AnimatorDescription ProgressAnimation() {
    using engine::AnimatorConditionDesc;
    engine::AnimatorDescription d;
    d.name = "LoadingProgress";
    d.parameters = {{AnimatorTriggers::TRIGGER_SHOW_NAME, engine::AnimatorParameterType::Trigger},
                    {AnimatorTriggers::TRIGGER_HIDE_NAME, engine::AnimatorParameterType::Trigger}};
    engine::AnimatorLayerDesc layer;
    layer.defaultState = "Hidden";
    layer.states = {{"Hidden", 0, false, 1, {}},
                    {"Show", 0.3f, false, 1, {{1.0f, kIntroCompleted}}},
                    {"Shown", 1.0f, true, 1, {}},
                    {"Hide", 0.3f, false, 1, {}}};
    const AnimatorConditionDesc show{AnimatorTriggers::TRIGGER_SHOW_NAME};
    const AnimatorConditionDesc hide{AnimatorTriggers::TRIGGER_HIDE_NAME};
    // Show and Hide run on to Shown and Hidden by themselves once their 0.3 seconds are over. The
    // show trigger is taken only in Hidden or Hide and the hide trigger only in Shown, so a
    // trigger set in another state finds no transition there.
    layer.transitions = {{"Hidden", "Show", {show}, false, 1, true},
                         {"Hide", "Show", {show}, false, 1, true},
                         {"Show", "Shown", {}, true, 1, true},
                         {"Shown", "Hide", {hide}, false, 1, true},
                         {"Hide", "Hidden", {}, true, 1, true}};
    d.layers = {layer};
    return d;
}

engine::ui::Image& FullImage(engine::Node& parent, const std::string& name, engine::Color color) {
    engine::Node& node = parent.AddChild(name);
    engine::ui::RectTransform::Of(node).Stretch();
    auto& image = node.AddComponent<engine::ui::Image>();
    image.SetColor(color);
    return image;
}

// Placed around the middle of the parent. Raycasts are turned off because these images are
// decoration; FullImage leaves that setting at its default.
engine::ui::Image& PlacedImage(engine::Node& parent, const std::string& name, engine::Vec2 pos,
                               engine::Vec2 size, engine::Color color) {
    engine::Node& node = parent.AddChild(name);
    engine::ui::RectTransform::Of(node).Place({0.5f, 0.5f}, pos, size);
    auto& image = node.AddComponent<engine::ui::Image>();
    image.SetColor(color);
    image.SetRaycastTarget(false);
    return image;
}

// The number goes into a translated pattern, so each language decides where it and the percent
// sign stand.
std::string PercentText(const ScreenContext& screens, int percent) {
    return engine::Localization::Format(screens.Translate(UiKey::LoadingProgress),
                                        std::to_string(percent));
}

}  // namespace

// Only stores the context. The shaper and the title are applied by PrepareTexts at Show, so a
// context set while the screen is up reaches them at the next Show.
void LoadingScreenUI::SetContext(const ScreenContext& screens) {
    context_ = screens;
}

// Built with the controller, before its services are known: the shaper and the
// texts are taken from the context when the screen is first shown.
void LoadingScreenUI::PrepareTexts() {
    // The search ends at the nearest canvas above this node, whether or not it needed a shaper;
    // one that is already set is kept.
    for (engine::Node* n = GetNode().Parent(); n != nullptr; n = n->Parent()) {
        if (auto* canvas = n->GetComponent<engine::ui::UiCanvas>()) {
            if (canvas->Shaper() == nullptr) canvas->SetTextShaper(context_.shaper);
            break;
        }
    }
    // Runs at each Show, so the title follows the translation current at that moment.
    if (engine::ui::Label* title = titleText.Get()) {
        title->SetText(context_.Translate(UiKey::LoadingTitle));
        TextKey::Mark(*title, UiKey::LoadingTitle);
    }
}

engine::Color LoadingScreenUI::GuardianColor(EGuardian guardian) {
    static constexpr std::array<engine::Color, 5> kColors = {
        engine::Color::Rgb(196, 72, 62),   // Art
        engine::Color::Rgb(62, 120, 196),  // Design
        engine::Color::Rgb(142, 72, 170),  // Drama
        engine::Color::Rgb(226, 150, 40),  // Food
        engine::Color::Rgb(70, 156, 84)};  // Nature
    // A negative value wraps to a huge index here, so the one upper-bound check catches both ends
    // and falls back to the first colour.
    const auto i = static_cast<std::size_t>(guardian);
    return i < kColors.size() ? kColors[i] : kColors[0];
}

void LoadingScreenUI::Awake() {
    if (engine::ui::Image* bar = progressBar.Get()) bar->SetFillAmount(0);
    if (engine::ui::Label* text = progressText.Get()) text->SetText(PercentText(context_, 0));
    if (engine::ui::Image* overlay = blackOverlay.Get()) overlay->GetNode().SetActive(false);
    if (engine::ui::CanvasGroup* group = progressUI.Get()) group->GetNode().SetActive(false);
    if (engine::Node* s = spinner.Get()) s->SetActive(false);
    // Starts uncovered: alpha 0 together with the initial FadeOut makes IsShown false until the
    // first Show.
    SetGroup(0, false);
    if (engine::AnimatorComponent* a = animator.Get()) {
        // Unscaled time keeps the bar's show running while game time is stopped; on scaled time
        // the completion event would wait for the clock to resume.
        a->GetAnimator().SetUpdateMode(engine::AnimatorUpdateMode::Unscaled);
        clipEvents_ = a->GetAnimator().clipEvent.Subscribe([this](const std::string& name) {
            if (name == kIntroCompleted) OnIntroAnimationCompleted();
        });
    }
}

// Alpha and input go together: a covering screen also takes the taps meant for what lies beneath,
// and an uncovered one lets them through.
void LoadingScreenUI::SetGroup(float alpha, bool blocking) {
    if (engine::ui::CanvasGroup* group = canvasGroup.Get()) {
        group->SetAlpha(alpha);
        group->SetInteractable(blocking);
        group->SetBlocksRaycasts(blocking);
    }
}

// Three stages are checked because the progress screen passes through them in turn: the fade, the
// bar's own clip, and the routine holding the pause after it. The overlay and the spinner use none
// of them.
bool LoadingScreenUI::IsAnimating() const {
    const engine::ui::ShowHideAnimation* fade = progressFade.Get();
    if (fade != nullptr && fade->IsAnimating()) return true;
    if (const engine::AnimatorComponent* a = animator.Get()) {
        const engine::Animator& bar = a->GetAnimator();
        if (bar.IsInState("Show") || bar.IsInState("Hide")) return true;
    }
    return RoutineCount() > 0;
}

// Alpha is needed beside the fade type: while the progress screen fades out the type is already
// FadeOut, but the outer group stays at alpha 1 until the fade ends, so this still answers true.
bool LoadingScreenUI::IsShown() const {
    const engine::ui::CanvasGroup* group = canvasGroup.Get();
    return currentFadeType_ == FadeType::FadeIn || (group != nullptr && group->Alpha() > 0);
}

// The content's colour for the guardian wins over the built-in table, which serves when there is
// no content or it has no entry. The emblem gets the same colour faded by 0.6 so that it stands
// apart from the ring.
void LoadingScreenUI::Tint(EGuardian guardian) {
    engine::Color c = GuardianColor(guardian);
    if (context_.content != nullptr) {
        const auto& colors = context_.content->settings.guardianPrimaryColors;
        if (auto it = colors.find(guardian); it != colors.end()) {
            c = ToEngineColor(it->second);
        }
    }
    if (engine::ui::Image* ring = reskinnableColor.Get()) ring->SetColor(c);
    if (engine::ui::Image* emblem = reskinnableGuardian.Get()) emblem->SetColor(c.Faded(0.6f));
    if (engine::ui::Image* bar = progressBar.Get()) bar->SetColor(c);
}

void LoadingScreenUI::Show() {
    // Set before anything can complete, since two of the branches below raise the event before
    // Show returns and listeners are given this value.
    currentFadeType_ = FadeType::FadeIn;
    GetNode().SetActive(true);
    PrepareTexts();
    SetGroup(1, true);
    switch (loadingType_) {
        case LoadingScreenType::ProgressBar:
            // The bar wears the colour of the guardian completed last, the spinner that of the
            // level being entered. Without that information the previous tint stays.
            if (context_.progression != nullptr) {
                Tint(context_.progression->GetLastCompletedGuardian());
            }
            SetLoadingScreenEnabled(true);
            return;
        case LoadingScreenType::Spinner:
            if (context_.session != nullptr && context_.session->currentLevel != nullptr) {
                Tint(context_.session->currentLevel->guardian);
            }
            if (engine::Node* s = spinner.Get()) s->SetActive(true);
            // Nothing fades here, so covering is complete at once; listeners run inside this call.
            OnAnimationCompleted();
            return;
        case LoadingScreenType::BlackOverlay:
            if (engine::ui::Image* overlay = blackOverlay.Get()) overlay->GetNode().SetActive(true);
            OnAnimationCompleted();
            return;
    }
    // Reached only when loadingType_ holds a value outside the enum, since each case above
    // returns. No completion event is raised on this path.
    Log::Error("Loading type " + std::to_string(static_cast<int>(loadingType_)) +
               " unexpected: are you sure to have implemented its 'Show' function?");
}

void LoadingScreenUI::Hide() {
    currentFadeType_ = FadeType::FadeOut;
    switch (loadingType_) {
        case LoadingScreenType::ProgressBar:
            // The outer group is left opaque here; SetLoadingScreenEnabled clears it when the fade
            // is over, otherwise the screen would vanish at the first frame of its own fade.
            SetLoadingScreenEnabled(false);
            return;
        case LoadingScreenType::Spinner:
            if (engine::Node* s = spinner.Get()) s->SetActive(false);
            // Cleared before the event, so a listener that asks IsShown already gets false.
            SetGroup(0, false);
            OnAnimationCompleted();
            return;
        case LoadingScreenType::BlackOverlay:
            if (engine::ui::Image* overlay = blackOverlay.Get())
                overlay->GetNode().SetActive(false);
            SetGroup(0, false);
            OnAnimationCompleted();
            return;
    }
    Log::Error("Loading type " + std::to_string(static_cast<int>(loadingType_)) +
               " unexpected: are you sure to have implemented its 'Hide' function?");
}

void LoadingScreenUI::SetOverlayColor(engine::Color color) {
    if (engine::ui::Image* overlay = blackOverlay.Get()) overlay->SetColor(color);
}

// Ignored for the other two looks, so a loader can report progress without knowing which one is
// up.
void LoadingScreenUI::UpdateBarValue(float value) {
    if (loadingType_ != LoadingScreenType::ProgressBar) return;
    engine::ui::Image* bar = progressBar.Get();
    if (bar == nullptr) return;
    bar->SetFillAmount(value);
    // Read back from the bar so that text and fill agree. The cast drops the fraction: a fill of
    // 0.756 reads 75, and 100 appears only when the bar is full.
    const auto percent = static_cast<int>(bar->FillAmount() * 100.0f);
    if (engine::ui::Label* text = progressText.Get()) text->SetText(PercentText(context_, percent));
}

float LoadingScreenUI::BarValue() const {
    const engine::ui::Image* bar = progressBar.Get();
    return bar != nullptr ? bar->FillAmount() : 0.0f;
}

void LoadingScreenUI::SetLoadingScreenEnabled(bool value) {
    engine::ui::CanvasGroup* group = progressUI.Get();
    // Activated for hiding as well as showing: Awake leaves this node inactive, and the fade plays
    // on it.
    if (group != nullptr) group->GetNode().SetActive(true);
    currentFadeType_ = value ? FadeType::FadeIn : FadeType::FadeOut;
    engine::ui::ShowHideAnimation* fade = progressFade.Get();
    if (value) {
        // Emptied before the fade begins, so the progress of the previous load is not seen while
        // the screen appears.
        if (engine::ui::Image* bar = progressBar.Get()) bar->SetFillAmount(0);
        if (engine::ui::Label* text = progressText.Get()) text->SetText(PercentText(context_, 0));
    }
    // Runs at the end of the fade. When showing with an animator it only starts the bar's clip,
    // and completion comes later: 1 second of fade, 0.3 of clip and 0.1 of pause, about 1.4
    // seconds in all. Without an animator, or when hiding, completion is raised right here.
    const auto faded = [this, value] {
        engine::AnimatorComponent* anim = animator.Get();
        if (value && anim != nullptr) {
            // The bar's own show plays next; its end calls OnIntroAnimationCompleted.
            anim->GetAnimator().ResetTrigger(AnimatorTriggers::TRIGGER_HIDE_NAME);
            anim->GetAnimator().SetTrigger(AnimatorTriggers::TRIGGER_SHOW_NAME);
            return;
        }
        if (!value) {
            // The outer group goes to 0 only now, with the inner fade done, and before the event,
            // so listeners find the screen uncovered.
            SetGroup(0, false);
            if (anim != nullptr)
                anim->GetAnimator().SetTrigger(AnimatorTriggers::TRIGGER_HIDE_NAME);
        }
        OnAnimationCompleted();
    };
    // Without a fade component the same step runs at once, so the completion still arrives.
    if (fade == nullptr) {
        faded();
    } else if (value) {
        fade->Show(faded);
    } else {
        fade->Hide(faded);
    }
}

// The fade type is read when the event fires, not when the fade began.
void LoadingScreenUI::OnAnimationCompleted() {
    onAnimationCompleted.Invoke(currentFadeType_);
}

void LoadingScreenUI::OnIntroAnimationCompleted() {
    // The routine takes the component as a parameter, which is copied into the coroutine's frame.
    // A capturing lambda would keep it in the lambda object, which is gone once this function
    // returns while the routine still waits.
    struct Delay {
        static engine::Routine Run(LoadingScreenUI* self) {
            // Real time, like the animator's unscaled mode, so stopped game time does not hold up
            // the completion.
            co_await engine::SecondsRealtime(0.1f);
            self->OnAnimationCompleted();
        }
    };
    StartRoutine(Delay::Run(this));
}

// The three looks are siblings under one root whose group shows or hides them together; Awake
// switches them off and Show turns on the one it needs.
LoadingScreenUI& BuildLoadingScreen(engine::Node& parent) {
    engine::Node& root = parent.AddChild("LoadingScreen");
    engine::ui::RectTransform::Of(root).Stretch();
    auto& group = root.AddComponent<engine::ui::CanvasGroup>();
    auto& ui = root.AddComponent<LoadingScreenUI>();
    ui.canvasGroup = engine::MakeHandle(&group);

    ui.blackOverlay = engine::MakeHandle(&FullImage(root, "BlackOverlay", {0, 0, 0, 255}));

    engine::Node& spinner = root.AddChild("Spinner");
    engine::ui::RectTransform::Of(spinner).Stretch();
    FullImage(spinner, "Backdrop", engine::Color::Rgb(18, 20, 28));
    auto& ring = PlacedImage(spinner, "Ring", {0, 0}, {220, 220},
                             LoadingScreenUI::GuardianColor(EGuardian::Art));
    ring.SetShape(engine::ui::ImageShape::Circle);
    ring.SetFillMethod(engine::ui::FillMethod::Radial360);
    // Three quarters of the disc are filled, so a turn would be visible. The 120-wide emblem
    // covers its centre and leaves a band of (220 - 120) / 2 = 50 around it.
    ring.SetFillAmount(0.75f);
    auto& emblem = PlacedImage(spinner, "Emblem", {0, 0}, {120, 120}, {255, 255, 255, 255});
    emblem.SetShape(engine::ui::ImageShape::Circle);
    ui.spinner = engine::MakeHandle(&spinner);
    ui.reskinnableColor = engine::MakeHandle(&ring);
    ui.reskinnableGuardian = engine::MakeHandle(&emblem);

    engine::Node& progress = root.AddChild("Progress");
    engine::ui::RectTransform::Of(progress).Stretch();
    auto& progressGroup = progress.AddComponent<engine::ui::CanvasGroup>();
    engine::ui::ShowHideSettings fade;
    fade.showSeconds = LoadingScreenUI::kFadeSeconds;
    fade.hideSeconds = LoadingScreenUI::kFadeSeconds;
    // A hidden scale equal to the full size leaves a pure fade with no zoom.
    fade.hiddenScale = 1.0f;
    fade.showEase = engine::Ease::Linear;
    fade.hideEase = engine::Ease::Linear;
    fade.controlRaycasts = false;  // the screen's own group decides
    auto& progressFade = progress.AddComponent<engine::ui::ShowHideAnimation>(fade);
    // The bar's own show, after the fade, on a node of its own.
    engine::Node& barAnimation = progress.AddChild("BarAnimation");
    auto& anim = barAnimation.AddComponent<engine::AnimatorComponent>(ProgressAnimation());
    FullImage(progress, "Backdrop", engine::Color::Rgb(24, 28, 40));
    auto& track = PlacedImage(progress, "Track", {0, 0}, {760, 40}, engine::Color::Rgb(64, 72, 96));
    track.SetCornerRadius(20);
    // Same place and size as the track, so the fill covers it exactly; the radius of 20 is half
    // the height of 40 and rounds the ends fully.
    auto& bar = PlacedImage(progress, "Bar", {0, 0}, {760, 40},
                            LoadingScreenUI::GuardianColor(EGuardian::Art));
    bar.SetCornerRadius(20);
    bar.SetFillMethod(engine::ui::FillMethod::Horizontal);
    engine::Node& textNode = progress.AddChild("Percent");
    // Positive y points down: the percentage stands below the bar and the title, at -100, above
    // it.
    engine::ui::RectTransform::Of(textNode).Place({0.5f, 0.5f}, {0, 90}, {400, 80});
    auto& text = textNode.AddComponent<engine::ui::Label>();
    text.SetFontSize(52);
    text.SetColor({240, 236, 226, 255});
    text.SetAlignment(engine::ui::HorizontalAlign::Center, engine::ui::VerticalAlign::Middle);
    engine::Node& titleNode = progress.AddChild("Title");
    engine::ui::RectTransform::Of(titleNode).Place({0.5f, 0.5f}, {0, -100}, {900, 100});
    auto& title = titleNode.AddComponent<engine::ui::Label>();
    title.SetFontSize(56);
    title.SetColor({240, 236, 226, 255});
    title.SetAlignment(engine::ui::HorizontalAlign::Center, engine::ui::VerticalAlign::Middle);
    // A placeholder until PrepareTexts puts in the translated title.
    title.SetText("Loading");
    ui.titleText = engine::MakeHandle(&title);
    ui.progressUI = engine::MakeHandle(&progressGroup);
    ui.progressFade = engine::MakeHandle(&progressFade);
    ui.progressBar = engine::MakeHandle(&bar);
    ui.progressText = engine::MakeHandle(&text);
    ui.animator = engine::MakeHandle(&anim);
    return ui;
}

}  // namespace zt::game
