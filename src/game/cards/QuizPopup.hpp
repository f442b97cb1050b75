#pragma once
// The quiz: which of four cards is the one asked about. The question is worded
// by the answer kind (pictures to choose from, or a picture and titles) and the
// card's category; the four answers stand in random order, the right one last
// in the player's first quiz. A press counts once; the feedback shows for
// feedbackAnimationTime, a right answer then the congratulations page for
// congratulationsAnimationTime. Both waits are the popup's own, on unscaled
// time: they end with the popup (and a frozen game clock never holds them).
//
// A level hosts it through BuildQuizPopup (QuizPopupBuilder.hpp) and Ask; the
// lower-level steps (Configure, the feedback and congratulations) are public
// for a host that wires the answers itself.

#include <functional>
#include <string>
#include <vector>

#include "engine/Handle.hpp"
#include "engine/Scheduler.hpp"
#include "game/cards/CardPictureSource.hpp"
#include "game/cards/QuizAnswer.hpp"
#include "game/debug/ScreenElement.hpp"
#include "game/progress/ScreenContext.hpp"
#include "game/ui/UIPopup.hpp"
#include "rules/core/Enums.hpp"
#include "rules/core/PillData.hpp"

namespace zt {
class Random;
}
namespace zt::engine::ui {
class Label;
}

namespace zt::game {

class DrawingImage;
class HandPointer;

// What a quiz asks about.
struct QuizQuestion {
    PillData correct;
    std::vector<PillData> wrong;  // three, from the content queries
    QuizAnswerKind kind = QuizAnswerKind::Picture;
    ELimit limit = ELimit::Moves;  // the boost a right answer wins
    bool firstQuiz = false;        // only the right answer can be pressed
};

// Text answers in a right-to-left language; otherwise pictures or texts, even odds.
QuizAnswerKind ChooseQuizAnswerKind(bool rightToLeft, Random& random);
// "Character", "Artist" or "Object" with "Picture" or "Text": the question's key.
std::string QuizQuestionKey(QuizAnswerKind kind, const PillData& correct);

class QuizPopup final : public UIPopup, public ScreenPieces {
public:
    // Set by the builder.
    engine::Handle<engine::Node> pictureAnswersContainer;
    engine::Handle<engine::Node> textAnswersContainer;
    engine::Handle<engine::Node> questionBody;
    engine::Handle<engine::Node> congratulationsBody;
    engine::Handle<engine::Node> pictureAnswerBody;
    engine::Handle<engine::Node> textAnswerBody;
    engine::Handle<engine::ui::Label> questionText;
    engine::Handle<CardPicture> questionPicture;
    engine::Handle<engine::ui::Label> boostRewardText;
    engine::Handle<engine::ui::Label> youWonText;
    std::vector<engine::Handle<DrawingImage>> boostIcons;  // the reward line's first
    engine::Handle<HandPointer> tutorialHand;              // one hand, moved to the right answer
    // Titles that show their own key's text.
    std::vector<engine::Handle<engine::ui::Label>> fixedTexts;
    float feedbackAnimationTime = 3.0f;
    float congratulationsAnimationTime = 3.0f;

    void SetContext(const ScreenContext& context);
    // Defaults to the content's map and settings; places add pins.
    void SetPictureSource(const CardPictureSource& source) { pictures_ = source; }
    const CardPictureSource& PictureSource() const { return pictures_; }

    // Makes the four answers, wires them (in the first quiz the wrong ones get no
    // handler and cannot be pressed), configures the popup and shows it. After a
    // press: the feedback, then for a right answer the congratulations, then
    // `onFinished(correct)`. The popup stays open for the host to close.
    void Ask(const QuizQuestion& question, std::function<void(bool correct)> onFinished);

    // An answer of that kind, in the container of its kind; the popup owns it.
    QuizAnswer& MakeAnswer(QuizAnswerKind kind);
    // Destroys the answers of an earlier quiz, shuffles these four (the right one
    // last in the first quiz), lays them out and fills the question page.
    void Configure(QuizAnswer& correctAnswer, const std::vector<QuizAnswer*>& wrongAnswers,
                   ELimit limit, bool firstQuiz);
    void StartFeedbackAnimation(Callback onComplete);
    void StartCongratulationsAnimation(Callback onComplete);
    // After the quiz's tutorial line: a hand points at the right answer.
    void ShowHints();

    bool HasAnswered() const { return hasAnswered_; }
    void SetHasAnswered(bool answered) { hasAnswered_ = answered; }
    // In display order.
    std::vector<QuizAnswer*> Answers() const;
    bool IsWaiting() const;
    // The feedback and congratulations are not the player's turn.
    const char* Activity() const override;

private:
    engine::Routine WaitThen(float seconds, Callback onComplete);
    std::string Translate(const std::string& key) const;
    void LayOut(const std::vector<QuizAnswer*>& answers, QuizAnswerKind kind, bool rtl);
    void ShowBoost(ELimit limit);

    ScreenContext context_;
    CardPictureSource pictures_;
    std::vector<engine::Handle<QuizAnswer>> answers_;
    bool hasAnswered_ = false;
    ELimit limit_ = ELimit::Moves;
    engine::RoutineHandle wait_;
};

}  // namespace zt::game
