/*
 * Runs one quiz from the question to its result. Ask builds the answers through MakeAnswer, gives
 * them their handlers and passes them to Configure, which shuffles and places them and fills in
 * the words; then the popup is shown. A press leads to StartFeedbackAnimation and, when right, on
 * to StartCongratulationsAnimation, and the caller's callback runs at the end of the last wait.
 * Both stages share the routine handle wait_, so a new wait replaces the one before it. SetContext
 * has to come first, since answers and texts take their sounds, colours, pictures and language
 * from it.
 */
#include "game/cards/QuizPopup.hpp"

#include <algorithm>
#include <span>
#include <utility>

#include "base/Random.hpp"
#include "engine/EngineLoop.hpp"
#include "engine/Localization.hpp"
#include "engine/Node.hpp"
#include "engine/Wait.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/cards/CardEmblem.hpp"
#include "game/cards/CardPicture.hpp"
#include "game/cards/HandPointer.hpp"
#include "game/cards/QuizPopupBuilder.hpp"
#include "game/ui/DrawingImage.hpp"
#include "game/ui/SoundPlayer.hpp"
#include "game/ui/TextKey.hpp"
#include "game/ui/UIButton.hpp"
#include "rules/content/ContentTables.hpp"
#include "rules/core/LocalizationKey.hpp"

