// The limit bar against the attempt's outlets: label, fill, markers, stars,
// colour and ice, and the fault where a running clock restarted the fill and
// its events on every frame.

#include <gtest/gtest.h>

#include <string>

#include "LevelWidgetsKit.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/cards/CardEmblem.hpp"
#include "game/level/LevelWidgetsBuilder.hpp"
#include "game/level/LimitBar.hpp"
#include "game/ui/DrawingImage.hpp"
#include "rules/play/LevelAttempt.hpp"

namespace zt::game {
namespace {

using level_test::Content;
using level_test::LevelWidgetsFixture;

class LimitBarTest : public LevelWidgetsFixture {
protected:
    // Builds the bar on the first call only, so each event gets one subscriber and a count of 1
    // means it was raised once. The subscriptions come before a test's Initialize, so events
    // raised there would be counted too.
    LimitBar& Bar() {
        if (bar_ == nullptr) {
            bar_ = &BuildLimitBar(*canvasNode, LevelWidgetsLayout::kLimitBar);
            bar_->OnValueChangeStart.SubscribeForever([this] { ++starts; });
            bar_->OnValueChangeEnd.SubscribeForever([this] { ++ends; });
            bar_->OnIceMelt.SubscribeForever([this] { ++melts; });
        }
        return *bar_;
    }
    std::string Label() { return Bar().valueText->Text(); }
    // Frames until the fill's 0.3 s have surely passed.
    void Settle() { Frames(4); }

