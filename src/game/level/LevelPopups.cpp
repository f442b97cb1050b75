/*
 * Fills the level popups from a screen context and the session's current level. SetContext has to
 * come first, then a popup's Configure, which writes texts, pictures and colours through handles
 * and skips the ones that are empty. The completed popup needs one more step: UpdateStars works
 * out the rewards and switches the star nodes on or off, and Show then starts a routine that
 * reveals them one after another. OutOfPopup also decides in Configure whether it offers to use an
 * owned boost or to buy one.
 */
#include "game/level/LevelPopups.hpp"

#include <string>

#include "engine/EngineLoop.hpp"
#include "engine/Node.hpp"
#include "engine/TweenManager.hpp"
#include "engine/Wait.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "game/cards/CardEmblem.hpp"
#include "game/level/BoostUI.hpp"
#include "game/level/LevelPreviewPicture.hpp"
#include "game/level/LevelText.hpp"
#include "game/ui/DrawingImage.hpp"
#include "game/ui/SoundPlayer.hpp"
#include "rules/content/ContentTables.hpp"
#include "rules/core/LocalizationKey.hpp"
#include "rules/progress/ContentQueries.hpp"
#include "rules/progress/Economy.hpp"
#include "rules/progress/GameSession.hpp"
#include "rules/progress/Progression.hpp"

