#include "game/level/LevelScreen.hpp"

#include <string>

#include "base/Log.hpp"
#include "engine/Handle.hpp"
#include "engine/Node.hpp"
#include "engine/ui/Button.hpp"
#include "game/level/LevelPopups.hpp"
#include "rules/core/Enums.hpp"
#include "rules/core/LevelData.hpp"
#include "rules/play/LevelAttempt.hpp"
#include "rules/progress/Economy.hpp"
#include "rules/progress/GameSession.hpp"
#include "rules/progress/Progression.hpp"
#include "rules/save/SaveRecords.hpp"

namespace zt::game {
namespace {

using Leave = engine::Event<> LevelScreen::*;

void Wire(LevelScreen& screen, const engine::Handle<engine::ui::Button>& button, Leave leave) {
    engine::ui::Button* b = button.Get();
    if (b == nullptr) return;
    const auto self = engine::MakeHandle(&screen);
    b->onClick.SubscribeForever([self, leave] {
        if (LevelScreen* s = self.Get()) (s->*leave).Invoke();
    });
}

template <typename Popup>
void Open(Popup* popup) {
    if (popup == nullptr) return;
    popup->Configure();
    popup->Show();
}

}  // namespace

void LevelScreen::Host(const LevelPlay& play, const ScreenContext& context) {
    play_ = play;
    context_ = context;
    if (play_.board == nullptr) return;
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
}

void LevelScreen::Complete() {
    if (Ended() || play_.attempt == nullptr) return;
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
    if (Ended() || play_.attempt == nullptr) return;
    failed_ = true;
    play_.attempt->StopTimer();
    if (play_.board != nullptr) play_.board->SetInputEnabled(false);
    Open(play_.widgets.gameOver);
}

bool LevelScreen::Paused() const {
    return play_.attempt != nullptr && play_.attempt->IsPaused();
}

void LevelScreen::Pause() {
    if (Ended() || Paused() || play_.attempt == nullptr) return;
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
    j["failed"] = failed_;
    j["paused"] = a.IsPaused();
    j["coins"] = context_.player != nullptr ? context_.player->coins : 0;
    j["boosts"] = context_.economy != nullptr ? context_.economy->GetBoostQuantity(a.Limit()) : 0;
    return j;
}

}  // namespace zt::game
