/*
 * Takes a card from announcement to popup. Init loads the card and locks the button,
 * StartPillTimer runs a coroutine that counts down, and StopPillTimer ends it early and unlocks
 * the button. A press and the end of the count both arrive at OpenCard through events subscribed
 * in UiAwake, and opened_ lets one of them through per Init. OpenInto must have named the popup
 * before that for a card to show. BuildPillPreview assembles the nodes and connects the handles
 * these methods use.
 */
#include "game/cards/PillPreviewButton.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/EngineLoop.hpp"
#include "engine/Localization.hpp"
#include "engine/Node.hpp"
#include "engine/Wait.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ShowHideAnimation.hpp"
#include "game/cards/CardPicture.hpp"
#include "game/cards/PillPopup.hpp"
#include "game/ui/SoundPlayer.hpp"
#include "game/ui/UIObject.hpp"
#include "game/ui/UiBuild.hpp"

namespace zt::game {

namespace {

using EColor = engine::Color;

void SetScale(const engine::Handle<engine::Node>& node, float scale) {
    if (engine::Node* n = node.Get()) engine::ui::RectTransform::Of(*n).SetScale({scale, scale});
}

}  // namespace

void PillPreviewButton::UiAwake() {
    UIButton::UiAwake();
    click_ = onClick.Subscribe([this] { OpenCard(); });
    end_ = onTimerEnd.Subscribe([this] { OpenCard(); });
}

void PillPreviewButton::OnEnable() {
    UIButton::OnEnable();
    SoundPlayer::Or(sounds).PlayOneShot(AudioClipEnum::PILL_APPEAR);
}

// An empty card returns before anything changes, so the earlier card, count and opened_ stay as
// they were. Clearing opened_ is what allows another opening. The count only gets its starting
// number here; StartPillTimer sets it going.
void PillPreviewButton::Init(const PillData& pill, const engine::Localization* localization,
                             const CardPictureSource& pictures, int waitSeconds) {
    if (pill.id.empty()) return;
    pill_ = pill;
    opened_ = false;
    hinting_ = false;
    // A hint bounce may have been cut off in mid-swing, and Update leaves the scale alone once
    // hinting_ is false.
    SetScale(bounce, 1.0f);
    SetInteractable(false);
    seconds_ = waitSeconds;
    ShowCount();
    if (engine::ui::Image* bar = progressBar.Get()) bar->SetFillAmount(0);
    SetPillTitle(localization != nullptr ? localization->Translate(pill.TitleKey())
                                         : pill.TitleKey());
    if (engine::ui::Label* l = pillTitle.Get())
        l->SetRightToLeft(localization != nullptr && localization->IsRightToLeft());
    if (CardPicture* p = pillImage.Get()) ShowCard(*p, pill, pictures);
}

void PillPreviewButton::SetPillTitle(const std::string& text) {
    if (engine::ui::Label* l = pillTitle.Get()) l->SetText(text);
}

void PillPreviewButton::ShowCount() {
    if (engine::ui::Label* l = timerText.Get()) l->SetText(std::to_string(seconds_));
}

// Stops the earlier routine first, or two would take seconds off the same count. seconds_ is not
// reset, so a start after a stop goes on from the number left.
void PillPreviewButton::StartPillTimer() {
    if (countdown_) StopRoutine(countdown_);
    if (engine::Node* t = timerObj.Get()) t->SetActive(true);
    countdown_ = StartRoutine(Countdown());
}

void PillPreviewButton::StopPillTimer() {
    if (countdown_) StopRoutine(countdown_);
    countdown_ = {};
    hinting_ = true;
    hintClock_ = 0;
    SetInteractable(true);
    if (engine::Node* t = timerObj.Get()) t->SetActive(false);
}

// Each pass lasts one second and then takes one off. From 3 the label goes on to 2 and 1, and the
// third pass ends the count without showing 0. The test follows the decrement, so a start at 0
// still runs one pass.
engine::Routine PillPreviewButton::Countdown() {
    engine::ui::Image* bar = progressBar.Get();
    for (;;) {
        float elapsed = 0;
        if (bar != nullptr) bar->SetFillAmount(0);
        while (elapsed < 1.0f) {
            co_await engine::NextFrame();
            elapsed += Engine().GetTime().UnscaledDeltaTime();
            if (bar != nullptr) bar->SetFillAmount(std::min(elapsed, 1.0f));
        }
        --seconds_;
        if (seconds_ <= 0) {
            // Cleared before the event, so a listener already finds IsCounting() false, and one
            // that calls StartPillTimer does not stop the routine it is being called from.
            countdown_ = {};
            hinting_ = false;
            if (UIObject* o = uiObject.Get()) o->Hide();
            onTimerEnd.Invoke();
            co_return;
        }
        ShowCount();
    }
}

float PillPreviewButton::Fill() const {
    const engine::ui::Image* bar = progressBar.Get();
    return bar != nullptr ? bar->FillAmount() : 0.0f;
}

void PillPreviewButton::Update() {
    UIButton::Update();
    if (!hinting_) return;
    hintClock_ += static_cast<double>(Engine().GetTime().UnscaledDeltaTime());
    // Half a sine wave at the start of each period, beginning and ending at scale 1 so there is no
    // jump. At 5.25 seconds t is 0.25, the sine is 1 and the scale peaks at 1.08; from t = 0.5 to
    // 2.5 it rests at 1.
    const auto t = static_cast<float>(std::fmod(hintClock_, static_cast<double>(kBouncePeriod)));
    float scale = 1.0f;
    if (t < kBounceLength) scale += 0.08f * std::sin(std::numbers::pi_v<float> * t / kBounceLength);
    SetScale(bounce, scale);
}

// Keeps plain pointers to the localization and settings, so both must outlive the last opening.
// Init leaves them alone, so one call serves several cards.
void PillPreviewButton::OpenInto(PillPopup& popup, engine::Localization& localization,
                                 const GeneralSettings& settings) {
    popup_ = engine::Handle<PillPopup>(&popup);
    localization_ = &localization;
    settings_ = &settings;
}

void PillPreviewButton::OpenCard() {
    // The press and the end of the count may meet in one frame: the card opens once.
    if (opened_ || pill_.id.empty()) return;
    opened_ = true;
    hinting_ = false;
    SetScale(bounce, 1.0f);
    SetInteractable(false);
    SoundPlayer::Or(sounds).PlayOneShot(AudioClipEnum::PILL_POPUP);
    PillPopup* popup = popup_.Get();
    if (popup == nullptr || localization_ == nullptr || settings_ == nullptr) return;
    // The linked label takes what overflows the body, so it is filled last, once the text, its
    // size and its alignment are settled.
    popup->Configure(pill_, *localization_, *settings_);
    popup->SetBodyTextSize();
    popup->SetAlignment();
    popup->SetLinkedText();
    popup->Show();
}

PillPreviewButton& BuildPillPreview(engine::Node& parent, SoundPlayer* sounds) {
    namespace ui = engine::ui;
    using uibuild::At;
    using uibuild::Fill;
    constexpr float w = 300, h = 400;
    engine::Node& root = parent.AddChild("PillPreview");
    root.SetActive(false);
    // At the end side of the bottom edge, clear of a phone's rounded corner.
    ui::RectTransform::Of(root).Place({1, 1}, {-40, -180}, {w, h});
    root.AddComponent<ui::CanvasGroup>();
    root.AddComponent<ui::ShowHideAnimation>();
    auto& object = root.AddComponent<UIObject>();

    PillPreviewButton* made = nullptr;
    root.Instantiate(
        [&](engine::Node& n) {
            ui::RectTransform::Of(n).Stretch();
            engine::Node& body = n.AddChild("Bounce");
            ui::RectTransform::Of(body).Stretch();
            auto& paper = Fill(body, uibuild::kPaper);
            paper.SetCornerRadius(28);
            paper.SetOutline(4, EColor::Rgb(0, 114, 178));
            auto& title = uibuild::Text(At(body, "Title", {20, 16, w - 40, 96}), 32, uibuild::kInk,
                                        ui::HorizontalAlign::Center);
            title.SetFontStyle(engine::FontStyle::Bold);
            title.SetAutoSize(true, 22, 32);
            auto& picture =
                At(body, "Picture", {20, 118, w - 40, h - 138}).AddComponent<CardPicture>();
            picture.SetRaycastTarget(false);

            // Overhangs the card's lower corner: it starts 86 in from the right and bottom edges
            // and is 112 across, so 26 stick out on both sides.
            engine::Node& timer = At(n, "Timer", {w - 86, h - 86, 112, 112});
            auto& disc = Fill(timer, EColor::Rgb(255, 255, 255));
            disc.SetShape(ui::ImageShape::Circle);
            disc.SetOutline(3, EColor{0, 0, 0, 60});
            disc.SetRaycastTarget(false);
            auto& ring = Fill(At(timer, "Progress", {6, 6, 100, 100}), EColor::Rgb(0, 114, 178));
            ring.SetShape(ui::ImageShape::Circle);
            ring.SetFillMethod(ui::FillMethod::Radial360);
            ring.SetFillOrigin(static_cast<int>(ui::Origin360::Top));
            ring.SetFillAmount(0);
            ring.SetRaycastTarget(false);
            // Covers the middle of the 100-unit disc with 72 units of white, which leaves a ring
            // 14 wide to show the fill.
            auto& hole = Fill(At(timer, "Hole", {20, 20, 72, 72}), EColor::Rgb(255, 255, 255));
            hole.SetShape(ui::ImageShape::Circle);
            hole.SetRaycastTarget(false);
            auto& count = uibuild::Text(At(timer, "Count", {20, 20, 72, 72}), 48, uibuild::kInk,
                                        ui::HorizontalAlign::Center);
            count.SetFontStyle(engine::FontStyle::Bold);

            auto& button = n.AddComponent<PillPreviewButton>();
            button.SetTargetGraphic(&paper);
            // The count says it cannot be pressed yet; the card need not fade as well.
            ui::ColorBlock colours = button.Colors();
            colours.disabled = colours.normal;
            button.SetColors(colours);
            button.pillImage = engine::Handle<CardPicture>(&picture);
            button.pillTitle = engine::Handle<ui::Label>(&title);
            button.uiObject = engine::Handle<UIObject>(&object);
            button.timerObj = timer.GetHandle();
            button.timerText = engine::Handle<ui::Label>(&count);
            button.progressBar = engine::Handle<ui::Image>(&ring);
            button.bounce = body.GetHandle();
            button.sounds = sounds;
            made = &button;
        },
        "PillPreviewButton");
    return *made;
}

}  // namespace zt::game