namespace zt::game {

namespace {

using engine::ui::HorizontalAlign;
using L = QuizLayout;

// A handle whose node is gone is passed over, so the rest of the popup still works without that
// piece.
void SetShown(const engine::Handle<engine::Node>& node, bool shown) {
    if (engine::Node* n = node.Get()) n->SetActive(shown);
}

// Top-left corner of an answer placed in its container, by its place in the list.
// Right to left, the grid reads from its top-right corner.
engine::Vec2 Cell(QuizAnswerKind kind, std::size_t index, bool rtl) {
    if (kind == QuizAnswerKind::Picture) {
        // The index fills rows of two: with cells of 420 and a gap of 40, index 3 is column 1, row
        // 1, at (460, 460). Right to left only the column is mirrored, so index 0 stands at x 460
        // and index 1 at x 0.
        const std::size_t side = rtl ? 1 - index % 2 : index % 2;
        const auto column = static_cast<float>(side), row = static_cast<float>(index / 2);
        return {column * (L::kPictureCell + L::kPictureGap),
                row * (L::kPictureCell + L::kPictureGap)};
    }
    // At a step of 122 the fourth row starts at 366 and, being 104 high, ends at 470, which is
    // just the height of the rows' box.
    return {0, static_cast<float>(index) * L::kTextRowStep};
}

}  // namespace

QuizAnswerKind ChooseQuizAnswerKind(bool rightToLeft, Random& random) {
    // Titles read the same in any script; a picture question would need the
    // title inside a right-to-left sentence, which is what the text kind avoids.
    if (rightToLeft) return QuizAnswerKind::Text;
    // A value of 0.49 gives pictures and 0.5 gives text. The right-to-left case has returned by
    // now, so it draws nothing from the generator.
    return random.Value() < 0.5f ? QuizAnswerKind::Picture : QuizAnswerKind::Text;
}

std::string QuizQuestionKey(QuizAnswerKind kind, const PillData& correct) {
    const std::string_view form =
        kind == QuizAnswerKind::Picture ? LocalizationKey::Picture : LocalizationKey::Text;
    // The form goes in before the category; the other way round would name a different key.
    return LocalizationKey::Format(LocalizationKey::QuizQuestion,
                                   {form, LocalizationKey::QuizCategory(correct.pillType)});
}

void QuizPopup::SetContext(const ScreenContext& context) {
    context_ = context;
    sounds = context.sounds;
    // Just the gaps in pictures_ are filled, so a source given earlier through SetPictureSource
    // keeps its own map, settings and places. The map and settings are pointers into the content,
    // which has to live as long as the popup uses them.
    if (context.content != nullptr) {
        if (!pictures_.map && context.content->worldMap)
            pictures_.map = &*context.content->worldMap;
        if (!pictures_.settings) pictures_.settings = &context.content->settings;
    }
    if (!pictures_.places) pictures_.places = context.cardPlaces;
}

std::string QuizPopup::Translate(const std::string& key) const {
    return context_.Translate(key);
}

QuizAnswer& QuizPopup::MakeAnswer(QuizAnswerKind kind) {
    const auto& container =
        kind == QuizAnswerKind::Picture ? pictureAnswersContainer : textAnswersContainer;
    // With its container gone the answer is still built, under the popup's own node.
    engine::Node* parent = container.Get();
    QuizAnswer& answer = BuildQuizAnswer(parent != nullptr ? *parent : GetNode(), kind);
    // Used when there are no settings to take the colours from.
    engine::Color right = engine::Color::Rgb(0, 158, 115), wrong = engine::Color::Rgb(213, 94, 0);
    if (const GeneralSettings* s = pictures_.settings) {
        right = ToEngineColor(s->correctColor);
        wrong = ToEngineColor(s->wrongColor);
    }
    answer.Attach(this, context_.sounds, right, wrong);
    return answer;
}

void QuizPopup::Ask(const QuizQuestion& question, std::function<void(bool)> onFinished) {
    // Each answer that can be pressed gets its own copy of this handler, and with it a copy of
    // onFinished.
    auto answered = [this, onFinished = std::move(onFinished)](bool correct) {
        // Set before the wait starts, so HasAnswered is true for the whole of the feedback.
        SetHasAnswered(true);
        StartFeedbackAnimation([this, correct, onFinished] {
            // A wrong answer is reported after the feedback alone, a right one after both waits:
            // with the default times that is about 3 seconds against 6.
            if (!correct) {
                if (onFinished) onFinished(false);
                return;
            }
            StartCongratulationsAnimation([onFinished] {
                if (onFinished) onFinished(true);
            });
        });
    };
    const engine::Localization* words = context_.localization;
    QuizAnswer& right = MakeAnswer(question.kind);
    right.Configure(true, question.correct, words, pictures_);
    right.Selected = answered;
    std::vector<QuizAnswer*> wrong;
    for (const PillData& pill : question.wrong) {
        QuizAnswer& answer = MakeAnswer(question.kind);
        answer.Configure(false, pill, words, pictures_);
        if (question.firstQuiz) {
            if (UIButton* b = answer.button.Get()) b->SetInteractable(false);
        } else {
            answer.Selected = answered;
        }
        wrong.push_back(&answer);
    }
    Configure(right, wrong, question.limit, question.firstQuiz);
    // Shown last, when the answers are in place and the texts are filled in.
    Show();
}

void QuizPopup::Configure(QuizAnswer& correctAnswer, const std::vector<QuizAnswer*>& wrongAnswers,
                          ELimit limit, bool firstQuiz) {
    std::vector<QuizAnswer*> list = wrongAnswers;
    list.push_back(&correctAnswer);
    // Answers passed in again are spared. This has to run before answers_ is refilled, since the
    // earlier quiz's answers are found through that list.
    for (const auto& old : answers_) {
        QuizAnswer* a = old.Get();
        if (a != nullptr && std::find(list.begin(), list.end(), a) == list.end())
            a->GetNode().Destroy();
    }
    // One random key per answer, ascending; equal keys keep the list's order.
    std::vector<std::pair<float, QuizAnswer*>> keyed;
    Random& random = Engine().GetRandom();
    for (QuizAnswer* a : list) keyed.emplace_back(random.Value(), a);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    list.clear();
    for (const auto& [key, a] : keyed) list.push_back(a);
    // Say the keys are 0.7, 0.2 and 0.9 for wrong answers A, B and C and 0.4 for the right one:
    // the order is B, right, A, C. In the first quiz the right one is then taken out and put at
    // the end, giving B, A, C, right.
    if (firstQuiz) {
        list.erase(std::find(list.begin(), list.end(), &correctAnswer));
        list.push_back(&correctAnswer);
    }
    answers_.clear();
    for (QuizAnswer* a : list) answers_.emplace_back(a);

    // The right answer's kind decides the layout of the whole set, so the wrong ones have to be of
    // the same kind.
    const QuizAnswerKind kind = correctAnswer.kind;
    const bool rtl = context_.localization != nullptr && context_.localization->IsRightToLeft();
    LayOut(list, kind, rtl);
    const PillData& pill = correctAnswer.GetPillData();
    if (kind == QuizAnswerKind::Text) {
        if (CardPicture* p = questionPicture.Get()) ShowCard(*p, pill, pictures_);
    }

    // Looked up again for each quiz, so a language changed since the last one takes effect.
    for (const auto& handle : fixedTexts) {
        if (engine::ui::Label* l = handle.Get()) {
            if (const TextKey* mark = TextKey::Of(l->GetNode())) l->SetText(Translate(mark->key));
        }
    }
    if (engine::ui::Label* q = questionText.Get()) {
        const std::string key = QuizQuestionKey(kind, pill);
        // The title is translated by itself and then put into the translated sentence.
        const std::string title = Translate(pill.TitleKey());
        const std::string items[] = {title};
        q->SetText(
            engine::Localization::Format(Translate(key), std::span<const std::string>(items)));
        q->SetRightToLeft(rtl);
        q->SetHorizontalAlignment(rtl ? HorizontalAlign::Right : HorizontalAlign::Justified);
        // The mark holds the key of the sentence, not the finished text with the title in it.
        TextKey::Mark(*q, key);
    }
    if (engine::ui::Label* r = boostRewardText.Get()) {
        const std::string key = LocalizationKey::Format(LocalizationKey::QuizRewardBoost, limit);
        r->SetText(Translate(key));
        r->SetRightToLeft(rtl);
        r->SetHorizontalAlignment(rtl ? HorizontalAlign::Right : HorizontalAlign::Left);
        TextKey::Mark(*r, key);
        // The boost's icon starts the line: on the right in a right-to-left language.
        const engine::Rect& row = L::kReward;
        // The label keeps its width of 756 and just moves. Left to right the icon is at x 40 and
        // the text starts at 164; right to left the text runs from 40 to 796 and the icon starts
        // at 820. The gap is 24 both ways.
        r->GetRectTransform().SetAnchoredPosition({rtl ? row.x : row.x + row.h + 24, row.y});
        if (DrawingImage* icon = boostIcons.empty() ? nullptr : boostIcons.front().Get()) {
            icon->GetRectTransform().SetAnchoredPosition(
                {rtl ? row.x + row.w - row.h : row.x, row.y});
        }
    }
    SetShown(questionBody, true);
    SetShown(congratulationsBody, false);
    ShowBoost(limit);
    // Kept for the congratulations, which choose their text by it long after this call has
    // returned.
    limit_ = limit;
    if (HandPointer* hand = tutorialHand.Get()) hand->GetNode().SetActive(false);
    // A wait left over from an earlier quiz would otherwise run its callback in the middle of this
    // one.
    if (wait_) StopRoutine(wait_);
    wait_ = {};
    hasAnswered_ = false;
}

void QuizPopup::LayOut(const std::vector<QuizAnswer*>& answers, QuizAnswerKind kind, bool rtl) {
    const bool pictures = kind == QuizAnswerKind::Picture;
    SetShown(pictureAnswerBody, pictures);
    SetShown(textAnswerBody, !pictures);
    engine::Node* container = (pictures ? pictureAnswersContainer : textAnswersContainer).Get();
    for (std::size_t i = 0; i < answers.size(); ++i) {
        // An answer that hangs elsewhere is moved first, because the position set below is counted
        // from the container's corner.
        QuizAnswer& a = *answers[i];
        if (container != nullptr && a.GetNode().Parent() != container)
            a.GetNode().SetParent(container);
        // The index follows the shuffled order, not the order in which the answers were built.
        a.SetIndex(static_cast<int>(i));
        engine::ui::RectTransform::Of(a.GetNode()).SetAnchoredPosition(Cell(kind, i, rtl));
    }
}

void QuizPopup::ShowBoost(ELimit limit) {
    ImageRef icon;
    // A limit other than Time takes the moves icon. Without settings the reference stays as it was
    // made and is still given to the images, so no icon from an earlier quiz remains.
    if (const GeneralSettings* s = pictures_.settings)
        icon = limit == ELimit::Time ? s->timeBoostIcon : s->movesBoostIcon;
    for (const auto& handle : boostIcons) {
        if (DrawingImage* image = handle.Get()) image->SetPicture(icon);
    }
}

void QuizPopup::StartFeedbackAnimation(Callback onComplete) {
    // Each answer is told to show its feedback, not just the one pressed.
    for (QuizAnswer* a : Answers()) a->ShowFeedback();
    if (HandPointer* hand = tutorialHand.Get()) hand->GetNode().SetActive(false);
    if (wait_) StopRoutine(wait_);
    wait_ = StartRoutine(WaitThen(feedbackAnimationTime, std::move(onComplete)));
}

void QuizPopup::StartCongratulationsAnimation(Callback onComplete) {
    Sounds().PlayOneShot(AudioClipEnum::QUIZ_WIN);
    // Both pages fill the same panel, so one is hidden as the other appears.
    SetShown(questionBody, false);
    SetShown(congratulationsBody, true);
    if (engine::ui::Label* l = youWonText.Get()) {
        const std::string key = LocalizationKey::Format(LocalizationKey::QuizYouWonBoost, limit_);
        l->SetText(Translate(key));
        l->SetRightToLeft(context_.localization != nullptr &&
                          context_.localization->IsRightToLeft());
        TextKey::Mark(*l, key);
    }
    if (wait_) StopRoutine(wait_);
    wait_ = StartRoutine(WaitThen(congratulationsAnimationTime, std::move(onComplete)));
}

engine::Routine QuizPopup::WaitThen(float seconds, Callback onComplete) {
    co_await engine::SecondsRealtime(seconds);
    // Cleared before the callback, because the callback can start the next wait. If wait_ still
    // named this routine, StartCongratulationsAnimation would stop the very routine that is
    // calling it; clearing it afterwards would throw away the new handle.
    wait_ = {};
    if (onComplete) onComplete();
}

bool QuizPopup::IsWaiting() const {
    return IsRunning(wait_);
}

const char* QuizPopup::Activity() const {
    if (!IsWaiting()) return nullptr;
    // One handle serves both waits, so the page on show tells which of them is running.
    const engine::Node* page = congratulationsBody.Get();
    return page != nullptr && page->ActiveSelf() ? "quiz congratulations shown"
                                                 : "quiz answer feedback shown";
}

void QuizPopup::ShowHints() {
    HandPointer* hand = tutorialHand.Get();
    if (hand == nullptr) return;
    for (QuizAnswer* a : Answers()) {
        if (!a->IsCorrect()) continue;
        // The fingertip rests on the answer a little right of and below its centre.
        engine::ui::RectTransform& handBox = engine::ui::RectTransform::Of(hand->GetNode());
        engine::ui::RectTransform* panel = handBox.ParentRect();
        if (panel == nullptr) return;
        const engine::Rect answer = engine::ui::RectTransform::Of(a->GetNode()).CanvasBounds();
        const engine::Rect within = panel->CanvasBounds();
        // A title row is short: a smaller hand at its end, clear of the title and
        // of the reward line below the last row.
        const bool picture = a->kind == QuizAnswerKind::Picture;
        handBox.SetSizeDelta(picture ? engine::Vec2{150, 188} : engine::Vec2{100, 125});
        const float across = picture ? 0.62f : 0.93f, down = picture ? 0.55f : 0.4f;
        // The hand is placed relative to its parent, so the parent's corner is taken off the
        // canvas position. For a picture answer 420 square at (500, 810) within the panel, the tip
        // is at 500 + 260.4 = 760.4 across and 810 + 231 = 1041 down.
        const engine::Vec2 tip{answer.x - within.x + answer.w * across,
                               answer.y - within.y + answer.h * down};
        // The position is that of the hand's left edge, so the fingertip's share of the width is
        // subtracted. Its top edge is level with the fingertip and needs no such shift. The size
        // has to be set before this line, which reads it.
        handBox.SetAnchoredPosition({tip.x - HandPointer::kTipX * handBox.SizeDelta().x, tip.y});
        hand->target = a->DumpId();
        hand->GetNode().SetActive(true);
        return;
    }
}

std::vector<QuizAnswer*> QuizPopup::Answers() const {
    std::vector<QuizAnswer*> out;
    for (const auto& handle : answers_) {
        // Answers destroyed in the meantime drop out, so the result can be shorter than answers_.
        if (QuizAnswer* a = handle.Get()) out.push_back(a);
    }
    return out;
}

}  // namespace zt::game
