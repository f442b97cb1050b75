/*
 * Runs a level from the start of play to its end, joining the board, the attempt, the popups, the
 * rescue, the boosts and the ending. Host wires them, after which the board's events drive
 * Complete, Fail and Pause. While failing_ is set the attempt has run out but is not yet decided:
 * Fail leads to the quiz or the out-of offer, and from there either HandBack returns the board or
 * GameOver closes the attempt. Complete records the progress, then leaves the rest to the ending.
 * Choices that leave the level are only raised as events for listeners to act on.
 */
#include "game/level/LevelScreen.hpp"

#include <memory>
#include <string>

#include "base/Log.hpp"
#include "engine/EngineLoop.hpp"
#include "engine/Handle.hpp"
#include "engine/Localization.hpp"
#include "engine/Node.hpp"
#include "engine/ui/Button.hpp"
#include "game/cards/QuizPopup.hpp"
#include "game/level/BoostPurchase.hpp"
#include "game/level/BoostUI.hpp"
#include "game/level/LevelEnding.hpp"
#include "game/level/LevelPopups.hpp"
#include "game/level/LevelRescue.hpp"
#include "game/level/PreQuizPopup.hpp"
#include "game/ui/SoundPlayer.hpp"
#include "rules/content/ContentTables.hpp"
#include "rules/core/Enums.hpp"
#include "rules/core/LevelData.hpp"
#include "rules/play/LevelAttempt.hpp"
#include "rules/progress/ContentQueries.hpp"
#include "rules/progress/Economy.hpp"
#include "rules/progress/GameSession.hpp"
#include "rules/progress/Progression.hpp"
#include "rules/progress/RegionContents.hpp"
#include "rules/save/SaveRecords.hpp"

