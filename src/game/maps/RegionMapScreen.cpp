/*
 * Builds a region's map screen and runs a visit to it. BuildRegionMapScene fills the map and wires
 * its pins; BuildRegionMapPopups adds the popups, wires their buttons and ends by calling Begin,
 * so it has to come second. From there a pin tap goes through LevelSelected to the level popup,
 * and on to PlaySelected, a boost purchase or LevelClosed. The chosen level travels in the
 * session's currentLevel. Opening the level popup or the stars notice turns the screen's input
 * off, and LevelClosed turns it on again.
 */
#include "game/maps/RegionMapScreen.hpp"

#include <algorithm>
#include <string>

#include "base/Log.hpp"
#include "engine/Node.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/album/CreditsPopup.hpp"
#include "game/cards/CardEmblem.hpp"
#include "game/flow/ScreenFaces.hpp"
#include "game/level/BoostUI.hpp"
#include "game/level/LevelPopups.hpp"
#include "game/level/LevelText.hpp"
#include "game/level/LevelWidgetsBuilder.hpp"
#include "game/maps/LevelInfoPopup.hpp"
#include "game/maps/LevelPin.hpp"
#include "game/maps/RegionMapView.hpp"
#include "game/story/DialogueDirector.hpp"
#include "game/ui/SettingsPopup.hpp"
#include "game/ui/SoundPlayer.hpp"
#include "game/ui/TextKey.hpp"
#include "game/ui/UiBuild.hpp"
#include "rules/content/ContentTables.hpp"
#include "rules/core/LevelData.hpp"
#include "rules/core/LocalizationKey.hpp"
#include "rules/progress/ContentQueries.hpp"
#include "rules/progress/Economy.hpp"
#include "rules/progress/GameSession.hpp"
#include "rules/progress/Progression.hpp"
#include "rules/save/SaveRecords.hpp"

