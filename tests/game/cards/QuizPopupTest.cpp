// The quiz popup on a plain canvas: the question by answer kind and card
// category, the order of the answers, the one press that counts, the feedback
// and congratulations waits (and that they end with the popup), the hint hand
// and what the driver's dump lists.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "QuizTestKit.hpp"
#include "base/Random.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/cards/CardEmblem.hpp"
#include "game/cards/CardPicture.hpp"
#include "game/cards/CardPictureSource.hpp"
#include "game/cards/HandPointer.hpp"
#include "game/cards/QuizAnswer.hpp"
#include "game/cards/QuizCards.hpp"
#include "game/cards/QuizPopup.hpp"
#include "game/cards/QuizPopupBuilder.hpp"
#include "game/debug/ScreenReader.hpp"
#include "game/ui/TextKey.hpp"
#include "game/ui/UIButton.hpp"

namespace zt::game {
namespace {

using test::QuizFixture;

// Adds a quiz popup and a log of outcomes to the shared quiz fixture. Ask starts a quiz, a test
// presses an answer through OnPressed, and `results` gets its entry only when the popup's waits
// are over, not at the press. One popup is reused within a test, so a test that asks in a loop
// clears `results` itself.
class QuizPopupTest : public QuizFixture {
protected:
    QuizPopupTest() {
        popup = &BuildQuizPopup(*canvasNode, context);
        popup->SetPictureSource({nullptr, nullptr, &settings});
    }

    // Asks about the first card of `type`; the answers' outcome lands in `results`.
    void Ask(const std::string& type, QuizAnswerKind kind, bool firstQuiz = false,
             ELimit limit = ELimit::Moves) {
        QuizQuestion q;
        // A failed ASSERT leaves only this helper, not the test that called it, so the test goes
        // on with whatever quiz was there before.
        ASSERT_TRUE(CardsOfType(type, q.correct, q.wrong)) << type;
        q.kind = kind;
        q.limit = limit;
        q.firstQuiz = firstQuiz;
        question = q;
        popup->Ask(q, [this](bool correct) { results.push_back(correct); });
        Frames(1);
    }
    // Finds the answer by its own flag and not by its place, because the order changes from quiz
    // to quiz. The result is null when there is no such answer, and the tests use it unchecked, so
    // Ask must have succeeded first.
    QuizAnswer* Correct() const {
        for (QuizAnswer* a : popup->Answers()) {
            if (a->IsCorrect()) return a;
        }
        return nullptr;
    }
    QuizAnswer* AWrongOne() const {
        for (QuizAnswer* a : popup->Answers()) {
            if (!a->IsCorrect()) return a;
        }
        return nullptr;
    }
    std::string Question() const { return popup->questionText.Get()->Text(); }
    // Looks at the whole chain of parents: a body that is switched on under a hidden parent does
    // not count as shown.
    bool Shown(const engine::Handle<engine::Node>& n) const { return n.Get()->ActiveInHierarchy(); }