namespace zt::game {

namespace ui = engine::ui;
using level_text::ShowPlain;

// The context is stored by value, so a later change to the caller's own object needs another call.
// The inherited sounds member is set along with it so that both name the same player.
void LevelPopup::SetContext(const ScreenContext& context) {
    context_ = context;
    sounds = context.sounds;
}

// Looked up in the session on each call instead of being cached, so configuring a popup again
// picks up a change of level. Null without a session.
const LevelData* LevelPopup::CurrentLevel() const {
    return context_.session != nullptr ? context_.session->currentLevel : nullptr;
}

// Falls back to Moves when there is no level, so OutOfPopup and BuyBoostPopup can still choose
// their texts.
ELimit LevelPopup::CurrentLimit() const {
    const LevelData* level = CurrentLevel();
    return level != nullptr ? level->limit : ELimit::Moves;
}

void LevelPopup::ShowNumberAndDifficulty(ui::Label* number, ui::Label* difficulty) const {
    const LevelData* level = CurrentLevel();
    if (level == nullptr) return;
    if (number != nullptr) {
        // n counts from zero: 0 is shown as "01" and 11 as "12". Without queries the level's
        // sortOrder takes the place of its number in the region.
        const int n = context_.queries != nullptr
                          ? context_.queries->GetLevelNumber(level->region, level->sortOrder)
                          : level->sortOrder;
        ShowPlain(*number, context_, level_text::TwoDigits(n + 1));
    }
    if (difficulty != nullptr) {
        level_text::Show(
            *difficulty, context_,
            LocalizationKey::Format(LocalizationKey::LevelInfoDifficulty, level->difficulty));
    }
}

void LevelPopup::ShowPreview(LevelPreviewPicture* preview) const {
    const LevelData* level = CurrentLevel();
    if (preview == nullptr || level == nullptr || context_.content == nullptr) return;
    // The bundle's reference when one is attached; the level itself otherwise.
    std::optional<ImageRef> picture;
    if (context_.queries != nullptr && context_.queries->Attached())
        picture = context_.queries->GetLevelPreview(level->region, level->guardian);
    // SetPicture has already cleared the preview when it returns false, so a reference that names
    // no level falls through to drawing the current level instead of leaving the picture blank.
    if (!picture || !preview->SetPicture(*picture, *context_.content))
        preview->SetLevel(level, context_.content->settings);
}

// --- completed ---------------------------------------------------------------

void CompletedPopup::Configure() {
    const LevelData* level = CurrentLevel();
    if (level == nullptr || context_.content == nullptr) return;
    const GeneralSettings& settings = context_.content->settings;
    ShowPreview(levelPreviewImage.Get());
    if (DrawingImage* icon = levelGuardianImage.Get()) {
        // A guardian without an icon entry leaves the picture as it was.
        if (auto it = settings.guardianIcons.find(level->guardian);
            it != settings.guardianIcons.end())
            icon->SetPicture(it->second);
    }
    if (ui::Label* name = levelNameText.Get()) {
        std::string text;
        if (context_.queries != nullptr) {
            text = context_.queries->GetLevelName(level->region, level->guardian).value_or("");
        }
        // The lambda holds its own copy of the text and translates with the context passed to it,
        // so it relies on neither the local string nor this popup.
        level_text::ShowWords(*name, context_,
                              [text](const ScreenContext& c) { return c.Translate(text); });
    }
    ShowNumberAndDifficulty(levelNumberText.Get(), levelDifficultyText.Get());
}

// Sets what the reveal later reads, stars_ and the active state of the star nodes, so it has to
// run before Show. Rewards come from comparing with the saved record: had this attempt been saved
// already, it would count as a replay and pay no coins.
void CompletedPopup::UpdateStars(std::int32_t stars) {
    stars_ = stars;
    for (std::size_t i = 0; i < starIcons.size(); ++i) {
        // With 2 stars, nodes 0 and 1 are on and node 2 is off.
        if (engine::Node* n = starIcons[i].Get())
            n->SetActive(static_cast<std::int32_t>(i) < stars);
    }
    const LevelData* level = CurrentLevel();
    const Progression* progression = context_.progression;
    const bool completedBefore =
        level != nullptr && progression != nullptr && progression->IsLevelCompleted(*level);
    const int savedStars =
        level != nullptr && progression != nullptr ? progression->GetLevelStars(*level) : 0;
    // Coins are shown for the improvement over the saved result: 3 stars after a saved 1 give 2,
    // while 1 star after a saved 3 gives -2, which is raised to 0.
    if (ui::Label* coins = coinsQuantityText.Get()) {
        ShowPlain(*coins, context_, std::to_string(std::max(0, stars - savedStars)));
    }
    // Cards belong to the first completion, so a replay shows 0. A final level completed for the
    // first time still shows its cards, although its album button is disabled below.
    const int cards = completedBefore || context_.content == nullptr
                          ? 0
                          : context_.content->settings.pillsPerLevel;
    if (ui::Label* pills = pillsQuantityText.Get())
        ShowPlain(*pills, context_, std::to_string(cards));
    const bool finalLevel = level != nullptr && progression != nullptr &&
                            progression->IsFinalLevel(level->region, *level);
    // Without a level or progression both conditions are false and the album stays enabled.
    albumDisabled_ = completedBefore || finalLevel;
    if (ui::Button* album = albumRedirectButton.Get()) album->SetInteractable(!albumDisabled_);
    if (ui::Image* card = albumPillsImage.Get(); card != nullptr && context_.content != nullptr) {
        const GeneralSettings& settings = context_.content->settings;
        // Starts from the disabled colour, which therefore also remains for a guardian with no
        // colour entry; the outline below depends on albumDisabled_ alone.
        Color primary = settings.disabledPrimaryColor;
        if (!albumDisabled_ && level != nullptr) {
            if (auto it = settings.guardianPrimaryColors.find(level->guardian);
                it != settings.guardianPrimaryColors.end())
                primary = it->second;
        }
        card->SetColor(ToEngineColor(primary));
        card->SetOutline(
            6, ToEngineColor(albumDisabled_ ? settings.disabledSecondaryColor : Color{1, 1, 1, 1}));
    }
}

// The index is checked first because it also selects the clip, and both arrays hold three entries.
// ActiveInHierarchy needs the parents on as well, so a star makes no sound while the popup around
// it is switched off.
void CompletedPopup::PlayStarSound(std::size_t index) {
    if (index >= starIcons.size()) return;
    engine::Node* star = starIcons[index].Get();
    if (star == nullptr || !star->ActiveInHierarchy()) return;
    Sounds().PlayOneShot(starsGainedAudioList[index]);
}

// A reveal left over from an earlier Show is stopped before a new one starts; otherwise two
// routines would scale the same stars and play their sounds twice.
void CompletedPopup::Show(Callback onCompleteAction) {
    UIObject::Show(std::move(onCompleteAction));
    if (reveal_) StopRoutine(reveal_);
    reveal_ = StartRoutine(RevealStars());
}

// Real time, like the show itself: the game clock is stopped at this point.
engine::Routine CompletedPopup::RevealStars() {
    // With the animations off the stars are there at once, with one chime.
    const bool still = Engine().GetTime().ReduceMotion();
    // The scales are reset before the first wait, so stars left at full size by an earlier reveal
    // do not stay visible until their turn.
    for (const auto& star : starIcons) {
        if (engine::Node* n = star.Get())
            n->GetTransform().scale = still ? engine::Vec3{1, 1, 1} : engine::Vec3{0, 0, 0};
    }
    if (still) {
        // Plays the clip of the last star won: 2 stars use index 1. The check keeps 0 stars from
        // turning -1 into a huge unsigned index.
        if (stars_ > 0) PlayStarSound(static_cast<std::size_t>(stars_ - 1));
        reveal_ = {};
        co_return;
    }
    // The wait opens the loop body, so the stars start at about 0.35, 0.70 and 1.05 seconds. Each
    // scale takes 0.3 seconds and settles before the next begins. Stars not won are scaled too,
    // but their nodes are inactive and PlayStarSound skips them.
    for (std::size_t i = 0; i < starIcons.size(); ++i) {
        co_await engine::SecondsRealtime(kStarDelaySeconds);
        // The handle is read after the wait because the node may have gone in the meantime. An
        // empty slot still uses up its delay.
        engine::Node* star = starIcons[i].Get();
        if (star == nullptr) continue;
        Engine().Tweens().Scale(*star, 1.0f, 0.3f).SetEase(engine::Ease::OutBack).SetUnscaledTime();
        PlayStarSound(i);
    }
    // Clears the handle so that the next Show finds no reveal to stop.
    reveal_ = {};
}

// --- game over ---------------------------------------------------------------

void GameOverPopup::Configure() {
    const LevelData* level = CurrentLevel();
    if (level == nullptr) return;
    ShowNumberAndDifficulty(levelNumberText.Get(), levelDifficultyText.Get());
    if (ui::Label* outOf = outOfText.Get()) {
        level_text::Show(*outOf, context_,
                         LocalizationKey::Format(LocalizationKey::OutOfTitle, level->limit));
    }
    ShowPreview(levelPreviewImage.Get());
    // Without progression the level counts as never completed, so the overlay stays on.
    const bool completed =
        context_.progression != nullptr && context_.progression->IsLevelCompleted(*level);
    if (engine::Node* overlay = levelPreviewOverlay.Get()) overlay->SetActive(!completed);
}

// --- out of ------------------------------------------------------------------

void OutOfPopup::Configure() {
    // There is no early return for a missing level here: CurrentLimit supplies a kind and the
    // popup is still filled.
    const ELimit kind = CurrentLimit();
    // With no economy to ask, the popup offers to buy.
    buying_ = context_.economy == nullptr || !context_.economy->HaveBoost(kind);
    // BoostAction takes true for using, hence the negation. The same word goes into the body and
    // the confirm button, so both agree with the coin icon.
    const std::string_view action = LocalizationKey::BoostAction(!buying_);
    if (ui::Label* title = titleText.Get())
        level_text::Show(*title, context_,
                         LocalizationKey::Format(LocalizationKey::OutOfTitle, kind));
    if (ui::Label* body = bodyText.Get())
        level_text::Show(*body, context_,
                         LocalizationKey::Format(LocalizationKey::OutOfBody, kind, action));
    if (ui::Label* confirm = confirmText.Get())
        level_text::Show(*confirm, context_,
                         LocalizationKey::Format(LocalizationKey::OutOfConfirmButton, action));
    if (engine::Node* coin = coinIcon.Get()) coin->SetActive(buying_);
    if (BoostUI* boost = boostUI.Get()) boost->Configure(kind);
    if (CoinUI* coins = coinUI.Get()) coins->Configure();
}

// --- buy boost ---------------------------------------------------------------

void BuyBoostPopup::Configure() {
    const ELimit kind = CurrentLimit();
    if (ui::Label* title = titleText.Get())
        level_text::Show(*title, context_,
                         LocalizationKey::Format(LocalizationKey::BuyBoostTitle, kind));
    if (ui::Label* body = bodyText.Get())
        level_text::Show(*body, context_,
                         LocalizationKey::Format(LocalizationKey::BuyBoostBody, kind));
    // One boost costs one coin.
    if (ui::Label* price = priceText.Get())
        level_text::ShowCounted(*price, context_, UiKey::BuyBoostPrice, 1);
    if (BoostUI* boost = boostUI.Get()) boost->Configure(kind);
    if (CoinUI* coins = coinUI.Get()) coins->Configure();
    // The panel may still be open from an earlier purchase attempt, so it is closed before the
    // popup is used again.
    if (UIObject* notEnough = notEnoughPopup.Get()) {
        if (notEnough->IsVisible()) notEnough->Hide();
    }
}

}  // namespace zt::game
