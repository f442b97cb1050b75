/*
 * Fills and lays out the popup of one level. BuildLevelInfoPopup makes the nodes and stores
 * handles to the parts; Configure later writes the current level's data through those handles and
 * skips a part whose handle is empty. SetHand has to come before Show, because Show reads hand_ as
 * it runs and either shows that hand or starts a routine for it. The preview goes its own way:
 * Configure clears it and queues a draw, and previewFor_ stays null until that draw is done.
 */
#include "game/maps/LevelInfoPopup.hpp"

#include <string>

#include "engine/EngineLoop.hpp"
#include "engine/Node.hpp"
#include "engine/Wait.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ShowHideAnimation.hpp"
#include "game/cards/CardEmblem.hpp"
#include "game/cards/HandPointer.hpp"
#include "game/level/BoostUI.hpp"
#include "game/level/LevelPreviewPicture.hpp"
#include "game/level/LevelText.hpp"
#include "game/level/LevelWidgetsBuilder.hpp"
#include "game/ui/DrawingImage.hpp"
#include "game/ui/SoundPlayer.hpp"
#include "game/ui/TextKey.hpp"
#include "game/ui/UiBuild.hpp"
#include "rules/content/ContentTables.hpp"
#include "rules/core/LocalizationKey.hpp"
#include "rules/play/LevelAttempt.hpp"
#include "rules/progress/ContentQueries.hpp"
#include "rules/progress/Progression.hpp"

