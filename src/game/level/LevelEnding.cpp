/*
 * Plays the sequence after a solved path as one routine, Run, which waits on flags that callbacks
 * from the camera shot, the orb, the card popup and the flight set. Run starts a second routine,
 * Outro, so that Skip and OpenCard can stop the delayed steps while Run goes on waiting for the
 * card. step_ decides which presses count: Skip and OpenCard act in the outro, Browse while the
 * card is up. Setup has to come before Play, because it stores the parts and subscribes to the
 * buttons. A null part drops its own step where the code checks for it.
 */
#include "game/level/LevelEnding.hpp"

#include <algorithm>
#include <utility>

#include "engine/EngineLoop.hpp"
#include "engine/Node.hpp"
#include "engine/Wait.hpp"
#include "engine/ui/Button.hpp"
#include "game/cards/CardEmblem.hpp"
#include "game/cards/PillPopup.hpp"
#include "game/cards/PillPopupBuilder.hpp"
#include "game/cards/PillPreviewButton.hpp"
#include "game/level/BoardView.hpp"
#include "game/level/CardFlight.hpp"
#include "game/level/LevelPopups.hpp"
#include "game/level/LevelScenery.hpp"
#include "game/level/Orb.hpp"
#include "game/level/PathEndCreature.hpp"
#include "game/ui/SoundPlayer.hpp"
#include "game/ui/UIObject.hpp"
#include "rules/content/ContentTables.hpp"
#include "rules/content/GeneralSettingsLoader.hpp"
#include "rules/play/LevelAttempt.hpp"
#include "rules/progress/GameSession.hpp"