    QuizPopup* popup = nullptr;
    QuizQuestion question;
    std::vector<bool> results;
};

TEST_F(QuizPopupTest, QuestionFollowsTheAnswerKindAndTheCardCategory) {
    struct Case {
        const char* type;
        QuizAnswerKind kind;
        const char* key;
        bool namesTheCard;  // picture questions name the card; text ones show its picture
    };
    const Case cases[] = {
        {"Personaggio", QuizAnswerKind::Picture, "UI/Quiz/Question/Picture/Character", true},
        {"Personaggio - Artista", QuizAnswerKind::Picture, "UI/Quiz/Question/Picture/Artist", true},
        {"Opera", QuizAnswerKind::Picture, "UI/Quiz/Question/Picture/Object", true},
        {"Personaggio", QuizAnswerKind::Text, "UI/Quiz/Question/Text/Character", false},
        {"Personaggio - Artista", QuizAnswerKind::Text, "UI/Quiz/Question/Text/Artist", false},
        {"Opera", QuizAnswerKind::Text, "UI/Quiz/Question/Text/Object", false},
    };
    // Two left-to-right languages and one right-to-left. The kind is set directly in the question,
    // so Arabic is tried with pictures too, although ChooseQuizAnswerKind would not pick them for
    // it.
    for (const char* language : {"English", "Italian", "Arabic"}) {
        ASSERT_TRUE(localization.SetCurrentLanguage(language));
        const bool rtl = localization.IsRightToLeft();
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(language) + " " + c.type + " " + c.key);
            Ask(c.type, c.kind);
            const std::string title = localization.Translate(question.correct.TitleKey());
            // The key kept on the label's node tells which question was asked in each language,
            // without comparing translated wording.
            const TextKey* mark = TextKey::Of(popup->questionText.Get()->GetNode());
            ASSERT_NE(mark, nullptr);
            EXPECT_EQ(mark->key, c.key);
            // The placeholder must be gone in the text questions as well, where the card's title
            // is not to appear.
            EXPECT_EQ(Question().find("{0}"), std::string::npos);
            // This checks both directions: a picture question without the title fails, and so does
            // a text question that gives its answer away.
            EXPECT_EQ(Question().find(title) != std::string::npos, c.namesTheCard) << Question();
            EXPECT_EQ(popup->questionText.Get()->IsRightToLeft(), rtl);
            EXPECT_EQ(
                popup->questionText.Get()->Horizontal(),
                rtl ? engine::ui::HorizontalAlign::Right : engine::ui::HorizontalAlign::Justified);
            // Picture answers in the grid; text answers under the card's picture.
            const bool pictures = c.kind == QuizAnswerKind::Picture;
            EXPECT_EQ(Shown(popup->pictureAnswerBody), pictures);
            EXPECT_EQ(Shown(popup->textAnswerBody), !pictures);
            ASSERT_EQ(popup->Answers().size(), 4u);
            for (QuizAnswer* a : popup->Answers()) {
                EXPECT_EQ(a->kind, c.kind);
                if (!pictures) {
                    EXPECT_EQ(a->title.Get()->Text(),
                              localization.Translate(a->GetPillData().TitleKey()));
                }
            }
        }
    }
    // The category is the exact type: another case of it asks about an object.
    EXPECT_EQ(QuizQuestionKey(QuizAnswerKind::Picture, {"1", {}, {}, "personaggio", "", false}),
              "UI/Quiz/Question/Picture/Object");
    // A trailing space is also enough to miss the category, so "Personaggio " falls through to the
    // object question.
    EXPECT_EQ(QuizQuestionKey(QuizAnswerKind::Text, {"1", {}, {}, "Personaggio ", "", false}),
              "UI/Quiz/Question/Text/Object");
}

TEST_F(QuizPopupTest, AnEarlierQuizsAnswersAreDestroyed) {
    Ask("Opera", QuizAnswerKind::Picture);
    // Handles are kept instead of pointers because they read as null once the answer is gone; a
    // plain pointer would be left dangling.
    std::vector<engine::Handle<QuizAnswer>> first;
    for (QuizAnswer* a : popup->Answers()) first.emplace_back(a);
    Ask("Personaggio", QuizAnswerKind::Text);  // and a frame: destruction is at its end
    for (const auto& a : first) EXPECT_EQ(a.Get(), nullptr);
    std::size_t live = 0;
    std::vector<QuizAnswer*> all;
    popup->GetNode().GetComponentsInChildren(all, true);
    // Nodes already marked for destruction are left out. Without the clean-up the first quiz's
    // four answers would still be counted, giving 8 instead of 4.
    for (QuizAnswer* a : all) live += a->GetNode().IsDestroyPending() ? 0u : 1u;
    EXPECT_EQ(live, 4u);
}

