/*
 * Turns a boost request, from the button or the board's key, into either an immediate spend or a
 * purchase popup that holds the level still. Host wires the events; BoostSelected then spends a
 * boost already in stock or opens the popup, whose buttons lead to CancelPurchase or
 * ConfirmPurchase. While buying_ is set, board input is off and the clock is stopped, and both
 * ways out undo the two together. A confirmed purchase goes through the stock too, so SpendBoost
 * is the one place where a boost reaches the attempt.
 */
#include "game/level/BoostPurchase.hpp"

#include <utility>

#include "engine/EngineLoop.hpp"
#include "engine/Handle.hpp"
#include "engine/ui/Button.hpp"
#include "game/level/BoostUI.hpp"
#include "game/level/LevelPopups.hpp"
#include "game/ui/SoundPlayer.hpp"
#include "rules/play/LevelAttempt.hpp"
#include "rules/progress/Economy.hpp"

namespace zt::game {

void BoostPurchase::Host(const LevelPlay& play, const ScreenContext& context,
                         std::function<bool()> allowed) {
    play_ = play;
    context_ = context;
    allowed_ = std::move(allowed);
    // The subscriptions are made forever, so they hold a handle instead of this: once the object
    // is gone Get() gives null and a late event does nothing.
    const auto self = engine::MakeHandle(this);
    const auto select = [self] {
        if (BoostPurchase* p = self.Get()) p->BoostSelected();
    };
    BoostUI* boost = play_.widgets.boost;
    if (boost != nullptr) {
        if (engine::ui::Button* b = boost->Button()) b->onClick.SubscribeForever(select);
    }
    if (BoardView* board = play_.board) {
        board->BoostKey.SubscribeForever(select);
        board->InputSwitched.SubscribeForever([self](bool on) {
            BoostPurchase* p = self.Get();
            if (p == nullptr) return;
            if (BoostUI* b = p->play_.widgets.boost) b->SetInputEnabled(on);
        });
        // InputSwitched reports changes only, so the button copies the board's present state once
        // here.
        if (boost != nullptr) boost->SetInputEnabled(board->InputEnabled());
    }
    if (BuyBoostPopup* popup = play_.widgets.buyBoost) {
        popup->onCloseButtonPressed.SubscribeForever([self] {
            if (BoostPurchase* p = self.Get()) p->CancelPurchase();
        });
        popup->onConfirmButtonPressed.SubscribeForever([self] {
            if (BoostPurchase* p = self.Get()) p->ConfirmPurchase();
        });
    }
}

ELimit BoostPurchase::Limit() const {
    return play_.attempt != nullptr ? play_.attempt->Limit() : ELimit::Moves;
}

void BoostPurchase::BoostSelected() {
    // A second request while the popup is up stops at buying_, so the clock and input are not
    // switched off twice.
    if (buying_ || play_.attempt == nullptr || context_.economy == nullptr) return;
    if (allowed_ && !allowed_()) return;
    // A key reaches here too: a button that must stay off stays off for it.
    if (BoostUI* boost = play_.widgets.boost; boost != nullptr && !boost->IsPressable()) return;
    if (context_.economy->HaveBoost(Limit())) {
        OnBoostSelected.Invoke();
        SpendBoost();
        return;
    }
    BuyBoostPopup* popup = play_.widgets.buyBoost;
    if (popup == nullptr) return;
    buying_ = true;
    if (play_.board != nullptr) play_.board->SetInputEnabled(false);
    popup->Configure();
    popup->Show();
    StopTime();
}

void BoostPurchase::CancelPurchase() {
    if (!buying_) return;
    buying_ = false;
    if (BuyBoostPopup* popup = play_.widgets.buyBoost; popup != nullptr && popup->IsVisible())
        popup->Hide();
    ResumeTime();
    if (play_.board != nullptr) play_.board->SetInputEnabled(true);
}

void BoostPurchase::ConfirmPurchase() {
    if (!buying_ || context_.economy == nullptr) return;
    Economy& economy = *context_.economy;
    BuyBoostPopup* popup = play_.widgets.buyBoost;
    // Checked before buying_ is cleared, so after a refusal the player can still confirm again or
    // close the popup.
    if (!economy.HaveCoins()) {
        // The popup stays, and so does the stopped clock, until it is closed.
        if (UIObject* notice = popup != nullptr ? popup->NotEnoughPopup() : nullptr;
            notice != nullptr && !notice->IsVisible())
            notice->Show();
        return;
    }
    buying_ = false;
    if (popup != nullptr && popup->IsVisible()) popup->Hide();
    economy.BuyBoost(Limit());
    ResumeTime();
    if (play_.board != nullptr) play_.board->SetInputEnabled(true);
    // Raised with the clock running and input back on, the same state listeners find when the
    // boost came straight from stock.
    OnBoostSelected.Invoke();
    SpendBoost();
}

void BoostPurchase::SpendBoost() {
    Economy* economy = context_.economy;
    LevelAttempt* attempt = play_.attempt;
    if (economy == nullptr || attempt == nullptr) return;
    const ELimit kind = attempt->Limit();
    if (!economy->HaveBoost(kind)) return;
    economy->UseBoost(kind);
    // Saved once the stock has gone down; after a purchase this one save covers both the buying
    // and the spending.
    context_.Save();
    attempt->UseBoost(economy->GetBoostValue(kind));
    if (BoostUI* boost = play_.widgets.boost) boost->Configure();
    if (CoinUI* coins = play_.widgets.coins) coins->Configure();
    OnBoostUsed.Invoke(kind);
    context_.Sounds().PlayOneShot(AudioClipEnum::BOOST_ACTIVATED);
}

void BoostPurchase::StopTime() {
    timeStopped_ = true;
    if (context_.host != nullptr) {
        context_.host->StopTime();
    } else {
        Engine().GetTime().SetTimeScale(0.0f);
    }
}

void BoostPurchase::ResumeTime() {
    // Only a stop made here is undone, so a stray call cannot restart a clock that something else
    // has stopped.
    if (!timeStopped_) return;
    timeStopped_ = false;
    if (context_.host != nullptr) {
        context_.host->ResumeTime();
    } else {
        Engine().GetTime().SetTimeScale(1.0f);
    }
}

void BoostPurchase::OnDestroy() {
    // Leaving with the popup up must not leave the next screen frozen.
    if (timeStopped_ && AttachedEngine() != nullptr) ResumeTime();
}

}  // namespace zt::game
