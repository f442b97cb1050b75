#pragma once
// One of the quiz's four answers: a card shown as its picture or as its
// translated title, on a button. A press counts once per quiz (the popup says
// whether it was answered); the feedback then marks the right answer, and the
// pressed one if it was wrong, recolours their backgrounds and plays the
// pressed answer's sound.
// The dump lists it as an `answer` with its place, card and text.

#include <functional>
#include <string>

#include "engine/Component.hpp"
#include "engine/Event.hpp"
#include "engine/Handle.hpp"
#include "engine/render/Color.hpp"
#include "game/debug/ScreenElement.hpp"
#include "rules/core/PillData.hpp"

namespace zt::engine {
class Localization;
class Node;
}  // namespace zt::engine
namespace zt::engine::ui {
class Image;
class Label;
}  // namespace zt::engine::ui

namespace zt::game {

class CardPicture;
class QuizPopup;
class SoundPlayer;
class UIButton;
struct CardPictureSource;
struct GeneralSettings;

enum class QuizAnswerKind { Picture, Text };

class QuizAnswer final : public engine::Component, public ScreenMark {
public:
    // Called with whether this is the right answer; none: a press is only recorded.
    std::function<void(bool)> Selected;

    // Set by the builder.
    QuizAnswerKind kind = QuizAnswerKind::Picture;
    engine::Handle<UIButton> button;
    engine::Handle<engine::ui::Image> background;  // recoloured by the feedback
    engine::Handle<engine::Node> correctFeedback;
    engine::Handle<engine::Node> wrongFeedback;
    engine::Handle<CardPicture> picture;      // picture answers
    engine::Handle<engine::ui::Label> title;  // text answers

    // Stores the card, hides the marks and shows the card.
    void Configure(bool isCorrect, const PillData& pill, const engine::Localization* localization,
                   const CardPictureSource& pictures);
    // The popup that says whether the quiz is answered, the sounds, and the
    // background colours for a right and a wrong answer.
    void Attach(QuizPopup* popup, SoundPlayer* sounds, engine::Color correct, engine::Color wrong);

    void OnPressed();
    void ShowFeedback();
    void HideFeedback();

    bool IsCorrect() const { return isCorrect_; }
    bool WasSelected() const { return wasSelected_; }
    const PillData& GetPillData() const { return pill_; }
    // Its place among the four, as shown (0 first).
    int Index() const { return index_; }
    void SetIndex(int index) { index_ = index; }
    std::string DumpId() const { return "answer:" + std::to_string(index_); }

    void Mark(ScreenElement& element) const override;

protected:
    void Awake() override;

private:
    PillData pill_;
    bool isCorrect_ = false;
    bool wasSelected_ = false;
    int index_ = 0;
    engine::Handle<QuizPopup> popup_;
    SoundPlayer* sounds_ = nullptr;
    engine::Color restColor_{};
    engine::Color correctColor_{};
    engine::Color wrongColor_{};
    engine::Connection click_;
};

}  // namespace zt::game
