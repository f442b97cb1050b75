/*
 * Tells the player about save problems in two forms: a passing toast for a failed write and a
 * popup with an OK button for the rest. Notices come by two ways, live through the host's
 * SaveProblems event and once from Update, which collects what start-up left pending; both end in
 * Told, which picks the form. SetContext has to come first, since it supplies the host, the words,
 * the shaper and the sounds. BuildSaveNoticeUI creates both forms hidden on a canvas of their own.
 */
#include "game/flow/SaveNoticeUI.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/EngineLoop.hpp"
#include "engine/Localization.hpp"
#include "engine/Node.hpp"
#include "engine/Wait.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ShowHideAnimation.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "game/progress/ApplicationController.hpp"
#include "game/ui/SoundPlayer.hpp"
#include "game/ui/TextKey.hpp"
#include "game/ui/UIPopup.hpp"
#include "rules/core/LocalizationKey.hpp"

namespace zt::game {
namespace {

namespace ui = engine::ui;
using EColor = engine::Color;
using engine::Node;

// The detail fills the placeholder of the translated text; it is empty for texts that are given
// none, such as titles.
std::string Translate(const ScreenContext& screens, const std::string& key,
                      const std::string& detail = {}) {
    return engine::Localization::Format(screens.Translate(key), std::vector<std::string>{detail});
}

void SetText(const ScreenContext& screens, const engine::Handle<ui::Label>& handle,
             const std::string& key, const std::string& detail = {}) {
    if (ui::Label* label = handle.Get()) {
        label->SetText(Translate(screens, key, detail));
        TextKey::Mark(*label, key);
    }
}

// The title key is the only mark that tells the kinds apart, so a new write-failure notice with
// another title would open the popup instead of the toast.
bool IsWriteFailure(const SaveNotice& notice) {
    return notice.titleKey == UiKey::SaveWriteFailedTitle;
}

// Places the text from the parent's top left corner, with y pointing down. Raycasts are off so
// that a tap on a caption reaches the button behind it.
ui::Label& AddText(Node& parent, const char* name, float x, float y, float w, float h, float size,
                   EColor color, bool bold) {
    Node& node = parent.AddChild(name);
    ui::RectTransform::Of(node).Place({0, 0}, {x, y}, {w, h});
    auto& label = node.AddComponent<ui::Label>();
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetAlignment(ui::HorizontalAlign::Center, ui::VerticalAlign::Middle);
    label.SetRaycastTarget(false);
    if (bold) label.SetFontStyle(engine::FontStyle::Bold);
    return label;
}

// Turns off input as well as the picture and deactivates the node, which is what IsToastShown and
// IsNoticeShown look at.
void Hide(ui::CanvasGroup& group) {
    group.SetAlpha(0);
    group.SetInteractable(false);
    group.SetBlocksRaycasts(false);
    group.GetNode().SetActive(false);
}

}  // namespace

void SaveNoticeUI::SetContext(const ScreenContext& screens) {
    context_ = screens;
    if (auto* canvas = GetNode().GetComponent<ui::UiCanvas>()) {
        if (canvas->Shaper() == nullptr) canvas->SetTextShaper(context_.shaper);
    }
    // Dropped before subscribing again, so a second SetContext neither reports each problem twice
    // nor stays tied to the former host.
    told_.Disconnect();
    if (context_.host != nullptr) {
        told_ = context_.host->SaveProblems().Subscribe(
            [this](const SaveNotice& notice) { Told(notice); });
    }
    // The popup is built before the sounds are known, so it receives them here.
    if (UIPopup* popup = noticePopup.Get()) popup->sounds = context_.sounds;
}

void SaveNoticeUI::Update() {
    // What start-up found is told on the first screen, not over the notice of
    // the first launch or a loading screen.
    if (pendingTaken_) return;
    // Without a host or a current view the flag stays unset and the next frame tries again.
    ScreenHost* host = context_.host;
    if (host == nullptr || host->CurrentView() == nullptr) return;
    // Set whether or not a notice is waiting: the host is asked once, and later problems arrive
    // through the subscription.
    pendingTaken_ = true;
    if (auto notice = host->TakePendingSaveNotice()) Told(*notice);
}

void SaveNoticeUI::Told(const SaveNotice& notice) {
    if (IsWriteFailure(notice)) {
        ShowToast(notice);
    } else {
        ShowNotice(notice);
    }
}

void SaveNoticeUI::ShowToast(const SaveNotice& notice) {
    ui::CanvasGroup* group = toastGroup.Get();
    if (group == nullptr) return;
    SetText(context_, toastTitle, notice.titleKey);
    SetText(context_, toastBody, notice.bodyKey, notice.detail);
    // Activated before the routine starts, because Hide left the node inactive and the fade plays
    // on it.
    group->GetNode().SetActive(true);
    // A second failure while the first is shown starts the time again.
    if (toast_) StopRoutine(toast_);
    // Kept so that the next failure can stop this run; otherwise the older routine would fade out
    // the newer message before its time.
    toast_ = StartRoutine(ToastRoutine());
}

// Real time: a frozen game clock (a popup that stops time) still lets it go.
engine::Routine SaveNoticeUI::ToastRoutine() {
    ui::ShowHideAnimation* fade = toastFade.Get();
    if (fade == nullptr) co_return;
    fade->Show();
    // The condition holds a copy of the handle instead of the raw pointer, so if the fade
    // component goes away during the wait the handle turns empty and the wait ends.
    co_await engine::While([fade = toastFade] { return fade && fade->IsAnimating(); });
    // Reading time, not motion: it stays with animations off too.
    co_await engine::SecondsRealtime(kHoldSeconds);
    // Looked up again, since the pointer from the start may no longer be valid after the waits.
    if (ui::ShowHideAnimation* f = toastFade.Get()) {
        // The node is switched off only when the fade-out is done; doing it straight away would
        // cut the fade short.
        f->Hide([this] {
            if (ui::CanvasGroup* g = toastGroup.Get()) Hide(*g);
        });
    }
}

// There is one panel for all notices: a second one arriving while it is open replaces the words.
void SaveNoticeUI::ShowNotice(const SaveNotice& notice) {
    ui::CanvasGroup* group = noticeGroup.Get();
    if (group == nullptr) return;
    SetText(context_, noticeTitle, notice.titleKey);
    SetText(context_, noticeBody, notice.bodyKey, notice.detail);
    SetText(context_, noticeButtonText, std::string(UiKey::CommonOk));
    if (UIPopup* popup = noticePopup.Get()) popup->Show();
}

// Closes the popup from code; a tap on OK reaches it through the popup's own close button.
void SaveNoticeUI::CloseNotice() {
    if (UIPopup* popup = noticePopup.Get()) popup->Hide();
}

// The node stays active during the fade-out, so the toast counts as shown until its alpha reaches
// 0.
bool SaveNoticeUI::IsToastShown() const {
    const ui::CanvasGroup* group = toastGroup.Get();
    return group != nullptr && group->GetNode().ActiveInHierarchy() && group->Alpha() > 0;
}

// Alpha is not consulted, so the notice counts as shown from the moment its node is active, even
// before the fade has made it visible.
bool SaveNoticeUI::IsNoticeShown() const {
    const ui::CanvasGroup* group = noticeGroup.Get();
    return group != nullptr && group->GetNode().ActiveInHierarchy();
}

SaveNoticeUI& BuildSaveNoticeUI(Node& parent) {
    Node& root = parent.AddChild("SaveNoticeCanvas");
    auto& canvas = root.AddComponent<ui::UiCanvas>();
    canvas.SetSortOrder(1100);
    // On the same node as the canvas, because SetContext looks for the canvas there and not
    // further up.
    auto& view = root.AddComponent<SaveNoticeUI>();
    const EColor ink = EColor::Rgb(38, 36, 33);
    const EColor paper = EColor::Rgb(251, 248, 242);
    const EColor accent = EColor::Rgb(0, 114, 178);

    // The toast: a dark rounded band near the bottom.
    Node& toast = root.AddChild("Toast");
    // Anchored to the bottom middle and raised by 140. The texts inside are 880 wide from x = 40,
    // which leaves 40 on the right of the 960; the title ends at y = 104, where the body begins.
    ui::RectTransform::Of(toast).Place({0.5f, 1}, {0, -140}, {960, 300});
    auto& toastGroup = toast.AddComponent<ui::CanvasGroup>();
    auto& band = toast.AddComponent<ui::Image>();
    band.SetColor({28, 30, 38, 235});
    band.SetCornerRadius(40);
    band.SetRaycastTarget(false);
    auto& toastTitle = AddText(toast, "Title", 40, 24, 880, 80, 44, paper, true);
    auto& toastBody = AddText(toast, "Body", 40, 104, 880, 180, 32, {251, 248, 242, 210}, false);
    toastBody.SetWrapping(true);
    // The text starts from 32 and may shrink to 22 so that a long message still fits the band.
    toastBody.SetAutoSize(true, 22, 32);
    view.toastGroup = engine::MakeHandle(&toastGroup);
    view.toastTitle = engine::MakeHandle(&toastTitle);
    view.toastBody = engine::MakeHandle(&toastBody);
    ui::ShowHideSettings fade;
    fade.showSeconds = SaveNoticeUI::kFadeInSeconds;
    fade.hideSeconds = SaveNoticeUI::kFadeOutSeconds;
    fade.hiddenScale = 1.0f;
    fade.showEase = engine::Ease::Linear;
    fade.hideEase = engine::Ease::Linear;
    fade.controlRaycasts = false;  // never in the way of a tap
    view.toastFade = engine::MakeHandle(&toast.AddComponent<ui::ShowHideAnimation>(fade));
    // Starts inactive; ShowToast activates it on the first failure.
    Hide(toastGroup);

    // The notice: the screen dimmed, a panel, an OK button.
    Node& notice = root.AddChild("Notice");
    ui::RectTransform::Of(notice).Stretch();
    auto& noticeGroup = notice.AddComponent<ui::CanvasGroup>();
    notice.AddComponent<ui::Image>().SetColor({16, 20, 28, 170});
    Node& panel = notice.AddChild("Panel");
    ui::RectTransform::Of(panel).Place({0.5f, 0.5f}, {0, 0}, {880, 760});
    auto& paperImage = panel.AddComponent<ui::Image>();
    paperImage.SetColor(paper);
    paperImage.SetCornerRadius(44);
    auto& noticeTitle = AddText(panel, "Title", 40, 50, 800, 100, 56, ink, true);
    noticeTitle.SetAutoSize(true, 36, 56);
    auto& noticeBody = AddText(panel, "Body", 40, 170, 800, 380, 36, ink, false);
    noticeBody.SetWrapping(true);
    noticeBody.SetAutoSize(true, 22, 36);
    Node& ok = panel.AddChild("OkButton");
    // Centred in the panel: (880 - 400) / 2 = 240. The body ends at 170 + 380 = 550, 50 above the
    // button, and the button ends 50 above the panel's edge.
    ui::RectTransform::Of(ok).Place({0, 0}, {240, 600}, {400, 110});
    auto& okBody = ok.AddComponent<ui::Image>();
    okBody.SetColor(accent);
    // Half the height of 110, which makes the ends fully round.
    okBody.SetCornerRadius(55);
    auto& okButton = ok.AddComponent<ui::Button>();
    okButton.SetTargetGraphic(&okBody);
    auto& okText = AddText(ok, "Text", 0, 0, 400, 110, 44, EColor::Rgb(255, 255, 255), true);
    view.noticeGroup = engine::MakeHandle(&noticeGroup);
    view.noticeTitle = engine::MakeHandle(&noticeTitle);
    view.noticeBody = engine::MakeHandle(&noticeBody);
    view.noticeButtonText = engine::MakeHandle(&okText);
    view.noticeButton = engine::MakeHandle(&okButton);
    // Closed from the start; ShowNotice opens it through the popup.
    Hide(noticeGroup);
    // A popup like the others: it fades in and out, and OK (its close button)
    // plays the tap and closes it.
    ui::ShowHideSettings noticeFade;
    noticeFade.hiddenScale = 1.0f;
    notice.AddComponent<ui::ShowHideAnimation>(noticeFade);
    auto& popup = notice.AddComponent<UIPopup>();
    // The same button that the view holds as noticeButton, so the popup handles the tap and this
    // class needs no click handler.
    popup.closeButton = engine::MakeHandle(&okButton);
    view.noticePopup = engine::MakeHandle(&popup);
    return view;
}

}  // namespace zt::game
