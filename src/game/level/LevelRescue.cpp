/*
 * Runs the quiz that can win the player a free boost for the level's limit. Host must come first:
 * it stores the popups and chooses the cards, without which Ask refuses. Ask starts Run, a routine
 * that goes through the notice, the question and the answer, and reports through the outcome
 * callbacks. On a player's first quiz, Dialogue adds tutorial scenes between these steps. The
 * callbacks from the dialogue and the quiz just set flags, which the routine waits on.
 */
#include "game/level/LevelRescue.hpp"

#include <utility>

#include "engine/EngineLoop.hpp"
#include "engine/Localization.hpp"
#include "engine/Wait.hpp"
#include "game/cards/QuizPopup.hpp"
#include "game/level/PreQuizPopup.hpp"
#include "game/story/DialogueDirector.hpp"
#include "game/ui/SoundPlayer.hpp"
#include "rules/content/ContentTables.hpp"
#include "rules/progress/ContentQueries.hpp"
#include "rules/progress/Economy.hpp"
#include "rules/progress/GameSession.hpp"
#include "rules/progress/RegionContents.hpp"
#include "rules/save/SaveRecords.hpp"

namespace zt::game {

void LevelRescue::Host(const ScreenContext& context, ELimit limit, QuizPopup* quiz,
                       PreQuizPopup* pre) {
    context_ = context;
    limit_ = limit;
    quiz_ = engine::MakeHandle(quiz);
    pre_ = engine::MakeHandle(pre);
    // Cleared before the checks, so an early return leaves no cards from a previous level and Ask
    // answers false.
    cards_.reset();
    if (quiz == nullptr || context_.queries == nullptr || context_.content == nullptr ||
        context_.session == nullptr)
        return;
    ContentQueries& queries = *context_.queries;
    // However the level was reached, its region's cards are there to ask about.
    queries.AttachRegion(*context_.content, context_.session->currentRegion);
    cards_ = ChooseQuizCards(queries, context_.content->pills);
}

// Without a player record the quiz counts as not the first, so the tutorial scenes are skipped.
bool LevelRescue::FirstQuiz() const {
    return context_.player != nullptr && !context_.player->tutorialQuizCompleted;
}

// False means nothing was started and no outcome callback will follow, so the caller has to carry
// on by itself. The outcome is moved into the routine, which keeps the callbacks alive across its
// waits.
bool LevelRescue::Ask(Outcome outcome) {
    if (!cards_ || quiz_.Get() == nullptr || Running()) return false;
    run_ = StartRoutine(Run(std::move(outcome)));
    return true;
}

engine::Routine LevelRescue::Dialogue(ETutorialDialogueType type) {
    DialogueDirector* dialogues = context_.dialogues;
    if (dialogues == nullptr) co_return;
    // Reset before the dialogue starts, since its callback may set the flag at any time from then
    // on.
    dialogueEnded_ = false;
    dialoguePlaying_ = true;
    const auto self = engine::MakeHandle(this);
    // The callback holds a handle and not a bare pointer, so an end reported after this object is
    // gone does nothing. Its argument is ignored: however the dialogue ended, the routine goes on.
    dialogues->StartTutorialDialogue(type, [self](bool) {
        if (LevelRescue* r = self.Get()) r->dialogueEnded_ = true;
    });
    // Only `this` in an awaited condition: g++ 12 destroys a co_await's
    // temporaries twice, which a captured shared_ptr does not survive.
    co_await engine::Until([this] { return dialogueEnded_; });
    dialoguePlaying_ = false;
}

// Stops a dialogue that this object started and that has not ended. The two flags keep it from
// cutting off a dialogue started elsewhere.
void LevelRescue::OnDestroy() {
    DialogueDirector* dialogues = context_.dialogues;
    if (dialoguePlaying_ && !dialogueEnded_ && dialogues != nullptr && dialogues->IsRunning())
        dialogues->Runner().Stop();
}

engine::Routine LevelRescue::Run(Outcome outcome) {
    // Read once at the start, because the saved flag changes near the end and the later steps must
    // still agree with the earlier ones.
    const bool first = FirstQuiz();
    if (first) co_await Dialogue(ETutorialDialogueType::PreQuizDialogue);

    context_.Sounds().PlayOneShot(AudioClipEnum::QUIZ_OPEN);
    if (PreQuizPopup* pre = pre_.Get()) {
        pre->Configure();
        pre->Show();
        prePopup_ = true;
        // The notice stays for the configured number of real seconds, or 2 without content.
        const float stay =
            context_.content != nullptr ? context_.content->settings.preQuizPopupStayTime : 2.0f;
        co_await engine::SecondsRealtime(stay);
        prePopup_ = false;
        if (PreQuizPopup* p = pre_.Get(); p != nullptr && p->IsVisible()) p->Hide();
    }

    // The handle is read again after the waits, during which the popup may have been destroyed. In
    // that case the run ends without calling an outcome.
    QuizPopup* quiz = quiz_.Get();
    if (quiz == nullptr) co_return;
    QuizQuestion question;
    question.correct = cards_->correct;
    question.wrong = cards_->wrong;
    const bool rtl = context_.localization != nullptr && context_.localization->IsRightToLeft();
    question.kind = ChooseQuizAnswerKind(rtl, Engine().GetRandom());
    question.limit = limit_;
    question.firstQuiz = first;
    // Both flags are cleared before asking, so an answer from an earlier run cannot end the wait
    // below.
    answered_ = false;
    correct_ = false;
    const auto self = engine::MakeHandle(this);
    quiz->Ask(question, [self](bool correct) {
        if (LevelRescue* r = self.Get()) {
            r->answered_ = true;
            r->correct_ = correct;
        }
    });
    // The question is already open during this dialogue. If the player answers before it ends, the
    // hints are skipped and the wait below finishes straight away.
    if (first) {
        co_await Dialogue(ETutorialDialogueType::QuizDialogue);
        if (QuizPopup* q = quiz_.Get(); q != nullptr && !answered_) q->ShowHints();
    }
    co_await engine::Until([this] { return answered_; });

    if (correct_ && first) co_await Dialogue(ETutorialDialogueType::QuizAnsweredDialogue);
    if (QuizPopup* q = quiz_.Get(); q != nullptr && q->IsVisible()) q->Hide();
    // A wrong answer ends the run here and leaves tutorialQuizCompleted untouched, so a first quiz
    // is treated as first again next time.
    if (!correct_) {
        if (outcome.wrong) outcome.wrong();
        co_return;
    }
    // The boost is granted before boostWon is called, so that callback already finds it in the
    // economy.
    if (context_.economy != nullptr) context_.economy->FreeBoost(limit_);
    if (outcome.boostWon) outcome.boostWon();
    if (first) {
        co_await Dialogue(ETutorialDialogueType::QuizEndDialogue);
        if (PersistentData* player = context_.player) {
            // Marked and saved after the closing dialogue, so a run broken off earlier repeats the
            // tutorial.
            player->tutorialQuizCompleted = true;
            context_.Save();
        }
    }
    // Comes last: on a first quiz the level resumes after the closing dialogue and the save,
    // otherwise right after boostWon.
    if (outcome.rescued) outcome.rescued();
}

// Reports the timed notice while it is up and null in the other phases of a run.
const char* LevelRescue::Activity() const {
    return prePopup_ ? "quiz notice shown" : nullptr;
}

}  // namespace zt::game
