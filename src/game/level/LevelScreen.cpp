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
#include "game/level/BoostUI.hpp"
#include "game/level/LevelPopups.hpp"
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
    quiz_ = quiz;
    if (play_.board == nullptr) return;
    if (quiz_ != nullptr && context_.queries != nullptr && context_.content != nullptr) {
        ContentQueries& queries = *context_.queries;
        // However the level was reached, its region's cards are there to ask about.
        const ERegionType region = context_.session->currentRegion;
        if (!queries.Attached() || queries.Bundle()->region != region)
            queries.Attach(std::make_shared<const RegionContents>(
                BuildRegionContents(*context_.content, region)));
        cards_ = ChooseQuizCards(queries, context_.content->pills);
    }
    const auto self = engine::MakeHandle(this);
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
        p->onCloseButtonPressed.SubscribeForever([self] {
            if (LevelScreen* s = self.Get()) s->GameOver();
        });
        p->onConfirmButtonPressed.SubscribeForever([self] {
            LevelScreen* s = self.Get();
            if (s == nullptr || !s->failing_ || s->context_.economy == nullptr) return;
            if (OutOfPopup* o = s->play_.widgets.outOf; o != nullptr && o->IsVisible()) o->Hide();
            Economy& economy = *s->context_.economy;
            if (!economy.HaveBoost(s->Limit())) {
                if (!economy.HaveCoins()) return s->GameOver();
                economy.BuyBoost(s->Limit());
            }
            s->Rescued();
        });
    }
}

void LevelScreen::BeginPlay() {
    if (playStarted_ || play_.board == nullptr) return;
    playStarted_ = true;
    OnPlayStarted.Invoke();
}

ELimit LevelScreen::Limit() const {
    return play_.attempt != nullptr ? play_.attempt->Limit() : ELimit::Moves;
}

void LevelScreen::Complete() {
    if (Ended() || failing_ || play_.attempt == nullptr) return;
    completed_ = true;
    play_.attempt->StopTimer();
    play_.attempt->SetPause(false);
    if (play_.board != nullptr) play_.board->SetInputEnabled(false);
    if (PausePopup* p = play_.widgets.pause; p != nullptr && p->IsVisible()) p->Hide();
    const std::int32_t stars = play_.attempt->CurrentStars();
    // The table's record: progression recognises a region's final level by it.
    const LevelData* level = context_.session != nullptr ? context_.session->currentLevel : nullptr;
    if (level != nullptr && context_.progression != nullptr)
        context_.progression->OnLevelCompleted(*level, stars);
    if (CompletedPopup* p = play_.widgets.completed) {
        p->Configure();
        p->UpdateStars(stars);
        p->Show();
    }
}

void LevelScreen::Fail() {
    if (Ended() || failing_ || play_.attempt == nullptr) return;
    failing_ = true;
    play_.attempt->StopTimer();
    play_.attempt->SetPause(false);
    if (PausePopup* p = play_.widgets.pause; p != nullptr && p->IsVisible()) p->Hide();
    if (play_.board != nullptr) play_.board->SetInputEnabled(false);
    if (!quizShown_ && cards_) {
        AskQuiz();
    } else {
        OfferOutOf();
    }
}

void LevelScreen::AskQuiz() {
    quizShown_ = true;
    QuizQuestion question;
    question.correct = cards_->correct;
    question.wrong = cards_->wrong;
    const bool rtl = context_.localization != nullptr && context_.localization->IsRightToLeft();
    question.kind = ChooseQuizAnswerKind(rtl, Engine().GetRandom());
    question.limit = Limit();
    question.firstQuiz = context_.player != nullptr && !context_.player->tutorialQuizCompleted;
    const auto self = engine::MakeHandle(this);
    quiz_->Ask(question, [self](bool correct) {
        LevelScreen* s = self.Get();
        if (s == nullptr || !s->failing_) return;
        if (s->quiz_ != nullptr && s->quiz_->IsVisible()) s->quiz_->Hide();
        if (!correct) return s->OfferOutOf();
        if (s->context_.economy != nullptr) s->context_.economy->FreeBoost(s->Limit());
        if (PersistentData* player = s->context_.player;
            player != nullptr && !player->tutorialQuizCompleted) {
            player->tutorialQuizCompleted = true;
            s->context_.Save();
        }
        s->Rescued();
    });
}

void LevelScreen::OfferOutOf() {
    Economy* economy = context_.economy;
    OutOfPopup* popup = play_.widgets.outOf;
    if (popup == nullptr || economy == nullptr ||
        (!economy->HaveCoins() && !economy->HaveBoost(Limit())))
        return GameOver();
    Open(popup);
}

void LevelScreen::GameOver() {
    if (Ended()) return;
    failing_ = false;
    gameOver_ = true;
    if (OutOfPopup* p = play_.widgets.outOf; p != nullptr && p->IsVisible()) p->Hide();
    Open(play_.widgets.gameOver);
}

void LevelScreen::Rescued() {
    failing_ = false;
    LevelAttempt& attempt = *play_.attempt;
    if (attempt.Limit() == ELimit::Time) attempt.StartTimer();
    if (play_.board != nullptr) play_.board->SetInputEnabled(true);
    if (Economy* economy = context_.economy) {
        economy->UseBoost(attempt.Limit());
        // Spent boosts are saved at once: a kill must not give it back.
        context_.Save();
        attempt.UseBoost(economy->GetBoostValue(attempt.Limit()));
    }
    if (BoostUI* boost = play_.widgets.boost) boost->Configure();
    if (CoinUI* coins = play_.widgets.coins) coins->Configure();
}

bool LevelScreen::Paused() const {
    return play_.attempt != nullptr && play_.attempt->IsPaused();
}

void LevelScreen::Pause() {
    if (Ended() || failing_ || Paused() || play_.attempt == nullptr) return;
    play_.attempt->SetPause(true);
    if (play_.board != nullptr) play_.board->SetInputEnabled(false);
    Open(play_.widgets.pause);
}

void LevelScreen::Resume() {
    if (!Paused() || Ended()) return;
    play_.attempt->SetPause(false);
    if (PausePopup* p = play_.widgets.pause; p != nullptr && p->IsVisible()) p->Hide();
    if (play_.board != nullptr) play_.board->SetInputEnabled(true);
}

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
