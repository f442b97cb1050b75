// The testers' swipe code and frame-rate label: their timing rules.
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <vector>

#include "game/debug/CheatCode.hpp"
#include "game/debug/DeveloperOverlay.hpp"

namespace zt::game {
namespace {

using D = ESwipeDirection;

// Plays swipes with the time before each; true when the last one completed the code.
struct Step {
    float wait;
    std::optional<D> swipe;
};

bool Play(CheatSequence& code, const std::vector<Step>& steps, bool gameCompleted = false) {
    bool done = false;
    for (const Step& s : steps) {
        code.Advance(s.wait, gameCompleted);
        done = code.TestNextKey(s.swipe);
    }
    return done;
}

std::vector<Step> Code(float wait) {
    std::vector<Step> steps;
    for (D d : CheatSequence::kCode) steps.push_back({wait, d});
    return steps;
}

TEST(CheatSequenceTest, TheCodeCountsOnlyWhenEnteredInTimeAndInOrder) {
    struct Case {
        const char* what;
        std::vector<Step> steps;
        bool opens;
    };
    std::vector<Case> cases = {
        {"brisk swipes", Code(0.3f), true},
        {"a pause of a full second between two swipes", Code(1.0f), false},
        {"each in time but 5.6 s from the first to the last", Code(0.8f), false},
    };
    // A wrong swipe in the middle, then the rest: the rest alone is no code.
    {
        auto steps = Code(0.2f);
        steps.insert(steps.begin() + 4, Step{0.2f, D::Up});
        cases.push_back({"a wrong swipe in the middle", steps, false});
    }
    // The wrong swipe equals the code's first: it still does not start a new try.
    {
        std::vector<Step> steps = {{0.2f, D::Up}, {0.2f, D::Up}, {0.2f, D::Up}};
        for (std::size_t i = 2; i < CheatSequence::kCode.size(); ++i)
            steps.push_back({0.2f, CheatSequence::kCode[i]});
        cases.push_back({"a mismatching first direction", steps, false});
    }
    {
        auto steps = Code(0.2f);
        steps.insert(steps.begin() + 3, Step{0.2f, std::nullopt});
        cases.push_back({"no direction changes nothing", steps, true});
    }
    for (const Case& c : cases) {
        CheatSequence code;
        EXPECT_EQ(Play(code, c.steps), c.opens) << c.what;
    }
}

// A still window wakes to end a half-entered try on time: the nearer of the
// gap allowed after the last swipe and the time left for the whole code.
TEST(CheatSequenceTest, SecondsLeftIsTheNearerOfItsTwoLimits) {
    CheatSequence code;
    EXPECT_EQ(code.SecondsLeft(), std::numeric_limits<double>::infinity());
    ASSERT_FALSE(Play(code, {{0.0f, CheatSequence::kCode[0]}, {0.3f, CheatSequence::kCode[1]}}));
    code.Advance(0.25f, false);
    EXPECT_NEAR(code.SecondsLeft(), 0.75, 1e-6);
    std::vector<Step> more;
    for (std::size_t i = 2; i < 7; ++i)
        more.push_back({i == 2 ? 0.5f : 0.8f, CheatSequence::kCode[i]});
    ASSERT_FALSE(Play(code, more));
    EXPECT_NEAR(code.SecondsLeft(), 5.0 - (0.3 + 0.25 + 0.5 + 4 * 0.8), 1e-5);
    code.Advance(1.0f, false);
    EXPECT_EQ(code.SecondsLeft(), std::numeric_limits<double>::infinity()) << "the try ran out";
}

TEST(CheatSequenceTest, ItMustBeEnteredAgainAfterItOpensAndItsTimersStopOnceTheGameIsDone) {
    CheatSequence code;
    ASSERT_TRUE(Play(code, Code(0.2f)));
    EXPECT_EQ(code.Matched(), 0);
    EXPECT_FALSE(Play(code, {{0.2f, CheatSequence::kCode.back()}}));
    // With the game completed a half-entered code waits as long as it takes.
    CheatSequence done;
    EXPECT_TRUE(Play(done, Code(30.0f), true));
}

TEST(FpsDisplayTest, TheNumberChangesOncePerRefreshAndAFrameWithNoTimeChangesNothing) {
    FpsDisplay fps;
    fps.refreshTime = 0.5f;
    fps.Step(0.0f);
    fps.Step(-1.0f);
    EXPECT_EQ(fps.Shown(), 0);
    fps.Step(0.02f);  // starts the refresh wait
    for (int i = 0; i < 24; ++i) fps.Step(0.02f);
    EXPECT_EQ(fps.Shown(), 0) << "0.48 s: not yet";
    fps.Step(0.025f);
    EXPECT_EQ(fps.Shown(), 40);
}

}  // namespace
}  // namespace zt::game
