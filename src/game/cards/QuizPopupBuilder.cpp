/*
 * Builds the quiz popup's nodes and gives QuizPopup handles to the pieces it works with.
 * BuildQuizPopup makes the panel, the header, both pages and the hand once, while BuildQuizAnswer
 * stands apart because the answers are made anew for each quiz. The texts and boost icons are left
 * blank here and get their content when a quiz is configured or won. The order of building
 * matters: later siblings are drawn over earlier ones, and the popup expects the reward line's
 * icon to be first in its list.
 */
#include "game/cards/QuizPopupBuilder.hpp"

#include <string>

#include "engine/Node.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/cards/CardPicture.hpp"
#include "game/cards/HandPointer.hpp"
#include "game/cards/QuizPopup.hpp"
#include "game/progress/ScreenContext.hpp"
#include "game/ui/DrawingImage.hpp"
#include "game/ui/TextKey.hpp"
#include "game/ui/UIButton.hpp"
#include "game/ui/UiBuild.hpp"
#include "rules/core/LocalizationKey.hpp"

namespace zt::game {

namespace {

namespace ui = engine::ui;
using EColor = engine::Color;
using engine::Node;
using L = QuizLayout;
using uibuild::At;
using uibuild::Fill;
using uibuild::kInk;
using uibuild::Text;

constexpr EColor kBand = EColor::Rgb(0, 114, 178);
constexpr EColor kAnswerRest = EColor::Rgb(236, 230, 219);
// This colour and the next are repeated in QuizPopup::MakeAnswer for use without settings, so a
// change here needs the same change there.
constexpr EColor kRight = EColor::Rgb(0, 158, 115);
constexpr EColor kWrong = EColor::Rgb(213, 94, 0);

// A round mark with a white tick (right) or cross (wrong), hidden until the feedback.
Node& FeedbackMark(Node& parent, const engine::Rect& r, bool right) {
    Node& n = At(parent, right ? "CorrectMark" : "WrongMark", r);
    n.SetActive(false);
    if (right) {
        auto& disc = Fill(n, kRight);
        disc.SetShape(ui::ImageShape::Circle);
        disc.SetOutline(5, EColor::Rgb(255, 255, 255));
        // The mark lies over the answer's button, and as a raycast target it would catch presses
        // meant for the button.
        disc.SetRaycastTarget(false);
        // The margins are equal on opposite sides, so the tick sits in the middle: a mark of 92
        // gives it a box of about 55 by 52. Its corners are then given from 0 to 1 across that
        // box.
        auto& tick = Fill(At(n, "Tick", {r.w * 0.2f, r.h * 0.22f, r.w * 0.6f, r.h * 0.56f}),
                          EColor::Rgb(255, 255, 255));
        tick.SetPolygon(
            {{0.0f, 0.55f}, {0.2f, 0.35f}, {0.4f, 0.6f}, {0.8f, 0.0f}, {1.0f, 0.2f}, {0.4f, 1.0f}});
        tick.SetRaycastTarget(false);
    } else {
        auto& disc = uibuild::CloseMark(n);
        disc.SetColor(kWrong);
        disc.SetOutline(5, EColor::Rgb(255, 255, 255));
        disc.SetRaycastTarget(false);
    }
    return n;
}

ui::Label& KeyedText(Node& n, std::string_view key, float size, EColor c, ui::HorizontalAlign h,
                     QuizPopup& popup) {
    // The label gets no words here. Configure goes through fixedTexts and translates the key
    // marked on each label, so one that lacks either the mark or the entry in the list would stay
    // blank.
    auto& label = Text(n, size, c, h);
    TextKey::Mark(label, key);
    popup.fixedTexts.push_back(engine::Handle<ui::Label>(&label));
    return label;
}

DrawingImage& BoostIcon(Node& parent, const char* name, const engine::Rect& r, QuizPopup& popup) {
    auto& icon = At(parent, name, r).AddComponent<DrawingImage>();
    icon.SetRaycastTarget(false);
    // The icons are listed in the order they are built, and Configure moves the first one with the
    // reward line.
    popup.boostIcons.push_back(engine::Handle<DrawingImage>(&icon));
    return icon;
}

void QuestionPage(Node& panel, QuizPopup& popup) {
    Node& page = At(panel, "QuestionBody", {0, 0, L::kPanel.w, L::kPanel.h});
    popup.questionBody = page.GetHandle();
    auto& question =
        Text(At(page, "Question", L::kQuestion), 50, kInk, ui::HorizontalAlign::Justified);
    question.SetFontStyle(engine::FontStyle::Bold);
    question.SetAutoSize(true, 34, 50);
    popup.questionText = engine::Handle<ui::Label>(&question);

    Node& pictures = At(page, "PictureAnswers", L::kPictureGrid);
    // Body and container are the same node, since this kind of question shows nothing here besides
    // its answers.
    popup.pictureAnswerBody = pictures.GetHandle();
    popup.pictureAnswersContainer = pictures.GetHandle();

    // This kind also shows the card's picture, so the body spans the panel and the rows get a
    // container of their own. Places inside it can then be given in the panel's coordinates.
    Node& texts = At(page, "TextAnswers", {0, 0, L::kPanel.w, L::kPanel.h});
    popup.textAnswerBody = texts.GetHandle();
    const engine::Rect& q = L::kQuestionPicture;
    // Built before the picture so that the picture covers it, leaving a border of 6 all round: 892
    // by 432 behind 880 by 420.
    auto& frame = Fill(At(texts, "PictureFrame", {q.x - 6, q.y - 6, q.w + 12, q.h + 12}),
                       EColor::Rgb(120, 112, 100));
    frame.SetCornerRadius(16);
    frame.SetRaycastTarget(false);
    auto& picture = At(texts, "QuestionPicture", q).AddComponent<CardPicture>();
    picture.SetRaycastTarget(false);
    popup.questionPicture = engine::Handle<CardPicture>(&picture);
    popup.textAnswersContainer = At(texts, "Rows", L::kTextRows).GetHandle();

    const engine::Rect& r = L::kReward;
    // The icon is a square as high as the line, 100, and the text starts 24 after it, at x 164,
    // with a width of 756. Configure sets both places again for the language's direction but keeps
    // the width, so the gap of 24 has to stay the same there.
    BoostIcon(page, "RewardBoost", {r.x, r.y, r.h, r.h}, popup);
    auto& reward = Text(At(page, "Reward", {r.x + r.h + 24, r.y, r.w - r.h - 24, r.h}), 38,
                        uibuild::kMuted, ui::HorizontalAlign::Left);
    reward.SetAutoSize(true, 26, 38);
    popup.boostRewardText = engine::Handle<ui::Label>(&reward);
}

void CongratulationsPage(Node& panel, QuizPopup& popup) {
    Node& page = At(panel, "CongratulationsBody", {0, 0, L::kPanel.w, L::kPanel.h});
    // Hidden at first, because it takes the same area as the question page.
    page.SetActive(false);
    popup.congratulationsBody = page.GetHandle();
    auto& title = KeyedText(At(page, "Title", {48, 200, 864, 120}), UiKey::QuizCongratulations, 80,
                            kRight, ui::HorizontalAlign::Center, popup);
    title.SetFontStyle(engine::FontStyle::Bold);
    auto& halo = Fill(At(page, "Halo", {240, 380, 480, 480}), EColor::Rgb(255, 236, 179));
    halo.SetShape(ui::ImageShape::Circle);
    halo.SetRaycastTarget(false);
    BoostIcon(page, "WonBoost", {300, 440, 360, 360}, popup);
    // Kept out of fixedTexts: its key depends on the boost, which is not known until a quiz is
    // configured.
    auto& won =
        Text(At(page, "YouWon", {64, 920, 832, 260}), 50, kInk, ui::HorizontalAlign::Center);
    won.SetAutoSize(true, 34, 50);
    popup.youWonText = engine::Handle<ui::Label>(&won);
}

}  // namespace

QuizAnswer& BuildQuizAnswer(Node& parent, QuizAnswerKind kind) {
    const bool picture = kind == QuizAnswerKind::Picture;
    const float w = picture ? L::kPictureCell : L::kTextRows.w;
    const float h = picture ? L::kPictureCell : L::kTextRow;
    // Set in the callback below and read right after it, so this relies on Instantiate running the
    // callback before it returns.
    QuizAnswer* made = nullptr;
    // Built whole before it wakes, so the answer finds its button.
    parent.Instantiate(
        [&](Node& n) {
            // The corner is a temporary place, as LayOut moves the answer to its cell. A picture
            // answer is 420 square and a title row 880 by 104.
            ui::RectTransform::Of(n).Place({0, 0}, {0, 0}, {w, h});
            auto& background = Fill(n, kAnswerRest);
            // Half the height, 52 for a title row, makes its ends fully round.
            background.SetCornerRadius(picture ? 28 : h * 0.5f);
            background.SetOutline(3, EColor{0, 0, 0, 50});
            auto& button = n.AddComponent<UIButton>();
            button.SetTargetGraphic(&background);
            // The block is copied, changed in one colour and set back, so the other states keep
            // the button's own colours.
            ui::ColorBlock colours = button.Colors();
            colours.disabled = EColor::Rgb(222, 222, 222);  // greyed, never see-through
            button.SetColors(colours);
            auto& answer = n.AddComponent<QuizAnswer>();
            // The kind goes with the handle filled in below: a picture answer has no title and a
            // text answer has no picture.
            answer.kind = kind;
            answer.button = engine::Handle<UIButton>(&button);
            answer.background = engine::Handle<ui::Image>(&background);
            if (picture) {
                const float inset = 16;
                auto& card = At(n, "Picture", {inset, inset, w - 2 * inset, h - 2 * inset})
                                 .AddComponent<CardPicture>();
                card.SetRaycastTarget(false);
                answer.picture = engine::Handle<CardPicture>(&card);
            } else {
                // That is 132, which leaves 616 of the row's 880 for the title. Taking it off both
                // ends, not just the one with the mark, keeps the title centred.
                const float side = 40 + L::kMark;  // clear of the mark at either end
                auto& title = Text(At(n, "Title", {side, 0, w - 2 * side, h}), 42, kInk,
                                   ui::HorizontalAlign::Center);
                title.SetAutoSize(true, 28, 42);
                title.SetFontStyle(engine::FontStyle::Bold);
                answer.title = engine::Handle<ui::Label>(&title);
            }
            // In a title row the mark is 88, the height less 8 above and below, and reaches from x
            // 784 to 872, past the title's end at 748. On a picture it is 92 and sits in the top
            // right corner.
            const float m = picture ? L::kMark : h - 16;
            const engine::Rect markBox{w - m - 8, 8, m, m};
            answer.correctFeedback = FeedbackMark(n, markBox, true).GetHandle();
            answer.wrongFeedback = FeedbackMark(n, markBox, false).GetHandle();
            made = &answer;
        },
        picture ? "PictureAnswer" : "TextAnswer");
    return *made;
}

QuizPopup& BuildQuizPopup(Node& parent, const ScreenContext& context) {
    const auto [root, panel] = uibuild::PaperPopup(parent, "QuizPopup", L::kPanel);
    auto& popup = root.AddComponent<QuizPopup>();

    Node& header = At(panel, "Header", L::kHeader);
    Fill(header, kBand).SetCornerRadii({44, 44, 0, 0});
    auto& title =
        KeyedText(At(header, "Title", {40, 0, L::kHeader.w - 80, L::kHeader.h}), UiKey::QuizTitle,
                  60, EColor::Rgb(255, 255, 255), ui::HorizontalAlign::Center, popup);
    title.SetFontStyle(engine::FontStyle::Bold);

    // This page has to come before the congratulations, so that its reward icon is the first in
    // boostIcons.
    QuestionPage(panel, popup);
    CongratulationsPage(panel, popup);

    // Above every answer, so no later row covers it.
    Node& hand = At(panel, "Hand", {0, 0, 150, 188});
    // ShowHints sizes and places the hand before it turns it on.
    hand.SetActive(false);
    auto& pointer = hand.AddComponent<HandPointer>();
    pointer.SetRaycastTarget(false);
    popup.tutorialHand = engine::Handle<HandPointer>(&pointer);

    popup.SetContext(context);
    return popup;
}

}  // namespace zt::game
