/*
 * Connects a tutorial script to the board, widgets, dialogues and save data, acting as the stage
 * on which a TutorialRun plays its steps. Attach builds the marks and the hand and turns signals
 * from the board, the screen and the boost widgets into calls on the run; the run acts through the
 * stage methods, such as PlayDialogue, ShowHand and StepStarted. Update starts and ticks the run
 * and restarts the clock that HoldClock stopped, while LateUpdate places the hand. Both paths
 * share run_, which is null until a lesson starts and stays set after it ends, and flags that
 * carry events to a later frame.
 */
#include "game/level/LevelTutorial.hpp"

#include <cmath>
#include <numbers>

#include "base/Log.hpp"
#include "engine/EngineLoop.hpp"
#include "engine/Node.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/cards/HandPointer.hpp"
#include "game/level/BoardView.hpp"
#include "game/level/BoostUI.hpp"
#include "game/level/LevelPopups.hpp"
#include "game/level/LevelScreen.hpp"
#include "game/level/LimitBar.hpp"
#include "game/level/TutorialMarks.hpp"
#include "game/story/DialogueDirector.hpp"
#include "game/ui/TextKey.hpp"
#include "rules/board/LevelSolver.hpp"
#include "rules/content/ContentTables.hpp"
#include "rules/core/LevelData.hpp"
#include "rules/play/LevelAttempt.hpp"
#include "rules/progress/Economy.hpp"
#include "rules/progress/GameSession.hpp"
#include "rules/save/SaveRecords.hpp"

