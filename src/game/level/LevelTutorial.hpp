#pragma once
// The level's tutorial on the real board: when play starts it picks the
// lesson the saved flags and the level's sortOrder call for and runs its
// steps (TutorialRun): dialogues through the dialogue layer, the tutorial
// shot on the board's camera, the hand on the tile to turn or on the boost
// button, taps refused except the one the step waits for (asked only about
// taps the board accepts). While a tutorial dialogue or shot plays the level
// clock stands still. It is also the level's stage for the dialogue actions
// that mark cells, hide the level's interface and zoom. After the third
// level's ending it plays T09b once.

#include <memory>
#include <optional>
#include <string>

#include "engine/Component.hpp"
#include "engine/Handle.hpp"
#include "game/progress/ScreenContext.hpp"
#include "game/story/DialogueStage.hpp"
#include "rules/play/TutorialRun.hpp"

namespace zt::game {

class BoardView;
class HandPointer;
class LevelScreen;
class TutorialMarks;

class LevelTutorial final : public engine::Component,
                            public TutorialStage,
                            public DialogueTutorialStage,
                            public DialogueCameraStage {
public:
    // Builds the hand and the marks over the board and listens to the screen,
    // which must host its level already. Starts on the first frame after
    // play has started.
    static LevelTutorial& Attach(engine::Node& root, LevelScreen& screen,
                                 const ScreenContext& context);

    // Null when no tutorial runs on this level.
    const TutorialRun* Run() const { return run_.get(); }
    std::optional<ETutorialKind> Kind() const;
    bool Running() const { return run_ != nullptr && run_->Running(); }
    HandPointer* Hand() const;
    TutorialMarks* Marks() const;
    // What the board's tile gate asks.
    bool MayTurn(Int2 cell);
    // A boost was bought in this level.
    void OnBoostPurchased();

    // TutorialStage.
    void PlayDialogue(const std::string& tree, std::function<void()> onEnd) override;
    void ZoomIn(std::function<void()> onEnd) override;
    void ShowHand(const TutorialStep& step) override;
    void HideHand() override;
    void StepStarted(const TutorialStep& step) override;
    void StepPassed(const TutorialStep& step) override;
    void TutorialCompleted() override;

    // DialogueTutorialStage and DialogueCameraStage.
    void Highlight(TutorialHighlight which) override;
    void RemoveTutorialVfx(const std::string& side) override;
    void SetGameUIEnabled(bool enabled) override;
    bool Zoom(DialogueZoom zoom, std::function<void()> onShotEnd) override;

protected:
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void StartTutorial();
    void OnEndingFinished();
    void HoldClock();
    void PlaceHand();
    BoardView* Board() const;

    ScreenContext context_;
    engine::Handle<LevelScreen> screen_;
    engine::Handle<HandPointer> hand_;
    engine::Handle<TutorialMarks> marks_;
    std::unique_ptr<TutorialRun> run_;
    // Where the hand points: a tile, the boost button, or a swipe over the board.
    enum class HandAt { Nothing, Tile, Boost, Swipe } handAt_ = HandAt::Nothing;
    Int2 handCell_{-1, -1};
    bool startPending_ = false;
    bool dialogueUp_ = false;
    bool clockHeld_ = false;
    bool purchaseAsked_ = false;
    bool thirdLevelShown_ = false;
    double swipeFor_ = 0;
};

}  // namespace zt::game
