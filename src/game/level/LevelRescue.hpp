#pragma once
// The rescue quiz of a failed attempt, asked once per attempt, top to bottom:
// in the player's first quiz the guardian's line first (T04); QUIZ_OPEN and
// the pre-quiz notice for preQuizPopupStayTime; the quiz (text answers in a
// right-to-left language, else pictures or titles), with T05 and the hint
// hand in the first quiz. A wrong answer ends it there (the screen offers the
// out-of popup or game over). A right one: T06 in the first quiz, a free boost
// (saved) for the screen to spend, then T07 in the first quiz, whose end
// marks the quiz lesson done and saves; only then is the board handed back.
// The cards are chosen once per visit; none with three similar ones: no quiz.

#include <functional>
#include <optional>

#include "engine/Component.hpp"
#include "engine/Handle.hpp"
#include "engine/Routine.hpp"
#include "engine/Scheduler.hpp"
#include "game/cards/QuizCards.hpp"
#include "game/debug/ScreenElement.hpp"
#include "game/progress/ScreenContext.hpp"
#include "rules/core/Enums.hpp"
#include "rules/core/GeneralSettings.hpp"

namespace zt::game {

class PreQuizPopup;
class QuizPopup;

class LevelRescue final : public engine::Component, public ScreenPieces {
public:
    struct Outcome {
        std::function<void()> wrong;     // answered wrong; the quiz is closed
        std::function<void()> boostWon;  // the free boost is in the stock: spend it
        std::function<void()> rescued;   // every line read: hand the board back
    };

    // `quiz` null: never a quiz. Chooses the cards of the session's level.
    void Host(const ScreenContext& context, ELimit limit, QuizPopup* quiz, PreQuizPopup* pre);
    bool HasQuiz() const { return cards_.has_value(); }
    const std::optional<QuizCards>& Cards() const { return cards_; }

    // Plays the whole rescue; once per attempt (false when it cannot run).
    bool Ask(Outcome outcome);
    bool Running() const { return IsRunning(run_); }
    bool PrePopupShown() const { return prePopup_; }

    const char* Activity() const override;

protected:
    // A line of ours still up when the level goes would stay over the next screen.
    void OnDestroy() override;

private:
    engine::Routine Run(Outcome outcome);
    // A tutorial line of the first quiz, awaited; at once without dialogues.
    engine::Routine Dialogue(ETutorialDialogueType type);
    bool FirstQuiz() const;

    ScreenContext context_;
    ELimit limit_ = ELimit::Moves;
    engine::Handle<QuizPopup> quiz_;
    engine::Handle<PreQuizPopup> pre_;
    std::optional<QuizCards> cards_;
    engine::RoutineHandle run_;
    bool prePopup_ = false;
    bool answered_ = false;
    bool correct_ = false;
    bool dialogueEnded_ = false;
    bool dialoguePlaying_ = false;
};

}  // namespace zt::game