namespace zt::game {

namespace ui = engine::ui;
using EColor = engine::Color;
using engine::Node;
using engine::Rect;

namespace {

// The result points into content.regionLayouts, so it holds only as long as that list is left
// alone; null means the region has no entry.
const RegionLayout* LayoutOf(const GameContent& content, ERegionType region) {
    for (const RegionLayout& layout : content.regionLayouts) {
        if (layout.region == region) return &layout;
    }
    return nullptr;
}

template <typename T>
engine::Handle<T> H(T& t) {
    return engine::Handle<T>(&t);
}

}  // namespace

// --- building ---

void BuildRegionMapScene(RegionMapFace& face, Node& root, const ScreenContext& ctx) {
    // Comes before the early returns, so the face has its context even when no map can be built.
    face.SetContext(ctx);
    if (ctx.content == nullptr || ctx.session == nullptr || ctx.progression == nullptr) return;
    const ERegionType region = ctx.session->currentRegion;
    const Progression& progression = *ctx.progression;
    const RegionLayout* layout = LayoutOf(*ctx.content, region);
    if (layout == nullptr) {
        Log::Error("No region map layout for " + std::string(ToString(region)));
        return;
    }
    const auto levels = progression.GetRegionLevels(region);
    // Completed levels over all levels give the map its completion: 3 of 12 is 0.25. A null entry
    // still counts in the total but not as done, and a region without levels gets 0 instead of a
    // division by zero.
    int done = 0;
    for (const LevelData* level : levels) {
        if (level != nullptr && progression.IsLevelCompleted(*level)) ++done;
    }
    Node& mapNode = root.AddChild("Map");
    ui::RectTransform::Of(mapNode).Stretch();
    auto& map = mapNode.AddComponent<RegionMapView>();
    const WorldMap* world = ctx.content->worldMap ? &*ctx.content->worldMap : nullptr;
    map.Setup(*layout, world,
              levels.empty() ? 0.0f : static_cast<float>(done) / static_cast<float>(levels.size()));
    face.map = H(map);
    // The context is captured by value because the map keeps this callback after the builder has
    // returned.
    map.SetTextShow([ctx](ui::Label& label, const std::string& text) {
        level_text::ShowPlain(label, ctx, text);
    });
    map.AddHotspots();
    const GeneralSettings& settings = ctx.content->settings;
    auto f = H(face);
    for (const PinInfo& info :
         RegionPins(progression, ctx.queries, region, RegionTutorialFlags::Of(ctx.player))) {
        // The fallback for a guardian that has no entry in the settings' colour table.
        EColor colour = EColor::Rgb(0, 114, 178);
        if (auto it = settings.guardianPrimaryColors.find(info.level->guardian);
            it != settings.guardianPrimaryColors.end())
            colour = ToEngineColor(it->second);
        LevelPin* pin = map.AddPin(info, colour);
        // One level without a place in the layout costs only its own pin: it is logged and the
        // loop goes on to the rest.
        if (pin == nullptr) {
            Log::Error("The " + std::string(ToString(region)) + " layout has no pin for " +
                       info.level->id);
            continue;
        }
        const LevelData* level = info.level;
        // The callback holds the face by handle and tests it at each tap, but `level` and `sounds`
        // are bare pointers, so both must outlive the pin.
        pin->onClick.SubscribeForever([f, level, sounds = &ctx.Sounds()] {
            sounds->PlayOneShot(AudioClipEnum::TAP_GENERIC);
            if (RegionMapFace* r = f.Get()) r->LevelSelected(level);
        });
        pin->OnExplain.SubscribeForever([f, sounds = &ctx.Sounds()](const LevelPin& p) {
            sounds->PlayOneShot(AudioClipEnum::TAP_GENERIC);
            if (RegionMapFace* r = f.Get()) r->NotEnoughStars(p);
        });
    }
}

void BuildRegionMapPopups(RegionMapFace& face, Node& root, const ScreenContext& ctx) {
    auto f = H(face);
    LevelInfoPopup& popup = BuildLevelInfoPopup(root, ctx);
    face.levelPopup = H(popup);
    popup.onConfirmButtonPressed.SubscribeForever([f] {
        if (RegionMapFace* r = f.Get()) r->PlaySelected();
    });
    popup.onCloseButtonPressed.SubscribeForever([f] {
        if (RegionMapFace* r = f.Get()) r->LevelClosed();
    });
    // The boost part and its button may be missing; the popup then works without a way to buy.
    if (BoostUI* boost = popup.boostUI.Get(); boost != nullptr && boost->Button() != nullptr) {
        boost->Button()->onClick.SubscribeForever([f] {
            if (RegionMapFace* r = f.Get()) r->BuyBoostSelected();
        });
    }
    // LevelSelected locks these two during the boost lesson and EndLesson frees them, so the
    // player can neither play nor leave before the boost is theirs.
    face.tutorialBoostDisableButtons = {popup.confirmButton, popup.closeButton};

    BuyBoostPopup& buy = BuildBuyBoostPopup(root, ctx);
    face.buyBoostPopup = H(buy);
    buy.onConfirmButtonPressed.SubscribeForever([f] {
        if (RegionMapFace* r = f.Get()) r->BuyBoostConfirmed();
    });
    buy.onCloseButtonPressed.SubscribeForever([f] {
        if (RegionMapFace* r = f.Get()) r->BuyBoostCanceled();
    });

    // The locked final level's notice: the stars still missing.
    const Rect panel{140, 760, 800, 460};
    const auto frame = uibuild::PaperPopup(root, "LockedLevelPopup", panel);
    auto& notice = frame.root.AddComponent<UIPopup>();
    notice.sounds = ctx.sounds;
    auto& title = uibuild::Text(uibuild::At(frame.panel, "Title", {40, 40, 720, 80}), 48,
                                uibuild::kInk, ui::HorizontalAlign::Center);
    title.SetFontStyle(engine::FontStyle::Bold);
    level_text::Show(title, ctx, UiKey::RegionMapLevelLocked);
    auto& body = uibuild::Text(uibuild::At(frame.panel, "Body", {50, 130, 700, 160}), 40,
                               uibuild::kInk, ui::HorizontalAlign::Center);
    body.SetAutoSize(true, 28, 40);
    face.starsNoticeText = H(body);
    Node& okNode = uibuild::At(frame.panel, "OkButton", {200, 320, 400, 110});
    auto& okBody = uibuild::Fill(okNode, EColor::Rgb(0, 114, 178));
    okBody.SetCornerRadius(55);
    auto& ok = okNode.AddComponent<ui::Button>();
    ok.SetTargetGraphic(&okBody);
    auto& okLabel = uibuild::Text(uibuild::At(okNode, "Label", {20, 0, 360, 110}), 44,
                                  EColor::Rgb(255, 255, 255), ui::HorizontalAlign::Center);
    okLabel.SetFontStyle(engine::FontStyle::Bold);
    level_text::Show(okLabel, ctx, UiKey::CommonClose);
    // SelectBackOnDevice looks at this handle to decide whether the device's back key may close
    // the notice.
    notice.closeButton = H(ok);
    // The same handler as for the level popup, since both opened by turning the screen's input
    // off.
    notice.onCloseButtonPressed.SubscribeForever([f] {
        if (RegionMapFace* r = f.Get()) r->LevelClosed();
    });
    face.starsNotice = H(notice);
    // Last, because Begin reveals the pins and may start a dialogue, and by now the popups'
    // handles are set and their buttons wired.
    face.Begin();
}

// --- the visit ---

void RegionMapFace::Begin() {
    const Progression* progression = context_.progression;
    if (progression == nullptr || context_.session == nullptr) return;
    const ERegionType region = context_.session->currentRegion;
    const RegionTutorialFlags flags = RegionTutorialFlags::Of(context_.player);
    // Worked out once per visit. InLesson and SetScreenInput read this stored result, which does
    // not follow later changes to the player's flags; that is why the lesson's end needs
    // boostLessonDone_ beside it.
    tutorial_ = RegionTutorialOf(*progression, region, flags);
    for (const auto& b : tutorialDisableButtons) {
        if (ui::Button* button = b.Get()) button->SetInteractable(tutorial_.completed);
    }
    if (RegionMapView* view = map.Get()) {
        const float delay =
            context_.content != nullptr ? context_.content->settings.levelPinDelay : 0.15f;
        GameSession* session = context_.session;
        SoundPlayer* sounds = &context_.Sounds();
        view->RevealPins(delay, [session, sounds](LevelPin& pin) {
            // The unlock sound once per newly opened level, as its pin appears.
            if (pin.info.state != PinState::Unlocked || pin.info.level == nullptr) return;
            // The list of ids belongs to the session, not to the face, so another face built on
            // the same session stays quiet about levels already announced.
            auto& heard = session->announcedLevels;
            if (std::find(heard.begin(), heard.end(), pin.info.level->id) != heard.end()) return;
            heard.push_back(pin.info.level->id);
            sounds->PlayOneShot(AudioClipEnum::LEVEL_UNLOCKED);
        });
    }
    if (tutorial_.lastLevelTalk && context_.dialogues != nullptr)
        context_.dialogues->StartTutorialDialogue(ETutorialDialogueType::LastRegionLevel, {});
}

bool RegionMapFace::InLesson() const {
    return tutorial_.boostLesson && !boostLessonDone_;
}

void RegionMapFace::SetScreenInput(bool enabled) {
    if (RegionMapView* view = map.Get()) {
        view->SetInputEnabled(enabled);
        for (const auto& p : view->Pins()) {
            if (LevelPin* pin = p.Get()) pin->SetTappable(enabled);
        }
    }
    // The header's buttons, as far as the tutorial lets them.
    if (ScreenFace* face = GetNode().GetComponent<ScreenFace>()) {
        for (const auto& h : face->buttons) {
            ui::Button* b = h.Get();
            // Buttons inside a popup are left alone: this runs with false just before a popup is
            // shown, and that popup's own buttons must still answer.
            if (b == nullptr || b->GetNode().GetComponentInParent<UIPopup>() != nullptr) continue;
            const bool held =
                std::any_of(tutorialDisableButtons.begin(), tutorialDisableButtons.end(),
                            [b](const auto& t) { return t.Get() == b; });
            // Turning input back on must not free a button the tutorial holds: with enabled true,
            // held true and the tutorial not completed, it stays off.
            b->SetInteractable(enabled && (!held || tutorial_.completed));
        }
    }
}

void RegionMapFace::LevelSelected(const LevelData* level) {
    LevelInfoPopup* popup = levelPopup.Get();
    // The visibility test keeps a second tap from changing currentLevel underneath an open popup.
    if (level == nullptr || popup == nullptr || popup->IsVisible() || context_.session == nullptr)
        return;
    // PlaySelected and both boost handlers read the level from here, so it has to be set before
    // the popup can be used.
    context_.session->currentLevel = level;
    if (context_.queries != nullptr) {
        Log::Debug(
            "Level Selected: " +
            context_.Translate(
                context_.queries->GetLevelName(level->region, level->guardian).value_or("")));
    }
    const RegionTutorialFlags flags = RegionTutorialFlags::Of(context_.player);
    const bool lastLeft = context_.progression != nullptr &&
                          IsFirstRegionLastLevel(*context_.progression, level->region);
    LevelInfoPopup::Hand hand = LevelInfoPopup::Hand::None;
    // Play wins over the boost lesson: with either of the first two flags unset, or only the first
    // region's last level left, the hand points at Play even when InLesson is true.
    if (!flags.first || !flags.second || lastLeft)
        hand = LevelInfoPopup::Hand::Play;
    else if (InLesson())
        hand = LevelInfoPopup::Hand::Boost;
    popup->SetHand(hand);
    popup->Configure(InLesson());
    SetScreenInput(false);
    popup->Show();
    if (InLesson()) {
        // Locked until EndLesson. SelectBackOnDevice respects the lock as well, so the back key
        // offers no way round the lesson.
        for (const auto& b : tutorialBoostDisableButtons) {
            if (ui::Button* button = b.Get()) button->SetInteractable(false);
        }
        if (context_.dialogues != nullptr)
            context_.dialogues->StartTutorialDialogue(ETutorialDialogueType::BoostPurchasing, {});
    }
}

void RegionMapFace::PlaySelected() {
    if (context_.session == nullptr || context_.session->currentLevel == nullptr) return;
    // Only announces the level; starting it is up to whoever subscribed.
    OnLevelConfirmed.Invoke(context_.session->currentLevel);
}

void RegionMapFace::LevelClosed() {
    // Undoes the SetScreenInput(false) of LevelSelected and NotEnoughStars. A new popup that turns
    // input off needs the same on its close path, or the map stays dead.
    SetScreenInput(true);
}

void RegionMapFace::BuyBoostSelected() {
    LevelInfoPopup* popup = levelPopup.Get();
    Economy* economy = context_.economy;
    const LevelData* level = context_.session != nullptr ? context_.session->currentLevel : nullptr;
    if (popup == nullptr || level == nullptr) return;
    context_.Sounds().PlayOneShot(AudioClipEnum::TAP_GENERIC);
    // Read once up front, so the branches below agree on it even though EndLesson changes what
    // InLesson returns.
    const bool lesson = InLesson();
    if (lesson) popup->OnBoostSelected();
    // With a coin, the purchase popup opens and nothing is spent yet. Without one, the lesson
    // gives the boost for nothing, and outside the lesson the player is told that coins are short.
    if (economy != nullptr && economy->HaveCoins()) {
        if (BuyBoostPopup* buy = buyBoostPopup.Get()) {
            buy->Configure();
            if (engine::Node* hand = buy->TutorialHand()) hand->SetActive(lesson);
            buy->Show();
        }
    } else if (lesson && economy != nullptr) {
        // No coin to buy the lesson's boost with: the lesson gives it, so
        // region 2 never locks up.
        economy->FreeBoost(level->limit);
        context_.Save();
        EndLesson();
    } else if (UIObject* notEnough = popup->notEnoughPopup.Get()) {
        notEnough->Show();
    }
}

void RegionMapFace::BuyBoostConfirmed() {
    BuyBoostPopup* buy = buyBoostPopup.Get();
    Economy* economy = context_.economy;
    const LevelData* level = context_.session != nullptr ? context_.session->currentLevel : nullptr;
    if (buy == nullptr || level == nullptr || economy == nullptr) return;
    // Asked again although BuyBoostSelected did so already: outside the lesson this popup stays
    // open after a purchase, so a further press may find the coins gone.
    if (!economy->HaveCoins()) {
        if (UIObject* notEnough = buy->NotEnoughPopup()) notEnough->Show();
        return;
    }
    economy->BuyBoost(level->limit);
    context_.Save();
    // Both popups show boost figures, so both are configured again after the purchase, the level
    // popup for the kind of limit this level has.
    buy->Configure();
    if (LevelInfoPopup* popup = levelPopup.Get(); popup != nullptr && popup->boostUI.Get())
        popup->boostUI.Get()->Configure(level->limit);
    // Outside the lesson the popup stays open for another purchase; in the lesson one is enough,
    // so it hides and the lesson ends.
    if (!InLesson()) return;
    if (engine::Node* hand = buy->TutorialHand()) hand->SetActive(false);
    buy->Hide();
    EndLesson();
}

// Nothing to undo: coins are spent only on confirming, and the screen's input stays off because
// the level popup is still open underneath.
void RegionMapFace::BuyBoostCanceled() {}

void RegionMapFace::EndLesson() {
    // Done for the rest of the visit too: reopening a pin does not replay it.
    boostLessonDone_ = true;
    // The player's flag carries the result into the save, so it is set before Save.
    if (context_.player != nullptr) context_.player->tutorialRegionMapBoostCompleted = true;
    context_.Save();
    // Frees the confirm and close buttons that LevelSelected locked.
    for (const auto& b : tutorialBoostDisableButtons) {
        if (ui::Button* button = b.Get()) button->SetInteractable(true);
    }
    if (LevelInfoPopup* popup = levelPopup.Get()) {
        popup->OnBoostPurchased();
        if (BoostUI* boost = popup->boostUI.Get()) {
            boost->SetContext(popup->Context());
            boost->Configure();
        }
    }
    if (context_.dialogues != nullptr)
        context_.dialogues->StartTutorialDialogue(ETutorialDialogueType::BoostPurchased, {});
}

void RegionMapFace::NotEnoughStars(const LevelPin& pin) {
    UIPopup* notice = starsNotice.Get();
    if (notice == nullptr || notice->IsVisible()) return;
    if (ui::Label* text = starsNoticeText.Get()) {
        // Needed 20 and gained 17 shows 3; the floor at 0 keeps a surplus from showing as a
        // negative count.
        level_text::ShowCounted(*text, context_, UiKey::RegionMapLastLevelHint,
                                std::max(0, pin.info.needed - pin.info.gained));
    }
    SetScreenInput(false);
    notice->Show();
}

bool RegionMapFace::SelectBackOnDevice() {
    auto close = [](UIPopup* popup) {
        // False means there was nothing to close, so the search goes on. A visible popup whose
        // close button is locked still returns true: the press is used up and the popup stays.
        if (popup == nullptr || !popup->IsVisible()) return false;
        ui::Button* button = popup->closeButton.Get();
        if (button == nullptr || button->Interactable()) popup->CloseButtonPressed();
        return true;
    };
    // The credits sit over the settings: each goes back a step.
    if (close(creditsPopup.Get()) || close(settingsPopup.Get()) || close(buyBoostPopup.Get()) ||
        close(starsNotice.Get()) || close(levelPopup.Get()))
        return true;
    if (ScreenFace* face = GetNode().GetComponent<ScreenFace>()) {
        // A header back button that is switched off, as during a tutorial, blocks the device's key
        // too.
        if (ui::Button* back = face->FindButton("BackButton");
            back != nullptr && !back->Interactable())
            return true;
    }
    OnBackSelected.Invoke();
    // True on every path: the press counts as handled here, whether it closed something, was
    // blocked or left the screen.
    return true;
}

}  // namespace zt::game