namespace zt::game {

namespace ui = engine::ui;
using EColor = engine::Color;
using engine::Node;
using engine::Rect;
using uibuild::At;
using uibuild::Fill;

namespace {

constexpr Rect kPanel{90, 560, 900, 1180};
constexpr const char* kStarEarned = "shape:star fill:#F5B400 stroke:#FFFFFF width:0.1";
constexpr const char* kStarEmpty = uibuild::kStarNotWon;
constexpr const char* kCoin =
    "shape:circle fill:#F2C230 stroke:#C68A12 width:0.14 | shape:star fill:#C68A12 scale:0.5";
constexpr EColor kAccent = EColor::Rgb(0, 114, 178);
constexpr EColor kWhite = EColor::Rgb(255, 255, 255);

// Centred text that shrinks to fit its rectangle, but not below 60% of the asked size: 58 may go
// down to 34.8.
ui::Label& Words(Node& parent, const char* name, const Rect& r, float size, EColor color,
                 bool bold = false) {
    auto& label = uibuild::Text(At(parent, name, r), size, color, ui::HorizontalAlign::Center);
    label.SetAutoSize(true, size * 0.6f, size);
    if (bold) label.SetFontStyle(engine::FontStyle::Bold);
    return label;
}

template <typename T>
engine::Handle<T> H(T& t) {
    return engine::Handle<T>(&t);
}

}  // namespace

// With no current level it returns at once and the popup keeps what it showed before. The
// context's pointers are each optional: without progression the level counts as not completed with
// no stars, and without content the band's colour and the clearing of the preview are skipped.
void LevelInfoPopup::Configure(bool lesson) {
    const LevelData* level = CurrentLevel();
    if (level == nullptr) return;
    const Progression* progression = context_.progression;
    const GeneralSettings* settings =
        context_.content != nullptr ? &context_.content->settings : nullptr;
    if (ui::Label* name = levelNameText.Get()) {
        std::string key;
        if (context_.queries != nullptr)
            key = context_.queries->GetLevelName(level->region, level->guardian).value_or("");
        level_text::ShowPlain(*name, context_, context_.Translate(key));
    }
    ShowNumberAndDifficulty(levelNumberText.Get(), levelDifficultyText.Get());
    if (ui::Label* limit = levelLimitText.Get()) {
        level_text::ShowCounted(
            *limit, context_,
            LocalizationKey::Format(LocalizationKey::LevelSummaryLimit, level->limit),
            GetLevelGameOverLimit(level->limitValue));
    }
    // A guardian missing from the table leaves the band as it is: the accent from the build, or
    // the colour of the level configured before.
    if (ui::Image* band = guardianBand.Get(); band != nullptr && settings != nullptr) {
        if (auto it = settings->guardianPrimaryColors.find(level->guardian);
            it != settings->guardianPrimaryColors.end())
            band->SetColor(ToEngineColor(it->second));
    }
    const int won = progression != nullptr ? progression->GetLevelStars(*level) : 0;
    // Every slot is written on each call, so no star of the previous level stays lit. With won =
    // 2, slots 0 and 1 get the earned star and slot 2 the empty one.
    for (std::size_t i = 0; i < stars.size(); ++i) {
        if (DrawingImage* star = stars[i].Get())
            star->SetPicture(static_cast<int>(i) < won ? kStarEarned : kStarEmpty);
    }
    const bool completed = progression != nullptr && progression->IsLevelCompleted(*level);
    if (Node* veil = levelPreviewOverlay.Get()) veil->SetActive(!completed);
    // The picture comes a frame later; one that arrives for another level is dropped.
    if (LevelPreviewPicture* preview = levelPreviewImage.Get(); preview != nullptr && settings)
        preview->SetLevel(nullptr, *settings);
    // PreviewReady() must answer false until the new draw has run, even when the popup is
    // configured again for the same level.
    previewFor_ = nullptr;
    // The draw may run after the popup is gone or the session has moved to another level, so it
    // holds a handle instead of a bare `this` and compares levels before drawing. previewFor_ is
    // set last, once ShowPreview has returned.
    auto draw = [self = engine::MakeHandle(this), level] {
        LevelInfoPopup* popup = self.Get();
        if (popup == nullptr || popup->CurrentLevel() != level) return;
        popup->ShowPreview(popup->levelPreviewImage.Get());
        popup->previewFor_ = level;
    };
    if (context_.host != nullptr) {
        // Configure may be called again before the last draw has run; cancelling it leaves just
        // the newest one waiting.
        if (previewWait_) context_.host->CancelWait(previewWait_);
        previewWait_ = context_.host->WaitFor(0, draw, this);
    } else {
        // With no host to wait on, the preview is drawn here, and PreviewReady() is already true
        // when Configure returns.
        draw();
    }
    if (BoostUI* boost = boostUI.Get()) {
        // During the lesson the button is the lesson's: usable before B is set.
        ScreenContext own = context_;
        // Only the boost's copy of the context loses its player; context_ keeps its own for the
        // rest of the popup.
        if (lesson) own.player = nullptr;
        boost->SetContext(own);
        boost->Configure(level->limit);
    }
    // A notice still up from an earlier level must not cover this one's preview.
    if (UIObject* notEnough = notEnoughPopup.Get(); notEnough != nullptr && notEnough->IsVisible())
        notEnough->Hide();
}

// The base popup is shown first, then the hand is dealt with. With reduced motion no routine is
// started at all.
void LevelInfoPopup::Show(Callback onCompleteAction) {
    LevelPopup::Show(std::move(onCompleteAction));
    // With the animations off nothing turns up late: the hand is there with the popup.
    if (Engine().GetTime().ReduceMotion()) {
        ShowHand(hand_);
        return;
    }
    // Clears a hand left on by an earlier Show, so that none is seen during the delay. Hand::None
    // starts no routine.
    ShowHand(Hand::None);
    if (hand_ != Hand::None) handRoutine_ = StartRoutine(HandLater(hand_));
}

void LevelInfoPopup::Hide(Callback onCompleteAction) {
    // A hand still waiting to appear must not appear over a closed popup.
    if (handRoutine_) StopRoutine(handRoutine_);
    // Emptied so that a later Hide or OnBoostSelected does not stop the same routine again. hand_
    // itself is kept, so showing the popup again without SetHand points at the same button.
    handRoutine_ = {};
    ShowHand(Hand::None);
    LevelPopup::Hide(std::move(onCompleteAction));
}

// The coroutine keeps its own copy of `hand`: a SetHand during the wait does not change which hand
// appears.
engine::Routine LevelInfoPopup::HandLater(Hand hand) {
    co_await engine::SecondsRealtime(kHandDelay);
    ShowHand(hand);
}

// Both hands are set on each call, so they are never on together, and Hand::None turns both off.
void LevelInfoPopup::ShowHand(Hand hand) {
    if (HandPointer* h = tutorialHand.Get()) h->GetNode().SetActive(hand == Hand::Play);
    if (HandPointer* h = tutorialHandBoost.Get()) h->GetNode().SetActive(hand == Hand::Boost);
}

// Stops a hand still on its way as well as one already showing. hand_ is not changed, so the next
// Show would bring the hand back.
void LevelInfoPopup::OnBoostSelected() {
    Sounds().PlayOneShot(AudioClipEnum::TAP_GENERIC);
    if (handRoutine_) StopRoutine(handRoutine_);
    handRoutine_ = {};
    ShowHand(Hand::None);
}

void LevelInfoPopup::OnBoostPurchased() {
    Sounds().PlayOneShot(AudioClipEnum::TAP_GENERIC);
    // Stored as well as shown, so that a later Show points at Play too and not back at the boost.
    hand_ = Hand::Play;
    ShowHand(Hand::Play);
}

// The rectangles are measured within the panel. Parts that lie over others are added after them:
// the veil after the picture, the notice after both, and the hands last.
LevelInfoPopup& BuildLevelInfoPopup(Node& parent, const ScreenContext& context) {
    const auto frame = uibuild::PaperPopup(parent, "LevelPopup", kPanel);
    auto& popup = frame.root.AddComponent<LevelInfoPopup>();
    popup.SetContext(context);
    Node& panel = frame.panel;
    const float w = kPanel.w;
    const bool rtl = level_text::RightToLeft(context);
    // Mirrors a rectangle for right-to-left languages. The close button at x 790, 84 wide, moves
    // to 900 - 790 - 84 = 26. A rectangle centred on the panel would come out unchanged, which is
    // why the name and the preview are placed without it.
    auto side = [rtl, w](Rect r) { return rtl ? Rect{w - r.x - r.w, r.y, r.w, r.h} : r; };

    Node& band = At(panel, "GuardianBand", {0, 0, w, 24});
    auto& bandImage = Fill(band, kAccent);
    // Parts that are only looked at do not take part in raycasts, so they cannot catch a tap meant
    // for something else.
    bandImage.SetRaycastTarget(false);
    popup.guardianBand = H(bandImage);
    popup.levelNameText =
        H(Words(panel, "LevelName", {110, 44, w - 220, 90}, 58, uibuild::kInk, true));
    // Number, difficulty and limit in a row of three captioned boxes.
    const float boxW = 250, gap = (w - 3 * boxW) / 4;
    const std::string_view captions[3] = {UiKey::LevelPopupLevel, UiKey::LevelPopupDifficulty,
                                          UiKey::LevelPopupLimit};
    // Pointers to the popup's own handles, so the loop can fill them. The three arrays go by the
    // same index and must keep the same order.
    engine::Handle<ui::Label>* values[3] = {&popup.levelNumberText, &popup.levelDifficultyText,
                                            &popup.levelLimitText};
    const char* names[3] = {"LevelBox", "DifficultyBox", "LimitBox"};
    // The gap is (900 - 750) / 4 = 37.5, which puts the boxes at x 37.5, 325 and 612.5. Mirrored,
    // the first box lands at 612.5, so the row reads from the right.
    for (int i = 0; i < 3; ++i) {
        Node& box =
            At(panel, names[i], side({gap + static_cast<float>(i) * (boxW + gap), 150, boxW, 140}));
        Fill(box, EColor::Rgb(238, 233, 224)).SetCornerRadius(24);
        box.GetComponent<ui::Image>()->SetRaycastTarget(false);
        auto& caption = Words(box, "Caption", {10, 10, boxW - 20, 44}, 30, uibuild::kMuted);
        level_text::Show(caption, context, captions[i]);
        *values[i] = H(Words(box, "Value", {10, 56, boxW - 20, 70}, 46, uibuild::kInk, true));
    }
    // The stars start at x 300, 405 and 510 and end at 600, centred on the panel's 450. Mirrored,
    // the first star is the rightmost, so the row also fills from the right.
    for (std::size_t s = 0; s < popup.stars.size(); ++s) {
        const std::string name = "Star" + std::to_string(s + 1);
        Node& star = At(panel, name.c_str(),
                        side({w * 0.5f - 150 + static_cast<float>(s) * 105, 310, 90, 90}));
        auto& image = star.AddComponent<DrawingImage>();
        image.SetRaycastTarget(false);
        image.SetPicture(kStarEmpty);
        popup.stars[s] = H(image);
    }
    const Rect preview{w * 0.5f - 210, 420, 420, 420};
    // A white border of 8 on each side of the picture, added before it so that it lies behind.
    Node& frameNode =
        At(panel, "PreviewFrame", {preview.x - 8, preview.y - 8, preview.w + 16, preview.h + 16});
    Fill(frameNode, kWhite).SetCornerRadius(30);
    frameNode.GetComponent<ui::Image>()->SetOutline(3, EColor{0, 0, 0, 30});
    auto& picture = At(panel, "LevelPreview", preview).AddComponent<LevelPreviewPicture>();
    picture.SetRaycastTarget(false);
    popup.levelPreviewImage = H(picture);
    // Translucent (alpha 120 of 255), so the board still shows through. The node is what the popup
    // keeps, since Configure switches the whole veil on or off.
    Node& veil = At(panel, "PreviewOverlay", preview);
    auto& veilImage = Fill(veil, EColor{251, 248, 242, 120});
    veilImage.SetCornerRadius(24);
    veilImage.SetRaycastTarget(false);
    popup.levelPreviewOverlay = veil.GetHandle();

    // The bottom row starts at 1180 - 190 = 990. The boost takes x 60 to 210 and Play 250 to 840,
    // which leaves 60 free at either edge.
    const float by = kPanel.h - 190;
    BoostUI& boost = BuildBoostUI(panel, side({60, by - 10, 150, 150}), context);
    popup.boostUI = H(boost);
    Node& playNode = At(panel, "PlayButton", side({250, by, w - 310, 124}));
    auto& body = Fill(playNode, kAccent);
    // Half the height of 124, which makes the ends fully round.
    body.SetCornerRadius(62);
    auto& play = playNode.AddComponent<ui::Button>();
    play.SetTargetGraphic(&body);
    auto& playLabel = Words(playNode, "Label", {24, 0, w - 358, 124}, 52, kWhite, true);
    playLabel.SetWrapping(false);
    level_text::Show(playLabel, context, UiKey::LevelPopupPlay);
    popup.confirmButton = H(play);

    Node& closeNode = At(panel, "CloseButton", side({w - 110, 36, 84, 84}));
    auto& disc = uibuild::CloseMark(closeNode);
    disc.SetColor(EColor::Rgb(150, 142, 132));
    auto& close = closeNode.AddComponent<ui::Button>();
    close.SetTargetGraphic(&disc);
    // The word has alpha 0 and is not seen over the mark; it is there to give the button a text
    // that TextKey::Mark can tie to its key.
    auto& closeWord = Words(closeNode, "Name", {0, 0, 84, 84}, 20, EColor{255, 255, 255, 0});
    level_text::Show(closeWord, context, UiKey::CommonClose);
    TextKey::Mark(closeNode, UiKey::CommonClose, closeWord);
    popup.closeButton = H(close);

    // Over the preview: no coin to buy a boost with.
    Node& notEnough = At(panel, "NotEnoughCoins", {50, 470, w - 100, 330});
    notEnough.AddComponent<ui::CanvasGroup>();
    ui::ShowHideSettings fade;
    fade.hiddenScale = 0.9f;
    notEnough.AddComponent<ui::ShowHideAnimation>(fade);
    auto& card = Fill(notEnough, EColor::Rgb(253, 236, 226));
    card.SetCornerRadius(30);
    card.SetOutline(4, EColor::Rgb(213, 94, 0));
    At(notEnough, "CoinIcon", side({30, 30, 90, 90}))
        .AddComponent<DrawingImage>()
        .SetPicture(kCoin);
    // The title leaves 130 free on both sides of the 800 wide card, so it stays centred and clear
    // of the icon whichever side the icon is on.
    auto& title =
        Words(notEnough, "Title", {130, 30, w - 360, 90}, 46, EColor::Rgb(160, 60, 0), true);
    level_text::Show(title, context, UiKey::CommonNotEnoughCoinsTitle);
    auto& why = uibuild::Text(At(notEnough, "Body", {40, 130, w - 180, 180}), 36, uibuild::kInk,
                              ui::HorizontalAlign::Center);
    // Stops shrinking at 26, where Words would let this size go down to 21.6.
    why.SetAutoSize(true, 26, 36);
    level_text::Show(why, context, UiKey::CommonNotEnoughCoinsBody);
    auto& notEnoughObject = notEnough.AddComponent<UIObject>();
    // Starts switched off; Configure hides it again if it is still up when the popup is filled for
    // a level.
    notEnough.SetActive(false);
    popup.notEnoughPopup = H(notEnoughObject);

    // The hands: under Play, pointing up at it; under the boost.
    for (int i = 0; i < 2; ++i) {
        // With by = 990 the hands start at 1060 and 1080, over the lower part of their buttons,
        // and reach past the panel's bottom edge at 1180.
        const Rect r =
            i == 0 ? side({w * 0.5f + 60, by + 70, 120, 150}) : side({90, by + 90, 120, 150});
        Node& handNode = At(panel, i == 0 ? "PlayHand" : "BoostHand", r);
        auto& hand = handNode.AddComponent<HandPointer>();
        hand.SetRaycastTarget(false);
        hand.target = i == 0 ? "button:UI/LevelPopup/Play" : "button:UI/Hud/Boost";
        // Both start off; ShowHand turns them on.
        handNode.SetActive(false);
        (i == 0 ? popup.tutorialHand : popup.tutorialHandBoost) = H(hand);
    }
    return popup;
}

}  // namespace zt::game
