/*
 * Takes one quiz answer from its card to its feedback. Configure loads the card and clears the
 * last quiz's marks, a press is recorded and reported through Selected, and ShowFeedback then
 * chooses marks, colours and sound from isCorrect_ and wasSelected_. A press does not show the
 * feedback itself; that is left to a caller.
 */
#include "game/cards/QuizAnswer.hpp"

#include "engine/Localization.hpp"
#include "engine/Node.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "game/cards/CardPicture.hpp"
#include "game/cards/CardPictureSource.hpp"
#include "game/cards/QuizPopup.hpp"
#include "game/ui/SoundPlayer.hpp"
#include "game/ui/TextKey.hpp"
#include "game/ui/UIButton.hpp"

namespace zt::game {

namespace {

void SetShown(const engine::Handle<engine::Node>& node, bool shown) {
    if (engine::Node* n = node.Get()) n->SetActive(shown);
}

}  // namespace

void QuizAnswer::Awake() {
    if (UIButton* b = button.Get()) click_ = b->onClick.Subscribe([this] { OnPressed(); });
    // Read before any feedback recolours it, since HideFeedback paints this back. Configure calls
    // HideFeedback, so it has to come after Awake.
    if (const engine::ui::Image* bg = background.Get()) restColor_ = bg->GetColor();
}

void QuizAnswer::Attach(QuizPopup* popup, SoundPlayer* sounds, engine::Color correct,
                        engine::Color wrong) {
    popup_ = engine::Handle<QuizPopup>(popup);
    sounds_ = sounds;
    correctColor_ = correct;
    wrongColor_ = wrong;
}

void QuizAnswer::Configure(bool isCorrect, const PillData& pill,
                           const engine::Localization* localization,
                           const CardPictureSource& pictures) {
    pill_ = pill;
    isCorrect_ = isCorrect;
    wasSelected_ = false;
    HideFeedback();
    if (kind == QuizAnswerKind::Picture) {
        if (CardPicture* p = picture.Get()) ShowCard(*p, pill, pictures);
    } else if (engine::ui::Label* l = title.Get()) {
        const std::string key = pill.TitleKey();
        l->SetText(localization != nullptr ? localization->Translate(key) : key);
        l->SetRightToLeft(localization != nullptr && localization->IsRightToLeft());
        TextKey::Mark(*l, key);
    }
}

void QuizAnswer::OnPressed() {
    const QuizPopup* popup = popup_.Get();
    // Checked first, or a press on a second answer would set wasSelected_ there too and the
    // feedback would mark both.
    if (popup != nullptr && popup->HasAnswered()) return;
    wasSelected_ = true;
    if (Selected) Selected(isCorrect_);
}

// The right answer is marked and coloured even when it was not pressed, but a sound needs
// wasSelected_, so calling this on all four answers plays one sound. A wrong answer that was not
// pressed stays as it is.
void QuizAnswer::ShowFeedback() {
    SoundPlayer& sounds = SoundPlayer::Or(sounds_);
    if (isCorrect_) {
        if (wasSelected_) sounds.PlayOneShot(AudioClipEnum::QUIZ_ANSWER_CORRECT);
        SetShown(correctFeedback, true);
    } else if (wasSelected_) {
        sounds.PlayOneShot(AudioClipEnum::QUIZ_ANSWER_WRONG);
        SetShown(wrongFeedback, true);
    }
    if (engine::ui::Image* bg = background.Get()) {
        if (isCorrect_)
            bg->SetColor(correctColor_);
        else if (wasSelected_)
            bg->SetColor(wrongColor_);
    }
}

void QuizAnswer::HideFeedback() {
    SetShown(correctFeedback, false);
    SetShown(wrongFeedback, false);
    if (engine::ui::Image* bg = background.Get()) bg->SetColor(restColor_);
}

void QuizAnswer::Mark(ScreenElement& element) const {
    element.kind = "answer";
    element.id = DumpId();
    element.fields["index"] = index_;
    element.fields["card"] = pill_.id;
    if (kind == QuizAnswerKind::Picture) {
        element.text.clear();
        element.key.clear();
    }
}

}  // namespace zt::game
