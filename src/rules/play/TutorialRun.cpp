/*
 * Drives a scripted tutorial one step at a time through a stage that shows it. A step passes once
 * its dialogue, its zoom and the awaited player action are all done; these can finish in any
 * order, and each one that does retries the step's completion. Level, crystal and boost events are
 * remembered, so one that comes early still satisfies a later step. The functions at the end work
 * on the saved flags that decide which tutorial is due.
 */
#include "rules/play/TutorialRun.hpp"

#include <limits>

#include "rules/save/SaveRecords.hpp"

namespace zt::game {

TutorialRun::TutorialRun(TutorialScript script, TutorialStage& stage, float handDelay)
    : script_(std::move(script)), stage_(stage), handDelay_(handDelay) {}

void TutorialRun::Start() {
    if (running_ || finished_) return;
    running_ = true;
    index_ = 0;
    // Execute indexes the steps, so an empty script has to finish here.
    if (script_.steps.empty()) return Complete();
    Execute();
}

const TutorialStep* TutorialRun::CurrentStep() const {
    return running_ && index_ < script_.steps.size() ? &script_.steps[index_] : nullptr;
}

// The callback holds a weak pointer to the step counter and the value it had when made. It does
// nothing once the run is gone or the counter has moved, so a late callback cannot clear a later
// step's flag.
std::function<void()> TutorialRun::PartDone(bool TutorialRun::*part) {
    std::weak_ptr<std::size_t> life = life_;
    const std::size_t step = *life_;
    return [this, life, step, part] {
        const auto alive = life.lock();
        if (!alive || *alive != step || !running_) return;
        this->*part = false;
        TryComplete();
    };
}

bool TutorialRun::Latched(ETutorialWait wait) const {
    switch (wait) {
        case ETutorialWait::LevelComplete:
            return completed_;
        case ETutorialWait::CrystalCatch:
            return crystal_;
        case ETutorialWait::BoostSelection:
            return boostSelected_;
        case ETutorialWait::BoostPurchasing:
            return boostPurchased_;
        default:
            return false;
    }
}

void TutorialRun::Execute() {
    // With the level already complete, the next step is held back at the same index until
    // OnEndingFinished calls Execute again.
    if (script_.endLevelWithTutorial && completed_ && !endingFinished_) {
        deferred_ = true;
        stage_.HideHand();
        return;
    }
    deferred_ = false;
    // Must come before PartDone, which captures the new value.
    ++*life_;
    const TutorialStep& step = script_.steps[index_];
    // Should the stage call back before PlayDialogue or ZoomIn returns, this guard keeps the next
    // step from starting inside this one.
    executing_ = true;
    dialoguePending_ = !step.dialogue.empty();
    zoomPending_ = step.zoomIn;
    waitPending_ = step.wait != ETutorialWait::None && !Latched(step.wait);
    handTimer_ = -1;
    stage_.StepStarted(step);
    switch (step.hand) {
        case ETutorialHandStatus::Enabled:
            stage_.ShowHand(step);
            break;
        case ETutorialHandStatus::Delayed:
            stage_.HideHand();
            handTimer_ = handDelay_;
            break;
        default:
            stage_.HideHand();
            break;
    }
    if (dialoguePending_)
        stage_.PlayDialogue(step.dialogue, PartDone(&TutorialRun::dialoguePending_));
    if (zoomPending_) stage_.ZoomIn(PartDone(&TutorialRun::zoomPending_));
    executing_ = false;
    // Passes a step with nothing left to wait for, including one whose parts finished during the
    // calls above.
    TryComplete();
}

void TutorialRun::TryComplete() {
    if (!running_ || executing_ || deferred_ || dialoguePending_ || zoomPending_ || waitPending_)
        return;
    ++*life_;
    handTimer_ = -1;
    stage_.StepPassed(script_.steps[index_]);
    if (!running_) return;
    ++index_;
    if (index_ < script_.steps.size()) return Execute();
    Complete();
}

void TutorialRun::Complete() {
    running_ = false;
    finished_ = true;
    deferred_ = false;
    ++*life_;
    stage_.HideHand();
    stage_.TutorialCompleted();
}

// False means the tutorial refuses the cell. A step waiting for a tile accepts that one cell,
// once; steps waiting for a boost or for nothing refuse every cell.
bool TutorialRun::OnTileInteraction(Int2 cell) {
    const TutorialStep* step = CurrentStep();
    if (step == nullptr || deferred_) return true;
    if (step->wait == ETutorialWait::LevelComplete || step->wait == ETutorialWait::CrystalCatch)
        return true;
    if (step->wait != ETutorialWait::Tile || !waitPending_ || step->tile != cell) return false;
    waitPending_ = false;
    TryComplete();
    return true;
}

void TutorialRun::Happened(bool& latch, ETutorialWait wait) {
    // Set even when no step waits for it, and before TryComplete, since the next step may read it
    // through Latched.
    latch = true;
    const TutorialStep* step = CurrentStep();
    if (step == nullptr || deferred_ || step->wait != wait || !waitPending_) return;
    waitPending_ = false;
    TryComplete();
}

void TutorialRun::OnLevelCompleted() {
    Happened(completed_, ETutorialWait::LevelComplete);
}
void TutorialRun::OnCrystalCaught() {
    Happened(crystal_, ETutorialWait::CrystalCatch);
}
void TutorialRun::OnBoostSelected() {
    Happened(boostSelected_, ETutorialWait::BoostSelection);
}
void TutorialRun::OnBoostPurchased() {
    Happened(boostPurchased_, ETutorialWait::BoostPurchasing);
}

void TutorialRun::OnEndingFinished() {
    endingFinished_ = true;
    if (running_ && deferred_) Execute();
}

void TutorialRun::Tick(float seconds) {
    if (handTimer_ < 0 || !running_) return;
    handTimer_ -= seconds;
    if (handTimer_ > 0) return;
    // Disarmed first, so the hand is shown once per delay.
    handTimer_ = -1;
    if (const TutorialStep* step = CurrentStep()) stage_.ShowHand(*step);
}

double TutorialRun::SecondsUntilHand() const {
    if (handTimer_ < 0 || !running_) return std::numeric_limits<double>::infinity();
    return static_cast<double>(handTimer_);
}

// The level tutorials go before the boost one: at sort order 1 with both due, SecondLevel is
// chosen and Boost waits for a later call.
std::optional<ETutorialKind> ChooseLevelTutorial(const PersistentData& p, std::int32_t sortOrder) {
    if (!p.tutorialFirstLevelCompleted && sortOrder == 0) return ETutorialKind::FirstLevel;
    if (!p.tutorialSecondLevelCompleted && sortOrder == 1) return ETutorialKind::SecondLevel;
    if (!p.tutorialLastLevelCompleted && sortOrder == 4) return ETutorialKind::LastLevel;
    if (!p.tutorialBoostCompleted && p.tutorialRegionMapBoostCompleted) return ETutorialKind::Boost;
    return std::nullopt;
}

// Each call sets the first flag still unset, so three calls complete all three in order and a
// fourth changes nothing.
void CompleteRegionMapTutorial(PersistentData& p) {
    for (bool* flag : {&p.tutorialRegionMapFirstCompleted, &p.tutorialRegionMapSecondCompleted,
                       &p.tutorialRegionMapLastCompleted}) {
        if (!*flag) {
            *flag = true;
            return;
        }
    }
}

void MarkTutorialDone(PersistentData& p, ETutorialKind kind) {
    switch (kind) {
        case ETutorialKind::FirstLevel:
            p.tutorialFirstLevelCompleted = true;
            break;
        case ETutorialKind::SecondLevel:
            p.tutorialSecondLevelCompleted = true;
            break;
        case ETutorialKind::LastLevel:
            p.tutorialLastLevelCompleted = true;
            break;
        case ETutorialKind::Boost:
            p.tutorialBoostCompleted = true;
            break;
    }
}

}  // namespace zt::game