namespace zt::game {
namespace {

namespace ui = engine::ui;

// PlaceHand takes the fingertip's offset from this width, so the node's size and that sum must use
// the same constant.
constexpr engine::Vec2 kHandSize{130, 163};
constexpr const char* kThirdLevelTree = "T09b";

const LevelData* CurrentLevel(const ScreenContext& context) {
    return context.session != nullptr ? context.session->currentLevel : nullptr;
}

// A script made for another level keeps its words but not its tiles: its
// cells would point at the wrong pieces.
TutorialScript ForLevel(TutorialScript script, const LevelData& level) {
    // A script with no level named fits any level. The script is taken by value, so the edits
    // below leave the content tables as they were.
    if (script.level.empty() || script.level == level.id) return script;
    Log::Warning("The " + std::string(ToString(script.kind)) + " tutorial was made for " +
                 script.level + ", not " + level.id + ": its tile steps are left out");
    for (TutorialStep& step : script.steps) {
        if (step.wait != ETutorialWait::Tile) continue;
        // With nothing to wait for and no hand, the step still plays its words but cannot refuse
        // taps while waiting for a cell that means nothing here.
        step.wait = ETutorialWait::None;
        step.hand = ETutorialHandStatus::Disabled;
    }
    return script;
}

}  // namespace

LevelTutorial& LevelTutorial::Attach(engine::Node& root, LevelScreen& screen,
                                     const ScreenContext& context) {
    auto& tutorial = root.AddComponent<LevelTutorial>();
    tutorial.context_ = context;
    tutorial.screen_ = engine::MakeHandle(&screen);
    const LevelPlay& play = screen.Play();
    // The subscriptions below are made forever and may fire after this component is gone, so each
    // callback looks it up through a handle and does nothing when it is null.
    const auto self = engine::MakeHandle(&tutorial);

    // Over the board and the level's widgets, taking no taps.
    engine::Node& marksNode = root.AddChild("TutorialMarks");
    ui::RectTransform::Of(marksNode).Place({0, 0}, {0, 0}, {1080, 1920});
    auto& marks = marksNode.AddComponent<TutorialMarks>();
    marks.SetRaycastTarget(false);
    if (play.board != nullptr) marks.board = engine::MakeHandle(play.board);
    tutorial.marks_ = engine::MakeHandle(&marks);
    engine::Node& handNode = root.AddChild("TutorialHand");
    ui::RectTransform::Of(handNode).Place({0, 0}, {0, 0}, kHandSize);
    auto& hand = handNode.AddComponent<HandPointer>();
    hand.SetRaycastTarget(false);
    handNode.SetActive(false);
    tutorial.hand_ = engine::MakeHandle(&hand);

    if (BoardView* board = play.board) {
        board->tileGate = [self](Int2 cell) {
            LevelTutorial* t = self.Get();
            // With the tutorial gone the gate lets taps through; refusing them would leave the
            // board locked.
            return t == nullptr || t->MayTurn(cell);
        };
        board->Completed.SubscribeForever([self] {
            if (LevelTutorial* t = self.Get(); t != nullptr && t->run_) t->run_->OnLevelCompleted();
        });
    }
    screen.OnCrystalCaught.SubscribeForever([self] {
        if (LevelTutorial* t = self.Get(); t != nullptr && t->run_) t->run_->OnCrystalCaught();
    });
    screen.OnEndingFinished.SubscribeForever([self] {
        if (LevelTutorial* t = self.Get()) t->OnEndingFinished();
    });
    if (BoostUI* boost = play.widgets.boost; boost != nullptr && boost->Button() != nullptr) {
        boost->Button()->onClick.SubscribeForever([self] {
            if (LevelTutorial* t = self.Get(); t != nullptr && t->run_) t->run_->OnBoostSelected();
        });
    }
    if (BuyBoostPopup* buy = play.widgets.buyBoost) {
        // A confirm that bought one closes the popup; without a coin it stays.
        buy->onConfirmButtonPressed.SubscribeForever([self] {
            if (LevelTutorial* t = self.Get()) t->purchaseAsked_ = true;
        });
    }
    // Started from the frame loop: the dialogue actions act on the screen's
    // view, which is current only once the screen is built.
    tutorial.startPending_ = screen.PlayStarted();
    screen.OnPlayStarted.SubscribeForever([self] {
        if (LevelTutorial* t = self.Get()) t->startPending_ = true;
    });
    return tutorial;
}

BoardView* LevelTutorial::Board() const {
    const LevelScreen* screen = screen_.Get();
    return screen != nullptr ? screen->Play().board : nullptr;
}

HandPointer* LevelTutorial::Hand() const {
    return hand_.Get();
}

TutorialMarks* LevelTutorial::Marks() const {
    return marks_.Get();
}

std::optional<ETutorialKind> LevelTutorial::Kind() const {
    if (!run_) return std::nullopt;
    return run_->Script().kind;
}

void LevelTutorial::StartTutorial() {
    // One run per component: run_ is not cleared when a lesson ends, so a second call returns
    // here. A missing player, content, level, lesson or script means the level plays without a
    // tutorial.
    if (run_ || context_.player == nullptr || context_.content == nullptr) return;
    const LevelData* level = CurrentLevel(context_);
    if (level == nullptr) return;
    const auto kind = ChooseLevelTutorial(*context_.player, level->sortOrder);
    if (!kind) return;
    const TutorialScript* script = FindTutorial(context_.content->tutorials, *kind);
    if (script == nullptr) return;
    run_ = std::make_unique<TutorialRun>(ForLevel(*script, *level), *this,
                                         context_.content->settings.tutorialHandDelay);
    // Started only once it is stored, because the stage methods the run calls, such as StepStarted
    // and TutorialCompleted, read run_.
    run_->Start();
}

bool LevelTutorial::MayTurn(Int2 cell) {
    // This question is also how the run hears of a tile tap, so ask it once for a real tap and not
    // as a test. Without a run each tap is allowed.
    return !run_ || run_->OnTileInteraction(cell);
}

void LevelTutorial::OnBoostPurchased() {
    if (run_) run_->OnBoostPurchased();
}

void LevelTutorial::OnEndingFinished() {
    // The run goes first: if it is still running afterwards, the extra dialogue below is not
    // played over it.
    if (run_) run_->OnEndingFinished();
    const LevelData* level = CurrentLevel(context_);
    PersistentData* player = context_.player;
    // sortOrder counts from zero, so 2 is the third level. thirdLevelShown_ stops a repeat on this
    // visit, the saved flag on later ones.
    if (thirdLevelShown_ || Running() || level == nullptr || level->sortOrder != 2 ||
        player == nullptr || player->tutorialThirdLevelCompleted)
        return;
    // Looking around the finished level: drag and pinch.
    thirdLevelShown_ = true;
    handAt_ = HandAt::Swipe;
    swipeFor_ = 0;
    if (HandPointer* hand = hand_.Get()) {
        hand->target = "swipe";
        hand->GetNode().SetActive(true);
    }
    const auto self = engine::MakeHandle(this);
    PlayDialogue(kThirdLevelTree, [self] {
        LevelTutorial* t = self.Get();
        if (t == nullptr) return;
        t->HideHand();
        // Saved when the dialogue ends, not when it starts, so leaving halfway through lets it
        // play again next time. Without a dialogue director this runs at once and the hand is
        // hidden again straight away.
        if (t->context_.player != nullptr) t->context_.player->tutorialThirdLevelCompleted = true;
        t->context_.Save();
    });
}

void LevelTutorial::PlayDialogue(const std::string& tree, std::function<void()> onEnd) {
    DialogueDirector* dialogues = context_.dialogues;
    // The caller's onEnd still has to run, or the step would wait for a dialogue that cannot end.
    if (dialogues == nullptr) return onEnd();
    HoldClock();
    dialogueUp_ = true;
    const auto self = engine::MakeHandle(this);
    dialogues->StartDialogue(tree, [self, onEnd = std::move(onEnd)](bool) {
        // Cleared before onEnd, which may start the next dialogue and set the flag again; the
        // other order would wipe out that new value and OnDestroy would not stop the line.
        if (LevelTutorial* t = self.Get()) t->dialogueUp_ = false;
        onEnd();
    });
}

void LevelTutorial::OnDestroy() {
    // A lesson's line must not stay up over the next screen; the run goes
    // first, so the stopped line starts nothing more.
    run_.reset();
    // Dialogue that this component did not start is left running.
    if (dialogueUp_ && context_.dialogues != nullptr) context_.dialogues->StopAll();
}

void LevelTutorial::ZoomIn(std::function<void()> onEnd) {
    BoardView* board = Board();
    if (board == nullptr) return onEnd();
    HoldClock();
    const auto self = engine::MakeHandle(this);
    board->PlayShot(board->ZoomInShot(), [self, onEnd = std::move(onEnd)] {
        // The level's interface comes back when the shot ends, before the run moves on. Without a
        // board there is no shot, and onEnd runs at once.
        if (LevelTutorial* t = self.Get()) t->SetGameUIEnabled(true);
        onEnd();
    });
}

void LevelTutorial::ShowHand(const TutorialStep& step) {
    HandPointer* hand = hand_.Get();
    if (hand == nullptr) return;
    if (step.wait == ETutorialWait::Tile) {
        handAt_ = HandAt::Tile;
        handCell_ = step.tile;
        // The target is a plain description of what is pointed at: cell (3, 4) gives "tile:3,4".
        hand->target = "tile:" + std::to_string(step.tile.x) + "," + std::to_string(step.tile.y);
    } else if (step.wait == ETutorialWait::BoostSelection ||
               step.wait == ETutorialWait::BoostPurchasing) {
        const LevelScreen* screen = screen_.Get();
        BoostUI* boost = screen != nullptr ? screen->Play().widgets.boost : nullptr;
        if (boost == nullptr || boost->Button() == nullptr) return HideHand();
        handAt_ = HandAt::Boost;
        // The id the driver lists the button by: its text's key, else its name.
        const engine::Node& button = boost->Button()->GetNode();
        const TextKey* mark = TextKey::Of(button);
        // The button's own mark wins, else that of its first child that has one. Only direct
        // children are searched, so a label nested deeper would leave the name in use.
        for (std::size_t i = 0; mark == nullptr && i < button.ChildCount(); ++i)
            mark = TextKey::Of(button.Child(i));
        hand->target = "button:" + (mark != nullptr && !mark->key.empty() ? std::string(mark->key)
                                                                          : button.Name());
    } else {
        // Nothing on the board to point at.
        return HideHand();
    }
    // A still hand when motion is reduced.
    hand->animate = !Engine().GetTime().ReduceMotion();
    // Placed before it is switched on, so it does not show for a frame where it last pointed.
    // handAt_ and handCell_ must be set by then, as PlaceHand reads them.
    PlaceHand();
    hand->GetNode().SetActive(true);
}

void LevelTutorial::HideHand() {
    // LateUpdate switches the hand on again whenever handAt_ names a place, so hiding the node
    // alone would last only until the next frame.
    handAt_ = HandAt::Nothing;
    if (HandPointer* hand = hand_.Get()) {
        hand->GetNode().SetActive(false);
        hand->target.clear();
    }
}

void LevelTutorial::StepStarted(const TutorialStep& step) {
    // Lock marks stay off for the whole of a tile step; the next step of another kind, or
    // TutorialCompleted, turns them on again.
    if (BoardView* board = Board()) board->lockMarksEnabled = step.wait != ETutorialWait::Tile;
    Economy* economy = context_.economy;
    const LevelScreen* screen = screen_.Get();
    const LevelAttempt* attempt = screen != nullptr ? screen->Play().attempt : nullptr;
    if (economy == nullptr || attempt == nullptr) return;
    const ELimit kind = attempt->Limit();
    // With no boost and no coin this step is given a boost, and the purchasing step below is
    // passed over. With no boost but a coin neither branch runs, and the step waits for the player
    // to act.
    if (step.wait == ETutorialWait::BoostSelection && !economy->HaveBoost(kind) &&
        !economy->HaveCoins()) {
        // The lesson needs a boost to use: a player with none and no coin to
        // buy one gets one, or every later attempt would wait here for good.
        economy->FreeBoost(kind);
        context_.Save();
        if (BoostUI* boost = screen->Play().widgets.boost) boost->Configure();
    } else if (step.wait == ETutorialWait::BoostPurchasing &&
               (economy->HaveBoost(kind) || !economy->HaveCoins())) {
        // Nothing to buy with (or a boost still in hand, which the button
        // uses instead of buying): the step cannot be taught, and waiting
        // would refuse every tap.
        if (run_) run_->OnBoostPurchased();
    }
}

void LevelTutorial::StepPassed(const TutorialStep& step) {
    if (step.wait != ETutorialWait::BoostSelection || context_.player == nullptr) return;
    // Used once: the lesson does not come back if the level is left now.
    context_.player->tutorialBoostCompleted = true;
    context_.Save();
}

void LevelTutorial::TutorialCompleted() {
    // The last step may have been a tile step, which leaves the lock marks off.
    if (BoardView* board = Board()) board->lockMarksEnabled = true;
    if (TutorialMarks* marks = marks_.Get()) marks->Clear();
    if (context_.player != nullptr && run_) {
        // The run is the caller here, so run_ must not be reset in this method; it is kept, and
        // Kind still answers after the lesson.
        MarkTutorialDone(*context_.player, run_->Script().kind);
        // Without this the region map would keep its hand on the lesson's pin,
        // and the next level's pin would never take a tap.
        CompleteRegionMapTutorial(*context_.player);
        context_.Save();
    }
}

void LevelTutorial::Highlight(TutorialHighlight which) {
    BoardView* board = Board();
    TutorialMarks* marks = marks_.Get();
    if (board == nullptr || marks == nullptr || board->Attempt() == nullptr) return;
    const TileGrid& grid = board->Attempt()->CurrentTiles();
    const auto mark = [&](ETile kind) {
        Int2 cell;
        // Cells are looked up in the current tiles, so no positions are stored in the dialogue. A
        // kind the board lacks gets no mark: BothEnds on a board with one end marks that one.
        // Earlier marks stay until something clears them.
        if (LevelSolver::TryFindPosition(grid, kind, cell)) marks->Mark(cell);
    };
    switch (which) {
        case TutorialHighlight::GuardianStart:
            mark(ETile::Start);
            break;
        case TutorialHighlight::PrimaryEndStart:
            mark(ETile::PrimaryEnd);
            break;
        case TutorialHighlight::BothEnds:
            mark(ETile::PrimaryEnd);
            mark(ETile::SecondaryEnd);
            break;
    }
}

void LevelTutorial::RemoveTutorialVfx(const std::string&) {
    // The side is ignored: marks on all cells go together.
    if (TutorialMarks* marks = marks_.Get()) marks->Clear();
}

void LevelTutorial::SetGameUIEnabled(bool enabled) {
    const LevelScreen* screen = screen_.Get();
    if (screen == nullptr) return;
    const LevelWidgets& w = screen->Play().widgets;
    // Widgets the level was built without are null here and skipped below. The pause button is
    // found by name under the node this component sits on, so renaming it would leave it on screen
    // when the rest is hidden.
    engine::Node* nodes[] = {w.limitBar != nullptr ? &w.limitBar->GetNode() : nullptr,
                             w.boost != nullptr ? &w.boost->GetNode() : nullptr,
                             w.coins != nullptr ? &w.coins->GetNode() : nullptr,
                             GetNode().FindChild("PauseButton")};
    for (engine::Node* node : nodes) {
        if (node != nullptr) node->SetActive(enabled);
    }
}

bool LevelTutorial::Zoom(DialogueZoom zoom, std::function<void()> onShotEnd) {
    BoardView* board = Board();
    // False means no shot was started and onShotEnd will not be called from here, so the caller
    // has to carry on by itself.
    if (board == nullptr || board->Attempt() == nullptr) return false;
    // The usual shot is the starting point: Center, or a zoom whose pieces are not on the board,
    // plays it unchanged.
    engine::CameraShot shot = board->ZoomInShot();
    const TileGrid& grid = board->Attempt()->CurrentTiles();
    std::vector<Int2> cells;
    const auto add = [&](ETile kind) {
        Int2 cell;
        if (LevelSolver::TryFindPosition(grid, kind, cell)) cells.push_back(cell);
    };
    switch (zoom) {
        case DialogueZoom::Center:
            break;
        case DialogueZoom::Crystal:
            add(ETile::PrimaryEnd);
            break;
        case DialogueZoom::DoubleCrystals:
            add(ETile::PrimaryEnd);
            add(ETile::SecondaryEnd);
            break;
        case DialogueZoom::Guardian:
            add(ETile::Start);
            break;
    }
    if (!cells.empty()) {
        // Close on the pieces named: their middle, about three cells high.
        engine::Vec3 sum{0, 0, 0};
        for (Int2 c : cells) {
            const engine::Vec3 p = board->Geometry().CellCenter(c);
            sum = {sum.x + p.x, sum.y, sum.z + p.z};
        }
        // n counts the pieces found, not those asked for. With a cell size of 1, ends at x = 1 and
        // x = 3 put the camera at x = 2 with a size of at most 3.2; a single piece gives at most
        // 1.6. The minimum keeps the view from growing larger than the usual shot, and the
        // camera's height is unchanged.
        const float n = static_cast<float>(cells.size());
        shot.position = {sum.x / n, shot.position.y, sum.z / n};
        shot.orthographicSize =
            std::min(shot.orthographicSize, board->Geometry().cellSize * 1.6f * n);
    }
    HoldClock();
    board->PlayShot(shot, std::move(onShotEnd));
    return true;
}

void LevelTutorial::HoldClock() {
    const LevelScreen* screen = screen_.Get();
    LevelAttempt* attempt = screen != nullptr ? screen->Play().attempt : nullptr;
    // clockHeld_ is set only when this call stopped a running clock, so Update restarts just what
    // was stopped here. A clock that has not started yet is left alone, and repeated calls during
    // one hold change nothing.
    if (attempt == nullptr || clockHeld_ || !attempt->IsTimerRunning()) return;
    attempt->StopTimer();
    clockHeld_ = true;
}

void LevelTutorial::Update() {
    if (startPending_) {
        startPending_ = false;
        StartTutorial();
    }
    // Unscaled time keeps the hand's delay and its swipe at real speed whatever the game's time
    // scale.
    const float dt = Engine().GetTime().UnscaledDeltaTime();
    if (run_) {
        run_->Tick(dt);
        // The hand comes up after a wait in which the player may do nothing, so the loop is asked
        // to wake in time for it.
        Engine().WakeWithin(run_->SecondsUntilHand());
    }
    const LevelScreen* screen = screen_.Get();
    // The confirm button only raises the flag. The popup is looked at on each frame, and the run
    // hears of the purchase once it is no longer visible; while it stays open the flag waits.
    if (purchaseAsked_ && screen != nullptr) {
        const BuyBoostPopup* buy = screen->Play().widgets.buyBoost;
        if (buy == nullptr || !buy->IsVisible()) {
            purchaseAsked_ = false;
            OnBoostPurchased();
        }
    }
    // The clock runs again once the tutorial's dialogue or shot is over.
    const bool presenting = (run_ && run_->Presenting()) ||
                            (context_.dialogues != nullptr && context_.dialogues->IsRunning());
    // A tap that moves a step on may start a Time level's clock just after
    // the next step's dialogue began.
    if (presenting) HoldClock();
    if (clockHeld_ && !presenting) {
        clockHeld_ = false;
        // The hold is dropped in any case, but after an end or a reached limit the clock stays
        // stopped, so it cannot run on behind the popups.
        if (screen != nullptr && !screen->Ended() && !screen->Failed() && screen->Play().attempt)
            screen->Play().attempt->StartTimer();
    }
    // Seconds of swiping, which PlaceHand turns into the hand's sideways position.
    if (handAt_ == HandAt::Swipe) swipeFor_ += static_cast<double>(dt);
}

void LevelTutorial::LateUpdate() {
    // Drawn over the level's popups: out of sight while one of them is up.
    const LevelScreen* screen = screen_.Get();
    const bool covered = screen != nullptr && (screen->Paused() || screen->Failed());
    if (TutorialMarks* marks = marks_.Get()) marks->GetNode().SetActive(!covered);
    HandPointer* hand = hand_.Get();
    if (hand == nullptr || handAt_ == HandAt::Nothing) return;
    hand->GetNode().SetActive(!covered);
    // Repeated each frame because the piece or button under the hand can move on the canvas, for
    // example while the camera plays a shot.
    PlaceHand();
}

void LevelTutorial::PlaceHand() {
    HandPointer* hand = hand_.Get();
    if (hand == nullptr) return;
    engine::Vec2 tip{540, 960};
    if (handAt_ == HandAt::Tile) {
        BoardView* board = Board();
        // When the cell has no point on the canvas the hand stays where it was.
        if (board == nullptr || !board->CellCanvasPoint(handCell_, tip)) return;
        // The fingertip a little below the piece's centre, the glove under it.
        tip.y += 12;
    } else if (handAt_ == HandAt::Boost) {
        const LevelScreen* screen = screen_.Get();
        BoostUI* boost = screen != nullptr ? screen->Play().widgets.boost : nullptr;
        if (boost == nullptr) return;
        const engine::Rect r = ui::RectTransform::Of(boost->GetNode()).CanvasBounds();
        tip = {r.x + r.w * 0.5f, r.y + r.h * 0.55f};
    } else if (BoardView* board = Board()) {
        // A slow drag from side to side over the board's middle.
        const engine::Rect r = board->GetRectTransform().CanvasBounds();
        // One full swing takes 3 seconds: at 0.75 s the sine is 1 and the tip is at 75% of the
        // board's width, at 2.25 s it is at 25%. On a board 1080 wide that is 810 and 270. With
        // reduced motion the hand rests in the middle.
        const double s =
            Engine().GetTime().ReduceMotion() ? 0.0 : std::sin(swipeFor_ * std::numbers::pi / 1.5);
        tip = {r.x + r.w * (0.5f + 0.25f * static_cast<float>(s)), r.y + r.h * 0.5f};
    }
    ui::RectTransform& box = ui::RectTransform::Of(hand->GetNode());
    // The tip is where the finger should touch, so the box is shifted left by the fingertip's
    // share of its width. There is no vertical shift.
    box.SetAnchoredPosition({tip.x - HandPointer::kTipX * kHandSize.x, tip.y});
}

}  // namespace zt::game
