// Which frames a window draws: closing must not wait for a picture nobody sees.
#include <gtest/gtest.h>

#include "app/Platform.hpp"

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

}  // namespace
}  // namespace zt::app