namespace zt::game {
namespace {

using Leave = engine::Event<> LevelScreen::*;

// Makes a popup button play the tap sound and raise one of the screen's events. The subscription
// is never removed, so it holds a handle and does nothing once the screen is gone. A missing
// button is skipped.
void Wire(LevelScreen& screen, const engine::Handle<engine::ui::Button>& button, Leave leave) {
    engine::ui::Button* b = button.Get();
    if (b == nullptr) return;
    const auto self = engine::MakeHandle(&screen);
    b->onClick.SubscribeForever([self, leave] {
        LevelScreen* s = self.Get();
        if (s == nullptr) return;
        s->Context().Sounds().PlayOneShot(AudioClipEnum::TAP_GENERIC);
        (s->*leave).Invoke();
    });
}

// Configures on every opening, before showing, so the popup is filled from the state of that
// moment. A popup the level lacks is ignored.
template <typename Popup>
void Open(Popup* popup) {
    if (popup == nullptr) return;
    popup->Configure();
    popup->Show();
}

}  // namespace

void LevelScreen::Host(const LevelPlay& play, const ScreenContext& context, QuizPopup* quiz) {
    play_ = play;
    context_ = context;
    if (play_.board == nullptr) return;
    if (context_.queries != nullptr && context_.content != nullptr && context_.session != nullptr) {
        // However the level was reached, its region's cards are there to read and ask about.
        context_.queries->AttachRegion(*context_.content, context_.session->currentRegion);
    }
    // Before the attempt can end: it reads whether the level was completed before.
    ending_ = &BuildLevelEnding(GetNode(), context_, play_);
    const auto self = engine::MakeHandle(this);
    PreQuizPopup* notice = nullptr;
    // The notice is built beside the quiz, under the same parent. Without a quiz or a parent there
    // is none, and the rescue is given null.
    if (quiz != nullptr) {
        if (engine::Node* parent = quiz->GetNode().Parent())
            notice = &BuildPreQuizPopup(*parent, context_);
    }
    auto& rescue = GetNode().AddComponent<LevelRescue>();
    rescue.Host(context_, Limit(), quiz, notice);
    rescue_ = engine::MakeHandle(&rescue);
    auto& boosts = GetNode().AddComponent<BoostPurchase>();
    // The purchase asks this each time instead of keeping a state of its own; a screen that is
    // gone refuses.
    boosts.Host(play_, context_, [self] {
        const LevelScreen* s = self.Get();
        return s != nullptr && s->TakesBoost();
    });
    boosts.OnBoostSelected.SubscribeForever([self] {
        if (LevelScreen* s = self.Get()) s->OnBoostSelected.Invoke();
    });
    boosts_ = engine::MakeHandle(&boosts);
    play_.board->Completed.SubscribeForever([self] {
        if (LevelScreen* s = self.Get()) s->Complete();
    });
    play_.board->Failed.SubscribeForever([self] {
        if (LevelScreen* s = self.Get()) s->Fail();
    });
    play_.board->PauseKey.SubscribeForever([self] {
        if (LevelScreen* s = self.Get()) s->Pause();
    });
    if (CompletedPopup* p = play_.widgets.completed) {
        Wire(*this, p->nextButton, &LevelScreen::OnNextSelected);
        Wire(*this, p->retryButton, &LevelScreen::OnRetrySelected);
        Wire(*this, p->albumRedirectButton, &LevelScreen::OnAlbumSelected);
    }
    if (GameOverPopup* p = play_.widgets.gameOver) {
        Wire(*this, p->nextButton, &LevelScreen::OnNextSelected);
        Wire(*this, p->retryButton, &LevelScreen::OnRetrySelected);
    }
    if (PausePopup* p = play_.widgets.pause) {
        Wire(*this, p->restartButton, &LevelScreen::OnRetrySelected);
        Wire(*this, p->exitButton, &LevelScreen::OnExitSelected);
        p->onCloseButtonPressed.SubscribeForever([self] {
            if (LevelScreen* s = self.Get()) s->Resume();
        });
    }
    if (OutOfPopup* p = play_.widgets.outOf) {
        // Closing the offer declines it, which ends the attempt.
        p->onCloseButtonPressed.SubscribeForever([self] {
            if (LevelScreen* s = self.Get()) s->GameOver();
        });
        p->onConfirmButtonPressed.SubscribeForever([self] {
            LevelScreen* s = self.Get();
            // Only an undecided attempt can be bought back. HandBack and GameOver both clear
            // failing_, so a second press does nothing.
            if (s == nullptr || !s->failing_ || s->context_.economy == nullptr) return;
            if (OutOfPopup* o = s->play_.widgets.outOf; o != nullptr && o->IsVisible()) o->Hide();
            Economy& economy = *s->context_.economy;
            // A boost in stock is used before any coins. With none, one is bought first, and
            // Rescued then spends it; with neither, the game is over.
            if (!economy.HaveBoost(s->Limit())) {
                if (!economy.HaveCoins()) return s->GameOver();
                economy.BuyBoost(s->Limit());
            }
            s->Rescued();
        });
    }
    ending_->OnCrystalCaught.SubscribeForever([self] {
        if (LevelScreen* s = self.Get()) s->OnCrystalCaught.Invoke();
    });
    ending_->OnFinished.SubscribeForever([self] {
        if (LevelScreen* s = self.Get()) s->OnEndingFinished.Invoke();
    });
}

// Raises the start event once; later calls are ignored.
void LevelScreen::BeginPlay() {
    if (playStarted_ || play_.board == nullptr) return;
    playStarted_ = true;
    OnPlayStarted.Invoke();
}

// Falls back to moves while there is no attempt, so callers need no check.
ELimit LevelScreen::Limit() const {
    return play_.attempt != nullptr ? play_.attempt->Limit() : ELimit::Moves;
}

void LevelScreen::Complete() {
    // A completion reported while the attempt is failing, or after the end, is ignored.
    if (Ended() || failing_ || play_.attempt == nullptr) return;
    completed_ = true;
    play_.attempt->StopTimer();
    play_.attempt->SetPause(false);
    if (play_.board != nullptr) play_.board->SetInputEnabled(false);
    if (PausePopup* p = play_.widgets.pause; p != nullptr && p->IsVisible()) p->Hide();
    // Read once, after the timer has stopped, so that the popup and the progression get the same
    // number.
    const std::int32_t stars = play_.attempt->CurrentStars();
    // Filled before the progress changes: it tells new coins and cards from old.
    CompletedPopup* popup = play_.widgets.completed;
    if (popup != nullptr) {
        popup->Configure();
        popup->UpdateStars(stars);
    }
    // The table's record: progression recognises a region's final level by it.
    const LevelData* level = context_.session != nullptr ? context_.session->currentLevel : nullptr;
    // Recorded before the ending plays, so the result does not depend on the ending being watched
    // to its end.
    if (level != nullptr && context_.progression != nullptr)
        context_.progression->OnLevelCompleted(*level, stars);
    if (ending_ != nullptr) {
        // OnEndingFinished then comes later, through the subscription made in Host.
        ending_->Play();
        return;
    }
    // Without an ending the popup comes at once, and so does the ending's end.
    if (popup != nullptr) popup->Show();
    OnEndingFinished.Invoke();
}

// Stops the attempt without deciding it. failing_ stays set through the quiz and the offer, and
// keeps Complete, Pause and further failures out meanwhile.
void LevelScreen::Fail() {
    if (Ended() || failing_ || play_.attempt == nullptr) return;
    failing_ = true;
    play_.attempt->StopTimer();
    play_.attempt->SetPause(false);
    if (PausePopup* p = play_.widgets.pause; p != nullptr && p->IsVisible()) p->Hide();
    if (play_.board != nullptr) play_.board->SetInputEnabled(false);
    // Once the quiz has been asked, a later failure goes straight to the offer.
    if (!quizShown_ && HasQuiz()) {
        AskQuiz();
    } else {
        OfferOutOf();
    }
}

// Ends the attempt directly, with no quiz or offer: failing_ is left unset and GameOver follows at
// once.
void LevelScreen::Lose() {
    // A failing attempt (its quiz, its offers) goes its own way.
    if (Ended() || failing_ || play_.attempt == nullptr) return;
    play_.attempt->StopTimer();
    play_.attempt->SetPause(false);
    if (play_.board != nullptr) play_.board->SetInputEnabled(false);
    if (PausePopup* p = play_.widgets.pause; p != nullptr && p->IsVisible()) p->Hide();
    GameOver();
}

bool LevelScreen::HasQuiz() const {
    const LevelRescue* rescue = rescue_.Get();
    return rescue != nullptr && rescue->HasQuiz();
}

// Needs HasQuiz to be true, as Fail checks, because the rescue is used below without a null test.
void LevelScreen::AskQuiz() {
    quizShown_ = true;
    const auto self = engine::MakeHandle(this);
    // Each outcome can arrive long after the question. It is dropped if the screen has gone or the
    // attempt is no longer failing, so a late answer cannot reopen a decided game.
    const auto failing = [self]() -> LevelScreen* {
        LevelScreen* s = self.Get();
        return s != nullptr && s->failing_ ? s : nullptr;
    };
    LevelRescue::Outcome outcome;
    outcome.wrong = [failing] {
        if (LevelScreen* s = failing()) s->OfferOutOf();
    };
    // Only spends the boost. The board stays locked until the rescued outcome, after the remaining
    // lines have been read.
    outcome.boostWon = [failing] {
        LevelScreen* s = failing();
        if (BoostPurchase* boosts = s != nullptr ? s->boosts_.Get() : nullptr) boosts->SpendBoost();
    };
    outcome.rescued = [failing] {
        if (LevelScreen* s = failing()) s->HandBack();
    };
    // A rescue that cannot run calls for the same offer as a wrong answer, so the attempt is not
    // left hanging.
    if (!rescue_.Get()->Ask(std::move(outcome))) OfferOutOf();
}

void LevelScreen::OfferOutOf() {
    Economy* economy = context_.economy;
    OutOfPopup* popup = play_.widgets.outOf;
    // The offer is shown only if it can be accepted: with coins, or a boost for this limit.
    // Otherwise the game is over without asking.
    if (popup == nullptr || economy == nullptr ||
        (!economy->HaveCoins() && !economy->HaveBoost(Limit())))
        return GameOver();
    Open(popup);
}

void LevelScreen::GameOver() {
    if (Ended()) return;
    // Clearing failing_ makes outcomes and confirmations still on their way do nothing.
    failing_ = false;
    gameOver_ = true;
    if (OutOfPopup* p = play_.widgets.outOf; p != nullptr && p->IsVisible()) p->Hide();
    context_.Sounds().PlayOneShot(AudioClipEnum::GAME_OVER);
    Open(play_.widgets.gameOver);
}

// The paid way back spends the boost and returns the board in one go; the quiz does the same in
// two steps, with its dialogue between them.
void LevelScreen::Rescued() {
    if (BoostPurchase* boosts = boosts_.Get()) boosts->SpendBoost();
    HandBack();
}

void LevelScreen::HandBack() {
    failing_ = false;
    // Fail stopped the timer, so a timed attempt needs it started again; a moves attempt has none
    // to restart. The attempt exists here, since failing_ is set only after Fail has checked it.
    if (play_.attempt->Limit() == ELimit::Time) play_.attempt->StartTimer();
    if (play_.board != nullptr) play_.board->SetInputEnabled(true);
}

LevelRescue* LevelScreen::Rescue() const {
    return rescue_.Get();
}

BoostPurchase* LevelScreen::Boosts() const {
    return boosts_.Get();
}

// Also asks the board itself, so a boost is refused whenever input is off for a reason the
// screen's own flags don't show.
bool LevelScreen::TakesBoost() const {
    return !Ended() && !failing_ && !Paused() && play_.board != nullptr &&
           play_.board->InputEnabled();
}

// The attempt holds the pause state, and the screen keeps no copy that could disagree. Without an
// attempt it is not paused.
bool LevelScreen::Paused() const {
    return play_.attempt != nullptr && play_.attempt->IsPaused();
}

void LevelScreen::Pause() {
    // Already paused also returns here, so the pause key opens the popup but does not close it.
    if (Ended() || failing_ || Paused() || play_.attempt == nullptr) return;
    // A purchase in progress has to finish first, or the pause popup would open in the middle of
    // it.
    if (const BoostPurchase* boosts = boosts_.Get(); boosts != nullptr && boosts->Buying()) return;
    play_.attempt->SetPause(true);
    if (play_.board != nullptr) play_.board->SetInputEnabled(false);
    Open(play_.widgets.pause);
}

void LevelScreen::Resume() {
    // Paused can only be true with an attempt, which makes the use of it below valid.
    if (!Paused() || Ended()) return;
    play_.attempt->SetPause(false);
    if (PausePopup* p = play_.widgets.pause; p != nullptr && p->IsVisible()) p->Hide();
    if (play_.board != nullptr) play_.board->SetInputEnabled(true);
}

// A snapshot of the level as JSON, with keys in the order written here. It is an empty object
// without a level or an attempt, and coins and boosts read 0 when there is no player or economy.
nlohmann::ordered_json LevelScreen::Summary() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    const LevelData* level = context_.session != nullptr ? context_.session->currentLevel : nullptr;
    if (level == nullptr || play_.attempt == nullptr) return j;
    const LevelAttempt& a = *play_.attempt;
    j["id"] = level->id;
    j["limit"] = std::string(ToString(a.Limit()));
    j["limitValue"] = level->limitValue;
    j["used"] = a.CurrentLimitValue();
    j["stars"] = a.CurrentStars();
    j["completed"] = completed_;
    j["failed"] = Failed();
    j["paused"] = a.IsPaused();
    j["coins"] = context_.player != nullptr ? context_.player->coins : 0;
    j["boosts"] = context_.economy != nullptr ? context_.economy->GetBoostQuantity(a.Limit()) : 0;
    return j;
}

}  // namespace zt::game
