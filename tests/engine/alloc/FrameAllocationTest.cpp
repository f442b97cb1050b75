// Steady-state frames must not touch the heap. This binary replaces the global
// operator new to count calls, which is why it is not part of zt_engine_tests.
#include <gtest/gtest.h>

#include "../FrameWorkload.hpp"
#include "support/AllocationCounter.hpp"

TEST(EngineFrameAllocations, SteadyStateFramesAllocateNothing) {
    zt::testsupport::AllocationCount count;
    zt::engine::EngineLoop loop;
    int ticks = 0;
    zt::engine::test::BuildWorkload(loop, 300, &ticks);
    // Warm up past every Start, first tween update and animator transition.
    for (int i = 0; i < 120; ++i) loop.Frame(1.0f / 60);
    const long before = count.Calls();
    ASSERT_GT(before, 0);  // the counter is really in place
    const int ticksBefore = ticks;
    for (int i = 0; i < 600; ++i) loop.Frame(1.0f / 60);
    EXPECT_EQ(count.Calls() - before, 0);
    EXPECT_GT(ticks, ticksBefore);  // the work really ran
}
