#pragma once
// One in-level tutorial running over its steps, without any presentation: the
// level hands it a stage that plays dialogues, runs the camera shot and moves
// the hand, and tells it what happens (a tap asked about, the path completed,
// the crystal caught, the boost button, a boost bought, the ending done). A
// step ends once its dialogue, its shot and its wait are all over.
//
// The events are remembered as they come, so a step that waits for one that
// already happened ends at once: with the path completed while a dialogue was
// still up, the step after it would otherwise wait for ever. With
// endLevelWithTutorial the steps after the completion wait for the level's
// ending to finish, so the tutorial has the last word.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/Int2.hpp"
#include "rules/content/TutorialSteps.hpp"

namespace zt::game {

class PersistentData;

class TutorialStage {
public:
    virtual ~TutorialStage() = default;
    // Each calls `onEnd` once, possibly at once.
    virtual void PlayDialogue(const std::string& tree, std::function<void()> onEnd) = 0;
    virtual void ZoomIn(std::function<void()> onEnd) = 0;
    // The hand at what the step waits for (its tile, the boost button).
    virtual void ShowHand(const TutorialStep& step) = 0;
    virtual void HideHand() = 0;
    // A step begins (before its dialogue) and has ended (before the next).
    virtual void StepStarted(const TutorialStep& step) { (void)step; }
    virtual void StepPassed(const TutorialStep& step) { (void)step; }
    virtual void TutorialCompleted() = 0;
};

class TutorialRun {
public:
    TutorialRun(TutorialScript script, TutorialStage& stage, float handDelay);
    TutorialRun(const TutorialRun&) = delete;
    TutorialRun& operator=(const TutorialRun&) = delete;

    void Start();
    bool Running() const { return running_; }
    bool Finished() const { return finished_; }
    const TutorialScript& Script() const { return script_; }
    // The step under way; null when not running.
    const TutorialStep* CurrentStep() const;
    std::size_t StepIndex() const { return index_; }
    // The steps after the completion wait for the ending.
    bool Deferred() const { return deferred_; }
    // The step's dialogue or shot is still playing.
    bool Presenting() const { return running_ && (dialoguePending_ || zoomPending_); }

    // May the player turn this cell now? Taps the board would refuse are
    // never asked, so only accepted turns move a tile step on.
    bool OnTileInteraction(Int2 cell);
    void OnLevelCompleted();
    void OnCrystalCaught();
    void OnBoostSelected();
    void OnBoostPurchased();
    void OnEndingFinished();
    // Real seconds, for the delayed hand.
    void Tick(float seconds);
    // Real seconds until the delayed hand shows (infinity when none waits).
    double SecondsUntilHand() const;

private:
    void Execute();
    void TryComplete();
    void Complete();
    bool Latched(ETutorialWait wait) const;
    void Happened(bool& latch, ETutorialWait wait);
    std::function<void()> PartDone(bool TutorialRun::*part);

    TutorialScript script_;
    TutorialStage& stage_;
    float handDelay_;
    std::size_t index_ = 0;
    bool running_ = false, finished_ = false, executing_ = false, deferred_ = false;
    bool dialoguePending_ = false, zoomPending_ = false, waitPending_ = false;
    bool completed_ = false, crystal_ = false, boostSelected_ = false, boostPurchased_ = false,
         endingFinished_ = false;
    float handTimer_ = -1;
    // Stale callbacks (a step already passed, a run gone) do nothing.
    std::shared_ptr<std::size_t> life_ = std::make_shared<std::size_t>(0);
};

// Which tutorial a level of this sortOrder starts with, by the saved flags:
// the first, second and last level's own, else the boost lesson once the
// region map has introduced boosts.
std::optional<ETutorialKind> ChooseLevelTutorial(const PersistentData& player,
                                                 std::int32_t sortOrder);
void MarkTutorialDone(PersistentData& player, ETutorialKind kind);
// A level's lesson is over: the region map's next lesson may come. Sets the
// first of its first, second and last lesson flags not yet set (none when all are).
void CompleteRegionMapTutorial(PersistentData& player);

}  // namespace zt::game