namespace zt::game {

void LevelEnding::Setup(const Parts& parts, const ScreenContext& context,
                        std::vector<PillData> cards, bool completedBefore) {
    parts_ = parts;
    context_ = context;
    cards_ = std::move(cards);
    completedBefore_ = completedBefore;
    // Connections from an earlier Setup are let go before new ones are stored, so the list holds
    // one set.
    connections_.clear();
    if (PillPreviewButton* p = parts_.preview) {
        connections_.push_back(p->onClick.Subscribe([this] { OpenCard(); }));
        // A press and the end of the countdown lead to the same call; the guard in OpenCard lets
        // the first one through and ignores the other.
        connections_.push_back(p->onTimerEnd.Subscribe([this] { OpenCard(); }));
    }
    if (PillPopup* c = parts_.card) {
        connections_.push_back(c->onPrevPillButtonClicked.Subscribe([this] { Browse(-1); }));
        connections_.push_back(c->onNextPillButtonClicked.Subscribe([this] { Browse(1); }));
        connections_.push_back(c->onCloseButtonPressed.Subscribe([this] { CardClosed(); }));
    }
    if (engine::ui::Button* s = parts_.skip)
        connections_.push_back(s->onClick.Subscribe([this] { Skip(); }));
}

void LevelEnding::Play() {
    // Nothing sets step_ back to Idle, so once Run has begun a further Play does nothing, even
    // after Done.
    if (step_ != Step::Idle) return;
    run_ = StartRoutine(Run());
}

engine::Routine LevelEnding::Run() {
    step_ = Step::Walk;
    for (engine::Node* n : parts_.playControls) {
        if (n != nullptr) n->SetActive(false);
    }
    Shot(false, kFocusWalkTime);
    // Without a board, Shot sets the flag itself, so this wait ends at once.
    co_await engine::Until([this] { return shotDone_; });
    if (PathEndCreature* c = parts_.creature) c->PathCompleted();
    context_.Sounds().PlayOneShot(AudioClipEnum::FIREWORKS);
    // The wait for walked_ stays inside this branch: with no orb or no attempt nothing would ever
    // set the flag.
    if (parts_.orb != nullptr && parts_.attempt != nullptr) {
        // The orb holds the callback, so it reaches this component through a handle, which gives
        // null once the component is gone.
        const engine::Handle<LevelEnding> self(this);
        parts_.orb->Walk(parts_.attempt->SecondaryPath(), parts_.attempt->PrimaryPath(), [self] {
            if (LevelEnding* e = self.Get()) e->walked_ = true;
        });
        co_await engine::Until([this] { return walked_; });
    }
    context_.Sounds().PlayOneShot(AudioClipEnum::PATH_COMPLETED);
    // The orb's last arrival has set the catch going (a region's final level, first time).
    if (parts_.creature != nullptr && parts_.creature->IsCatching()) {
        step_ = Step::Catch;
        context_.Sounds().PlayOneShot(AudioClipEnum::CRYSTAL_CATCH);
        co_await engine::Until([this] { return !parts_.creature->IsCatching(); });
        OnCrystalCaught.Invoke();
    }

    // Set before Outro starts, because Skip and OpenCard both return early in any other step.
    step_ = Step::Outro;
    if (LevelScenery* scenery = parts_.scenery) scenery->ShowHotspots(true);
    outro_ = StartRoutine(Outro());
    // OpenCard ends this first wait and CardClosed the second. Both flags stay set, so a card
    // closed quickly is not missed.
    co_await engine::Until([this] { return cardOpen_; });
    co_await engine::Until([this] { return cardClosed_; });
    // Only a card just won goes into the album.
    if (!cards_.empty() && !completedBefore_ && parts_.flight != nullptr) {
        step_ = Step::Album;
        engine::Color color = engine::Color::Rgb(0, 114, 178);
        if (context_.content != nullptr) {
            // The flight is coloured by the guardian of the first card, whichever card was browsed
            // to last. Without content, or without an entry for that guardian, the colour above
            // stays.
            const auto& colors = context_.content->settings.guardianPrimaryColors;
            if (const auto it = colors.find(cards_.front().guardian); it != colors.end())
                color = ToEngineColor(it->second);
        }
        const engine::Handle<LevelEnding> self(this);
        parts_.flight->Play(PillPopupLayout::kPanel, color, [self] {
            if (LevelEnding* e = self.Get()) e->flown_ = true;
        });
        co_await engine::Until([this] { return flown_; });
    }
    // Replays and levels without a card come here straight from closing the popup.
    ShowCompleted();
}

engine::Routine LevelEnding::Outro() {
    // skipArmed_ is still false, so the button appears but cannot be pressed; the second ShowSkip
    // below makes it interactive.
    ShowSkip(true);
    co_await engine::Seconds(kZoomOutDelay);
    // A negative duration keeps the one the board gives its shot.
    Shot(true, -1);
    co_await engine::Seconds(kSkipArmed - kZoomOutDelay);
    skipArmed_ = true;
    ShowSkip(true);
    const float delay =
        context_.content != nullptr ? context_.content->settings.pillPreviewDelay : 0.8f;
    // The delay counts from the start of the outro, and kSkipArmed of it has passed. With 0.8 the
    // waits are 0.25, 0.25 and 0.3 seconds; with 0.3 the last is clamped to 0 and the preview
    // comes at 0.5.
    co_await engine::Seconds(std::max(0.0f, delay - kSkipArmed));
    if (cards_.empty()) {
        OpenCard();
        co_return;
    }
    // A delay of zero or less shows the preview without a countdown, so it stays until pressed.
    ShowPreview(delay > 0);
}

void LevelEnding::Skip() {
    if (step_ != Step::Outro || !skipArmed_ || skipped_) return;
    skipped_ = true;
    // The outro's pending steps die here: nothing restarts the countdown later.
    if (IsRunning(outro_)) StopRoutine(outro_);
    Shot(true, 0);
    ShowSkip(false);
    if (cards_.empty()) {
        OpenCard();
    } else {
        // If the preview is already up and counting, this stops its countdown and leaves it on
        // screen.
        ShowPreview(false);
    }
}

void LevelEnding::Shot(bool zoomOut, float duration) {
    // Cleared before PlayShot, so that a callback arriving during the call is not wiped out. Run
    // waits on this flag for the first zoom only.
    shotDone_ = false;
    BoardView* board = parts_.board;
    if (board == nullptr) {
        shotDone_ = true;
        return;
    }
    engine::CameraShot shot = zoomOut ? board->ZoomOutShot() : board->ZoomInShot();
    // Zero is a real duration here and overrides the board's, as Skip needs; only negative values
    // mean "keep".
    if (duration >= 0) shot.duration = duration;
    if (!zoomOut) shot.ease = engine::Ease::OutQuad;
    const engine::Handle<LevelEnding> self(this);
    board->PlayShot(shot, [self] {
        if (LevelEnding* e = self.Get()) e->shotDone_ = true;
    });
}

void LevelEnding::ShowPreview(bool counting) {
    PillPreviewButton* preview = parts_.preview;
    if (preview == nullptr || cardOpen_) return;
    // Show is called once, however often this method runs. Activity also reads previewShown_ to
    // tell a waiting preview from one yet to come.
    if (!previewShown_) {
        previewShown_ = true;
        if (UIObject* o = preview->uiObject.Get()) o->Show();
    }
    if (counting) {
        preview->StartPillTimer();
    } else {
        preview->StopPillTimer();
    }
}

void LevelEnding::OpenCard() {
    // The preview's press, its timer, Outro and Skip can all call this; the first call in the
    // outro wins and the rest return here.
    if (cardOpen_ || step_ != Step::Outro) return;
    cardOpen_ = true;
    step_ = Step::Card;
    if (LevelScenery* scenery = parts_.scenery) scenery->ShowHotspots(false);
    ++cardsOpened_;
    if (IsRunning(outro_)) StopRoutine(outro_);
    ShowSkip(false);
    if (PillPreviewButton* p = parts_.preview) {
        p->StopPillTimer();
        if (UIObject* o = p->uiObject.Get(); o != nullptr && o->IsVisible()) o->Hide();
    }
    // The preview plays its own sound when pressed; with no card there is none.
    if (cards_.empty()) context_.Sounds().PlayOneShot(AudioClipEnum::PILL_POPUP);
    // The popup is filled before it is shown, so it never opens with stale contents.
    ShowCard();
    if (PillPopup* c = parts_.card) c->Show();
}

void LevelEnding::ShowCard() {
    PillPopup* card = parts_.card;
    if (card == nullptr) return;
    // index_ is in range whenever the list is not empty: it starts at 0 and Browse wraps it. An
    // empty list gives a default card.
    const PillData pill = cards_.empty() ? PillData{} : cards_[index_];
    if (context_.localization != nullptr && context_.content != nullptr) {
        const LevelData* level =
            context_.session != nullptr ? context_.session->currentLevel : nullptr;
        // The current level decides region and guardian, which matters most with no card, when the
        // default pill has nothing useful to say about either.
        const ERegionType region = level != nullptr ? level->region : pill.region;
        const EGuardian guardian = level != nullptr ? level->guardian : pill.guardian;
        card->Configure(pill, region, guardian, *context_.localization, context_.content->settings);
        card->SetBodyTextSize();
        card->SetAlignment();
        card->SetLinkedText();
    }
    const bool browse = cards_.size() > 1;
    for (engine::ui::Button* b : {card->prevPillButton.Get(), card->nextPillButton.Get()}) {
        if (b != nullptr) b->GetNode().SetActive(browse);
    }
    if (engine::Node* n = parts_.noCard) n->SetActive(cards_.empty());
}

void LevelEnding::Browse(int step) {
    if (step_ != Step::Card || cards_.size() < 2) return;
    const auto n = static_cast<int>(cards_.size());
    // Wraps in both directions, in signed arithmetic because a step of -1 from 0 would underflow
    // an unsigned index. With 3 cards, 0 and -1 give (-1 + 3) % 3 = 2, and 2 and +1 give 0.
    index_ = static_cast<std::size_t>(((static_cast<int>(index_) + step) % n + n) % n);
    ShowCard();
}

void LevelEnding::CardClosed() {
    // A close that arrives before the card is open is dropped; otherwise Run's second wait would
    // pass as soon as the card opened.
    if (cardOpen_) cardClosed_ = true;
}

void LevelEnding::ShowCompleted() {
    if (completedShown_ > 0) return;
    ++completedShown_;
    // The step is Done and the popup has been told to show before listeners of OnFinished run.
    step_ = Step::Done;
    if (CompletedPopup* p = parts_.completed) p->Show();
    OnFinished.Invoke();
}

void LevelEnding::ShowSkip(bool shown) {
    engine::ui::Button* skip = parts_.skip;
    if (skip == nullptr) return;
    skip->GetNode().SetActive(shown);
    // Follows skipArmed_ and not `shown`, so the button can be visible and still refuse presses.
    skip->SetInteractable(skipArmed_);
}

const char* LevelEnding::Activity() const {
    // Null means nothing is pending or the player has to act. A preview that is counting down
    // still reports activity, since the card will open by itself.
    switch (step_) {
        case Step::Idle:
        case Step::Done:
        case Step::Card:
            return nullptr;
        case Step::Outro:
            // The preview waits to be pressed.
            if (previewShown_ && parts_.preview != nullptr && !parts_.preview->IsCounting())
                return nullptr;
            return "level ending";
        default:
            return "level ending";
    }
}

}  // namespace zt::game