TEST(QuizAnswerKind, RightToLeftAlwaysAsksWithTexts) {
    // One generator serves the whole loop, so the limits below judge one fixed sequence of draws.
    Random random(7);
    int pictures = 0;
    for (int i = 0; i < 1000; ++i) {
        EXPECT_EQ(ChooseQuizAnswerKind(true, random), QuizAnswerKind::Text);
        pictures += ChooseQuizAnswerKind(false, random) == QuizAnswerKind::Picture ? 1 : 0;
    }
    // Even odds otherwise (a fixed seed: the count is always the same).
    EXPECT_GT(pictures, 430);
    // With even odds about 500 of 1000 draws are pictures, with a standard deviation near 16. The
    // limits lie 70 away on each side, more than four deviations, so a new seed would rarely break
    // them while a clear bias would.
    EXPECT_LT(pictures, 570);
}

TEST(QuizCards, WrongAnswersFromOtherRegionsComeFirst) {
    // The cards differ in id and region only, so the expected picks can depend on nothing but the
    // region and the order of the list.
    const auto card = [](const char* id, ERegionType region) {
        return PillData{id, region, EGuardian::Drama, "Personaggio", "", false};
    };
    const PillData correct = card("1", ERegionType::Veneto);
    const PillData sameA = card("2", ERegionType::Veneto), sameB = card("3", ERegionType::Veneto);
    const PillData otherA = card("4", ERegionType::Lazio), otherB = card("5", ERegionType::Puglia);
    const PillData otherC = card("6", ERegionType::Lazio);
    struct Case {
        std::vector<PillData> similar;
        std::vector<std::string> picked;
    };
    // Within each group the order of the list is kept. In the first row the three cards of other
    // regions fill the quiz and both Veneto cards are passed over; in the second only card 4 is
    // from elsewhere, so 2 and 3 follow it.
    const Case cases[] = {
        {{sameA, otherA, sameB, otherB, otherC}, {"4", "5", "6"}},
        {{sameA, otherA, sameB}, {"4", "2", "3"}},  // too few others: the region's own follow
        {{otherB, sameA}, {"5", "2"}},              // fewer than three: all there are
        {{}, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> ids;
        for (const PillData& p : PickWrongAnswers(correct, c.similar)) ids.push_back(p.id);
        EXPECT_EQ(ids, c.picked);
    }
}

TEST_F(QuizPopupTest, FirstQuizPutsTheRightAnswerLastAndOnlyItCanBePressed) {
    std::set<int> laterPlaces;
    // Were the four places equally likely, the chance of missing one of them in 24 rounds would be
    // about 4 * 0.75^24, or 0.4 percent. Fewer rounds would make the check on `laterPlaces` less
    // certain.
    for (int round = 0; round < 24; ++round) {
        Ask("Opera", QuizAnswerKind::Picture, /*firstQuiz=*/true);
        const auto answers = popup->Answers();
        ASSERT_EQ(answers.size(), 4u);
        EXPECT_TRUE(answers.back()->IsCorrect()) << "round " << round;
        for (QuizAnswer* a : answers) {
            EXPECT_EQ(a->button.Get()->IsInteractable(), a->IsCorrect());
        }
        // A press on a wrong one (it is not pressable; a direct call) answers nothing.
        AWrongOne()->OnPressed();
        // The direct call goes past the button, so the refusal has to come from the answer or the
        // popup itself.
        EXPECT_FALSE(popup->HasAnswered());

        // Asking again with the flag off must also undo the lock: the same popup now has four
        // answers that can be pressed.
        Ask("Opera", QuizAnswerKind::Picture, /*firstQuiz=*/false);
        for (QuizAnswer* a : popup->Answers()) {
            EXPECT_TRUE(a->button.Get()->IsInteractable());
            if (a->IsCorrect()) laterPlaces.insert(a->Index());
        }
    }
    // Later quizzes put it anywhere.
    EXPECT_EQ(laterPlaces, (std::set<int>{0, 1, 2, 3}));
}

TEST_F(QuizPopupTest, OnePressCountsAndOnlyThePressedAnswerSounds) {
    struct Case {
        bool pressWrongFirst;
        const char* sound;
    };
    for (const Case c : {Case{true, "QUIZ_ANSWER_WRONG"}, Case{false, "QUIZ_ANSWER_CORRECT"}}) {
        SCOPED_TRACE(c.sound);
        results.clear();
        Ask("Personaggio", QuizAnswerKind::Text);
        // Cleared after Ask, so the sounds of opening the popup do not count towards the one
        // expected below.
        device.ClearLog();
        QuizAnswer* right = Correct();
        QuizAnswer* wrong = AWrongOne();
        // The resting colour is read before the presses, since the feedback repaints the
        // backgrounds. Answers that get no mark are compared with it.
        const engine::Color rest = wrong->background.Get()->GetColor();
        // Two quick presses in one frame: the first counts.
        (c.pressWrongFirst ? wrong : right)->OnPressed();
        (c.pressWrongFirst ? right : wrong)->OnPressed();
        EXPECT_TRUE(popup->HasAnswered());
        // The late press must leave no trace on its answer, or a wrong answer pressed second would
        // be marked as chosen too.
        EXPECT_EQ((c.pressWrongFirst ? right : wrong)->WasSelected(), false);
        Frames(1);
        EXPECT_EQ(Played(), std::vector<std::string>{c.sound});

        // The right answer is marked either way; a wrong one only when pressed.
        for (QuizAnswer* a : popup->Answers()) {
            // True for one answer in the first case and for none in the second, where the wrong
            // answer was pressed too late.
            const bool pressedWrong = !a->IsCorrect() && a->WasSelected();
            EXPECT_EQ(a->correctFeedback.Get()->ActiveSelf(), a->IsCorrect());
            EXPECT_EQ(a->wrongFeedback.Get()->ActiveSelf(), pressedWrong);
            const engine::Color bg = a->background.Get()->GetColor();
            if (a->IsCorrect())
                EXPECT_EQ(bg, ToEngineColor(settings.correctColor));
            else if (pressedWrong)
                EXPECT_EQ(bg, ToEngineColor(settings.wrongColor));
            else
                EXPECT_EQ(bg, rest);
        }
        // Enough for both outcomes: a wrong answer reports after 24 frames and a right one after
        // 48.
        Frames(60);
        // Exactly one entry, so the second press did not report a result of its own.
        EXPECT_EQ(results, std::vector<bool>{!c.pressWrongFirst});
    }
}

TEST_F(QuizPopupTest, FeedbackAndCongratulationsLastTheirTimesEvenWithTheClockStopped) {
    struct Case {
        bool right;
        int framesToResult;  // 3 s of feedback, and 3 more of congratulations after a right answer
    };
    // Time runs at 8 frames a second here, so 3 s are 24 frames and 6 s are 48.
    for (const Case c : {Case{true, 48}, Case{false, 24}}) {
        SCOPED_TRACE(c.right ? "right" : "wrong");
        results.clear();
        engine.GetTime().SetTimeScale(0.0f);  // a level that stops its clock for the quiz
        // The time limit is chosen so that the congratulations must use the text for time and not
        // the one for moves, which is the default in Ask.
        Ask("Opera", QuizAnswerKind::Picture, false, ELimit::Time);
        Frames(8);
        EXPECT_FALSE(popup->IsAnimating()) << "the popup opens on unscaled time";
        EXPECT_TRUE(popup->IsVisible());
        device.ClearLog();
        (c.right ? Correct() : AWrongOne())->OnPressed();
        EXPECT_NE(popup->Activity(), nullptr) << "the driver's settle waits out the feedback";
        // One frame short of the 3 s. The question must still be up now and give way on exactly
        // the next frame.
        Frames(23);
        EXPECT_TRUE(Shown(popup->questionBody));
        EXPECT_FALSE(Shown(popup->congratulationsBody));
        Frames(1);
        EXPECT_EQ(Shown(popup->congratulationsBody), c.right);
        if (c.right) {
            EXPECT_EQ(Played().back(), Name(AudioClipEnum::QUIZ_WIN));
            EXPECT_EQ(popup->youWonText.Get()->Text(),
                      localization.Translate("UI/Quiz/YouWonBoost/Time"));
            EXPECT_TRUE(results.empty());
            // For a right answer 24 frames have passed. 48 - 25 = 23 more lead to frame 47, where
            // nothing is reported yet, and the single frame after it makes 48.
            Frames(c.framesToResult - 25);
            EXPECT_TRUE(results.empty());
            Frames(1);
        }
        // A wrong answer arrives here after 24 frames, straight from the feedback and without
        // congratulations.
        EXPECT_EQ(results, std::vector<bool>{c.right});
        EXPECT_EQ(popup->Activity(), nullptr);
        EXPECT_TRUE(popup->IsVisible()) << "the host closes the popup";
        engine.GetTime().SetTimeScale(1.0f);
    }
}

TEST_F(QuizPopupTest, WaitsEndWithThePopup) {
    for (bool duringCongratulations : {false, true}) {
        SCOPED_TRACE(duringCongratulations ? "congratulations" : "feedback");
        // Each pass builds a popup of its own, because it is destroyed before the pass ends. The
        // fixture's popup is not touched.
        QuizPopup& quiz = BuildQuizPopup(*canvasNode, context);
        int finished = 0;
        QuizQuestion q;
        ASSERT_TRUE(CardsOfType("Opera", q.correct, q.wrong));
        quiz.Ask(q, [&finished](bool) { ++finished; });
        Frames(1);
        for (QuizAnswer* a : quiz.Answers()) {
            if (a->IsCorrect()) a->OnPressed();
        }
        // The feedback ends on frame 24, so 25 frames lead into the congratulations. Without them
        // the popup is destroyed during the feedback.
        if (duringCongratulations) Frames(25);
        // Makes sure there is a wait to cut short; otherwise a count of zero below would prove
        // nothing.
        ASSERT_TRUE(quiz.IsWaiting());
        quiz.GetNode().Destroy();  // the level is left while the quiz waits
        // Longer than the 48 frames both waits take together, so a wait that outlived the popup
        // would have called back by now.
        Frames(60);
        EXPECT_EQ(finished, 0);
    }
}

TEST_F(QuizPopupTest, HintHandPointsAtTheRightAnswerUntilItIsPressed) {
    Ask("Opera", QuizAnswerKind::Text, /*firstQuiz=*/true);
    HandPointer* hand = popup->tutorialHand.Get();
    // The first quiz alone does not bring the hand up; it stays hidden until ShowHints.
    EXPECT_FALSE(hand->IsActiveAndEnabled());
    popup->ShowHints();
    Frames(1);
    ASSERT_TRUE(hand->IsActiveAndEnabled());
    // The first quiz puts the right answer last of four, and places count from 0, so its index is
    // 3.
    EXPECT_EQ(hand->target, "answer:3");
    // The fingertip is on the right answer.
    const engine::Rect answer = engine::ui::RectTransform::Of(Correct()->GetNode()).CanvasBounds();
    const engine::Rect box = hand->GetRectTransform().CanvasBounds();
    // The fingertip is not the middle of the hand's box: it lies `kTipX` of the width across, at
    // the box's y. The test takes this point because the box itself may reach beyond the answer.
    const engine::Vec2 tip{box.x + box.w * HandPointer::kTipX, box.y};
    EXPECT_TRUE(answer.Contains(tip)) << tip.x << "," << tip.y;
    // A stopped game clock does not stop the hand.
    engine.GetTime().SetTimeScale(0.0f);
    const float before = hand->Nudge();
    Frames(2);
    EXPECT_NE(hand->Nudge(), before);
    engine.GetTime().SetTimeScale(1.0f);
    // The press itself takes the hand away, without waiting for another frame.
    Correct()->OnPressed();
    EXPECT_FALSE(hand->IsActiveAndEnabled());
}

// Left alone the hand comes to rest, still pointing, so a waiting screen stops
// drawing; shown again it nudges again.
TEST_F(QuizPopupTest, TheHintHandRestsAfterAFewNudgesAndNudgesAgainWhenShownAgain) {
    Ask("Opera", QuizAnswerKind::Text, /*firstQuiz=*/true);
    HandPointer* hand = popup->tutorialHand.Get();
    popup->ShowHints();
    Frames(2);
    ASSERT_TRUE(hand->IsActiveAndEnabled());
    EXPECT_TRUE(hand->Moving());
    // 20 s divided by the length of a frame gives the number of frames to run, so the wait stays
    // 20 s if the fixture's step changes.
    Frames(static_cast<int>(20.0f / test::kQuizDt));
    EXPECT_FALSE(hand->Moving());
    // It has to stop at exactly zero, not somewhere in the middle of a nudge, or the fingertip
    // would rest beside its mark.
    EXPECT_EQ(hand->Nudge(), 0.0f);
    EXPECT_TRUE(hand->IsActiveAndEnabled()) << "it rests where it points";
    // Switching the node off and on is enough to start the nudges again; ShowHints is not called a
    // second time.
    hand->GetNode().SetActive(false);
    hand->GetNode().SetActive(true);
    Frames(2);
    EXPECT_TRUE(hand->Moving());
}

TEST_F(QuizPopupTest, DumpListsTheAnswersTheHandAndThePopup) {
    for (QuizAnswerKind kind : {QuizAnswerKind::Picture, QuizAnswerKind::Text}) {
        SCOPED_TRACE(kind == QuizAnswerKind::Text ? "text" : "picture");
        Ask("Opera", kind, /*firstQuiz=*/true);
        popup->ShowHints();
        Frames(30);  // past the opening fade
        ScreenReader reader(engine, nullptr);
        const auto elements = reader.Elements(1080, 1920);
        // Elements are looked up by id. Indexing this map with an absent id would insert an empty
        // element, so each id is checked with count before its first use.
        std::map<std::string, ScreenElement> byId;
        for (const ScreenElement& e : elements) byId[e.id] = e;
        ASSERT_TRUE(byId.count("popup:Quiz"));
        EXPECT_EQ(byId["popup:Quiz"].fields["name"], "Quiz");
        for (QuizAnswer* a : popup->Answers()) {
            const std::string id = "answer:" + std::to_string(a->Index());
            // On failure the whole dump is printed, which shows what was listed in place of the
            // answer.
            ASSERT_TRUE(byId.count(id)) << id << reader.Dump(1080, 1920).dump();
            const ScreenElement& e = byId[id];
            EXPECT_EQ(e.kind, "answer");
            EXPECT_EQ(e.fields["index"], a->Index());
            EXPECT_EQ(e.fields["card"], a->GetPillData().id);
            EXPECT_EQ(e.enabled, a->IsCorrect()) << "only the right answer in the first quiz";
            // Only text answers carry a text in the dump. Picture answers are told apart by their
            // card id.
            if (kind == QuizAnswerKind::Text)
                EXPECT_EQ(e.text, localization.Translate(a->GetPillData().TitleKey()));
            else
                EXPECT_TRUE(e.text.empty());
        }
        ASSERT_TRUE(byId.count("hand"));
        EXPECT_EQ(byId["hand"].kind, "hand");
        EXPECT_EQ(byId["hand"].fields["target"], "answer:3");
        ASSERT_TRUE(byId.count("label:UI/Quiz/Title"));
        bool asked = false;
        // The full key depends on the answer kind and the card's category, so the shared beginning
        // is enough to find the question in both passes.
        for (const ScreenElement& e : elements) asked |= e.key.starts_with("UI/Quiz/Question/");
        EXPECT_TRUE(asked);
    }
}

}  // namespace
}  // namespace zt::game
