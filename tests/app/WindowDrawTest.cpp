// Which frames a window draws: closing must not wait for a picture nobody sees.
#include <gtest/gtest.h>

#include <limits>

#include "app/Platform.hpp"
#include "app/WindowBackend.hpp"

namespace zt::app {
namespace {

TEST(WindowDraws, ChangesAndPicturesButNotTheClosingFrame) {
    struct Case {
        FrameFacts facts;
        bool draws;
    } cases[] = {
        {{false, false, false}, false},  // a still screen
        {{true, false, false}, true},
        {{true, true, false}, false},  // the quit frame
        {{false, true, false}, false},
        {{false, true, true}, true},  // --screenshot of the last frame
        {{true, true, true}, true},
        {{false, false, true}, true},  // F12
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WindowDraws(c.facts), c.draws) << "changed " << c.facts.changed << ", last "
                                                 << c.facts.last << ", capture " << c.facts.capture;
    }
}

// How long a still window sleeps in the event queue: a timer's wait in steps
// the engine takes whole, and with nothing due a long check, never for ever.
TEST(StillScreenWait, TimersAreMetInWholeStepsAndNothingDueIsALongSleep) {
    struct Case {
        double idleFor;
        int ms;
    } cases[] = {
        {0.0001, 1},                 // never a busy zero wait
        {0.1, 100},  {0.3334, 334},  // one engine step at most
        {2.0, 334},  {std::numeric_limits<double>::infinity(), kStillScreenCheckMs},
    };
    for (const Case& c : cases) EXPECT_EQ(StillScreenWaitMs(c.idleFor), c.ms) << c.idleFor;
}

}  // namespace
}  // namespace zt::app
