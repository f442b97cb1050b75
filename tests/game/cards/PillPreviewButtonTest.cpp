// The card preview: the countdown it shows, when it can be pressed, the card it
// opens once, its hint bounce and its sound.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QuizTestKit.hpp"
#include "engine/ui/Label.hpp"
#include "game/cards/PillPopup.hpp"
#include "game/cards/PillPopupBuilder.hpp"
#include "game/cards/PillPreviewButton.hpp"
#include "game/ui/UIObject.hpp"

namespace zt::game {
namespace {

// Puts the preview and the popup it opens on one canvas and links them with OpenInto, so a test
// can follow a card from the countdown to the popup. `timerEnds` counts the end events, which
// tells a countdown that ran out from one that was stopped.
class PillPreviewTest : public test::QuizFixture {
protected:
    PillPreviewTest() {
        preview = &BuildPillPreview(*canvasNode, &sounds);
        card = &BuildPillPopup(*canvasNode);
        card->Configure();
        preview->OpenInto(*card, localization, settings);
        ends = preview->onTimerEnd.Subscribe([this] { ++timerEnds; });
    }
    std::string Count() const { return preview->timerText.Get()->Text(); }
    // Gives the preview the first card and a count of 3, then shows it. The countdown does not
    // start here: each test calls StartPillTimer itself.
    void Open() {
        preview->Init(pills.at(0), &localization, {nullptr, nullptr, &settings}, 3);
        preview->uiObject.Get()->Show();
    }

    PillPreviewButton* preview = nullptr;
    PillPopup* card = nullptr;
    engine::Connection ends;
    int timerEnds = 0;
};

TEST_F(PillPreviewTest, CountsThreeTwoOneAndOpensTheCardAtZero) {
    Open();
    Frames(1);
    EXPECT_EQ(Played(), std::vector<std::string>{Name(AudioClipEnum::PILL_APPEAR)});
    EXPECT_EQ(preview->pillTitle.Get()->Text(), localization.Translate(pills.at(0).TitleKey()));
    preview->StartPillTimer();
    EXPECT_NE(preview->Activity(), nullptr);
    // Counts on unscaled time: a level that stops its clock does not stop it.
    engine.GetTime().SetTimeScale(0.0f);
    std::vector<std::string> shown;
    // Each number stays up for 8 frames, so three numbers take 24. The checks run before the frame
    // is advanced, so they see the state after 0 to 23 frames, and the last Frames(1) is the one
    // that ends the countdown.
    for (int frame = 0; frame < 8 * 3; ++frame) {
        // Keeps a text only when it differs from the last one, so 24 readings shrink to "3", "2",
        // "1", and a number that came back would be noticed.
        if (shown.empty() || shown.back() != Count()) shown.push_back(Count());
        EXPECT_FALSE(preview->IsInteractable()) << "frame " << frame;
        // Frames 4, 12 and 20 lie halfway through each number. A fill of one half at all three
        // shows that it starts anew with each number instead of running once over the whole
        // countdown.
        if (frame % 8 == 4) {
            EXPECT_FLOAT_EQ(preview->Fill(), 0.5f) << "frame " << frame;
        }
        EXPECT_EQ(timerEnds, 0);
        Frames(1);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1"}));
    EXPECT_EQ(preview->Activity(), nullptr);
    EXPECT_EQ(timerEnds, 1);
    EXPECT_FALSE(preview->IsCounting());
    EXPECT_FALSE(preview->uiObject.Get()->IsVisible());
    EXPECT_TRUE(card->IsVisible());
    EXPECT_EQ(card->GetPillData().id, pills.at(0).id);
    EXPECT_EQ(Played().back(), Name(AudioClipEnum::PILL_POPUP));
    // A press that still lands (the same frame) opens nothing more.
    device.ClearLog();
    preview->onClick.Invoke();
    Frames(1);
    EXPECT_TRUE(Played().empty());
}

TEST_F(PillPreviewTest, StoppedItCanBePressedAndBouncesUntilPressed) {
    Open();
    preview->StartPillTimer();
    // Ten of the 24 frames, so the countdown is stopped in the middle of its second number.
    Frames(10);
    EXPECT_FALSE(preview->IsInteractable());
    preview->StopPillTimer();
    EXPECT_TRUE(preview->IsInteractable());
    EXPECT_FALSE(preview->timerObj.Get()->ActiveSelf());
    // Only 14 frames of the countdown were left, so 40 would have ended it had it still been
    // running.
    Frames(40);
    EXPECT_EQ(timerEnds, 0) << "a stopped countdown never ends";
    EXPECT_TRUE(preview->IsBouncing());
    preview->onClick.Invoke();
    EXPECT_FALSE(preview->IsBouncing());
    EXPECT_TRUE(card->IsVisible());
    EXPECT_FALSE(preview->IsInteractable());
}

TEST_F(PillPreviewTest, AnEmptyCardChangesNothing) {
    Open();
    // The count of 5 would show if the call took any effect. Card and count both stay as Open left
    // them, so an empty card is refused as a whole.
    preview->Init(PillData{}, &localization, {nullptr, nullptr, &settings}, 5);
    EXPECT_EQ(preview->GetPillData().id, pills.at(0).id);
    EXPECT_EQ(Count(), "3");
}

}  // namespace
}  // namespace zt::game
