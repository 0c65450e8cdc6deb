// Punctual timers: once asked for, the calling thread, the one whose event
// loop waits for the timers, has the least timer slack the kernel takes in
// place of its default.

#include "toolkit/timerslack.h"

#include <gtest/gtest.h>

#if defined(__linux__)
#include <sys/prctl.h>
#endif

namespace {

TEST(TimerSlack, IsTheLeastOnceTimersAreKeptPunctual) {
#if defined(__linux__)
    // 0 restores the default, as a thread starts with, whatever ran before.
    ASSERT_EQ(prctl(PR_SET_TIMERSLACK, 0UL, 0UL, 0UL, 0UL), 0);
    ASSERT_GT(prctl(PR_GET_TIMERSLACK, 0UL, 0UL, 0UL, 0UL), 1);
    keepTimersPunctual();
    EXPECT_EQ(prctl(PR_GET_TIMERSLACK, 0UL, 0UL, 0UL, 0UL), 1) << "nanoseconds of slack";
#else
    GTEST_SKIP() << "no timer slack here";
#endif
}

}  // namespace