    int starts = 0, ends = 0, melts = 0;

private:
    LimitBar* bar_ = nullptr;
};

TEST_F(LimitBarTest, MovesLevelStartsFullAndFollowsTheUsedMoves) {
    // L = 10: thresholds 15, 13, 10; G = 15.
    Bar().Initialize(ELimit::Moves, 10, Content().settings);
    // The game is over at 15 rather than at the level's own limit of 10, and the label counts down
    // from that 15.
    EXPECT_EQ(Bar().GameOverThreshold(), 15);
    EXPECT_EQ(Label(), "15");
    EXPECT_FLOAT_EQ(Bar().FillValue(), 1.0f);
    EXPECT_FALSE(Bar().IceOn());
    EXPECT_FALSE(Bar().iceImage->GetNode().ActiveSelf());
    EXPECT_EQ(Bar().limitIcon->Picture(), Content().settings.movesBarIcon);

    Bar().UpdateLimitValue(3);
    EXPECT_EQ(Label(), "12");
    // 3 moves used leave 15 - 3 = 12, and 0.1 + 12/15 = 0.9. The fill starts at 1.0, not at the
    // 1.1 this formula would give for 15 left.
    EXPECT_FLOAT_EQ(Bar().TargetFill(), 0.1f + 12.0f / 15.0f);
    Frames(1);
    // One frame is 0.125 s of the 0.3 s, so the fill must still be on its way down from 1.0.
    EXPECT_GT(Bar().FillValue(), 0.9f) << "the fill moves over time, not at once";
    Settle();
    EXPECT_FLOAT_EQ(Bar().FillValue(), 0.9f);
    EXPECT_FLOAT_EQ(Bar().fillImage->FillAmount(), 0.9f);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(ends, 1);
}

TEST_F(LimitBarTest, BoostsAndOverrunsAreShownUnclamped) {
    Bar().Initialize(ELimit::Moves, 10, Content().settings);
    struct Case {
        int used;
        const char* label;
        float fill;
    };
    // With -5 used, 15 + 5 = 20 are left and the fill value is about 1.433; with 17 used, -2 are
    // left and it is about -0.033. The second case starts from where the first one settled.
    for (const Case c :
         {Case{-5, "20", 0.1f + 20.0f / 15.0f}, Case{17, "-2", 0.1f - 2.0f / 15.0f}}) {
        Bar().UpdateLimitValue(c.used);
        Settle();
        EXPECT_EQ(Label(), c.label);
        EXPECT_NEAR(Bar().FillValue(), c.fill, 1e-5) << c.used;
        // What is drawn stays within the bar.
        const float drawn = Bar().fillImage->FillAmount();
        EXPECT_TRUE(drawn >= 0.0f && drawn <= 1.0f) << drawn;
    }
}

TEST_F(LimitBarTest, StarMarkersStandWhereEachStarIsLost) {
    Bar().Initialize(ELimit::Moves, 10, Content().settings);
    const float width = Bar().starsContainer->Size().x;
    const int thresholds[3] = {15, 13, 10};
    for (std::size_t i = 0; i < 3; ++i) {
        const float x = engine::ui::RectTransform::Of(*Bar().stars[i].Get()).AnchoredPosition().x;
        // Markers are placed by moves used, not moves left: for 15, 13 and 10 left, 0, 2 and 5 are
        // used, which puts them at 0.1, about 0.233 and about 0.433 of the width.
        EXPECT_FLOAT_EQ(x, (0.1f + static_cast<float>(15 - thresholds[i]) / 15.0f) * width) << i;
    }
}

TEST_F(LimitBarTest, StarsAndFillColourFollowTheStarsHeld) {
    const GeneralSettings& s = Content().settings;
    Bar().Initialize(ELimit::Moves, 10, s);
    EXPECT_EQ(Bar().FillColor(), ToEngineColor(s.limitBarGreenColor));
    struct Case {
        int stars;
        Color colour;
    };
    // One star and none share red. Three comes last, so green has to return after red and cannot
    // pass merely by being the starting colour.
    for (const Case c : {Case{2, s.limitBarYellowColor}, Case{1, s.limitBarRedColor},
                         Case{0, s.limitBarRedColor}, Case{3, s.limitBarGreenColor}}) {
        Bar().SetStars(c.stars);
        for (std::size_t i = 0; i < 3; ++i) {
            // Stars fill from index 0: with 2 held, stars 0 and 1 are on and star 2 is off.
            EXPECT_EQ(Bar().filledStars[i]->ActiveSelf(), static_cast<int>(i) < c.stars)
                << c.stars << " stars, star " << i;
        }
        Settle();
        EXPECT_EQ(Bar().FillColor(), ToEngineColor(c.colour)) << c.stars;
    }
}

// A Time level's clock checks the path every frame; the bar moves once a second.
TEST_F(LimitBarTest, ARunningClockMovesTheBarOnlyWhenASecondIsCounted) {
    Play("Level_FriuliVeneziaGiulia_Art");
    LevelAttempt attempt(*session.currentLevel);
    // Follow ties the bar to the attempt, so this test never calls UpdateLimitValue on the bar
    // itself.
    Bar().Follow(attempt, session.currentLevel->limitValue, Content().settings);
    EXPECT_TRUE(Bar().IceOn());
    EXPECT_TRUE(Bar().iceImage->GetNode().ActiveSelf());
    EXPECT_EQ(Bar().limitIcon->Picture(), Content().settings.timeBarIcon);

    // A negative x means nothing found yet; it ends both loops at the first cell that can rotate,
    // and the assertion below stops the test if there was none.
    Int2 cell{-1, -1};
    for (int x = 0; x < 4 && cell.x < 0; ++x) {
        for (int y = 0; y < 4 && cell.x < 0; ++y) {
            if (attempt.CanRotate({x, y})) cell = {x, y};
        }
    }
    ASSERT_GE(cell.x, 0);
    attempt.RotateTile(cell);  // starts the clock
    ASSERT_TRUE(attempt.IsTimerRunning());
    int checks = 0;
    const auto counted = attempt.UpdateLimitValue.Subscribe([&](std::int32_t) { ++checks; });
    // 25 frames of 0.125 s come to 3.125 s, one frame past the third second.
    for (int frame = 0; frame < 25; ++frame) {  // about three seconds
        // The attempt ticks before the engine's frame, so a new count reaches the bar in time to
        // be animated in that same frame.
        attempt.Tick(level_test::kDt);
        Frames(1);
        if (frame == 1) {
            EXPECT_EQ(melts, 1) << "the ice melts at the first count";
            EXPECT_FALSE(Bar().IceOn());
        }
    }
    // A fill may still be running when the loop ends. Settle steps the engine but not the attempt,
    // so that fill can finish while the count stays at 3.
    Settle();
    EXPECT_GE(checks, 20);
    EXPECT_EQ(attempt.CurrentLimitValue(), 3);
    // Set against the 20 or more checks above, 3 starts show that a check with an unchanged count
    // leaves the bar alone; a restart on each check would give over twenty.
    EXPECT_EQ(starts, 3);
    EXPECT_EQ(ends, 3);
    EXPECT_EQ(melts, 1);
    EXPECT_FALSE(Bar().iceImage->GetNode().ActiveSelf()) << "melted away";
    EXPECT_EQ(Label(), std::to_string(30 - 3));
}

TEST_F(LimitBarTest, TheBarStillMovesWithTheGameClockStopped) {
    Bar().Initialize(ELimit::Time, 21, Content().settings);
    // A time scale of 0 freezes scaled time, so the fill and the ice can finish only if they run
    // on unscaled time.
    engine.GetTime().SetTimeScale(0);
    Bar().UpdateLimitValue(6);
    // 6 frames make 0.75 s, enough for the longer of the two.
    Frames(6);  // the fill's 0.3 s and the ice's 0.6 s
    // A limit of 21 gives a bar of 30 here, so 6 used leave 24 and the fill is 0.1 + 24/30 = 0.9.
    EXPECT_FLOAT_EQ(Bar().FillValue(), 0.1f + 24.0f / 30.0f);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(Bar().iceImage->GetNode().ActiveSelf());
}

}  // namespace
}  // namespace zt::game
